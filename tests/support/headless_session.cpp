/*
 * Starts and ends the headless platform around a test, runs screens as presented frames, and
 * filters the recorded draw calls of the last one. The lookups match full paths under one picture
 * folder and return copies, so a result stays valid after later frames.
 */
#include "support/headless_session.h"

#include <gtest/gtest.h>

#include "platform/platform.h"

namespace testing_support {

namespace headless = platform::headless;

namespace {

const std::string kPictures = "source/画像/";

}  // namespace

// The folder member is constructed before this body and destroyed after the destructor's, so the
// platform starts and ends inside it.
HeadlessSession::HeadlessSession() {
    headless::Install();
    EXPECT_TRUE(platform::PlatformInit().Ok());
}

HeadlessSession::~HeadlessSession() { platform::PlatformEnd(); }

void HeadlessSession::Frame(const std::function<void()>& screen) {
    platform::ClearScreen();
    screen();
    platform::FlipScreen();
    platform::PumpMessages();
}

int HeadlessSession::Now() { return platform::GetMilliseconds(); }

// At 1000 ms, a hold of 5 covers 1000 to 1005; holds scripted back to back start together.
void HeadlessSession::HoldFor(int code, int ms) {
    headless::HoldKey(code, headless::Now(), headless::Now() + ms);
}

void HeadlessSession::SelectBlackboardFace() {
    EXPECT_TRUE(platform::RegisterPrivateFont("source/kokubanB.ttf"));
    platform::SelectFont("こくばん", platform::Charset::SystemDefault);
}

std::vector<DrawCall> ImageCalls(const std::string& name) {
    std::vector<DrawCall> calls;
    for (const DrawCall& call : headless::LastFrame())
        if ((call.kind == DrawCall::Image || call.kind == DrawCall::RotatedImage) &&
            call.path == kPictures + name)
            calls.push_back(call);
    return calls;
}

// Positions count text calls too, so indexes of different pictures can be compared for drawing
// order.
std::vector<int> ImageIndexes(const std::string& name) {
    std::vector<int> indexes;
    const auto& calls = headless::LastFrame();
    for (int i = 0; i < static_cast<int>(calls.size()); ++i)
        if (calls[i].kind != DrawCall::Text && calls[i].path == kPictures + name)
            indexes.push_back(i);
    return indexes;
}

std::vector<DrawCall> TextCalls() {
    std::vector<DrawCall> calls;
    for (const DrawCall& call : headless::LastFrame())
        if (call.kind == DrawCall::Text) calls.push_back(call);
    return calls;
}

// A second match also gives nullopt, so an empty result means absent or drawn twice.
std::optional<DrawCall> TextCall(const std::string& text) {
    std::optional<DrawCall> found;
    for (const DrawCall& call : TextCalls()) {
        if (call.text != text) continue;
        if (found) return std::nullopt;
        found = call;
    }
    return found;
}

}  // namespace testing_support
