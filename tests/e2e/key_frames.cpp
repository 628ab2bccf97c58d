/*
 * Shoots chosen frames in two steps, since a capture must be requested one frame ahead. One
 * OnFrame call sees that a key frame is next and requests it; the following call confirms that the
 * player really got there and compares the picture with its reference, leaving out the boxes of
 * the decoration. Problems are collected as text in failures_ and never stop the run.
 */
#include "e2e/key_frames.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>

#include "platform/headless.h"
#include "support/screenshot_compare.h"
#include "support/test_support.h"

namespace e2e {
namespace {

namespace headless = platform::headless;

// A share of 0.001 is 0.1 percent of the pixels, and exactly that much still passes.
constexpr double differingShareLimit = 0.001;  // a changed digit of the score is more
constexpr int maskMargin = 2;  // smoothing spills a pixel or two past the picture

std::filesystem::path ReferencePath(const std::string& name) {
    return testing_support::SourceTree() / "tests" / "e2e" / "reference" / (name + ".png");
}

// Only the variable's presence counts, so even the value 0 switches writing on.
bool WritingReferences() { return std::getenv("YUME_WRITE_E2E_REFERENCES") != nullptr; }

// Width and height of a picture of the game's source folder.
SDL_Point PictureSize(const std::string& path) {
    // Kept for the life of the process, so each path is loaded once. A picture that fails to load
    // is remembered as 0 by 0.
    static std::map<std::string, SDL_Point> sizes;
    auto found = sizes.find(path);
    if (found != sizes.end()) return found->second;
    SDL_Point size{0, 0};
    if (SDL_Surface* picture = IMG_Load((testing_support::SourceTree() / path).string().c_str())) {
        size = {picture->w, picture->h};
        SDL_FreeSurface(picture);
    }
    return sizes[path] = size;
}

// The boxes the last frame's decoration can cover; a turned picture takes the circle its
// corners sweep around the anchor.
std::vector<SDL_Rect> DecorationBoxes() {
    std::vector<SDL_Rect> boxes;
    for (const headless::DrawCall& call : headless::LastFrame()) {
        if (!testing_support::IsDecoration(call.path)) continue;
        const SDL_Point size = PictureSize(call.path);
        if (call.kind == headless::DrawCall::RotatedImage) {
            // The distance from the anchor to the farther edge on each axis gives the farthest
            // corner. A 100 by 60 picture anchored at (20, 30) with scale 1 has dx 80 and dy 30,
            // so r is 86 plus the margin, 88.
            const double dx = std::max(call.cx, size.x - call.cx);
            const double dy = std::max(call.cy, size.y - call.cy);
            const int r = static_cast<int>(std::ceil(call.scale * std::hypot(dx, dy))) + maskMargin;
            boxes.push_back({call.x - r, call.y - r, 2 * r, 2 * r});
        } else {
            boxes.push_back({call.x - maskMargin, call.y - maskMargin, size.x + 2 * maskMargin,
                             size.y + 2 * maskMargin});
        }
    }
    return boxes;
}

}  // namespace

KeyFrameCamera::KeyFrameCamera(std::vector<KeyFrame> frames) : frames_(std::move(frames)) {}

void KeyFrameCamera::OnFrame(const ScriptedPlayer& player) {
    // Settled before the search below, so one call can check a key frame and request the very next
    // one.
    if (pending_ != nullptr) {
        const KeyFrame& frame = *pending_;
        pending_ = nullptr;
        // The stage may have changed after the request. Such a miss is not entered in shot_, so
        // the key frame can still be taken if its stage comes round again.
        if (player.stage() != frame.stage || player.framesOnStage() != frame.frameOnStage)
            failures_.push_back(frame.name + ": the frame shot was " + Name(player.stage()) +
                                " frame " + std::to_string(player.framesOnStage()));
        else
            Check(frame);
    }
    for (const KeyFrame& frame : frames_) {
        const bool done = std::find(shot_.begin(), shot_.end(), frame.name) != shot_.end();
        // The request goes out one frame early: key frame 10 is asked for while the player stands
        // at frame 9.
        if (!done && player.stage() == frame.stage &&
            player.framesOnStage() + 1 == frame.frameOnStage) {
            headless::CaptureNextFrame();
            // Points into frames_, which must therefore not change while a request is open.
            pending_ = &frame;
            return;
        }
    }
}

void KeyFrameCamera::Check(const KeyFrame& frame) {
    // Entered before any comparison, so shot() also lists frames that failed, and none is taken
    // twice.
    shot_.push_back(frame.name);
    SDL_Surface* shot = headless::Screenshot();
    if (shot == nullptr) {
        failures_.push_back(frame.name + ": no screenshot");
        return;
    }
    const std::vector<SDL_Rect> masks = DecorationBoxes();
    const std::filesystem::path reference = ReferencePath(frame.name);
    if (WritingReferences()) {
        // A reference holds no decoration, so that any roll compares with it.
        if (!masks.empty())
            failures_.push_back(frame.name + ": decorated this run; run again to write it");
        else if (!headless::SaveScreenshot(reference.string()))
            failures_.push_back(frame.name + ": cannot write " + reference.string());
        return;
    }
    SDL_Surface* expected = IMG_Load(reference.string().c_str());
    if (expected == nullptr) {
        failures_.push_back(frame.name + ": no reference picture " + reference.string());
        return;
    }
    const double share = testing_support::DifferingShare(shot, expected, masks);
    SDL_FreeSurface(expected);
    if (share > differingShareLimit)
        failures_.push_back(frame.name + ": " + std::to_string(share * 100) +
                            "% of the pixels differ from the reference");
}

}  // namespace e2e
