// Sounds on the virtual clock: play modes, play buffers, stopping, and the mix a device hears.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "platform/audio_decode.h"
#include "platform/backend.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "support/test_support.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// Every fixture tone lasts exactly this long.
constexpr int ToneMs = 500;

// A run folder holding the fixtures, with the platform started on the given backend.
class SoundTest : public testing::Test {
protected:
    void SetUp() override {
        for (const char* name : {"tone_44100_stereo.mp3", "tone_22050_mono.ogg"}) {
            fs::copy_file(testing_support::SourceTree() / "tests/fixtures/audio" / name, folder_.path() / name);
        }
        // An MP3 under an Ogg name: the bytes decide.
        fs::copy_file(folder_.path() / "tone_44100_stereo.mp3", folder_.path() / "misnamed.ogg");
        testing_support::WriteFile(folder_.path() / "empty.mp3", "");
        testing_support::WriteFile(folder_.path() / "text.ogg", "not a sound at all\n");
        InstallBackend();
        ASSERT_EQ(PlatformInit(), 0);
    }
    void TearDown() override { PlatformEnd(); }
    virtual void InstallBackend() { headless::Install(); }

    testing_support::TempFolder folder_;
    testing_support::WorkingDirectory here_{folder_.path()};
};

// Whether the sound plays `ms` milliseconds after `start`.
int PlayingAt(int sound, int start, int ms) {
    headless::Advance(start + ms - headless::Now());
    return IsSoundPlaying(sound);
}

TEST_F(SoundTest, LoadsByContentAndRefusesMissingOrBadFiles) {
    EXPECT_GE(LoadSound("tone_44100_stereo.mp3", 3, -1), 0);
    EXPECT_GE(LoadSound("tone_22050_mono.ogg", 3, -1), 0);
    EXPECT_GE(LoadSound("misnamed.ogg", 3, -1), 0);
    EXPECT_EQ(LoadSound("missing.mp3", 3, -1), -1);
    EXPECT_EQ(LoadSound("empty.mp3", 3, -1), -1);
    EXPECT_EQ(LoadSound("text.ogg", 3, -1), -1);
    EXPECT_EQ(LoadSound(nullptr, 3, -1), -1);
}

TEST_F(SoundTest, BackgroundPlayLastsTheSoundsLengthAndIsReported) {
    const int sound = LoadSound("tone_22050_mono.ogg", 3, -1);
    const int start = headless::Now();
    EXPECT_EQ(PlaySound(sound, 1, 1), 0);
    EXPECT_EQ(headless::Now(), start);  // mode 1 returns at once
    EXPECT_EQ(PlayingAt(sound, start, ToneMs - 1), 1);
    EXPECT_EQ(PlayingAt(sound, start, ToneMs), 0);
    ASSERT_EQ(headless::Sounds().size(), 1u);
    EXPECT_EQ(headless::Sounds()[0].path, "tone_22050_mono.ogg");
    EXPECT_EQ(headless::Sounds()[0].mode, 1);
    EXPECT_EQ(headless::Sounds()[0].time, start);
    EXPECT_TRUE(headless::Sounds()[0].started);
}

TEST_F(SoundTest, PlaysTakeTheBuffersInTurnAndTheFourthRestartsTheOldest) {
    const int three = LoadSound("tone_44100_stereo.mp3", 3, -1);
    const int start = headless::Now();
    for (int play = 0; play < 4; ++play) {
        headless::Advance(start + play * 100 - headless::Now());
        PlaySound(three, 1, 1);
    }
    EXPECT_EQ(PlayingAt(three, start, 300 + ToneMs - 1), 1);  // kept alive by the restarted buffer
    EXPECT_EQ(PlayingAt(three, start, 300 + ToneMs), 0);
    EXPECT_EQ(headless::Sounds().size(), 4u);

    const int one = LoadSound("tone_44100_stereo.mp3", 1, -1);
    const int again = headless::Now();
    PlaySound(one, 1, 1);
    headless::Advance(300);
    PlaySound(one, 1, 1);
    EXPECT_EQ(PlayingAt(one, again, 300 + ToneMs - 1), 1);
    EXPECT_EQ(PlayingAt(one, again, 300 + ToneMs), 0);
}

TEST_F(SoundTest, WaitingPlayBlocksForTheLengthWhileTypingReachesTheActiveField) {
    const int sound = LoadSound("tone_44100_stereo.mp3", 3, -1);
    const int field = MakeInputField(3, 0, 1, 1);
    ActivateInputField(field);
    const int start = headless::Now();
    headless::TypeText(start + 100, "4");
    headless::TypeText(start + 300, "2");
    EXPECT_EQ(PlaySound(sound, 0, 1), 0);
    EXPECT_EQ(headless::Now() - start, ToneMs);
    EXPECT_EQ(IsSoundPlaying(sound), 0);
    EXPECT_EQ(GetInputFieldNumber(field), 42);
}

TEST_F(SoundTest, WaitingPlayEndsWhenTheWindowCloses) {
    const int sound = LoadSound("tone_44100_stereo.mp3", 3, -1);
    const int start = headless::Now();
    headless::CloseWindowAt(start + 200);
    PlaySound(sound, 0, 1);
    EXPECT_GE(headless::Now() - start, 200);
    EXPECT_LT(headless::Now() - start, 210);
}

TEST_F(SoundTest, LoopPlaysUntilStoppedAndStopEndsEveryBuffer) {
    const int music = LoadSound("tone_22050_mono.ogg", 3, -1);
    const int effect = LoadSound("tone_44100_stereo.mp3", 3, -1);
    PlaySound(music, 3, 1);
    for (int play = 0; play < 3; ++play) PlaySound(effect, 1, 1);
    headless::Advance(60 * 1000);
    EXPECT_EQ(IsSoundPlaying(music), 1);
    EXPECT_EQ(IsSoundPlaying(effect), 0);
    EXPECT_EQ(StopSound(music), 0);
    EXPECT_EQ(IsSoundPlaying(music), 0);
    StopSound(music);  // a second stop has nothing to stop and is not reported

    headless::Advance(100);
    for (int play = 0; play < 3; ++play) PlaySound(effect, 1, 1);
    StopSound(effect);
    EXPECT_EQ(IsSoundPlaying(effect), 0);

    std::vector<std::pair<std::string, bool>> notices;
    for (const headless::SoundEvent& event : headless::Sounds()) notices.emplace_back(event.path, event.started);
    const std::vector<std::pair<std::string, bool>> expected = {
        {"tone_22050_mono.ogg", true},    {"tone_44100_stereo.mp3", true}, {"tone_44100_stereo.mp3", true},
        {"tone_44100_stereo.mp3", true},  {"tone_22050_mono.ogg", false},  {"tone_44100_stereo.mp3", true},
        {"tone_44100_stereo.mp3", true},  {"tone_44100_stereo.mp3", true}, {"tone_44100_stereo.mp3", false},
    };
    EXPECT_EQ(notices, expected);
    EXPECT_EQ(headless::Sounds()[0].mode, 3);
}

TEST_F(SoundTest, PlayNotFromTheStartGoesOnWhereTheBufferWasStopped) {
    const int sound = LoadSound("tone_44100_stereo.mp3", 1, -1);
    PlaySound(sound, 1, 1);
    headless::Advance(200);
    StopSound(sound);
    headless::Advance(1000);
    const int resumed = headless::Now();
    PlaySound(sound, 1, 0);
    EXPECT_EQ(PlayingAt(sound, resumed, ToneMs - 200 - 1), 1);
    EXPECT_EQ(PlayingAt(sound, resumed, ToneMs - 200), 0);

    const int restarted = headless::Now();
    PlaySound(sound, 1, 0);  // it ended rather than stopped: from the start
    EXPECT_EQ(PlayingAt(sound, restarted, ToneMs - 1), 1);
}

TEST_F(SoundTest, BadHandlesAndModesDoNothing) {
    const int sound = LoadSound("tone_44100_stereo.mp3", 3, -1);
    EXPECT_EQ(PlaySound(-1, 1, 1), -1);
    EXPECT_EQ(PlaySound(sound + 1, 1, 1), -1);
    EXPECT_EQ(PlaySound(sound, 2, 1), -1);
    EXPECT_EQ(StopSound(-1), -1);
    EXPECT_EQ(IsSoundPlaying(-1), 0);
    EXPECT_TRUE(headless::Sounds().empty());
}

// Draws nothing; sounds need no pictures.
class NoRenderer : public Renderer {
public:
    int CreatePicture(const Pixels&, const std::string&) override { return -1; }
    void DestroyPicture(int) override {}
    void DrawPicture(const PictureDraw&) override {}
    void DrawText(const TextDraw&) override {}
    void DrawField(const FieldDraw&) override {}
    void DrawLine(const LineDraw&) override {}
    void Clear() override {}
};

// A backend with an audio device whose output the test pulls by hand.
class DeviceBackend : public Backend {
public:
    bool Open(int, int) override { return true; }
    void Close() override {}
    Renderer& Drawing() override { return renderer; }
    void Present() override { now += 16; }
    std::uint32_t Milliseconds() override { return now; }
    void Delay(std::uint32_t ms) override { now += ms; }
    std::uint32_t RandomSeed() override { return 0; }
    bool KeyHeld(int) override { return false; }
    bool Poll(std::vector<TypedEvent>&) override { return true; }
    std::string ClipboardText() override { return ""; }
    void SetClipboardText(const std::string&) override {}
    bool OpenAudio(AudioCallback function, void* data) override {
        callback = function;
        user = data;
        return true;
    }
    void LockAudio() override { ++locks; }
    void UnlockAudio() override { --locks; }
    void CloseAudio() override { closed = true; }

    std::vector<std::int16_t> Pull(int frames) {
        EXPECT_EQ(locks, 0);
        std::vector<std::int16_t> samples(static_cast<std::size_t>(frames) * 2, 99);
        callback(samples.data(), frames, user);
        return samples;
    }

    NoRenderer renderer;
    std::uint32_t now = 0;
    AudioCallback callback = nullptr;
    void* user = nullptr;
    int locks = 0;
    bool closed = false;
};

class SoundDeviceTest : public SoundTest {
protected:
    void InstallBackend() override {
        auto backend = std::make_unique<DeviceBackend>();
        device_ = backend.get();
        SetBackend(std::move(backend));
    }
    DeviceBackend* device_ = nullptr;
};

std::int16_t Clip(int value) { return static_cast<std::int16_t>(std::clamp(value, -32768, 32767)); }

TEST_F(SoundDeviceTest, DeviceHearsTheVoicesOfTheBuffersInUse) {
    std::string reason;
    const std::string bytes = testing_support::ReadFile("tone_44100_stereo.mp3");
    const std::vector<std::uint8_t> file(bytes.begin(), bytes.end());
    const std::vector<std::int16_t> tone = DecodeAudio(file, reason)->samples;
    const int sound = LoadSound("tone_44100_stereo.mp3", 3, -1);
    ASSERT_NE(device_->callback, nullptr);

    PlaySound(sound, 1, 1);
    std::vector<std::int16_t> heard = device_->Pull(1000);
    EXPECT_TRUE(std::equal(heard.begin(), heard.end(), tone.begin()));

    // Two more buffers start at 0, and the fourth play restarts the first: three voices in step.
    for (int play = 0; play < 3; ++play) PlaySound(sound, 1, 1);
    heard = device_->Pull(1000);
    for (std::size_t i = 0; i < heard.size(); ++i) ASSERT_EQ(heard[i], Clip(3 * tone[i])) << i;

    StopSound(sound);
    heard = device_->Pull(100);
    EXPECT_TRUE(std::all_of(heard.begin(), heard.end(), [](std::int16_t s) { return s == 0; }));

    // A loop runs on past the end of the sound, back at its start.
    PlaySound(sound, 3, 1);
    const std::size_t frames = tone.size() / 2;
    heard = device_->Pull(static_cast<int>(frames) + 500);
    for (std::size_t i = 0; i < 1000; ++i) ASSERT_EQ(heard[frames * 2 + i], tone[i]) << i;

    PlatformEnd();
    EXPECT_TRUE(device_->closed);
}

}  // namespace
}  // namespace platform
