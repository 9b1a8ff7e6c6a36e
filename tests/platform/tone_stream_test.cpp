#include "platform/tone_stream.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace bittiler {
namespace {

constexpr int kRate = kToneSampleRate;

std::vector<std::int16_t> PullAll(ToneStream& stream, std::size_t chunk, std::size_t total) {
  std::vector<std::int16_t> samples(total);
  for (std::size_t done = 0; done < total; done += chunk) {
    stream.Pull(samples.data() + done, std::min(chunk, total - done));
  }
  return samples;
}

// Lengths of the runs of one sign, silence counted as its own run.
std::vector<std::size_t> Runs(const std::vector<std::int16_t>& samples, std::size_t from,
                              std::size_t to) {
  std::vector<std::size_t> runs;
  for (std::size_t i = from; i < to; ++i) {
    if (i == from || samples[i] != samples[i - 1]) runs.push_back(0);
    ++runs.back();
  }
  return runs;
}

TEST(SquareWaveTest, HalfPeriodsAreWholeSamplesAroundTheExactOneAndNeverDrift) {
  for (const int hz : {20, 100, 440, 950, 990, 1000, 2000, 5000, 11024}) {
    SCOPED_TRACE(hz);
    ToneStream stream(kRate, 64);
    stream.Queue({hz, kMicrosPerSecond});
    const auto samples = PullAll(stream, 64, 128 + kRate + 64);
    for (std::size_t i = 0; i < 128; ++i) ASSERT_EQ(samples[i], 0) << "lead-in " << i;
    EXPECT_EQ(samples[128], kToneAmplitude);  // every sequence starts high
    for (std::size_t i = 128; i < 128 + kRate; ++i) {
      ASSERT_TRUE(samples[i] == kToneAmplitude || samples[i] == -kToneAmplitude) << i;
    }
    const auto runs = Runs(samples, 128, 128 + kRate);
    // A second of a whole number of hertz is a whole number of periods.
    EXPECT_EQ(runs.size(), static_cast<std::size_t>(2 * hz));
    const double half = kRate / (2.0 * hz);
    for (const std::size_t run : runs) {
      ASSERT_TRUE(run == static_cast<std::size_t>(std::floor(half)) ||
                  run == static_cast<std::size_t>(std::ceil(half)))
          << run;
    }
    for (std::size_t i = 128 + kRate; i < samples.size(); ++i) ASSERT_EQ(samples[i], 0) << i;
  }
}

TEST(SquareWaveTest, ToneNobodyCouldHearIsSilenceOfItsLength) {
  for (const int hz : {0, 19, kRate / 2, 30000}) {
    SCOPED_TRACE(hz);
    ToneStream stream(kRate, 16);
    stream.Queue({hz, 10'000});  // 220.5 samples, rounded to 221
    stream.Queue({1000, 10'000});
    const auto samples = PullAll(stream, 16, 32 + 441 + 16);
    const auto runs = Runs(samples, 0, samples.size());
    ASSERT_GE(runs.size(), 3u);
    EXPECT_EQ(runs[0], 32u + 221u);
    EXPECT_EQ(samples[32 + 221], kToneAmplitude);
    EXPECT_EQ(samples[32 + 440], -kToneAmplitude);
    EXPECT_EQ(samples[32 + 441], 0);
  }
}

TEST(ToneStreamTest, LengthsAreRoundedOnceWithTheRoundingCarried) {
  // 0.1 tick is 5495 us, 121.16 samples: rounded one by one, a thousand would lose 165 samples.
  ToneStream stream(kRate, 512);
  for (int n = 0; n < 1000; ++n) stream.Queue({n % 2 == 0 ? 950 : 1000, 5495});
  const std::int64_t expected = (1000LL * 5495 * kRate + kMicrosPerSecond / 2) / kMicrosPerSecond;
  ASSERT_EQ(expected, 121165);
  EXPECT_EQ(stream.PendingSamples(), 1024 + expected);
  const auto samples = PullAll(stream, 512, 1024 + 121165 + 512);
  for (std::size_t i = 1024; i < 1024 + 121165; ++i) ASSERT_NE(samples[i], 0) << i;
  EXPECT_EQ(samples[1024 + 121165], 0);
  EXPECT_TRUE(stream.Idle());
}

TEST(ToneStreamTest, SequenceFromSilenceWaitsTwoBuffersThenPlaysBackToBack) {
  struct Case {
    int buffer;
    std::size_t chunk;
  };
  for (const Case c : {Case{512, 512}, Case{128, 128}, Case{2048, 2048}, Case{512, 7}}) {
    SCOPED_TRACE(std::to_string(c.buffer) + "/" + std::to_string(c.chunk));
    ToneStream stream(kRate, c.buffer);
    stream.Queue({950, 5495});
    stream.Queue({990, 16484});
    const std::size_t lead = 2 * static_cast<std::size_t>(c.buffer);
    const auto first = PullAll(stream, c.chunk, lead + 300);
    for (std::size_t i = 0; i < lead; ++i) ASSERT_EQ(first[i], 0) << i;
    // The next tone arrives while the second still sounds: no gap, no second lead-in.
    stream.Queue({1000, 27473});
    const auto rest = PullAll(stream, c.chunk, 1090 - 300 + 2 * lead);
    std::vector<std::int16_t> all = first;
    all.insert(all.end(), rest.begin(), rest.end());
    for (std::size_t i = lead; i < lead + 1090; ++i) ASSERT_NE(all[i], 0) << i;
    EXPECT_EQ(all[lead + 1090], 0);
    EXPECT_TRUE(stream.Idle());
    // Once it ran dry a new sequence waits again, from its own first pull.
    stream.Queue({2000, 10'000});
    const auto again = PullAll(stream, c.chunk, lead + 221);
    for (std::size_t i = 0; i < lead; ++i) ASSERT_EQ(again[i], 0) << i;
    EXPECT_EQ(again[lead], kToneAmplitude);
    EXPECT_NE(again[lead + 220], 0);
  }
}

TEST(ToneStreamTest, PitchChangesWithoutBreakingTheHalfPeriod) {
  // 100 Hz then 2000 Hz: the high half begun at 100 Hz ends at the first 2000 Hz step, where a
  // restarted wave would hold it for another 2000 Hz half-period.
  ToneStream stream(kRate, 1);
  stream.Queue({100, 5000});  // 110.25 samples: the 110th is still high
  stream.Queue({2000, 5000});
  const auto samples = PullAll(stream, 1, 2 + 221);
  const auto runs = Runs(samples, 2, samples.size());
  ASSERT_GE(runs.size(), 3u);
  EXPECT_EQ(runs[0], 111u);  // the low tone's high half, then the phase runs on at 2000 Hz
  EXPECT_EQ(samples[2 + 110], kToneAmplitude);
  EXPECT_EQ(samples[2 + 111], -kToneAmplitude);
}

}  // namespace
}  // namespace bittiler
