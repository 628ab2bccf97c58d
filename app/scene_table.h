// The scenes of the game, one entry each: Logo, Title, Menu, Countdown, Play and Results.
//
// RunScene runs one frame of game.scene: what the loop draws under the screen, then the
// screen. A scene that a screen writes takes effect on the next frame, with one exception:
// when the play screen finds the drill's time up and writes Results, the results screen
// runs in that same frame, so the whistle sounds on the frame where the time ran out.
#pragma once

#include "app/game.h"

void RunScene(Game& game);  // one frame of the current scene; an unknown scene draws nothing
