// The scenes of the game, one entry each: Logo, Title, Menu, Countdown, Play, Results and the
// pages over the menu (records, fact map, players, settings).
//
// RunScene runs one frame of game.scene: what the loop draws under the screen, then the
// screen; before it, M mutes or unmutes on any scene but while a name is typed, and after it,
// while muted, the mark that says so (pages/settings_page.h). A scene that a
// screen writes takes effect on the next frame, with one exception: when the play screen finds
// the drill's time up and writes Results, the results screen runs in that same frame, so the
// whistle sounds on the frame where the time ran out.
//
// Where next. The game's first screens (logo, title, menu, countdown, play, results) write the
// next scene, and the chosen drill, through the GameScene* and ModeRecord* they are handed.
// Every page built on top of them (records, fact map, players, settings, the practice end page,
// and the menu's corners that open two of them) writes nothing: its frame returns what came of
// it as an enum named for it, <Page>Exit, whose Stay means nothing happened and whose other
// values name what the child asked for. Only this table turns an exit into a scene.
#pragma once

#include "app/game.h"

void RunScene(Game& game);  // one frame of the current scene; an unknown scene draws nothing
