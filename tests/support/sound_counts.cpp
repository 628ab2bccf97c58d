/*
 * Answers from the headless backend's list of sound events, read afresh on each call, so a result
 * covers what has been recorded up to then. The start and stop counts share one filter that
 * differs only in the flag it looks for.
 */
#include "support/sound_counts.h"

#include <algorithm>

#include "platform/headless.h"

namespace testing_support {
namespace {

const std::string kSounds = "source/サウンド/";

// The sound notices about "source/サウンド/<name>" that start (or stop) it with any mode, or with `mode`.
int Count(const std::string& name, bool started, std::optional<platform::PlayMode> mode) {
    const std::vector<platform::headless::SoundEvent>& sounds = platform::headless::Sounds();
    return static_cast<int>(std::count_if(sounds.begin(), sounds.end(), [&](const auto& event) {
        // The whole path must match, so a name carries its subfolder and extension. An empty
        // `mode` lets each play mode through.
        return event.path == kSounds + name && event.started == started && (!mode || event.mode == *mode);
    }));
}

}  // namespace

int SoundStarts(const std::string& name, std::optional<platform::PlayMode> mode) { return Count(name, true, mode); }

int SoundStops(const std::string& name) { return Count(name, false, std::nullopt); }

std::vector<std::string> SoundsStarted(const std::string& folder) {
    // A plain text prefix: "セリフ/" turns ".../セリフ/3.ogg" into "3.ogg", while "セリフ" would leave
    // "/3.ogg".
    const std::string under = kSounds + folder;
    std::vector<std::string> names;
    for (const platform::headless::SoundEvent& event : platform::headless::Sounds())
        if (event.started && event.path.starts_with(under)) names.push_back(event.path.substr(under.size()));
    return names;
}

}  // namespace testing_support
