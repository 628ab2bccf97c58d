// Keeps the real window's presents 1/60 s apart where the display does not.
//
// The backend calls BeforePresent() right before SDL_RenderPresent and AfterPresent() right
// after. A renderer with vsync is trusted to pace; if its presents still come back quicker than
// a retrace allows (a virtual display, a driver that ignores vsync), the pacer takes over. When
// pacing, each frame has a deadline one period after the last one, so waiting never adds up to
// drift; a frame more than a period late starts the deadlines again from its own time.
// Clock and sleep are passed in, so the schedule can be checked on a made-up clock.
#pragma once

#include <functional>

namespace platform::sdl {

class FramePacer {
public:
    static constexpr double kPeriodMs = 1000.0 / 60.0;
    using Clock = std::function<double()>;     // monotonic milliseconds
    using Sleep = std::function<void(int)>;    // sleeps whole milliseconds; 0 only yields

    FramePacer(Clock now, Sleep sleep, bool displayPaces);  // deadlines count from now
    void BeforePresent();  // returns at this frame's deadline, or at once when the display paces
    void AfterPresent();   // notices a display that does not pace after all

private:
    Clock now_;
    Sleep sleep_;
    bool displayPaces_;
    double deadline_;         // when the last frame was due (pacing) or presented (display pacing)
    int quickPresents_ = 0;   // presents in a row that came back sooner than a retrace
};

}  // namespace platform::sdl
