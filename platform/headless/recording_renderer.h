// A renderer that keeps every draw request of a frame as a headless::DrawCall, then passes it
// on to the renderer that makes pixels, but only while pixels are wanted.
//
// The headless backend puts one in front of its software renderer; nothing else uses it. The
// requests of the frame being drawn collect until EndFrame, which makes them the last frame.
// Requests into a draw target always become pixels, since later frames copy them, and are kept
// with the target: a frame that draws the target records them in its place, so a kept page
// reads in the last frame as what it shows.
#pragma once

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/headless.h"
#include "platform/renderer.h"

namespace platform::headless {

class RecordingRenderer final : public Renderer {
public:
    explicit RecordingRenderer(std::function<bool()> wantsPixels) : wantsPixels_(std::move(wantsPixels)) {}

    void DrawInto(Renderer* pixels);  // the renderer passed on to; null: none (records only)
    void EndFrame();                  // the frame's requests become LastFrame
    void Forget();                    // no requests, no pictures: as at the start of a run
    const std::vector<DrawCall>& LastFrame() const { return last_; }

    int CreatePicture(const Pixels& pixels, const std::string& source) override;
    void DestroyPicture(int picture) override;
    void DrawPicture(const PictureDraw& draw) override;
    void DrawText(const TextDraw& draw) override;
    void DrawField(const FieldDraw& draw) override;
    void DrawLine(const LineDraw& draw) override;
    void Clear() override;
    int CreateDrawTarget(int width, int height) override;
    void SetDrawTarget(int picture) override;
    bool Presented() override;

private:
    Renderer* Rasteriser() const {
        return pixels_ != nullptr && (target_ >= 0 || wantsPixels_()) ? pixels_ : nullptr;
    }
    std::vector<DrawCall>& Calls() { return target_ >= 0 ? targets_[target_] : current_; }

    std::function<bool()> wantsPixels_;
    Renderer* pixels_ = nullptr;
    std::unordered_map<int, std::string> paths_;  // picture -> the path it was loaded from
    std::vector<DrawCall> current_, last_;
    std::unordered_map<int, std::vector<DrawCall>> targets_;  // draw target -> the requests it holds
    int target_ = -1;                                         // the draw target set, or -1: the frame
};

}  // namespace platform::headless
