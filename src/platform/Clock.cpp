#include "platform/Clock.h"

#include <sys/prctl.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <ctime>

namespace platform {

namespace {
SystemClock systemClock;
std::atomic<Clock*> currentClock{&systemClock};
}  // namespace

Clock& Clock::current() { return *currentClock.load(); }

bool Clock::isSystem() { return currentClock.load() == &systemClock; }

Clock* Clock::install(Clock* clock) {
    Clock* previous = currentClock.exchange(clock ? clock : &systemClock);
    return previous == &systemClock ? nullptr : previous;
}

double SystemClock::nowMs() {
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

namespace {

using Steady = std::chrono::steady_clock;

// How one thread sleeps on the system clock.
class Pacing {
public:
    // Without slack the kernel wakes the thread when asked, not up to 50 us
    // later to save wake-ups.
    Pacing() { prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL); }

    // How long before a deadline the thread asks to be woken.
    Steady::duration Early() const { return std::chrono::duration_cast<Steady::duration>(early_); }

    // Learns from each wake-up how late it came: the head start settles
    // where three wake-ups in four come within it, so most waits end on
    // their deadline while the thread stays awake only for about what the
    // kernel would have run over.
    void Woke(Steady::duration late) {
        const std::chrono::duration<double, std::micro> step(10);
        if (late > early_)
            early_ = std::min(early_ + 0.75 * step, MaxEarly);
        else
            early_ = std::max(early_ - 0.25 * step, std::chrono::duration<double, std::micro>::zero());
    }

private:
    static constexpr std::chrono::duration<double, std::micro> MaxEarly{500};
    std::chrono::duration<double, std::micro> early_{50};
};

void SleepUntil(Steady::time_point when) {
    // The steady clock is CLOCK_MONOTONIC.
    const auto since = when.time_since_epoch();
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(since);
    timespec at{};
    at.tv_sec = static_cast<time_t>(seconds.count());
    at.tv_nsec = static_cast<long>(std::chrono::duration_cast<std::chrono::nanoseconds>(since - seconds).count());
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &at, nullptr) == EINTR) {
    }
}

}  // namespace

void SystemClock::sleep(int ms) {
    if (ms <= 0) return;
    thread_local Pacing pacing;
    const Steady::time_point deadline = Steady::now() + std::chrono::milliseconds(ms);
    const Steady::time_point wake = deadline - pacing.Early();
    SleepUntil(wake);
    pacing.Woke(Steady::now() - wake);
    while (Steady::now() < deadline) {
    }
}

double VirtualClock::nowMs() {
    std::lock_guard lock(mutex_);
    return now_;
}

void VirtualClock::sleep(int ms) {
    std::lock_guard lock(mutex_);
    sleeps_.push_back(ms);
    if (ms > 0) now_ += ms;
}

void VirtualClock::advance(double ms) {
    std::lock_guard lock(mutex_);
    now_ += ms;
}

std::vector<int> VirtualClock::sleeps() const {
    std::lock_guard lock(mutex_);
    return sleeps_;
}

void VirtualClock::clearSleeps() {
    std::lock_guard lock(mutex_);
    sleeps_.clear();
}

double VirtualClock::sleptTotal() const {
    std::lock_guard lock(mutex_);
    double total = 0;
    for (int s : sleeps_) total += s > 0 ? s : 0;
    return total;
}

void Sleep(int ms) { Clock::current().sleep(ms); }

}  // namespace platform
