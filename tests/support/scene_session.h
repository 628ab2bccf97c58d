// The shared headless session with a run's Game, its frames run through the real scene table.
//
//   class MyTest : public testing_support::SceneSession {};
//   TEST_F(MyTest, X) {
//       game.scene = GameScene::Menu;
//       SceneFrame();
//       EXPECT_EQ(TextAt(330, 40), "メニュー");
//   }
//
// The Game is built once the platform has started, as RunGame builds it, and the blackboard
// face is selected as start-up leaves it. SceneFrame is one pass of the frame loop: whatever
// the scene table draws under the screen (the board, the decoration), then the screen.
#pragma once

#include "app/game.h"
#include "app/scene_table.h"
#include "support/headless_session.h"

namespace testing_support {

class SceneSession : public HeadlessSession {
protected:
    SceneSession() { SelectBlackboardFace(); }

    void SceneFrame() { Frame([&] { RunScene(game); }); }  // one frame of game.scene

    Game game;  // decorationRoll 0: 芹沢.png on every play and results frame
};

}  // namespace testing_support
