// Every sound the game loads is in source/サウンド/, decodes, and lasts as long as its moment in the
// game allows (some block the game while they play); nothing clips, effects and voices stand out
// over the music, and the looped music joins itself without a gap. The blackboard font the game
// registers carries the face name it selects.
#include <fontconfig/fontconfig.h>
#include <mpg123.h>
#include <vorbis/vorbisfile.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "support/test_support.h"

namespace {

constexpr long kRate = 44100;

// Decoded sound: interleaved stereo samples scaled to -1..1.
struct Pcm {
    std::vector<float> samples;
    long rate = 0;
    int channels = 0;
    double Seconds() const { return double(samples.size()) / channels / rate; }
    size_t Frames() const { return samples.size() / channels; }
};

// Decodes an MP3 the way the game's player does: gapless, so encoder delay and padding are dropped.
std::optional<Pcm> DecodeMp3(const std::filesystem::path& path, std::string& error) {
    int status = MPG123_OK;
    mpg123_handle* handle = mpg123_new(nullptr, &status);
    if (!handle) {
        error = mpg123_plain_strerror(status);
        return std::nullopt;
    }
    mpg123_param(handle, MPG123_ADD_FLAGS, MPG123_GAPLESS | MPG123_QUIET, 0.0);
    mpg123_format_none(handle);
    mpg123_format(handle, kRate, MPG123_MONO | MPG123_STEREO, MPG123_ENC_FLOAT_32);
    Pcm pcm;
    if (mpg123_open(handle, path.c_str()) != MPG123_OK) {
        error = mpg123_strerror(handle);
        mpg123_delete(handle);
        return std::nullopt;
    }
    int encoding = 0;
    mpg123_getformat(handle, &pcm.rate, &pcm.channels, &encoding);
    std::vector<float> buffer(1 << 16);
    for (;;) {
        size_t done = 0;
        status = mpg123_read(handle, buffer.data(), buffer.size() * sizeof(float), &done);
        pcm.samples.insert(pcm.samples.end(), buffer.begin(), buffer.begin() + long(done / sizeof(float)));
        if (status == MPG123_NEW_FORMAT) mpg123_getformat(handle, &pcm.rate, &pcm.channels, &encoding);
        else if (status != MPG123_OK) break;
    }
    if (status != MPG123_DONE) error = mpg123_strerror(handle);
    mpg123_close(handle);
    mpg123_delete(handle);
    if (status != MPG123_DONE) return std::nullopt;
    return pcm;
}

std::optional<Pcm> DecodeOgg(const std::filesystem::path& path, std::string& error) {
    OggVorbis_File file;
    if (ov_fopen(path.c_str(), &file) != 0) {
        error = "not an Ogg Vorbis file";
        return std::nullopt;
    }
    const vorbis_info* info = ov_info(&file, -1);
    Pcm pcm;
    pcm.rate = info->rate;
    pcm.channels = info->channels;
    std::vector<char> buffer(1 << 16);
    long done = 0;
    int section = 0;
    while ((done = ov_read(&file, buffer.data(), int(buffer.size()), 0, 2, 1, &section)) > 0) {
        const auto* shorts = reinterpret_cast<const int16_t*>(buffer.data());
        for (long i = 0; i < done / 2; ++i) pcm.samples.push_back(shorts[i] / 32768.0f);
    }
    ov_clear(&file);
    if (done < 0) {
        error = "damaged Ogg Vorbis stream";
        return std::nullopt;
    }
    return pcm;
}

std::optional<Pcm> Decode(const std::string& relative, std::string& error) {
    auto path = testing_support::SourceTree() / relative;
    if (!std::filesystem::exists(path)) {
        error = "missing";
        return std::nullopt;
    }
    return relative.ends_with(".ogg") ? DecodeOgg(path, error) : DecodeMp3(path, error);
}

double Decibels(double amplitude) { return 20.0 * std::log10(std::max(amplitude, 1e-9)); }

// RMS level in dBFS of frames [first, first + count).
double RmsDb(const Pcm& pcm, size_t first, size_t count) {
    double sum = 0.0;
    for (size_t i = first * pcm.channels; i < (first + count) * pcm.channels; ++i) sum += pcm.samples[i] * pcm.samples[i];
    return Decibels(std::sqrt(sum / double(count * pcm.channels)));
}

// The loudest 50 ms of the sound, as RMS in dBFS: how loud it is heard at its strongest.
double LoudestMomentDb(const Pcm& pcm) {
    const size_t window = size_t(pcm.rate / 20);
    double loudest = -200.0;
    for (size_t first = 0; first + window <= pcm.Frames(); first += window / 4)
        loudest = std::max(loudest, RmsDb(pcm, first, window));
    return loudest;
}

enum class Kind { TitleMusic, LoopedMusic, Effect, Voice };

struct SoundCase {
    const char* path;   // relative to the repository root
    Kind kind;
    double shortest;    // seconds
    double longest;
};

const SoundCase kSounds[] = {
    {"source/サウンド/土曜日.mp3", Kind::TitleMusic, 60.0, 90.0},
    {"source/サウンド/config2.mp3", Kind::LoopedMusic, 15.0, 120.0},
    {"source/サウンド/mixup.mp3", Kind::LoopedMusic, 15.0, 120.0},
    {"source/サウンド/選択.mp3", Kind::Effect, 0.05, 0.15},
    {"source/サウンド/決定.mp3", Kind::Effect, 0.2, 0.4},
    {"source/サウンド/button04.mp3", Kind::Effect, 0.3, 0.5},     // blocks the title while it plays
    {"source/サウンド/正解.mp3", Kind::Effect, 0.2, 0.3},         // heard again within a second
    {"source/サウンド/stop.mp3", Kind::Effect, 0.5, 0.8},          // blocks the game while it plays
    {"source/サウンド/ホイッスル.mp3", Kind::Effect, 0.8, 1.2},
    {"source/サウンド/セリフ/3.ogg", Kind::Voice, 0.15, 0.9},     // the countdown steps are 1 s apart
    {"source/サウンド/セリフ/2.ogg", Kind::Voice, 0.15, 0.9},
    {"source/サウンド/セリフ/1.ogg", Kind::Voice, 0.15, 0.9},
    {"source/サウンド/セリフ/go.ogg", Kind::Voice, 0.15, 0.9},
};

TEST(SoundSet, EverySoundDecodesAtThePlayersRateWithinItsLength) {
    for (const auto& sound : kSounds) {
        SCOPED_TRACE(sound.path);
        std::string error;
        auto pcm = Decode(sound.path, error);
        ASSERT_TRUE(pcm) << error;
        EXPECT_EQ(pcm->rate, kRate);   // no resampling on load
        EXPECT_EQ(pcm->channels, 2);
        EXPECT_GE(pcm->Seconds(), sound.shortest);
        EXPECT_LE(pcm->Seconds(), sound.longest);
    }
}

TEST(SoundSet, NothingClipsAndEffectsAndVoicesStandOutOverTheMusic) {
    double loudestMusic = -200.0;
    std::vector<std::pair<const char*, double>> cues;
    for (const auto& sound : kSounds) {
        SCOPED_TRACE(sound.path);
        std::string error;
        auto pcm = Decode(sound.path, error);
        ASSERT_TRUE(pcm) << error;
        float peak = 0.0f;
        for (float sample : pcm->samples) peak = std::max(peak, std::fabs(sample));
        EXPECT_LT(Decibels(peak), -1.0);   // headroom for the mix with another sound
        if (sound.kind == Kind::Effect || sound.kind == Kind::Voice) {
            cues.emplace_back(sound.path, LoudestMomentDb(*pcm));
            EXPECT_GT(cues.back().second, -30.0);
        } else {
            double level = RmsDb(*pcm, 0, pcm->Frames());
            EXPECT_GT(level, -30.0);
            loudestMusic = std::max(loudestMusic, level);
        }
    }
    for (const auto& [path, loudest] : cues) EXPECT_GE(loudest, loudestMusic + 3.0) << path;
}

TEST(SoundSet, LoopedMusicJoinsItselfWithoutAGap) {
    for (const auto& sound : kSounds) {
        if (sound.kind != Kind::LoopedMusic) continue;
        SCOPED_TRACE(sound.path);
        std::string error;
        auto pcm = Decode(sound.path, error);
        ASSERT_TRUE(pcm) << error;
        const size_t edge = size_t(pcm->rate / 100);
        EXPECT_GT(RmsDb(*pcm, 0, edge), -45.0);   // no silence left by encoder delay at the start
        EXPECT_GT(RmsDb(*pcm, pcm->Frames() - edge, edge), -45.0);   // nor by padding at the end
        // Across the join the waveform moves no more than it usually does in the first seconds.
        std::vector<float> steps;
        const size_t sampled = std::min(pcm->samples.size(), size_t(5 * pcm->rate * pcm->channels));
        for (size_t i = pcm->channels; i < sampled; ++i)
            steps.push_back(std::fabs(pcm->samples[i] - pcm->samples[i - pcm->channels]));
        std::nth_element(steps.begin(), steps.begin() + steps.size() * 999 / 1000, steps.end());
        const float usualLargestStep = steps[steps.size() * 999 / 1000];
        for (int channel = 0; channel < pcm->channels; ++channel) {
            float join = std::fabs(pcm->samples[channel] - pcm->samples[pcm->samples.size() - pcm->channels + channel]);
            EXPECT_LE(join, usualLargestStep) << "channel " << channel;
        }
    }
}

TEST(BlackboardFont, IsSemiboldKokubanCoveringTheGamesCharactersWithItsLicence) {
    const auto font = testing_support::SourceTree() / "source/kokubanB.ttf";
    int faces = 0;
    FcPattern* pattern = FcFreeTypeQuery(reinterpret_cast<const FcChar8*>(font.c_str()), 0, nullptr, &faces);
    ASSERT_NE(pattern, nullptr) << font;
    std::vector<std::string> families;
    FcChar8* family = nullptr;
    for (int i = 0; FcPatternGetString(pattern, FC_FAMILY, i, &family) == FcResultMatch; ++i)
        families.emplace_back(reinterpret_cast<const char*>(family));
    EXPECT_NE(std::find(families.begin(), families.end(), "こくばん"), families.end());
    int weight = 0;
    EXPECT_EQ(FcPatternGetInteger(pattern, FC_WEIGHT, 0, &weight), FcResultMatch);
    EXPECT_EQ(weight, FC_WEIGHT_DEMIBOLD);
    FcCharSet* characters = nullptr;
    ASSERT_EQ(FcPatternGetCharSet(pattern, FC_CHARSET, 0, &characters), FcResultMatch);
    // Digits and signs of the questions, kana, and kanji of the menu and the heroine's lines.
    for (char32_t c : std::u32string(U"0123456789+-×÷=？！、。ー「」ほしのユメ算数引き算掛け足全部正解記録更新残り時間点"))
        EXPECT_TRUE(FcCharSetHasChar(characters, c)) << "U+" << std::hex << uint32_t(c);
    FcPatternDestroy(pattern);
    EXPECT_TRUE(std::filesystem::exists(testing_support::SourceTree() / "source/kokubanB-OFL.txt"));
}

}  // namespace
