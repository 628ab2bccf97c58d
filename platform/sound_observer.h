// Who hears of sounds starting and stopping, by the path each sound was loaded from.
//
// Nothing is told by default. A backend that wants to follow the sounds (the headless one
// keeps them for tests) sets an observer when it opens and clears it when it closes.
#pragma once

#include <string>

#include "platform/platform.h"

namespace platform {

class SoundObserver {
public:
    virtual ~SoundObserver() = default;
    virtual void Started(const std::string& path, PlayMode mode) = 0;  // PlaySound with that mode
    virtual void Stopped(const std::string& path) = 0;            // StopSound of a playing sound
};

void SetSoundObserver(SoundObserver* observer);  // null: nobody is told

}  // namespace platform
