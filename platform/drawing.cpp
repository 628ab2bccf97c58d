// Pictures and the drawing state: the picture handles, tint and blend, the draw target.
//
// Each operation hands one request to the backend's renderer with the tint and opacity in
// force; the renderer decides what becomes pixels.
#include <malloc.h>

#include <algorithm>
#include <string>
#include <utility>

#include "base/log.h"
#include "platform/internal.h"
#include "platform/platform.h"
#include "platform/state.h"

namespace platform {
namespace {

int Clamp255(int value) { return std::clamp(value, 0, 255); }

// One that will not decode is logged once and draws nothing from then on.
void Decode(PictureSlot& slot) {
    slot.pending = false;
    const base::Result<Pixels> pixels = internal::ReadPicture(slot.path.c_str());
    if (pixels) slot.picture = internal::Drawing().CreatePicture(*pixels, slot.path);
    if (pixels && slot.picture < 0) base::Log("picture not made into a texture: %s", slot.path.c_str());
}

// The renderer's picture behind a handle, or -1. A picture not decoded ahead by then is
// decoded when first drawn.
int FindPicture(int image) {
    std::vector<PictureSlot>& pictures = TheState().pictures;
    if (image < 0 || static_cast<std::size_t>(image) >= pictures.size()) return -1;
    PictureSlot& slot = pictures[static_cast<std::size_t>(image)];
    if (slot.pending) Decode(slot);
    return slot.picture;
}

// Hands a placed picture to the renderer with the paint in force; -1 for no picture.
int DrawPicture(PictureDraw draw, int image, Alpha alpha) {
    draw.picture = FindPicture(image);
    if (draw.picture < 0) return -1;
    draw.useAlpha = alpha == Alpha::Used;
    draw.paint = TheState().paint;
    internal::Drawing().DrawPicture(draw);
    return 0;
}

}  // namespace

const Paint& internal::CurrentPaint() { return TheState().paint; }

bool internal::DecodeNextPicture() {
    State& state = TheState();
    // Pictures are only added, and a decoded one stays decoded, so the scan never goes back.
    for (; state.picturesAheadFrom < state.pictures.size(); ++state.picturesAheadFrom) {
        PictureSlot& slot = state.pictures[state.picturesAheadFrom];
        if (!slot.pending) continue;
        Decode(slot);
        return true;
    }
    return false;
}

void internal::ReleaseImages() {
    State& state = TheState();
    for (const PictureSlot& slot : state.pictures) {
        if (slot.picture >= 0) Drawing().DestroyPicture(slot.picture);
    }
    state.pictures.clear();
    state.picturesAheadFrom = 0;
}

int LoadImage(const char* path, ImageKind /*kind*/) {
    if (path == nullptr || !internal::Started()) return -1;
    // Several screens load the same portrait. Pictures live until the end of the run and are
    // never drawn on, so one decode serves them all.
    std::vector<PictureSlot>& pictures = TheState().pictures;
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        if (!pictures[i].target && pictures[i].path == path) return static_cast<int>(i);
    }
    if (const base::Result<> picture = internal::LooksLikePicture(path); !picture) {
        base::Log("picture not loaded: %s: %s", path, picture.Reason().c_str());
        return -1;
    }
    PictureSlot slot;
    slot.path = path;
    pictures.push_back(std::move(slot));
    return static_cast<int>(pictures.size() - 1);
}

// A page that stays the same can be drawn once into a target and copied afterwards.
int MakeDrawTarget(int width, int height) {
    if (!internal::Started()) return -1;
    PictureSlot slot;
    slot.target = true;
    slot.pending = false;
    slot.picture = internal::Drawing().CreateDrawTarget(width, height);
    if (slot.picture < 0) return -1;
    std::vector<PictureSlot>& pictures = TheState().pictures;
    pictures.push_back(std::move(slot));
    return static_cast<int>(pictures.size() - 1);
}

int SetDrawTarget(int target) {
    if (!internal::Started()) return -1;
    if (target == BackBuffer) {
        internal::Drawing().SetDrawTarget(-1);
        return 0;
    }
    const std::vector<PictureSlot>& pictures = TheState().pictures;
    if (target < 0 || static_cast<std::size_t>(target) >= pictures.size() ||
        !pictures[static_cast<std::size_t>(target)].target)
        return -1;
    internal::Drawing().SetDrawTarget(pictures[static_cast<std::size_t>(target)].picture);
    return 0;
}

int DrawImage(int x, int y, int image, Alpha alpha) {
    PictureDraw draw;
    draw.x = x;
    draw.y = y;
    return DrawPicture(draw, image, alpha);
}

int DrawImageRotated(int x, int y, int cx, int cy, double scale, double angle, int image,
                     Alpha alpha, Mirror mirror) {
    PictureDraw draw;
    draw.x = x;
    draw.y = y;
    draw.rotated = true;
    draw.cx = cx;
    draw.cy = cy;
    draw.scale = scale;
    draw.angle = angle;
    draw.mirrored = mirror == Mirror::Yes;
    return DrawPicture(draw, image, alpha);
}

int SetTint(int r, int g, int b) {
    Paint& paint = TheState().paint;
    paint.tintR = Clamp255(r);
    paint.tintG = Clamp255(g);
    paint.tintB = Clamp255(b);
    return 0;
}

int SetBlendMode(BlendMode mode, int param) {
    Paint& paint = TheState().paint;
    if (mode == BlendMode::Opaque) {
        paint.opacity = 255;
    } else if (mode == BlendMode::Translucent) {
        paint.opacity = Clamp255(param);
    } else {
        return -1;
    }
    return 0;
}

unsigned int MakeColor(int r, int g, int b) {
    return static_cast<unsigned int>(Clamp255(r) << 16 | Clamp255(g) << 8 | Clamp255(b));
}

int DrawLine(int x1, int y1, int x2, int y2, unsigned int colour, int thickness) {
    if (!internal::Started() || thickness <= 0) return -1;
    LineDraw draw;
    draw.x1 = x1;
    draw.y1 = y1;
    draw.x2 = x2;
    draw.y2 = y2;
    draw.thickness = thickness;
    draw.colour = colour;
    draw.paint = TheState().paint;
    internal::Drawing().DrawLine(draw);
    return 0;
}

int ClearScreen() {
    if (!internal::Started()) return -1;
    internal::Drawing().Clear();
    return 0;
}

// Loading a picture or sound only checks its file, and a frame decodes what it draws as it
// draws it. Everything else is decoded here, after the frame is on screen, one picture or sound
// a frame in the order the game loaded them: the logo lasts long enough for all of it, so the
// first frame waits on nothing it does not show and later screens wait on nothing at all.
int FlipScreen() {
    if (!internal::Started()) return -1;
    CurrentBackend().Present();
    // Idle text and fonts, and each decode's passing buffers, are freed inside the heap: its
    // pages go back once something was let go or the decode queue has just emptied.
    bool released = internal::Drawing().Presented();
    released = internal::CloseIdleFonts() || released;
    State& state = TheState();
    if (internal::DecodeNextPicture() || internal::DecodeNextSound()) {
        state.decodedAhead = true;
    } else if (state.decodedAhead) {
        state.decodedAhead = false;
        released = true;
    }
#ifdef __GLIBC__
    if (released) malloc_trim(0);  // glibc keeps freed pages; the browser's allocator has no such call
#endif
    return 0;
}

}  // namespace platform
