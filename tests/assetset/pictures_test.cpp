// Every picture the game loads is in source/画像/ and decodes as a PNG of the size its screen draws
// it at, and the pictures with a job beyond their size do it: the blackboard covers the window, the
// figures stand on transparency, chalk doodles stay faint under the question, and the letter is dark
// enough for white text. The window icon is checked the same way.
#include <SDL.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "support/rgba_picture.h"
#include "support/test_support.h"

namespace {

using testing_support::LoadRgba;
using testing_support::PixelAt;
using testing_support::SurfacePtr;

enum class Role {
    Backdrop,   // fully opaque everywhere
    Figure,     // stands on transparency: every corner fully transparent
    Doodle,     // faint chalk: no pixel more than half opaque
    Letter,     // a dark card: white text over it keeps strong contrast
    Overlay,    // any transparent picture with something visible in it
};

struct PictureCase {
    const char* path;   // relative to the repository root
    int width;
    int height;
    Role role;
    int tolerance = 4;   // pixels either way; the screens only need the size roughly
};

const PictureCase kPictures[] = {
    {"source/画像/黒板.png", 1000, 600, Role::Backdrop},
    {"source/画像/zuk.png", 480, 400, Role::Overlay},
    {"source/画像/zoriv.png", 500, 240, Role::Overlay},
    {"source/画像/タイトル.png", 540, 380, Role::Overlay},
    {"source/画像/放射.png", 1500, 1500, Role::Overlay},
    {"source/画像/PLEASE.png", 460, 60, Role::Overlay},
    {"source/画像/yume_w.png", 200, 570, Role::Figure},
    {"source/画像/yume_微笑.png", 200, 570, Role::Figure},
    {"source/画像/seri.png", 200, 570, Role::Figure},
    {"source/画像/1.png", 312, 312, Role::Overlay},
    {"source/画像/2.png", 312, 312, Role::Overlay},
    {"source/画像/3.png", 312, 312, Role::Overlay},
    {"source/画像/time up.png", 432, 432, Role::Overlay},
    {"source/画像/tegami1.png", 824, 195, Role::Letter},
    {"source/画像/芹沢.png", 340, 260, Role::Doodle},
    {"source/画像/smile.png", 300, 280, Role::Doodle},
    {"source/画像/芹沢２.png", 340, 300, Role::Doodle},
    {"source/画像/うまくない.png", 200, 300, Role::Doodle},
    {"platform/icon/icon.png", 96, 96, Role::Overlay, 0},   // the executable embeds one 96 x 96 image
};

// Relative luminance of white text over the letter at its most transparent and lightest spot
// would still leave this contrast ratio; 4.5 is the usual bar for readable body text.
double ContrastOfWhiteOver(const Uint8* pixel, const Uint8* board) {
    auto linear = [](double channel) {
        channel /= 255.0;
        return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    const double alpha = pixel[3] / 255.0;
    double mixed[3];
    for (int c = 0; c < 3; ++c) mixed[c] = pixel[c] * alpha + board[c] * (1.0 - alpha);
    const double luminance = 0.2126 * linear(mixed[0]) + 0.7152 * linear(mixed[1]) + 0.0722 * linear(mixed[2]);
    return 1.05 / (luminance + 0.05);
}

void CheckRole(const PictureCase& picture, const SDL_Surface& image) {
    const int w = image.w;
    const int h = image.h;
    int opaque = 0;
    int visible = 0;
    int strongest = 0;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const int alpha = PixelAt(image, x, y)[3];
            opaque += alpha == 255;
            visible += alpha > 0;
            strongest = std::max(strongest, alpha);
        }
    }
    switch (picture.role) {
    case Role::Backdrop:
        EXPECT_EQ(opaque, w * h) << picture.path << " must cover the window";
        break;
    case Role::Figure:
        for (const auto& [x, y] : {std::pair{0, 0}, {w - 1, 0}, {0, h - 1}, {w - 1, h - 1}})
            EXPECT_EQ(PixelAt(image, x, y)[3], 0) << picture.path << " corner " << x << "," << y;
        EXPECT_GT(visible, w * h / 4) << picture.path << " shows too little of the figure";
        break;
    case Role::Doodle:
        EXPECT_GT(visible, 0) << picture.path << " is empty";
        EXPECT_LE(strongest, 128) << picture.path << " is too strong to write over";
        break;
    case Role::Letter: {
        // The dialogue lines run over x 85..800, y 15..185 of the card; a light board colour
        // under it is the worst case for translucent parts.
        const Uint8 lightBoard[3] = {0x4a, 0x6e, 0x5e};
        double weakest = 100.0;
        for (int y = 15; y < 185; y += 2)
            for (int x = 85; x < 800; x += 2)
                weakest = std::min(weakest, ContrastOfWhiteOver(PixelAt(image, x, y), lightBoard));
        EXPECT_GE(weakest, 4.5) << picture.path << " is too light for white text";
        break;
    }
    case Role::Overlay:
        EXPECT_GT(visible, 0) << picture.path << " is empty";
        EXPECT_LT(opaque, w * h) << picture.path << " should be transparent around its drawing";
        break;
    }
}

TEST(Pictures, EachDecodesAtItsSizeAndSuitsItsPlace) {
    const auto root = testing_support::SourceTree();
    for (const PictureCase& picture : kPictures) {
        SCOPED_TRACE(picture.path);
        std::string error;
        const SurfacePtr image = LoadRgba((root / picture.path).string(), error);
        ASSERT_TRUE(image) << picture.path << ": " << error;
        EXPECT_NEAR(image->w, picture.width, picture.tolerance);
        EXPECT_NEAR(image->h, picture.height, picture.tolerance);
        CheckRole(picture, *image);
    }
}

}  // namespace
