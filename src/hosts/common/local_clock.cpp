/*
 * Takes the time of day and the fraction of a second from one reading of the system clock, so both
 * belong to the same moment.
 */
#include "hosts/common/local_clock.h"

#include <algorithm>
#include <chrono>
#include <ctime>

namespace bittiler {

std::int32_t LocalClockHundredths() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
#ifdef _WIN32
  localtime_s(&local, &seconds);
#else
  localtime_r(&seconds, &local);
#endif
  const auto millis =
      std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  // A leap second must not run the day past its end.
  const int second = std::min(local.tm_sec, 59);
  // 12:00:01.230 gives 43201 * 100 + 23 = 4320123.
  return ((local.tm_hour * 60 + local.tm_min) * 60 + second) * 100 +
         static_cast<std::int32_t>(millis / 10);
}

}  // namespace bittiler
