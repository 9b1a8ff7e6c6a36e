// The wall clock a desktop host reports as the machine's clock.
#pragma once

#include <cstdint>

namespace bittiler {

// Hundredths of a second since local midnight.
std::int32_t LocalClockHundredths();

}  // namespace bittiler
