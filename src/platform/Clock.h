#pragma once
// The program's one source of time. Every sleep and every timestamp goes
// through Clock::current(), so tests can swap in a VirtualClock and run the
// device protocols (which wait a great deal) without waiting for real.
#include <cstdint>
#include <mutex>
#include <vector>

namespace platform {

class Clock {
public:
    virtual ~Clock() = default;
    // Monotonic milliseconds, with fractions.
    virtual double nowMs() = 0;
    virtual void sleep(int ms) = 0;

    static Clock& current();
    // Installs clock as the current one; nullptr restores the system clock.
    // Returns the clock that was current before.
    static Clock* install(Clock* clock);
    // Whether the current clock is the real one. On a test's virtual clock,
    // page timers do not run by themselves: the test fires them.
    static bool isSystem();
};

// Real time. A sleep never ends before its deadline (its start plus the
// milliseconds asked for) and ends as soon after it as the machine allows:
// the device protocols wait thousands of times in one transfer, and what
// each wait runs over adds up. The sleeping thread's timer slack is the
// least the kernel takes, and the thread wakes a little before the deadline
// (as much as the kernel has lately been late to wake it, at most half a
// millisecond) and spends the rest awake.
class SystemClock final : public Clock {
public:
    double nowMs() override;
    void sleep(int ms) override;
};

// Time moves only when someone sleeps on it or advances it.
class VirtualClock final : public Clock {
public:
    double nowMs() override;
    void sleep(int ms) override;
    void advance(double ms);
    // Every sleep requested so far, in order.
    std::vector<int> sleeps() const;
    void clearSleeps();
    double sleptTotal() const;

private:
    mutable std::mutex mutex_;
    double now_ = 1000.0;
    std::vector<int> sleeps_;
};

// Installs a clock for the lifetime of the guard.
class ScopedClock {
public:
    explicit ScopedClock(Clock& clock) : previous_(Clock::install(&clock)) {}
    ~ScopedClock() { Clock::install(previous_); }
    ScopedClock(const ScopedClock&) = delete;
    ScopedClock& operator=(const ScopedClock&) = delete;

private:
    Clock* previous_;
};

// A Windows-shaped sleep on the current clock.
void Sleep(int ms);

}  // namespace platform
