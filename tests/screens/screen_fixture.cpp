#include "screen_fixture.h"

#include "platform/platform.h"

namespace screens_test {

namespace headless = platform::headless;

namespace {

const std::string picturesFolder = "source/画像/";
const std::string soundsFolder = "source/サウンド/";

int CountSounds(const std::string& name, bool started) {
    int count = 0;
    for (const auto& event : headless::Sounds())
        if (event.path == soundsFolder + name && event.started == started) ++count;
    return count;
}

}  // namespace

ScreenTest::ScreenTest() {
    headless::Install();
    platform::PlatformInit();
    // As at the game's start-up: the blackboard face is the default font.
    platform::RegisterPrivateFont("source/kokubanB.ttf");
    platform::SelectFont("こくばん", 0);
}

ScreenTest::~ScreenTest() { platform::PlatformEnd(); }

void ScreenTest::Frame(const std::function<void()>& screen) {
    platform::ClearScreen();
    screen();
    platform::FlipScreen();
    platform::PumpMessages();
}

int ScreenTest::Now() { return platform::GetMilliseconds(); }

void ScreenTest::HoldFor(int code, int ms) {
    headless::HoldKey(code, headless::Now(), headless::Now() + ms);
}

std::vector<DrawCall> ImageCalls(const std::string& name) {
    std::vector<DrawCall> calls;
    for (const DrawCall& call : headless::LastFrame())
        if ((call.kind == DrawCall::Image || call.kind == DrawCall::RotatedImage) &&
            call.path == picturesFolder + name)
            calls.push_back(call);
    return calls;
}

std::vector<DrawCall> TextCalls() {
    std::vector<DrawCall> calls;
    for (const DrawCall& call : headless::LastFrame())
        if (call.kind == DrawCall::Text) calls.push_back(call);
    return calls;
}

std::optional<DrawCall> TextCall(const std::string& text) {
    std::optional<DrawCall> found;
    for (const DrawCall& call : TextCalls()) {
        if (call.text != text) continue;
        if (found) return std::nullopt;
        found = call;
    }
    return found;
}

int SoundStarts(const std::string& name) { return CountSounds(name, true); }
int SoundStops(const std::string& name) { return CountSounds(name, false); }

void ExpectMenuPortrait(unsigned char hiddenMode) {
    const std::string shown = hiddenMode == 1 ? "seri.png" : "yume_w.png";
    const std::string notShown = hiddenMode == 1 ? "yume_w.png" : "seri.png";
    SCOPED_TRACE(shown);
    const auto portrait = ImageCalls(shown);
    ASSERT_EQ(portrait.size(), 1u);
    EXPECT_EQ(portrait[0].x, 800);
    EXPECT_EQ(portrait[0].y, 25);
    EXPECT_TRUE(ImageCalls(notShown).empty());
}

}  // namespace screens_test
