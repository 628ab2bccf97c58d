// Sleeping the whole wait would overshoot by the scheduler's whim: the pacer sleeps until a
// little before the deadline and yields the rest, so presents land within a fraction of a
// millisecond of it.
#include "platform/sdl/frame_pacer.h"

#include <utility>

namespace platform::sdl {
namespace {

constexpr double kYieldBeforeMs = 1.5;   // the last stretch of a wait is yielded, not slept
constexpr double kNoVsyncBelowMs = 15.0;  // a present this soon after the last waited for no retrace
constexpr int kQuickPresentsToTakeOver = 3;  // one quick present can be a frame that queued

}  // namespace

FramePacer::FramePacer(Clock now, Sleep sleep, bool displayPaces)
    : now_(std::move(now)), sleep_(std::move(sleep)), displayPaces_(displayPaces), deadline_(now_()) {}

void FramePacer::BeforePresent() {
    if (displayPaces_) return;
    const double due = deadline_ + kPeriodMs;
    double now = now_();
    if (now > due + kPeriodMs) {
        deadline_ = now;
        return;
    }
    while (due - now > kYieldBeforeMs) {
        sleep_(static_cast<int>(due - now - kYieldBeforeMs));
        now = now_();
    }
    while (now < due) {
        sleep_(0);
        now = now_();
    }
    deadline_ = due;
}

void FramePacer::AfterPresent() {
    if (!displayPaces_) return;
    const double now = now_();
    quickPresents_ = now - deadline_ < kNoVsyncBelowMs ? quickPresents_ + 1 : 0;
    deadline_ = now;
    if (quickPresents_ >= kQuickPresentsToTakeOver) displayPaces_ = false;
}

}  // namespace platform::sdl
