// What a recording of the beeper says, measured from its samples alone: where the sound is, the
// longest silence inside it, and whether it holds a table of tones back to back, each at its pitch
// and for its length. Used on the headless host's device and on SDL's disk audio recording.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace bittiler::testing {

struct TableTone {
  int hz;
  double seconds;
};

// The mascot's flight as the table gives it: for i = 1000, 950, … 100 the tones (i − 50, 0.1),
// (i − 10, 0.3), (i, 0.5) in ticks of 1/18.2 s; sent home, then for j = 2000, 1900, … 1000
// (j − 200, 0.1), (j − 50, 0.3), (j, 0.5).
std::vector<TableTone> FlightTable(bool sent_home);
double TotalSeconds(const std::vector<TableTone>& table);

// From the first sample that is not silent to just after the last; empty when all is silent.
struct Sounding {
  std::size_t first = 0;
  std::size_t end = 0;
  std::size_t Length() const { return end - first; }
};
Sounding FindSounding(const std::vector<std::int16_t>& samples, std::size_t from = 0);
// The longest run of silent samples inside the span.
std::size_t LongestSilence(const std::vector<std::int16_t>& samples, Sounding span);

// Checks that the table sounds from `first` on: every tone a square wave of its pitch over its
// stretch, each stretch where the table's lengths summed put it (to within a sample at the end),
// no silent sample until the table's end and silence right after. Returns what
// does not hold, one line each; empty when everything does.
// With `more_follows` the table is the start of a longer sound, and what comes after is not looked
// at.
std::vector<std::string> CheckHeard(const std::vector<std::int16_t>& samples, std::size_t first,
                                    const std::vector<TableTone>& table, int sample_rate,
                                    bool more_follows = false);

}  // namespace bittiler::testing
