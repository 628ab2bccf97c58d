// Draw requests kept as the draw calls tests read, then passed on for pixels when wanted.
#include "platform/headless/recording_renderer.h"

namespace platform::headless {
namespace {

// A call of the kind at (x, y) with the tint's red channel and the opacity in force.
DrawCall CallAt(DrawCall::Kind kind, int x, int y, const Paint& paint) {
    DrawCall call;
    call.kind = kind;
    call.x = x;
    call.y = y;
    call.tint = paint.tintR;
    call.opacity = paint.opacity;
    return call;
}

}  // namespace

void RecordingRenderer::DrawInto(Renderer* pixels) { pixels_ = pixels; }

void RecordingRenderer::EndFrame() {
    last_.swap(current_);
    current_.clear();
}

void RecordingRenderer::Forget() {
    paths_.clear();
    targets_.clear();
    target_ = -1;
    current_.clear();
    last_.clear();
}

int RecordingRenderer::CreatePicture(const Pixels& pixels, const std::string& source) {
    // Pictures are made whether or not pixels are wanted now: a later capture may draw them.
    const int picture = pixels_ != nullptr ? pixels_->CreatePicture(pixels, source) : -1;
    if (picture >= 0) paths_[picture] = source;
    return picture;
}

void RecordingRenderer::DestroyPicture(int picture) {
    if (pixels_ != nullptr) pixels_->DestroyPicture(picture);
    paths_.erase(picture);
    targets_.erase(picture);
}

int RecordingRenderer::CreateDrawTarget(int width, int height) {
    const int picture = pixels_ != nullptr ? pixels_->CreateDrawTarget(width, height) : -1;
    if (picture >= 0) targets_[picture].clear();
    return picture;
}

void RecordingRenderer::SetDrawTarget(int picture) {
    target_ = targets_.count(picture) != 0 ? picture : -1;
    if (target_ >= 0) targets_[target_].clear();
    if (pixels_ != nullptr) pixels_->SetDrawTarget(target_);
}

void RecordingRenderer::DrawPicture(const PictureDraw& draw) {
    if (const auto kept = targets_.find(draw.picture); kept != targets_.end() && draw.picture != target_) {
        const std::vector<DrawCall> held = kept->second;  // a target may be drawn into another
        Calls().insert(Calls().end(), held.begin(), held.end());
        if (Renderer* pixels = Rasteriser()) pixels->DrawPicture(draw);
        return;
    }
    DrawCall call = CallAt(draw.rotated ? DrawCall::RotatedImage : DrawCall::Image, draw.x, draw.y, draw.paint);
    call.path = paths_[draw.picture];
    if (draw.rotated) {
        call.cx = draw.cx;
        call.cy = draw.cy;
        call.scale = draw.scale;
        call.angle = draw.angle;
    }
    Calls().push_back(std::move(call));
    if (Renderer* pixels = Rasteriser()) pixels->DrawPicture(draw);
}

void RecordingRenderer::DrawText(const TextDraw& draw) {
    DrawCall call = CallAt(DrawCall::Text, draw.x, draw.y, draw.paint);
    call.text = draw.text;
    call.face = draw.face;
    call.size = draw.size;
    call.colour = draw.colour;
    Calls().push_back(std::move(call));
    if (Renderer* pixels = Rasteriser()) pixels->DrawText(draw);
}

void RecordingRenderer::DrawField(const FieldDraw& draw) {
    DrawCall call = CallAt(DrawCall::InputField, draw.x, draw.y, Paint{});  // fields keep no paint
    call.text = draw.text;
    Calls().push_back(std::move(call));
    if (Renderer* pixels = Rasteriser()) pixels->DrawField(draw);
}

void RecordingRenderer::DrawLine(const LineDraw& draw) {
    DrawCall call = CallAt(DrawCall::Line, draw.x1, draw.y1, draw.paint);
    call.cx = draw.x2;
    call.cy = draw.y2;
    call.colour = draw.colour;
    call.thickness = draw.thickness;
    Calls().push_back(std::move(call));
    if (Renderer* pixels = Rasteriser()) pixels->DrawLine(draw);
}

void RecordingRenderer::Clear() {
    if (target_ >= 0) targets_[target_].clear();
    if (Renderer* pixels = Rasteriser()) pixels->Clear();
}

bool RecordingRenderer::Presented() {
    return pixels_ != nullptr && pixels_->Presented();  // whether or not this frame was drawn in pixels
}

}  // namespace platform::headless
