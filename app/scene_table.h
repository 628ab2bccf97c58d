// The scenes of the game, one entry each: Logo, Title, Menu, Countdown, Play, Results and the
// pages over the menu (records, fact map, players, settings).
//
// RunScene runs one frame of game.scene: what the loop draws under the screen, then the
// screen; before it, M mutes or unmutes on any scene but while a name is typed. A scene that a screen writes takes effect on the next frame, with one exception:
// when the play screen finds the drill's time up and writes Results, the results screen
// runs in that same frame, so the whistle sounds on the frame where the time ran out.
#pragma once

#include "app/game.h"

void RunScene(Game& game);  // one frame of the current scene; an unknown scene draws nothing
