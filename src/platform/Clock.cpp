#include "platform/Clock.h"

#include <atomic>
#include <chrono>
#include <thread>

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

void SystemClock::sleep(int ms) {
    if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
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

uint32_t GetTickCount() { return static_cast<uint32_t>(static_cast<uint64_t>(Clock::current().nowMs())); }

}  // namespace platform
