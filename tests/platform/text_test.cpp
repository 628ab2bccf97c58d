// Text on the headless backend's pixels: registered faces, the fallback face, no smoothing.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "assets/archive_writer.h"
#include "assets/asset_file.h"
#include "platform/headless.h"
#include "platform/internal.h"
#include "platform/platform.h"
#include "screen_pixels.h"
#include "support/test_support.h"

namespace {

using screen_pixels::PixelAt;
using screen_pixels::Rgb;

// Eight characters: even at a full 32 pixels each they span 256, inside the 320 columns that Drawn
// reads back.
const std::string Sample = "あいう123ユメ";

// Each test gets a freshly started platform. Drawn turns one frame into a plain vector, so two
// faces are compared by comparing their pixels, and Lit tells a real drawing from a blank one.
class Text : public ::testing::Test {
protected:
    // Install goes before PlatformInit, here and at each restart below, so that the platform
    // starts on the headless backend.
    void SetUp() override {
        platform::headless::Install();
        ASSERT_TRUE(platform::PlatformInit().Ok());
    }
    void TearDown() override { platform::PlatformEnd(); }

    // The pixels of the sample drawn in white at size 32 in the face.
    static std::vector<Uint32> Drawn(const char* face, unsigned int colour = 0xFFFFFF) {
        // The face and size stay selected after the return; a test that measures text afterwards
        // sets its own.
        platform::SelectFont(face, platform::Charset::SystemDefault);
        platform::SetDefaultFontSize(32);
        screen_pixels::CaptureFrame([&] { platform::DrawText(0, 0, colour, "%s", Sample.c_str()); });
        std::vector<Uint32> pixels;
        for (int y = 0; y < 48; ++y) {
            for (int x = 0; x < 320; ++x) {
                const Rgb p = PixelAt(x, y);
                // Packed as 0xRRGGBB, row by row from the top left: red 200, green 100, blue 100
                // becomes 0xC86464, and black is 0.
                pixels.push_back(static_cast<Uint32>(p.r << 16 | p.g << 8 | p.b));
            }
        }
        return pixels;
    }

    // Counts the pixels that are not black. Two blank frames would compare equal, so tests pair
    // their comparisons with a minimum count.
    static int Lit(const std::vector<Uint32>& pixels) {
        int lit = 0;
        for (Uint32 p : pixels) lit += p != 0 ? 1 : 0;
        return lit;
    }
};

TEST_F(Text, UnknownFacesFallBackToTheFixedPitchJapaneseFace) {
    const std::vector<Uint32> unknown = Drawn("HGRSGU.TTC");
    EXPECT_GT(Lit(unknown), 200);
    EXPECT_EQ(unknown, Drawn("no such face at all"));
    EXPECT_EQ(unknown, Drawn("IPAGothic"));
}

TEST_F(Text, ARegisteredFaceIsDrawnInItsOwnGlyphs) {
    const std::vector<Uint32> before = Drawn("こくばん");
    EXPECT_EQ(before, Drawn("IPAGothic")) << "not registered yet: the fallback face";

    const auto font = testing_support::SourceTree() / "source" / "kokubanB.ttf";
    ASSERT_TRUE(platform::RegisterPrivateFont(font.string().c_str()));
    const std::vector<Uint32> after = Drawn("こくばん");
    // A blank frame would also differ from the fallback's, so the count has to hold for the next
    // check to mean anything.
    EXPECT_GT(Lit(after), 200);
    EXPECT_NE(after, before);
}

// The font may live inside source.zuk: it is read through the asset files, not the file system.
TEST_F(Text, AFontInsideAnArchiveDrawsAsTheLooseFile) {
    const auto font = testing_support::SourceTree() / "source" / "kokubanB.ttf";
    ASSERT_TRUE(platform::RegisterPrivateFont(font.string().c_str()));
    const std::vector<Uint32> loose = Drawn("こくばん");
    platform::PlatformEnd();  // registrations last one run

    assets::ResetAssetFiles();
    testing_support::TempFolder folder;
    // From inside the temporary folder the relative path source/kokubanB.ttf has no loose file
    // behind it; only source.zuk can supply the font.
    testing_support::WorkingDirectory inFolder{folder.path()};
    const std::string bytes = testing_support::ReadFile(font);
    // The entry carries no "source/" prefix: the archive source.zuk itself stands for that folder.
    const auto archive = assets::WriteArchive({{"kokubanB.ttf", false, std::vector<std::uint8_t>(bytes.begin(), bytes.end())}}, {});
    ASSERT_TRUE(archive) << archive.Reason();
    testing_support::WriteFile(folder.path() / "source.zuk", std::string(archive->begin(), archive->end()));
    platform::headless::Install();
    ASSERT_TRUE(platform::PlatformInit().Ok());
    // Set before the font is registered, since that call already has to look inside the archive.
    assets::SetArchiveExtension("zuk");
    EXPECT_TRUE(platform::RegisterPrivateFont("source/kokubanB.ttf"));
    EXPECT_EQ(Drawn("こくばん"), loose);
    platform::PlatformEnd();
    assets::ResetAssetFiles();
    // Started again because TearDown ends the platform once more.
    platform::headless::Install();
    ASSERT_TRUE(platform::PlatformInit().Ok());
}

// Each open font holds its file and copies of its tables, so one no frame has drawn with for a
// second is closed; drawing with it again opens it anew, to the same glyphs.
TEST_F(Text, AFontIdleForASecondIsClosedAndDrawsTheSameWhenOpenedAgain) {
    const auto font = testing_support::SourceTree() / "source" / "kokubanB.ttf";
    ASSERT_TRUE(platform::RegisterPrivateFont(font.string().c_str()));
    const std::vector<Uint32> first = Drawn("こくばん");
    EXPECT_EQ(assets::OpenAssetFileCount(), 1) << "the font reads its file as it draws";
    // Flips one frame short of the limit: were it 60, this loop would flip 59 times and the single
    // flip after it would be the 60th, which closes the file.
    for (std::uint64_t frame = 1; frame < platform::internal::kFramesKeptIdle; ++frame) platform::FlipScreen();
    EXPECT_EQ(assets::OpenAssetFileCount(), 1) << "idle for less than a second";
    platform::FlipScreen();
    EXPECT_EQ(assets::OpenAssetFileCount(), 0);
    EXPECT_EQ(Drawn("こくばん"), first);
    EXPECT_EQ(assets::OpenAssetFileCount(), 1);
}

// A missing file, bytes that are no font, an empty file and a null path are each refused with
// false, and text still draws in the fallback face afterwards.
TEST_F(Text, RegisteringSomethingThatIsNoFontFails) {
    testing_support::TempFolder folder;
    testing_support::WriteFile(folder.path() / "fake.ttf", "not a font");
    testing_support::WriteFile(folder.path() / "empty.ttf", "");
    EXPECT_FALSE(platform::RegisterPrivateFont((folder.path() / "missing.ttf").string().c_str()));
    EXPECT_FALSE(platform::RegisterPrivateFont((folder.path() / "fake.ttf").string().c_str()));
    EXPECT_FALSE(platform::RegisterPrivateFont((folder.path() / "empty.ttf").string().c_str()));
    EXPECT_FALSE(platform::RegisterPrivateFont(nullptr));
    EXPECT_GT(Lit(Drawn("こくばん")), 200);
}

TEST_F(Text, GlyphsAreSolidInTheColourUnderTintAndBlend) {
    // The tint scales each channel by its value over 255: green 200 * 128 / 255 gives 100, while
    // red 200 and blue 100 stay, hence 0xC86464. Blending at 255 is fully opaque, so a smoothed
    // edge would show as some third value.
    platform::SetTint(255, 128, 255);
    platform::SetBlendMode(platform::BlendMode::Translucent, 255);
    for (Uint32 p : Drawn("IPAGothic", platform::MakeColor(200, 200, 100))) {
        ASSERT_TRUE(p == 0 || p == 0xC86464) << std::hex << p << ": smoothed or wrongly tinted";
    }
    // Back to a white tint, so that the blank result can only come from the blend value -2.
    platform::SetTint(255, 255, 255);
    platform::SetBlendMode(platform::BlendMode::Translucent, -2);
    EXPECT_EQ(Lit(Drawn("IPAGothic")), 0);
}

TEST_F(Text, SizeChangesTheFontAndWidth) {
    platform::SelectFont("IPAGothic", platform::Charset::SystemDefault);
    platform::SetDefaultFontSize(20);
    const int narrow = platform::internal::TextWidth("12345");
    platform::SetDefaultFontSize(40);
    const int wide = platform::internal::TextWidth("12345");
    EXPECT_GT(narrow, 0);
    // Glyph widths are whole pixels at each size, so doubling is only approximate: a narrow width
    // of 50 allows 96 to 104.
    EXPECT_NEAR(wide, 2 * narrow, 4);
    EXPECT_EQ(platform::internal::DefaultFontSize(), 40);
    EXPECT_EQ(platform::internal::TextWidth(""), 0);
}

TEST_F(Text, FormattingIsCutAt2048Bytes) {
    const std::string longText(5000, 'x');
    platform::DrawText(0, 0, 0xFFFFFF, "%s", longText.c_str());
    platform::FlipScreen();
    ASSERT_EQ(platform::headless::LastFrame().size(), 1u);
    // The 2048 bytes include the terminating zero, which leaves 2047 of the 5000 characters,
    // recorded as a single draw call.
    EXPECT_EQ(platform::headless::LastFrame()[0].text.size(), 2047u);
}

}  // namespace
