// Screenshots of chosen frames of a whole-game run, compared with the pictures in
// tests/e2e/reference/.
//
//   KeyFrameCamera camera({{"menu", Stage::Menu, 3}});
//   headless::OnFrame([&](int frame) { player.OnFrame(frame); camera.OnFrame(player); });
//   RunGame();
//   EXPECT_THAT(camera.failures(), IsEmpty());
//
// A key frame is the n-th frame (0 first) of a stage of the ScriptedPlayer; the camera asks
// the platform to rasterise just that frame. The play decoration is rolled afresh every run,
// so its box is left out of the comparison. Run with YUME_WRITE_E2E_REFERENCES=1 to write the
// references instead (tests/e2e/write-references does it), then look at every picture
// before committing it.
#pragma once

#include <string>
#include <vector>

#include "e2e/scripted_player.h"

namespace e2e {

struct KeyFrame {
    std::string name;   // the reference picture's file name, without ".png"
    Stage stage;
    int frameOnStage;   // 0: the stage's first frame
};

class KeyFrameCamera {
public:
    explicit KeyFrameCamera(std::vector<KeyFrame> frames);

    void OnFrame(const ScriptedPlayer& player);  // after the player saw the frame

    const std::vector<std::string>& shot() const { return shot_; }          // in order
    const std::vector<std::string>& failures() const { return failures_; }  // one line each

private:
    void Check(const KeyFrame& frame);

    std::vector<KeyFrame> frames_;
    const KeyFrame* pending_ = nullptr;  // the key frame the platform rasterises next
    std::vector<std::string> shot_;
    std::vector<std::string> failures_;
};

}  // namespace e2e
