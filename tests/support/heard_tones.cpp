#include "support/heard_tones.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace bittiler::testing {
namespace {

constexpr double kTick = 1 / 18.2;
// Samples left out at each end of a stretch: the half-period that straddles a change of pitch
// belongs to both tones.
constexpr std::size_t kEdge = 2;

int Sign(std::int16_t sample) {
  return (sample > 0) - (sample < 0);
}

// A square wave of `hz` over [lo, hi): each whole half-period a floor or ceiling of its exact
// length, the partial ones at the ends no longer, and the pitch over the whole stretch within
// what whole-sample positions of the sign changes allow.
void CheckPitch(const std::vector<std::int16_t>& samples, std::size_t lo, std::size_t hi, int hz,
                int sample_rate, const std::string& name, std::vector<std::string>& problems) {
  const double half = sample_rate / (2.0 * hz);
  std::vector<std::size_t> changes;
  for (std::size_t i = lo + 1; i < hi; ++i) {
    if (Sign(samples[i]) != Sign(samples[i - 1])) changes.push_back(i);
  }
  auto complain = [&](const std::string& what) {
    problems.push_back(name + " (" + std::to_string(hz) + " Hz): " + what);
  };
  const double longest_part = std::ceil(half) + 1;
  const std::size_t first_part = changes.empty() ? hi - lo : changes.front() - lo;
  const std::size_t last_part = changes.empty() ? 0 : hi - changes.back();
  if (first_part > longest_part || last_part > longest_part) {
    complain("a half-period longer than " + std::to_string(longest_part) + " samples");
    return;
  }
  for (std::size_t n = 1; n < changes.size(); ++n) {
    const auto run = static_cast<double>(changes[n] - changes[n - 1]);
    if (std::abs(run - half) >= 1) {
      complain("a half-period of " + std::to_string(run) + " samples, not " + std::to_string(half));
      return;
    }
  }
  if (changes.size() < 2) return;
  const auto span = static_cast<double>(changes.back() - changes.front());
  const double measured = sample_rate * static_cast<double>(changes.size() - 1) / (2 * span);
  // Each change lies within a sample of where the exact wave changes sign.
  if (std::abs(measured - hz) > hz / span) {
    std::ostringstream text;
    text << "measured " << measured << " Hz over " << span << " samples";
    complain(text.str());
  }
}

}  // namespace

std::vector<TableTone> FlightTable(bool sent_home) {
  std::vector<TableTone> table;
  for (int i = 1000; i >= 100; i -= 50) {
    table.push_back({i - 50, 0.1 * kTick});
    table.push_back({i - 10, 0.3 * kTick});
    table.push_back({i, 0.5 * kTick});
  }
  if (sent_home) {
    for (int j = 2000; j >= 1000; j -= 100) {
      table.push_back({j - 200, 0.1 * kTick});
      table.push_back({j - 50, 0.3 * kTick});
      table.push_back({j, 0.5 * kTick});
    }
  }
  return table;
}

double TotalSeconds(const std::vector<TableTone>& table) {
  double total = 0;
  for (const TableTone& tone : table) total += tone.seconds;
  return total;
}

Sounding FindSounding(const std::vector<std::int16_t>& samples, std::size_t from) {
  Sounding span;
  auto first = std::find_if(samples.begin() + static_cast<std::ptrdiff_t>(from), samples.end(),
                            [](std::int16_t s) { return s != 0; });
  if (first == samples.end()) return span;
  auto last = std::find_if(samples.rbegin(), samples.rend(), [](std::int16_t s) { return s != 0; });
  span.first = static_cast<std::size_t>(first - samples.begin());
  span.end = static_cast<std::size_t>(samples.rend() - last);
  return span;
}

std::size_t LongestSilence(const std::vector<std::int16_t>& samples, Sounding span) {
  std::size_t longest = 0;
  std::size_t run = 0;
  for (std::size_t i = span.first; i < span.end; ++i) {
    run = samples[i] == 0 ? run + 1 : 0;
    longest = std::max(longest, run);
  }
  return longest;
}

std::vector<std::string> CheckHeard(const std::vector<std::int16_t>& samples, std::size_t first,
                                    const std::vector<TableTone>& table, int sample_rate,
                                    bool more_follows) {
  std::vector<std::string> problems;
  double elapsed = 0;
  std::size_t start = first;
  for (std::size_t n = 0; n < table.size(); ++n) {
    elapsed += table[n].seconds;
    const auto end = first + static_cast<std::size_t>(std::llround(elapsed * sample_rate));
    const std::string name = "tone " + std::to_string(n + 1);
    if (end > samples.size()) {
      problems.push_back(name + ": the recording ends first");
      return problems;
    }
    // The table's end may fall a sample either way: the program rounds to microseconds.
    const std::size_t sounding_end = n + 1 == table.size() && !more_follows ? end - 1 : end;
    for (std::size_t i = start; i < sounding_end; ++i) {
      if (samples[i] == 0) {
        problems.push_back(name + ": silent at sample " + std::to_string(i - first));
        return problems;
      }
    }
    if (end - start > 2 * kEdge) {
      CheckPitch(samples, start + kEdge, end - kEdge, table[n].hz, sample_rate, name, problems);
    }
    start = end;
  }
  // Lengths rounded each on its own would be off by many samples here.
  if (!more_follows && start < samples.size() && samples[start] != 0 &&
      start + 1 < samples.size() && samples[start + 1] != 0) {
    problems.push_back("still sounding after the table's end");
  }
  return problems;
}

}  // namespace bittiler::testing
