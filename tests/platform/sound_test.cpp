// Sounds on the virtual clock: play modes, play buffers, stopping, and the mixer a device hears.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "assets/archive_writer.h"
#include "assets/asset_file.h"
#include "platform/backend.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "support/device_backend.h"
#include "support/test_support.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// Every fixture tone lasts exactly this long, whatever its format, rate and channels.
constexpr int ToneMs = 500;
const char* const kTones[] = {"tone_44100_stereo.mp3", "tone_22050_mono.mp3", "tone_44100_stereo.ogg",
                              "tone_22050_mono.ogg"};

// A run folder holding the fixtures, with the platform started on the given backend.
class SoundTest : public testing::Test {
protected:
    void SetUp() override {
        for (const char* name : kTones) {
            fs::copy_file(testing_support::SourceTree() / "tests/fixtures/audio" / name, folder_.path() / name);
        }
        // An MP3 under an Ogg name: the bytes decide.
        fs::copy_file(folder_.path() / "tone_44100_stereo.mp3", folder_.path() / "misnamed.ogg");
        testing_support::WriteFile(folder_.path() / "empty.mp3", "");
        testing_support::WriteFile(folder_.path() / "text.ogg", "not a sound at all\n");
        InstallBackend();
        ASSERT_TRUE(PlatformInit().Ok());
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
    EXPECT_GE(LoadSound("tone_44100_stereo.mp3", 3, platform::kUnusedSoundOption), 0);
    EXPECT_GE(LoadSound("tone_22050_mono.ogg", 3, platform::kUnusedSoundOption), 0);
    EXPECT_GE(LoadSound("misnamed.ogg", 3, platform::kUnusedSoundOption), 0);
    EXPECT_EQ(LoadSound("missing.mp3", 3, platform::kUnusedSoundOption), -1);
    EXPECT_EQ(LoadSound("empty.mp3", 3, platform::kUnusedSoundOption), -1);
    EXPECT_EQ(LoadSound("text.ogg", 3, platform::kUnusedSoundOption), -1);
    EXPECT_EQ(LoadSound(nullptr, 3, platform::kUnusedSoundOption), -1);

    // Only the start is checked at load: a file broken after it fails at its first play, and
    // every play after that, having said why once.
    testing_support::WriteFile(folder_.path() / "broken.mp3", std::string("ID3") + std::string(600, '\x55'));
    const int broken = LoadSound("broken.mp3", 3, platform::kUnusedSoundOption);
    ASSERT_GE(broken, 0);
    EXPECT_EQ(PlaySound(broken, platform::PlayMode::Background, platform::PlayFrom::Start), -1);
    EXPECT_EQ(PlaySound(broken, platform::PlayMode::WaitToEnd, platform::PlayFrom::Start), -1);
    EXPECT_EQ(IsSoundPlaying(broken), 0);
    EXPECT_TRUE(headless::Sounds().empty());
}

TEST_F(SoundTest, SoundsInsideAnArchiveLoadAndPlayForTheirLength) {
    assets::SetArchiveExtension("zuk");
    std::vector<assets::ArchiveInputEntry> entries(2);
    entries[0].path = "tone.mp3";
    entries[1].path = "music.mp3";
    for (auto [entry, file] : {std::pair{&entries[0], folder_.path() / "tone_44100_stereo.mp3"},
                               std::pair{&entries[1], testing_support::SourceTree() / "source/サウンド/config2.mp3"}}) {
        const std::string bytes = testing_support::ReadFile(file);
        entry->bytes.assign(bytes.begin(), bytes.end());
    }
    const base::Result<std::vector<std::uint8_t>> archive = assets::WriteArchive(entries, {});
    ASSERT_TRUE(archive) << archive.Reason();
    testing_support::WriteFile(folder_.path() / "pack.zuk", std::string(archive->begin(), archive->end()));

    const int tone = LoadSound("pack/tone.mp3", 3, platform::kUnusedSoundOption);
    const int music = LoadSound("pack/music.mp3", 3, platform::kUnusedSoundOption);
    ASSERT_GE(tone, 0);
    ASSERT_GE(music, 0);
    EXPECT_EQ(assets::OpenAssetFileCount(), 0);  // the stream plays from the bytes, not the archive
    const int start = headless::Now();
    PlaySound(music, platform::PlayMode::Background, platform::PlayFrom::Start);
    PlaySound(tone, platform::PlayMode::Background, platform::PlayFrom::Start);
    EXPECT_EQ(PlayingAt(tone, start, ToneMs - 1), 1);
    EXPECT_EQ(PlayingAt(tone, start, ToneMs), 0);
    EXPECT_EQ(PlayingAt(music, start, 30000), 1);  // the menu music lasts over half a minute
    assets::ResetAssetFiles();
}

TEST_F(SoundTest, EveryToneWaitsTheLengthItDecodesTo) {
    struct Tone {
        const char* name;
        int ms;
    };
    // The MP3 decoder's resampling to 44100 Hz ends a 22050 Hz MP3 23 ms early; every MP3 the
    // game ships is 44100 Hz (tests/assetset), so nothing the game plays is shortened.
    const Tone tones[] = {{"tone_44100_stereo.mp3", ToneMs}, {"tone_22050_mono.mp3", 477},
                          {"tone_44100_stereo.ogg", ToneMs}, {"tone_22050_mono.ogg", ToneMs}};
    for (const Tone& tone : tones) {
        SCOPED_TRACE(tone.name);
        const int sound = LoadSound(tone.name, 3, platform::kUnusedSoundOption);
        ASSERT_GE(sound, 0);
        const int start = headless::Now();
        PlaySound(sound, platform::PlayMode::WaitToEnd, platform::PlayFrom::Start);
        EXPECT_EQ(headless::Now() - start, tone.ms);
    }
}

TEST_F(SoundTest, BackgroundPlayLastsTheSoundsLengthAndIsReported) {
    const int sound = LoadSound("tone_22050_mono.ogg", 3, platform::kUnusedSoundOption);
    const int start = headless::Now();
    EXPECT_EQ(PlaySound(sound, platform::PlayMode::Background, platform::PlayFrom::Start), 0);
    EXPECT_EQ(headless::Now(), start);  // mode 1 returns at once
    EXPECT_EQ(PlayingAt(sound, start, ToneMs - 1), 1);
    EXPECT_EQ(PlayingAt(sound, start, ToneMs), 0);
    ASSERT_EQ(headless::Sounds().size(), 1u);
    EXPECT_EQ(headless::Sounds()[0].path, "tone_22050_mono.ogg");
    EXPECT_EQ(headless::Sounds()[0].mode, platform::PlayMode::Background);
    EXPECT_EQ(headless::Sounds()[0].time, start);
    EXPECT_TRUE(headless::Sounds()[0].started);
}

TEST_F(SoundTest, PlaysTakeTheBuffersInTurnAndTheFourthRestartsTheOldest) {
    const int three = LoadSound("tone_44100_stereo.mp3", 3, platform::kUnusedSoundOption);
    const int start = headless::Now();
    for (int play = 0; play < 4; ++play) {
        headless::Advance(start + play * 100 - headless::Now());
        PlaySound(three, platform::PlayMode::Background, platform::PlayFrom::Start);
    }
    EXPECT_EQ(PlayingAt(three, start, 300 + ToneMs - 1), 1);  // kept alive by the restarted buffer
    EXPECT_EQ(PlayingAt(three, start, 300 + ToneMs), 0);
    EXPECT_EQ(headless::Sounds().size(), 4u);

    const int one = LoadSound("tone_44100_stereo.mp3", 1, platform::kUnusedSoundOption);
    const int again = headless::Now();
    PlaySound(one, platform::PlayMode::Background, platform::PlayFrom::Start);
    headless::Advance(300);
    PlaySound(one, platform::PlayMode::Background, platform::PlayFrom::Start);
    EXPECT_EQ(PlayingAt(one, again, 300 + ToneMs - 1), 1);
    EXPECT_EQ(PlayingAt(one, again, 300 + ToneMs), 0);
}

TEST_F(SoundTest, WaitingPlayBlocksForTheLengthWhileTypingReachesTheActiveField) {
    const int sound = LoadSound("tone_44100_stereo.mp3", 3, platform::kUnusedSoundOption);
    const int field = MakeInputField(3, platform::FieldCancel::NotAllowed, platform::FieldBytes::SingleOnly, platform::FieldChars::NumbersOnly);
    ActivateInputField(field);
    const int start = headless::Now();
    headless::TypeText(start + 100, "4");
    headless::TypeText(start + 300, "2");
    EXPECT_EQ(PlaySound(sound, platform::PlayMode::WaitToEnd, platform::PlayFrom::Start), 0);
    EXPECT_EQ(headless::Now() - start, ToneMs);
    EXPECT_EQ(IsSoundPlaying(sound), 0);
    EXPECT_EQ(GetInputFieldNumber(field), 42);
}

// A browser tab's thread may never be held: the sound plays on, and the frames wait for it instead.
TEST_F(SoundTest, WaitingPlayInABrowserTabHoldsTheFramesUntilItsEnd) {
    headless::ActLikeABrowserTab();
    const int sound = LoadSound("tone_44100_stereo.mp3", 3, platform::kUnusedSoundOption);
    const int start = headless::Now();
    EXPECT_EQ(PlaySound(sound, platform::PlayMode::WaitToEnd, platform::PlayFrom::Start), 0);
    EXPECT_EQ(headless::Now(), start) << "returned at once";
    EXPECT_TRUE(platform::SoundPlayedToItsEndPlays());
    headless::Advance(ToneMs - 1);
    EXPECT_TRUE(platform::SoundPlayedToItsEndPlays());
    EXPECT_EQ(IsSoundPlaying(sound), 1);
    headless::Advance(1);
    EXPECT_FALSE(platform::SoundPlayedToItsEndPlays());
    EXPECT_EQ(IsSoundPlaying(sound), 0);
    PlaySound(sound, platform::PlayMode::Background, platform::PlayFrom::Start);
    EXPECT_FALSE(platform::SoundPlayedToItsEndPlays()) << "only a sound played to its end holds the frames";
}

// Either way out of the game ends the wait within a step of the wait loop, long before the sound.
TEST_F(SoundTest, WaitingPlayEndsWhenTheWindowClosesOrEscapeIsHeld) {
    const struct {
        const char* what;
        void (*quit)(int atMs);
    } cases[] = {
        {"window closed", [](int atMs) { headless::CloseWindowAt(atMs); }},
        {"Escape held", [](int atMs) { headless::HoldKey(KeyEscape, atMs, atMs + 100); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PlatformEnd();  // a fresh backend: nothing scripted by the case before
        headless::Install();
        ASSERT_TRUE(PlatformInit().Ok());
        const int sound = LoadSound("tone_44100_stereo.mp3", 3, platform::kUnusedSoundOption);
        const int start = headless::Now();
        c.quit(start + 200);
        PlaySound(sound, platform::PlayMode::WaitToEnd, platform::PlayFrom::Start);
        EXPECT_GE(headless::Now() - start, 200);
        EXPECT_LT(headless::Now() - start, 210);
    }
}

TEST_F(SoundTest, LoopPlaysUntilStoppedAndStopEndsEveryBuffer) {
    const int music = LoadSound("tone_22050_mono.ogg", 3, platform::kUnusedSoundOption);
    const int effect = LoadSound("tone_44100_stereo.mp3", 3, platform::kUnusedSoundOption);
    PlaySound(music, platform::PlayMode::Loop, platform::PlayFrom::Start);
    for (int play = 0; play < 3; ++play) PlaySound(effect, platform::PlayMode::Background, platform::PlayFrom::Start);
    headless::Advance(60 * 1000);
    EXPECT_EQ(IsSoundPlaying(music), 1);
    EXPECT_EQ(IsSoundPlaying(effect), 0);
    EXPECT_EQ(StopSound(music), 0);
    EXPECT_EQ(IsSoundPlaying(music), 0);
    StopSound(music);  // a second stop has nothing to stop and is not reported

    headless::Advance(100);
    for (int play = 0; play < 3; ++play) PlaySound(effect, platform::PlayMode::Background, platform::PlayFrom::Start);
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
    EXPECT_EQ(headless::Sounds()[0].mode, platform::PlayMode::Loop);
}

TEST_F(SoundTest, PlayNotFromTheStartGoesOnWhereTheBufferWasStopped) {
    const int sound = LoadSound("tone_44100_stereo.mp3", 1, platform::kUnusedSoundOption);
    PlaySound(sound, platform::PlayMode::Background, platform::PlayFrom::Start);
    headless::Advance(200);
    StopSound(sound);
    headless::Advance(1000);
    const int resumed = headless::Now();
    PlaySound(sound, platform::PlayMode::Background, platform::PlayFrom::WhereItStopped);
    EXPECT_EQ(PlayingAt(sound, resumed, ToneMs - 200 - 1), 1);
    EXPECT_EQ(PlayingAt(sound, resumed, ToneMs - 200), 0);

    const int restarted = headless::Now();
    PlaySound(sound, platform::PlayMode::Background, platform::PlayFrom::WhereItStopped);  // it ended rather than stopped: from the start
    EXPECT_EQ(PlayingAt(sound, restarted, ToneMs - 1), 1);
}

TEST_F(SoundTest, BadHandlesAndModesDoNothing) {
    const int sound = LoadSound("tone_44100_stereo.mp3", 3, platform::kUnusedSoundOption);
    EXPECT_EQ(PlaySound(-1, platform::PlayMode::Background, platform::PlayFrom::Start), -1);
    EXPECT_EQ(PlaySound(sound + 1, platform::PlayMode::Background, platform::PlayFrom::Start), -1);
    EXPECT_EQ(PlaySound(sound, static_cast<platform::PlayMode>(2), platform::PlayFrom::Start), -1);
    EXPECT_EQ(StopSound(-1), -1);
    EXPECT_EQ(IsSoundPlaying(-1), 0);
    EXPECT_TRUE(headless::Sounds().empty());
}

TEST_F(SoundTest, LongMusicStreamsForAsLongAsItsWholeDecodeLasts) {
    fs::copy_file(testing_support::SourceTree() / "source/サウンド/mixup.mp3", folder_.path() / "music.mp3");
    const int music = LoadSound("music.mp3", 3, platform::kUnusedSoundOption);
    ASSERT_GE(music, 0);
    const int start = headless::Now();
    PlaySound(music, platform::PlayMode::Background, platform::PlayFrom::Start);  // decodes it, on the mixer the first decode opens
    // The length the stream reports, against every sample decoded (44100 Hz, 4 bytes a frame).
    Mix_Chunk* whole = Mix_LoadWAV("music.mp3");
    ASSERT_NE(whole, nullptr);
    const int wholeMs = static_cast<int>((static_cast<long long>(whole->alen / 4) * 1000 + 44099) / 44100);
    Mix_FreeChunk(whole);
    EXPECT_GT(wholeMs, 15000);

    headless::Advance(100);
    PlaySound(music, platform::PlayMode::Background, platform::PlayFrom::Start);  // one stream: the second play starts it over
    EXPECT_EQ(PlayingAt(music, start, 100 + wholeMs - 2), 1);
    EXPECT_EQ(PlayingAt(music, start, 100 + wholeMs + 1), 0);
}

// A kind turned off plays on the clock as before (a drill times by it), but starts nothing
// heard; the other kinds go on. Each kind in turn is the one turned off.
TEST_F(SoundTest, AKindTurnedOffStartsNothingHeardAndKeepsItsTiming) {
    struct Played {
        SoundKind kind;
        const char* path;
    };
    const Played played[] = {{SoundKind::Voice, "tone_22050_mono.ogg"},
                             {SoundKind::Effect, "tone_44100_stereo.mp3"},
                             {SoundKind::Music, "tone_44100_stereo.ogg"}};
    int sounds[std::size(played)];
    for (std::size_t at = 0; at < std::size(played); ++at) {
        sounds[at] = LoadSound(played[at].path, 1, platform::kUnusedSoundOption);
        ASSERT_EQ(SetSoundKind(sounds[at], played[at].kind), 0);
    }
    for (const Played& off : played) {
        SCOPED_TRACE(off.path);
        for (const Played& each : played) ASSERT_EQ(SetSoundVolume(each.kind, each.kind == off.kind ? 0 : 1), 0);
        const std::size_t before = headless::Sounds().size();
        for (const int sound : sounds) PlaySound(sound, PlayMode::Background, PlayFrom::Start);
        std::vector<std::string> heard;
        for (std::size_t event = before; event < headless::Sounds().size(); ++event)
            if (headless::Sounds()[event].started) heard.push_back(headless::Sounds()[event].path);
        for (const Played& each : played)
            EXPECT_EQ(std::count(heard.begin(), heard.end(), each.path), each.kind == off.kind ? 0 : 1) << each.path;
        for (const int sound : sounds) EXPECT_EQ(IsSoundPlaying(sound), 1);
        for (const int sound : sounds) StopSound(sound);
    }
    EXPECT_EQ(SetSoundKind(-1, SoundKind::Voice), -1);
}

class SoundDeviceTest : public SoundTest {
protected:
    void InstallBackend() override { SetBackend(std::make_unique<testing_support::DeviceBackend>()); }
};

TEST_F(SoundDeviceTest, PlayBuffersAreMixerChannelsAndStopHaltsThem) {
    const int three = LoadSound("tone_44100_stereo.mp3", 3, platform::kUnusedSoundOption);
    const int one = LoadSound("tone_22050_mono.ogg", 1, platform::kUnusedSoundOption);
    ASSERT_GE(three, 0);
    ASSERT_GE(one, 0);
    // Each frame decodes one sound ahead of its first play.
    FlipScreen();
    EXPECT_EQ(Mix_AllocateChannels(-1), 3);
    FlipScreen();
    EXPECT_EQ(Mix_AllocateChannels(-1), 4);
    EXPECT_EQ(Mix_Playing(-1), 0);

    // Plays take the buffers in turn; the fourth restarts the first on the same channel.
    for (int play = 0; play < 4; ++play) PlaySound(three, platform::PlayMode::Loop, platform::PlayFrom::Start);
    PlaySound(one, platform::PlayMode::Loop, platform::PlayFrom::Start);
    EXPECT_EQ(Mix_Playing(-1), 4);
    StopSound(three);
    EXPECT_EQ(Mix_Playing(-1), 1);
    StopSound(one);
    EXPECT_EQ(Mix_Playing(-1), 0);

    fs::copy_file(testing_support::SourceTree() / "source/サウンド/config2.mp3", folder_.path() / "music.mp3");
    const int music = LoadSound("music.mp3", 3, platform::kUnusedSoundOption);
    ASSERT_GE(music, 0);
    FlipScreen();
    EXPECT_EQ(Mix_AllocateChannels(-1), 4);  // a stream takes no channel
    PlaySound(music, platform::PlayMode::Loop, platform::PlayFrom::Start);
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    StopSound(music);
    EXPECT_EQ(Mix_PlayingMusic(), 0);
}

// Every kind starts at the mixer's full volume, as the game always sounded; a volume set while a
// sound plays reaches its channel or the music stream at once.
TEST_F(SoundDeviceTest, VolumesReachTheMixerAtOnceAndTheFullOneIsTheMixersOwn) {
    const int effect = LoadSound("tone_44100_stereo.mp3", 1, platform::kUnusedSoundOption);
    fs::copy_file(testing_support::SourceTree() / "source/サウンド/config2.mp3", folder_.path() / "music.mp3");
    const int music = LoadSound("music.mp3", 1, platform::kUnusedSoundOption);
    ASSERT_EQ(SetSoundKind(music, SoundKind::Music), 0);
    PlaySound(effect, PlayMode::Loop, PlayFrom::Start);
    PlaySound(music, PlayMode::Loop, PlayFrom::Start);
    EXPECT_EQ(Mix_Volume(0, -1), MIX_MAX_VOLUME);
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME);

    SetSoundVolume(SoundKind::Effect, kFullVolume / 2);
    EXPECT_EQ(Mix_Volume(0, -1), MIX_MAX_VOLUME / 2);
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME);
    SetSoundVolume(SoundKind::Music, 0);
    EXPECT_EQ(Mix_VolumeMusic(-1), 0);
    EXPECT_EQ(Mix_PlayingMusic(), 1) << "turned off, not stopped: turned up, it is heard again";
    SetSoundVolume(SoundKind::Music, kFullVolume);
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME);
    StopSound(effect);
    StopSound(music);
}

// How many of this process's open files are `name` in the run folder.
int OpenFilesNamed(const std::string& name) {
    int count = 0;
    for (const fs::directory_entry& fd : fs::directory_iterator("/proc/self/fd")) {
        std::error_code error;
        const fs::path target = fs::read_symlink(fd.path(), error);
        if (!error && target.filename() == name) ++count;
    }
    return count;
}

// A loose piece plays from its file on the disk, holding it open only while it plays; an effect
// is decoded ahead only for its length, its samples read again from the file at its first play.
TEST_F(SoundDeviceTest, APieceStreamsFromItsFileAndAnEffectReadsItsSamplesAtItsFirstPlay) {
    fs::copy_file(testing_support::SourceTree() / "source/サウンド/config2.mp3", folder_.path() / "music.mp3");
    const int music = LoadSound("music.mp3", 3, platform::kUnusedSoundOption);
    const int effect = LoadSound("tone_44100_stereo.mp3", 1, platform::kUnusedSoundOption);
    ASSERT_GE(music, 0);
    ASSERT_GE(effect, 0);
    FlipScreen();
    FlipScreen();
    EXPECT_EQ(OpenFilesNamed("music.mp3"), 0);
    PlaySound(music, platform::PlayMode::Loop, platform::PlayFrom::Start);
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    EXPECT_EQ(OpenFilesNamed("music.mp3"), 1);
    StopSound(music);
    EXPECT_EQ(OpenFilesNamed("music.mp3"), 0);

    fs::remove(folder_.path() / "tone_44100_stereo.mp3");
    EXPECT_EQ(PlaySound(effect, platform::PlayMode::Background, platform::PlayFrom::Start), 0);
    EXPECT_EQ(Mix_Playing(-1), 0) << "no file, no samples";
    EXPECT_EQ(IsSoundPlaying(effect), 1) << "the clock still times the play";
}

TEST_F(SoundDeviceTest, TheMixerOpensWithTheFirstDecodeAndClosesAtTheEnd) {
    int rate = 0;
    Uint16 format = 0;
    int channels = 0;
    EXPECT_GE(LoadSound("tone_44100_stereo.mp3", 3, platform::kUnusedSoundOption), 0);
    EXPECT_EQ(Mix_QuerySpec(&rate, &format, &channels), 0) << "loading only checks the file";
    FlipScreen();
    EXPECT_EQ(Mix_QuerySpec(&rate, &format, &channels), 1);
    EXPECT_EQ(rate, 44100);
    EXPECT_EQ(channels, 2);
    PlatformEnd();
    EXPECT_EQ(Mix_QuerySpec(&rate, &format, &channels), 0);
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
    ASSERT_TRUE(PlatformInit().Ok());  // for TearDown
}

}  // namespace
}  // namespace platform
