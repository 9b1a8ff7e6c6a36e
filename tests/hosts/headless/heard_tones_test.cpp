// What a sound card would hear of the editor's tones: the headless host's device pulls the tone
// stream as the virtual clock passes, a buffer at a time, as a real one does in real time.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/machine.h"
#include "platform/sound.h"
#include "platform/tone_stream.h"
#include "support/editor_rig.h"
#include "support/heard_tones.h"

namespace bittiler {
namespace {

using testing::TableTone;

std::string Lines(const std::vector<std::string>& problems) {
  std::string text;
  for (const std::string& line : problems) text += line + "\n";
  return text;
}

struct DeviceCase {
  const char* name;
  Micros opens_after;  // from the press that starts the flight
  int buffer_samples;
};

void PrintTo(const DeviceCase& device, std::ostream* out) {
  *out << device.name;
}

class HeardFlightTest : public testing::EditorTest,
                        public ::testing::WithParamInterface<DeviceCase> {
 protected:
  // A right click on the size selection flies the mascot once; the device then plays out.
  void Fly() {
    Start({});
    rig().host().OpenAudio({rig().Now() + GetParam().opens_after, GetParam().buffer_samples});
    rig().Click(450, 200, MouseButton::Right);
    rig().host().PlayOut();
    const std::size_t tones = rig().host().Tones().size();
    ASSERT_TRUE(tones == 57 || tones == 90) << tones;
    table_ = testing::FlightTable(tones == 90);
    span_ = testing::FindSounding(Heard());
    ASSERT_GT(span_.Length(), 0u);
  }
  const std::vector<std::int16_t>& Heard() { return rig().host().Heard(); }

  std::vector<TableTone> table_;
  testing::Sounding span_;
};

TEST_P(HeardFlightTest, TheFirstStepIsOneRisingChirp) {
  Fly();
  const std::vector<TableTone> step(table_.begin(), table_.begin() + 3);
  EXPECT_EQ(Lines(testing::CheckHeard(Heard(), span_.first, step, kToneSampleRate, true)), "");
  // 121, 364 and 605 samples: 0.1, 0.3 and 0.5 tick summed, then rounded.
  EXPECT_NE(Heard()[span_.first + 1089], 0);
}

TEST_P(HeardFlightTest, TheWholeFlightSoundsAsTheTableSaysWithoutASilentSample) {
  Fly();
  EXPECT_EQ(Lines(testing::CheckHeard(Heard(), span_.first, table_, kToneSampleRate)), "");
  EXPECT_EQ(testing::LongestSilence(Heard(), span_), 0u);
  const double expected = testing::TotalSeconds(table_) * kToneSampleRate;
  EXPECT_LE(std::abs(static_cast<double>(span_.Length()) - expected), 1.0) << span_.Length();
  // The flight starts two buffers into the first pull that has it: a device opened with the
  // press pulled once before, and heard nothing.
  const auto buffer = static_cast<std::size_t>(GetParam().buffer_samples);
  EXPECT_EQ(span_.first, (GetParam().opens_after == 0 ? buffer : 0) + 2 * buffer);
}

INSTANTIATE_TEST_SUITE_P(Devices, HeardFlightTest,
                         ::testing::Values(DeviceCase{"Default", 0, kToneBufferSamples},
                                           DeviceCase{"OpenedLate", 30'000, kToneBufferSamples},
                                           DeviceCase{"SmallBuffer", 0, 128},
                                           DeviceCase{"LargeBuffer", 0, 2048},
                                           DeviceCase{"OddBufferOpenedLate", 7'000, 1000}),
                         [](const auto& device) { return std::string(device.param.name); });

int BeepsAndTones(const std::vector<std::string>&, Host& host) {
  ResetMachine(&host);
  Beep();
  Beep();
  PlayTone(800, 2);
  Beep();
  return 0;
}

class HeardBeepTest : public testing::EditorTest {};

TEST_F(HeardBeepTest, BeepsShareTheQueueWithTones) {
  Program(BeepsAndTones, {}, HeadlessAudio{0, kToneBufferSamples});
  ASSERT_TRUE(rig().Ended());
  rig().host().PlayOut();
  const auto& heard = rig().host().Heard();
  const testing::Sounding span = testing::FindSounding(heard);
  const std::vector<TableTone> table = {{2000, 0.1}, {2000, 0.1}, {800, 2 / 18.2}, {2000, 0.1}};
  EXPECT_EQ(Lines(testing::CheckHeard(heard, span.first, table, kToneSampleRate)), "");
  EXPECT_EQ(testing::LongestSilence(heard, span), 0u);
}

}  // namespace
}  // namespace bittiler
