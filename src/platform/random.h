// The program's random numbers: PCG32, small, fast and ours, so the mascot's flights do not
// depend on a C library and a seed replays them exactly.
#pragma once

namespace bittiler {

double Random();  // [0, 1)
void SeedRandom(int seed);

}  // namespace bittiler
