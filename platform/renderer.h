// The seam for pictures, text and drawing: what the platform's operations ask of a renderer.
//
// The platform keeps the handles, the tint and blend in force and the typing state; a
// Renderer turns its requests into pixels. Pictures come in as plain RGBA pixels and are
// known afterwards by the number CreatePicture returned. A renderer may also keep draw targets:
// pictures that requests go into between SetDrawTarget(picture) and SetDrawTarget(-1), and
// that are then drawn like any other. The SDL backend and the headless
// backend both draw through the SDL renderer (sdl/sdl_renderer.h); tests wrap it in a recorder.
// Every request made between two presented frames belongs to the next frame.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// A decoded picture: `width` x `height` pixels, four bytes each (R, G, B, A), rows top down.
struct Pixels {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
};

// The colour multiplier and opacity in force, already clamped to 0..255.
struct Paint {
    int tintR = 255, tintG = 255, tintB = 255;
    int opacity = 255;
};

// One picture on the screen: unscaled at (x, y), or scaled and turned about (cx, cy).
struct PictureDraw {
    int picture = -1;          // from CreatePicture
    int x = 0, y = 0;
    bool rotated = false;      // false: top-left at (x, y), unscaled
    int cx = 0, cy = 0;        // rotated: the picture's point that lands on (x, y)
    double scale = 1.0;
    double angle = 0.0;        // radians, clockwise on screen
    bool mirrored = false;
    bool useAlpha = true;      // false with full opacity: the pixels replace what is below
    Paint paint;
};

// Text in a face and pixel size; lines break at '\n'.
struct TextDraw {
    int x = 0, y = 0;
    std::string text;          // UTF-8, already formatted
    std::string face;          // as the game asked; the renderer's fonts resolve it
    int size = 16;
    unsigned int colour = 0;   // 0x00RRGGBB, under the paint's tint
    Paint paint;
};

// An input field being typed into: its text, the selection and the cursor, measured already.
struct FieldDraw {
    int x = 0, y = 0;
    std::string text;              // UTF-8
    std::string face;
    int size = 16;
    unsigned int textColour = 0;
    struct Selection {
        int x = 0, width = 0;      // in screen pixels
        std::string text;          // drawn again over the highlight
        unsigned int background = 0, colour = 0;
    };
    std::optional<Selection> selection;
    std::optional<int> cursorX;    // a bar 2 pixels wide and `size` high, for the active field
    unsigned int cursorColour = 0;
    Paint paint;
};

// A straight chalk stroke from (x1, y1) to (x2, y2), `thickness` pixels wide, square ends.
struct LineDraw {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    int thickness = 1;
    unsigned int colour = 0;   // 0x00RRGGBB, under the paint's tint
    Paint paint;
};

class Renderer {
public:
    virtual ~Renderer() = default;

    virtual int CreatePicture(const Pixels& pixels, const std::string& source) = 0;  // -1 if it cannot be made
    virtual void DestroyPicture(int picture) = 0;
    virtual void DrawPicture(const PictureDraw& draw) = 0;
    virtual void DrawText(const TextDraw& draw) = 0;
    virtual void DrawField(const FieldDraw& draw) = 0;
    virtual void DrawLine(const LineDraw& draw) = 0;
    virtual void Clear() = 0;                      // the whole frame (or draw target) to black
    virtual int CreateDrawTarget(int /*width*/, int /*height*/) { return -1; }  // a picture to draw into; -1: none kept
    virtual void SetDrawTarget(int /*picture*/) {}  // requests go into the target, cleared first; -1: the frame again
    virtual bool Presented() { return false; }     // after each shown frame: lets go of what frames stopped using; true if it did
};

}  // namespace platform
