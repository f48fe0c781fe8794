/*
 * Takes the current reading of the platform clock, overwriting the previous one.
 */
#include "device/TVQ_Time.h"

#include "platform/Clock.h"

namespace device {

void TVQ_Time::Sample() { value_ = platform::Clock::current().nowMs(); }

}  // namespace device
