// What has sounded so far on the headless backend, by the path each sound was loaded from
// under "source/サウンド/": the one place tests count sound starts and stops.
//
//   EXPECT_EQ(SoundStarts("config2.mp3", platform::PlayMode::Loop), 1);
//   EXPECT_EQ(SoundsStarted("セリフ/"), (std::vector<std::string>{"3.ogg", "2.ogg"}));
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace testing_support {

// How many times "source/サウンド/<name>" was started (with this play mode, when one is given).
int SoundStarts(const std::string& name, std::optional<platform::PlayMode> mode = {});
int SoundStops(const std::string& name);  // how many times it was stopped
// The sounds started under "source/サウンド/<folder>", named from there, in the order started.
std::vector<std::string> SoundsStarted(const std::string& folder);

}  // namespace testing_support
