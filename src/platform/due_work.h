// Work that falls due at a moment while the program runs, such as writing the recovery copy.
// The host's wait wakes for it, so no timer ticks; the first poll at or after the moment runs
// it, however deep in a command the program is, and however busy.
#pragma once

#include <functional>

#include "platform/host.h"

namespace bittiler {

// One piece of work at a time: a new one replaces the one still due.
void ScheduleWork(Micros at, std::function<void()> work);
void CancelWork();
// kForever when nothing is due.
Micros WorkDeadline();
// Runs the work if its moment has come. The work must not throw.
void RunDueWork();

}  // namespace bittiler
