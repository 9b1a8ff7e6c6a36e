/*
 * Steps a 64-bit state in the machine and mixes the old state into 32 bits. As the state lives
 * there, ResetMachine also restarts the sequence.
 */
#include "platform/random.h"

#include <cstdint>

#include "platform/machine.h"

namespace bittiler {
namespace {

std::uint32_t NextRandom() {
  Machine& m = TheMachine();
  const std::uint64_t old = m.random_state;
  m.random_state = old * 6364136223846793005ULL + m.random_increment;
  const auto shifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
  const auto rotation = static_cast<std::uint32_t>(old >> 59u);
  // The mask turns a shift by 32, undefined for 32 bits, into 0 when rotation is 0.
  return (shifted >> rotation) | (shifted << ((32 - rotation) & 31));
}

}  // namespace

double Random() {
  return NextRandom() / 4294967296.0;
}

void SeedRandom(int seed) {
  Machine& m = TheMachine();
  m.random_state = 0;
  // The increment must be odd for the full period: seed 5 gives 11.
  m.random_increment = (static_cast<std::uint64_t>(static_cast<std::int64_t>(seed)) << 1u) | 1u;
  NextRandom();
  m.random_state += 0x853C49E6748FEA9BULL + static_cast<std::uint64_t>(seed);
  NextRandom();
}

}  // namespace bittiler
