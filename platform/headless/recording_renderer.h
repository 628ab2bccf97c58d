// A renderer that keeps every draw request of a frame as a headless::DrawCall, then passes it
// on to the renderer that makes pixels, but only while pixels are wanted.
//
// The headless backend puts one in front of its software renderer; nothing else uses it. The
// requests of the frame being drawn collect until EndFrame, which makes them the last frame.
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
    bool Presented() override;

private:
    Renderer* Rasteriser() const { return pixels_ != nullptr && wantsPixels_() ? pixels_ : nullptr; }

    std::function<bool()> wantsPixels_;
    Renderer* pixels_ = nullptr;
    std::unordered_map<int, std::string> paths_;  // picture -> the path it was loaded from
    std::vector<DrawCall> current_, last_;
};

}  // namespace platform::headless
