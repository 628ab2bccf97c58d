// The looped menu and play music, heard through the game's own sound path and captured with
// SDL's disk audio driver: across the join the output goes straight on into the piece's start,
// with no silence and no step larger than the piece's own largest step.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "support/device_backend.h"
#include "support/test_support.h"

namespace {

namespace fs = std::filesystem;

constexpr int kRate = 44100;
constexpr std::size_t kAlignFrames = 256;   // frames of the piece's start looked for in the capture
constexpr std::size_t kNearJoin = kRate / 20;  // 50 ms either side of the join

// Sets an environment variable for the life of the object, then puts the old value back.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const std::string& value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        setenv(name, value.c_str(), 1);
    }
    ~ScopedEnvironment() {
        if (old_) setenv(name_, old_->c_str(), 1);
        else unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

// Interleaved stereo samples of the capture file.
std::vector<std::int16_t> Samples(const std::string& bytes) {
    std::vector<std::int16_t> samples(bytes.size() / 2);
    std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
    return samples;
}

// Where `needle` first appears in `haystack`, in whole frames; npos when nowhere.
std::size_t FindFrames(const std::vector<std::int16_t>& haystack, const std::int16_t* needle, std::size_t frames) {
    for (std::size_t at = 0; (at + frames) * 2 <= haystack.size(); ++at) {
        if (std::equal(needle, needle + frames * 2, haystack.begin() + static_cast<long>(at * 2))) return at;
    }
    return std::string::npos;
}

int LargestStep(const std::int16_t* samples, std::size_t frames) {
    int largest = 0;
    for (std::size_t i = 2; i < frames * 2; ++i) largest = std::max(largest, std::abs(samples[i] - samples[i - 2]));
    return largest;
}

// The longest run of frames that are silent on both channels.
std::size_t LongestSilence(const std::int16_t* samples, std::size_t frames) {
    std::size_t longest = 0;
    std::size_t run = 0;
    for (std::size_t frame = 0; frame < frames; ++frame) {
        run = samples[frame * 2] == 0 && samples[frame * 2 + 1] == 0 ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    return longest;
}

class LoopJoin : public testing::TestWithParam<const char*> {
protected:
    testing_support::TempFolder folder_;
    testing_support::WorkingDirectory here_{folder_.path()};
    const fs::path capture_ = folder_.path() / "capture.raw";
    ScopedEnvironment driver_{"SDL_AUDIODRIVER", "disk"};
    ScopedEnvironment file_{"SDL_DISKAUDIOFILE", capture_.string()};
    ScopedEnvironment pace_{"SDL_DISKAUDIODELAY", "0"};  // write as fast as the mixer fills
};

TEST_P(LoopJoin, CapturedLoopGoesStraightOnIntoThePiecesStart) {
    fs::copy_file(testing_support::SourceTree() / "source/サウンド" / GetParam(), folder_.path() / "music.mp3");
    platform::SetBackend(std::make_unique<testing_support::DeviceBackend>());
    ASSERT_TRUE(platform::PlatformInit().Ok());
    const int music = platform::LoadSound("music.mp3", 3, platform::kUnusedSoundOption);
    ASSERT_GE(music, 0);
    platform::FlipScreen();  // decodes it ahead, opening the mixer on the disk driver

    // Every sample of the piece, decoded whole by the same mixer.
    Mix_Chunk* whole = Mix_LoadWAV("music.mp3");
    ASSERT_NE(whole, nullptr);
    const std::vector<std::int16_t> piece(reinterpret_cast<const std::int16_t*>(whole->abuf),
                                          reinterpret_cast<const std::int16_t*>(whole->abuf + whole->alen));
    Mix_FreeChunk(whole);
    const std::size_t frames = piece.size() / 2;

    // The device writes silence as fast as it can from the moment it opens, and the piece
    // starts at its first fill after the play: count from what it had written by then.
    platform::PlaySound(music, platform::PlayMode::Loop, platform::PlayFrom::Start);
    std::error_code error;
    const std::uintmax_t before = fs::file_size(capture_, error);
    ASSERT_FALSE(error) << "no capture file";
    // The piece once and a second more.
    const std::uintmax_t wanted = before + (frames + kRate) * 4;
    for (int waited = 0; waited < 60000 && fs::file_size(capture_, error) < wanted; waited += 10) SDL_Delay(10);
    platform::PlatformEnd();

    const std::vector<std::int16_t> heard = Samples(testing_support::ReadFile(capture_));
    const std::size_t start = FindFrames(heard, piece.data(), kAlignFrames);
    ASSERT_NE(start, std::string::npos) << "the piece's start is not in the capture";
    const std::size_t join = start + frames;
    ASSERT_LE((join + kNearJoin) * 2, heard.size()) << "the capture stops before the join";

    // Bit for bit: the piece once through, then its start again.
    EXPECT_TRUE(std::equal(piece.begin(), piece.end(), heard.begin() + static_cast<long>(start * 2)));
    std::size_t sameAfterJoin = 0;
    while (sameAfterJoin < kRate && (join + sameAfterJoin) * 2 + 1 < heard.size() &&
           heard[(join + sameAfterJoin) * 2] == piece[sameAfterJoin * 2] &&
           heard[(join + sameAfterJoin) * 2 + 1] == piece[sameAfterJoin * 2 + 1])
        ++sameAfterJoin;
    EXPECT_GE(sameAfterJoin, kNearJoin);

    const std::int16_t* around = heard.data() + (join - kNearJoin) * 2;
    const int pieceStep = LargestStep(piece.data(), frames);
    const int joinStep = LargestStep(around, 2 * kNearJoin);
    const std::size_t silence = LongestSilence(around, 2 * kNearJoin);
    EXPECT_LE(joinStep, pieceStep);
    EXPECT_LE(silence, 2u);  // a sample can cross zero on both channels at once, no more
    std::cout << GetParam() << ": " << frames << " frames, capture " << heard.size() / 2 << " frames, piece from "
              << start << ", join at " << join << ", identical after the join for " << sameAfterJoin
              << " frames; within 50 ms of the join largest step " << joinStep << " (piece's own " << pieceStep
              << "), longest silence " << silence << " frames\n";
}

INSTANTIATE_TEST_SUITE_P(MenuAndPlay, LoopJoin, testing::Values("config2.mp3", "mixup.mp3"));

}  // namespace
