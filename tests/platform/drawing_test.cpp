// Pictures on the headless backend's pixels: placement, turning, tint, blend and bad files.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/base_state.h"
#include "base/log.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "screen_pixels.h"
#include "support/test_support.h"

namespace {

using screen_pixels::CaptureFrame;
using screen_pixels::PixelAt;
using screen_pixels::Rgb;

// Picture pixels carry alpha in the top byte, then red, green and blue. Colours passed to DrawLine
// and the input field are plain 0xRRGGBB.
constexpr Uint32 Red = 0xFFFF0000, Green = 0xFF00FF00, White = 0xFFFFFFFF, Clear = 0x00000000;

// Two steps of slack per channel absorb rounding in tint and blend arithmetic: 128 * 128 / 255 is
// 64.25, for example, and is compared with 64.
void ExpectNear(Rgb actual, Rgb expected, const std::string& where) {
    EXPECT_LE(std::abs(actual.r - expected.r), 2) << where;
    EXPECT_LE(std::abs(actual.g - expected.g), 2) << where;
    EXPECT_LE(std::abs(actual.b - expected.b), 2) << where;
}

class Drawing : public ::testing::Test {
protected:
    void SetUp() override {
        // 40 x 20: left half red, right half green; 4 x 4 white; 4 x 2 half transparent.
        ASSERT_TRUE(screen_pixels::WritePng(folder.path() / "halves.png", 40, 20,
                                            [](int x, int) { return x < 20 ? Red : Green; }));
        ASSERT_TRUE(screen_pixels::WritePng(folder.path() / "white.png", 4, 4, [](int, int) { return White; }));
        ASSERT_TRUE(screen_pixels::WritePng(folder.path() / "cutout.png", 4, 2,
                                            [](int x, int) { return x < 2 ? Red : Clear; }));
        // The headless backend has to be in place before PlatformInit starts the platform, and the
        // pictures have to be on disk before LoadImage reads them.
        platform::headless::Install();
        ASSERT_TRUE(platform::PlatformInit().Ok());
        halves = platform::LoadImage("halves.png", platform::ImageKind::Whole);
        white = platform::LoadImage("white.png", platform::ImageKind::Whole);
        cutout = platform::LoadImage("cutout.png", platform::ImageKind::Whole);
        // A failed load returns -1. Stopping here keeps the tests from running on a handle that
        // draws nothing.
        ASSERT_GE(halves, 0);
        ASSERT_GE(white, 0);
        ASSERT_GE(cutout, 0);
    }
    void TearDown() override { platform::PlatformEnd(); }

    testing_support::TempFolder folder;
    // Built from folder.path(), so it has to be declared after folder; it is also destroyed first.
    // It is what lets the tests load pictures by bare file name.
    testing_support::WorkingDirectory inFolder{folder.path()};
    int halves = -1, white = -1, cutout = -1;
};

TEST_F(Drawing, TheSameFileLoadedAgainIsTheSamePicture) {
    EXPECT_EQ(platform::LoadImage("halves.png", platform::ImageKind::Whole), halves);
    // Loading inside the frame must work too and still give the first picture. Column 25 lies in
    // the green half, which spans 20 to 39.
    CaptureFrame([&] { platform::DrawImage(0, 0, platform::LoadImage("halves.png", platform::ImageKind::Whole), platform::Alpha::Used); });
    ExpectNear(PixelAt(25, 5), {0, 255, 0}, "right half");
}

TEST_F(Drawing, DrawImagePutsTheTopLeftCornerAndKeepsAlpha) {
    // The 4 x 2 picture covers x 10 to 13 and y 30 to 31. Its columns 0 and 1 are red and 2 and 3
    // clear, so with alpha used the black background stays visible from x 12 on.
    CaptureFrame([&] { platform::DrawImage(10, 30, cutout, platform::Alpha::Used); });
    ExpectNear(PixelAt(10, 30), {255, 0, 0}, "opaque left");
    ExpectNear(PixelAt(11, 31), {255, 0, 0}, "opaque left, bottom");
    ExpectNear(PixelAt(12, 30), {0, 0, 0}, "transparent right");
    ExpectNear(PixelAt(9, 30), {0, 0, 0}, "outside");
}

TEST_F(Drawing, DrawImageRotatedPutsTheAnchorOnThePointAndTurnsClockwise) {
    struct Case {
        const char* name;
        int cx, cy;
        double scale, angle;
        int x, y;
        Rgb expected;
        // Defaulted so that only the mirrored cases have to name it.
        platform::Mirror mirror = platform::Mirror::No;
    };
    const double quarter = 3.14159265358979 / 2;
    // Anchor (0,0) at (100,100): a quarter turn clockwise sends the picture's x axis down
    // the screen and its y axis to the left, so red lies at y 100..119, green at 120..139.
    const Case cases[] = {
        {"centre anchor, red half", 20, 10, 1.0, 0.0, 200, 200, {255, 0, 0}},
        {"centre anchor, green half", 20, 10, 1.0, 0.0, 200, 200, {0, 255, 0}},
        {"quarter turn, red", 0, 0, 1.0, quarter, 100, 100, {255, 0, 0}},
        {"quarter turn, green", 0, 0, 1.0, quarter, 100, 100, {0, 255, 0}},
        {"quarter turn doubled, green", 0, 0, 2.0, quarter, 100, 100, {0, 255, 0}},
        {"quarter turn back, red above", 0, 0, 1.0, -quarter, 100, 100, {255, 0, 0}},
        {"mirrored, green left", 20, 10, 1.0, 0.0, 200, 200, {0, 255, 0}, platform::Mirror::Yes},
        {"mirrored quarter turn, green first", 0, 0, 1.0, quarter, 100, 100, {0, 255, 0}, platform::Mirror::Yes},
    };
    // Paired with cases by index, so both lists must keep the same length and order. With the
    // anchor (20,10) on (200,200) the picture covers x 180 to 219 and y 190 to 209: (181,201) is
    // in its left half and (218,208) in its right. Doubled, the green half of the turned picture
    // runs from y 140 to 179, hence (80,170). Mirroring swaps the halves inside the picture's own
    // rectangle before the turn, so green then starts at the anchor.
    const struct {
        int x, y;
    } probes[] = {{181, 201}, {218, 208}, {90, 110}, {90, 130}, {80, 170}, {110, 90}, {181, 201}, {90, 110}};
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        CaptureFrame([&] { platform::DrawImageRotated(c.x, c.y, c.cx, c.cy, c.scale, c.angle, halves, platform::Alpha::Used, c.mirror); });
        ExpectNear(PixelAt(probes[i].x, probes[i].y), c.expected, c.name);
    }
    // The clockwise turn leaves the picture below and left of the anchor. An unturned picture
    // would light (110,110), and a half turn would light (90,90).
    CaptureFrame([&] { platform::DrawImageRotated(100, 100, 0, 0, 1.0, quarter, halves, platform::Alpha::Used, platform::Mirror::No); });
    ExpectNear(PixelAt(110, 110), {0, 0, 0}, "nothing right of the anchor after a clockwise turn");
    ExpectNear(PixelAt(90, 90), {0, 0, 0}, "nothing above the anchor after a clockwise turn");
}

// Turned pictures of different sizes in one frame and the next: a small one first, then a
// larger one, then the small one alone; each lands whole where it belongs and nothing of the
// one before stays.
TEST_F(Drawing, TurnedPicturesOfEverySizeLandWholeFrameAfterFrame) {
    // 45 degrees in radians. Both pictures turn about their centres, so (207,207) is about 10
    // pixels along the large picture's turned x axis, at its column 30 and so green; (193,193) is
    // as far the other way, at column 10 and red.
    const double eighth = 3.14159265358979 / 4;
    const auto smallTurned = [&] { platform::DrawImageRotated(500, 500, 2, 2, 1.0, eighth, white, platform::Alpha::Used, platform::Mirror::No); };
    const auto largeTurned = [&] { platform::DrawImageRotated(200, 200, 20, 10, 1.0, eighth, halves, platform::Alpha::Used, platform::Mirror::No); };
    CaptureFrame([&] {
        smallTurned();
        largeTurned();
    });
    ExpectNear(PixelAt(500, 500), {255, 255, 255}, "the small one, both drawn");
    ExpectNear(PixelAt(193, 193), {255, 0, 0}, "the large one's red half, both drawn");
    ExpectNear(PixelAt(207, 207), {0, 255, 0}, "the large one's green half, both drawn");
    // The large picture is left out of this frame, so anything still at (193,193) would be a
    // remnant of the frame before. The next capture checks the same for the small picture.
    CaptureFrame(smallTurned);
    ExpectNear(PixelAt(500, 500), {255, 255, 255}, "the small one alone");
    ExpectNear(PixelAt(193, 193), {0, 0, 0}, "the large one is gone");
    CaptureFrame(largeTurned);
    ExpectNear(PixelAt(207, 207), {0, 255, 0}, "the large one alone");
    ExpectNear(PixelAt(500, 500), {0, 0, 0}, "the small one is gone");
}

TEST_F(Drawing, TintAndBlendMultiplyAndClamp) {
    struct Case {
        int tintR, tintG, tintB;
        platform::BlendMode blendMode;
        int blendParam;
        Rgb expected;  // white picture over black
    };
    // Tint channels and the blend parameter are clamped to 0..255: 300 acts as 255 and -2 as 0.
    // Opaque ignores its parameter, since 0 still gives full white. Translucent scales what the
    // tint leaves: 128 * 128 / 255 is about 64.
    const Case cases[] = {
        {255, 255, 255, platform::BlendMode::Opaque, 0, {255, 255, 255}},
        {128, 64, 0, platform::BlendMode::Opaque, 0, {128, 64, 0}},
        {256, 300, -2, platform::BlendMode::Opaque, 0, {255, 255, 0}},
        {255, 255, 255, platform::BlendMode::Translucent, 128, {128, 128, 128}},
        {255, 255, 255, platform::BlendMode::Translucent, 256, {255, 255, 255}},
        {255, 255, 255, platform::BlendMode::Translucent, -2, {0, 0, 0}},
        {128, 255, 255, platform::BlendMode::Translucent, 128, {64, 128, 128}},
    };
    for (const Case& c : cases) {
        const std::string name = "tint " + std::to_string(c.tintR) + "," + std::to_string(c.tintG) + "," +
                                 std::to_string(c.tintB) + " blend " + std::to_string(static_cast<int>(c.blendMode)) + "," +
                                 std::to_string(c.blendParam);
        // Each case sets both tint and blend mode, so nothing carries over from the case before.
        // The picture is drawn through both image calls, since they must agree on colour; the
        // turned one is 8 x 8 around (300,300), well away from the first.
        CaptureFrame([&] {
            platform::SetTint(c.tintR, c.tintG, c.tintB);
            platform::SetBlendMode(c.blendMode, c.blendParam);
            platform::DrawImage(50, 50, white, platform::Alpha::Used);
            platform::DrawImageRotated(300, 300, 2, 2, 2.0, 0.0, white, platform::Alpha::Used, platform::Mirror::No);
        });
        ExpectNear(PixelAt(51, 51), c.expected, name);
        ExpectNear(PixelAt(300, 300), c.expected, name + " (turned)");
    }
}

TEST_F(Drawing, FilledRectanglesTakeTheColourUnderTintAndBlend) {
    // An active, empty field draws only its cursor: a filled bar 2 x 16 at the default size.
    const int field = platform::MakeInputField(3, platform::FieldCancel::NotAllowed, platform::FieldBytes::SingleOnly, platform::FieldChars::NumbersOnly);
    platform::ActivateInputField(field);
    // Only the second colour is given; the pixels checked below show it is the one the cursor
    // takes. The field is drawn with its corner at (10,10), so the bar covers x 10 to 11 and y 10
    // to 25, and the probes sit just inside and just outside those edges.
    const auto cursorIn = [field](unsigned int colour) {
        platform::SetInputFieldColours(-1, colour, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1);
        platform::DrawInputField(10, 10, field);
    };
    CaptureFrame([&] { cursorIn(0x00FF00); });
    ExpectNear(PixelAt(10, 10), {0, 255, 0}, "top left");
    ExpectNear(PixelAt(11, 25), {0, 255, 0}, "bottom right");
    ExpectNear(PixelAt(12, 10), {0, 0, 0}, "right of it");
    ExpectNear(PixelAt(10, 26), {0, 0, 0}, "below it");
    // White under a tint of 255, 128, 255 at 128 of 255 opacity over black gives 128, 64, 128:
    // fills follow the same arithmetic as pictures.
    CaptureFrame([&] {
        platform::SetTint(255, 128, 255);
        platform::SetBlendMode(platform::BlendMode::Translucent, 128);
        cursorIn(0xFFFFFF);
    });
    ExpectNear(PixelAt(10, 10), {128, 64, 128}, "tinted, half opaque");
}

TEST_F(Drawing, LinesCoverTheirThicknessWithSquareEnds) {
    struct Case {
        const char* name;
        int x1, y1, x2, y2, thickness;
        std::vector<SDL_Point> lit, dark;
    };
    // A line reaches past its end points by about half its thickness: 3 thick from x 10 to 30 also
    // lights 9 and 31. The dark probes leave a pixel of margin, such as y 47 rather than 48, so
    // edge rounding does not matter. The dot shows that the ends are square: (203,203) is about
    // 4.2 from the centre, outside a circle of radius 3.5, yet it must be lit.
    const Case cases[] = {
        {"horizontal, 3 thick", 10, 50, 30, 50, 3,
         {{10, 50}, {30, 50}, {20, 49}, {20, 51}, {9, 50}, {31, 50}},
         {{20, 47}, {20, 53}, {7, 50}, {33, 50}}},
        {"vertical, 1 thick", 60, 10, 60, 40, 1, {{60, 10}, {60, 25}, {60, 40}},
         {{59, 25}, {61, 25}, {60, 8}, {60, 42}}},
        {"diagonal, 5 thick", 100, 100, 140, 140, 5, {{100, 100}, {120, 120}, {140, 140}, {121, 119}},
         {{130, 110}, {110, 130}, {95, 95}, {145, 145}}},
        {"zero length, 7 thick: a dot", 200, 200, 200, 200, 7, {{197, 197}, {203, 203}, {200, 200}},
         {{195, 200}, {205, 200}, {200, 195}, {200, 205}}},
    };
    for (const Case& c : cases) {
        // 0 reports that the line was drawn; a line without thickness gives -1 instead.
        CaptureFrame([&] { EXPECT_EQ(platform::DrawLine(c.x1, c.y1, c.x2, c.y2, 0x00FFFF, c.thickness), 0); });
        for (const SDL_Point& p : c.lit)
            ExpectNear(PixelAt(p.x, p.y), {0, 255, 255}, std::string(c.name) + " lit at " + std::to_string(p.x) +
                                                             "," + std::to_string(p.y));
        for (const SDL_Point& p : c.dark)
            ExpectNear(PixelAt(p.x, p.y), {0, 0, 0}, std::string(c.name) + " dark at " + std::to_string(p.x) +
                                                         "," + std::to_string(p.y));
    }
}

TEST_F(Drawing, LinesTakeTintAndBlendAndAreRecorded) {
    CaptureFrame([] {
        platform::SetTint(255, 128, 255);
        platform::SetBlendMode(platform::BlendMode::Translucent, 128);
        platform::DrawLine(10, 10, 40, 10, 0xFFFFFF, 4);
    });
    ExpectNear(PixelAt(25, 10), {128, 64, 128}, "tinted, half opaque");
    // Fatal, because the next line takes the first element.
    ASSERT_EQ(platform::headless::LastFrame().size(), 1u);
    const auto& call = platform::headless::LastFrame()[0];
    EXPECT_EQ(call.kind, platform::headless::DrawCall::Line);
    // For a line the record reuses cx and cy for the second end point, while x and y hold the
    // first.
    EXPECT_EQ(std::vector<int>({call.x, call.y, call.cx, call.cy, call.thickness}),
              std::vector<int>({10, 10, 40, 10, 4}));
    // The colour is recorded as passed in, before the tint, although the pixel above shows the
    // tinted result. The opacity is kept beside it.
    EXPECT_EQ(call.colour, 0xFFFFFFu);
    EXPECT_EQ(call.opacity, 128);
}

TEST_F(Drawing, LinesWithoutThicknessDrawNothing) {
    CaptureFrame([] {
        // Zero and negative thickness are refused with -1, and a refused line leaves no record in
        // the frame either.
        EXPECT_EQ(platform::DrawLine(10, 10, 40, 10, 0xFFFFFF, 0), -1);
        EXPECT_EQ(platform::DrawLine(10, 10, 40, 10, 0xFFFFFF, -3), -1);
    });
    EXPECT_TRUE(platform::headless::LastFrame().empty());
    ExpectNear(PixelAt(25, 10), {0, 0, 0}, "nothing drawn");
}

TEST_F(Drawing, DrawCallsAreRecordedWithTheClampedState) {
    platform::SetTint(256, 0, 0);
    platform::SetBlendMode(platform::BlendMode::Translucent, -2);
    // The anchor (54,256) lies outside the 40 x 20 picture, which is allowed and recorded
    // unchanged. The blend parameter -2 clamps to opacity 0, so nothing would be visible, but the
    // call is still recorded.
    platform::DrawImageRotated(700, 300, 54, 256, 1.0, -0.5233333333333333, halves, platform::Alpha::Used, platform::Mirror::No);
    // LastFrame describes the frame that the last flip finished, so the flip has to come before
    // the record is read.
    platform::FlipScreen();
    ASSERT_EQ(platform::headless::LastFrame().size(), 1u);
    const auto& call = platform::headless::LastFrame()[0];
    EXPECT_EQ(call.kind, platform::headless::DrawCall::RotatedImage);
    EXPECT_EQ(call.path, "halves.png");
    EXPECT_EQ(call.cx, 54);
    EXPECT_EQ(call.cy, 256);
    EXPECT_DOUBLE_EQ(call.angle, -0.5233333333333333);
    EXPECT_EQ(call.tint, 255);
    EXPECT_EQ(call.opacity, 0);
}

TEST_F(Drawing, BadPicturesGiveMinusOneAndDrawNothing) {
    const std::string png = testing_support::ReadFile(folder.path() / "halves.png");
    // Each of these is refused at load. The first 8 bytes of a PNG are its signature, so
    // header-only.png has no chunk at all; garbage.png keeps 16 bytes, up to the length and type
    // of the first chunk, and then holds filler.
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"empty.png", ""},
        {"truncated.png", png.substr(0, png.size() / 2)},
        {"header-only.png", png.substr(0, 8)},
        {"text.png", "this is not a picture at all"},
        {"garbage.png", png.substr(0, 16) + std::string(200, '\x5a')},
    };
    for (const auto& c : cases) {
        testing_support::WriteFile(folder.path() / c.name, c.bytes);
        EXPECT_EQ(platform::LoadImage(c.name, platform::ImageKind::Whole), -1) << c.name;
    }
    EXPECT_EQ(platform::LoadImage("missing.png", platform::ImageKind::Whole), -1);
    CaptureFrame([&] {
        // Both the failure value of LoadImage and a handle that was never given out are refused
        // with -1 and leave no record, so a caller that ignores a failed load draws nothing.
        EXPECT_EQ(platform::DrawImage(0, 0, -1, platform::Alpha::Used), -1);
        EXPECT_EQ(platform::DrawImageRotated(0, 0, 0, 0, 1.0, 0.0, 9999, platform::Alpha::Used, platform::Mirror::No), -1);
    });
    EXPECT_TRUE(platform::headless::LastFrame().empty());
    ExpectNear(PixelAt(0, 0), {0, 0, 0}, "nothing drawn");
}

// A file framed like a PNG loads at once and fails when first drawn: it draws nothing and
// says why once in the platform log, and the decoder's own complaints stay off the terminal.
TEST_F(Drawing, APictureBrokenInsideFailsQuietlyAtItsFirstDraw) {
    std::string png = testing_support::ReadFile(folder.path() / "halves.png");
    // Leaves the first 41 bytes alone, which are the signature (8), the IHDR chunk (25) and the
    // length and type of the next chunk (8), and also the closing 12-byte IEND chunk. XOR with a
    // non-zero value changes each byte between them, so the framing still reads as a PNG while the
    // picture data does not decode.
    for (std::size_t i = 41; i + 12 < png.size(); ++i) png[i] = static_cast<char>(png[i] ^ 0x5A);
    testing_support::WriteFile(folder.path() / "broken.png", png);
    platform::SetLogFileOutput(platform::LogFile::On);
    ::testing::internal::CaptureStderr();
    // Loading must succeed, as checked below; the damage comes to light in the first DrawImage.
    // The second draw has to fail as well without logging again, and a good picture in the same
    // frame must still be drawn.
    const int broken = platform::LoadImage("broken.png", platform::ImageKind::Whole);
    CaptureFrame([&] {
        EXPECT_EQ(platform::DrawImage(0, 0, broken, platform::Alpha::Used), -1);
        EXPECT_EQ(platform::DrawImageRotated(50, 50, 0, 0, 1.0, 0.5, broken, platform::Alpha::Used, platform::Mirror::No), -1);
        EXPECT_EQ(platform::DrawImage(0, 0, white, platform::Alpha::Used), 0);
    });
    const std::string printed = ::testing::internal::GetCapturedStderr();
    // Turned off before the ASSERT below, which leaves the test on failure and would otherwise
    // keep printing on.
    platform::SetLogFileOutput(platform::LogFile::Off);
    EXPECT_GE(broken, 0);
    ASSERT_EQ(platform::headless::LastFrame().size(), 1u);
    EXPECT_EQ(platform::headless::LastFrame()[0].path, "white.png");
    // rfind with position 0 matches only at the start, so this checks the prefix and leaves the
    // reason after it free. The newline count then shows that two failed draws gave one line.
    EXPECT_EQ(printed.rfind("yume-math: picture not loaded: broken.png: ", 0), 0u) << printed;
    EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 1) << printed;
}

// A missing picture is one line of the log, printed to stderr only when printing is on: by
// --verbose or YUME_LOG=1 (SetLogPrinted), or by SetLogFileOutput(On). The game's start-up
// SetLogFileOutput(Off) leaves --verbose printing.
TEST_F(Drawing, AMissingPictureIsOneLogLinePrintedOnlyWhenAsked) {
    struct Case {
        const char* name;
        bool verbose;            // as --verbose or YUME_LOG=1 leave the log
        platform::LogFile file;  // then the game's call
        bool printed;
    };
    const Case cases[] = {
        {"quiet, as a player starts", false, platform::LogFile::Off, false},
        {"--verbose, then the start-up Off", true, platform::LogFile::Off, true},
        {"SetLogFileOutput(On)", false, platform::LogFile::On, true},
    };
    for (const Case& c : cases) {
        // Clears the lines logged by the case before, so that exactly one is expected below.
        base::ResetBase();
        // The order matters: the game's call comes after the command line's choice, and the second
        // case shows that Off does not cancel printing asked for this way.
        base::SetLogPrinted(c.verbose);
        platform::SetLogFileOutput(c.file);
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(platform::LoadImage("nowhere/missing.png", platform::ImageKind::Whole), -1) << c.name;
        const std::string printed = ::testing::internal::GetCapturedStderr();
        platform::SetLogFileOutput(platform::LogFile::Off);
        // The line is logged in every case, printed or not; only the copy on stderr depends on the
        // settings. That copy adds the program's prefix and a newline to the logged text.
        ASSERT_EQ(base::LoggedLines().size(), 1u) << c.name;
        EXPECT_NE(base::LoggedLines()[0].find("nowhere/missing.png"), std::string::npos) << c.name;
        if (c.printed) {
            EXPECT_EQ(printed, "yume-math: " + base::LoggedLines()[0] + "\n") << c.name;
        } else {
            EXPECT_EQ(printed, "") << c.name;
        }
    }
    // The log settings outlive a test, so they are put back for the ones that follow.
    base::ResetBase();
}

TEST_F(Drawing, HandlesAreGoneAfterPlatformEnd) {
    // Ends the platform that SetUp started and starts another, which TearDown then ends. No
    // picture is loaded after the restart, so the old handle must be refused rather than draw
    // something else.
    platform::PlatformEnd();
    platform::headless::Install();
    ASSERT_TRUE(platform::PlatformInit().Ok());
    EXPECT_EQ(platform::DrawImage(0, 0, halves, platform::Alpha::Used), -1);
}

// Uses no fixture, so neither Install nor PlatformInit has run for it; each call must report -1
// instead of touching a backend that is not there.
TEST(DrawingUnstarted, LoadImageBeforePlatformInitFails) {
    EXPECT_EQ(platform::LoadImage("anything.png", platform::ImageKind::Whole), -1);
    EXPECT_EQ(platform::ClearScreen(), -1);
    EXPECT_EQ(platform::DrawLine(0, 0, 10, 10, 0xFFFFFF, 2), -1);
}

}  // namespace

// A page drawn once into a target and copied on later frames: the copy shows what was drawn,
// also on frames that draw nothing else, and the next fill of the target starts clear.
TEST_F(Drawing, ADrawTargetKeepsWhatWasDrawnIntoItAndStartsClearEachTime) {
    // A target's handle is passed to DrawImage like that of a loaded picture, but only a target is
    // accepted by SetDrawTarget.
    const int target = platform::MakeDrawTarget(1000, 600);
    ASSERT_GE(target, 0);
    ASSERT_EQ(platform::SetDrawTarget(target), 0);
    platform::DrawImage(10, 10, halves, platform::Alpha::Used);
    platform::DrawText(100, 100, platform::MakeColor(255, 255, 255), "kept");
    ASSERT_EQ(platform::SetDrawTarget(platform::BackBuffer), 0);
    platform::FlipScreen();  // a frame without pixels: the target was still filled
    EXPECT_TRUE(platform::headless::LastFrame().empty()) << "what went into the target is not the frame's";

    // Copying the target puts the calls that filled it into the frame's record, so the frame lists
    // the picture and the text, not one copy. The picture sits at (10,10) and spans x 10 to 49,
    // which puts (15,15) in red and (45,15) in green.
    CaptureFrame([&] { platform::DrawImage(0, 0, target, platform::Alpha::Ignored); });
    ExpectNear(PixelAt(15, 15), {255, 0, 0}, "the picture, left half");
    ExpectNear(PixelAt(45, 15), {0, 255, 0}, "the picture, right half");
    ExpectNear(PixelAt(5, 5), {0, 0, 0}, "outside it");
    const auto& calls = platform::headless::LastFrame();
    ASSERT_EQ(calls.size(), 2u) << "the frame reads as what the target holds";
    EXPECT_EQ(calls[0].path, "halves.png");
    EXPECT_EQ(calls[1].text, "kept");

    // Filled again with another picture: nothing of the first remains.
    platform::SetDrawTarget(target);
    platform::DrawImage(100, 10, white, platform::Alpha::Used);
    platform::SetDrawTarget(platform::BackBuffer);
    // White goes down first at (0,0) and the target is copied over it with alpha used. An opaque
    // black target would hide it at (1,1). The second fill put white at x 100 to 103, so (101,11)
    // must be lit.
    CaptureFrame([&] {
        platform::DrawImage(0, 0, white, platform::Alpha::Used);
        platform::DrawImage(0, 0, target, platform::Alpha::Used);  // clear where nothing was drawn into it
    });
    ExpectNear(PixelAt(15, 15), {0, 0, 0}, "the first picture is gone");
    ExpectNear(PixelAt(1, 1), {255, 255, 255}, "the frame shows through the clear target");
    ExpectNear(PixelAt(101, 11), {255, 255, 255}, "the second picture");
    // One call from the frame and one from the target's second fill; the two calls of the first
    // fill are gone from the record as well as from the pixels.
    EXPECT_EQ(platform::headless::LastFrame().size(), 2u);

    EXPECT_EQ(platform::SetDrawTarget(halves), -1) << "a loaded picture is no target";
    EXPECT_EQ(platform::SetDrawTarget(12345), -1);
    // A target needs a size: zero width gives -1, the same failure value as the refused handles
    // above.
    EXPECT_EQ(platform::MakeDrawTarget(0, 600), -1);
}
