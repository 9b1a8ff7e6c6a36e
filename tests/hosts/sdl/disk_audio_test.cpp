// The real path: the editor's own binary in a window of either window host, its tones through
// SDL's audio device, and what that device was given read back from SDL's disk audio driver.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/tone_stream.h"
#include "support/editor_rig.h"
#include "support/heard_tones.h"

namespace bittiler {
namespace {

std::vector<std::int16_t> ReadSamples(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
  std::vector<std::int16_t> samples(bytes.size() / sizeof(std::int16_t));
  std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(std::int16_t));
  return samples;
}

class SdlDiskAudioTest : public ::testing::TestWithParam<const char*> {};

TEST_P(SdlDiskAudioTest, TheFarewellFlightReachesTheDeviceBackToBack) {
  const testing::TemporaryFolder folder;
  const std::filesystem::path recording = folder.path() / "heard.raw";
  // Under the sanitizers, what the system libraries beneath SDL keep is not a leak of ours.
  const std::string source = BITTILER_SOURCE_DIR;
  const char* lsan = std::getenv("LSAN_OPTIONS");
  const std::string command = "LSAN_OPTIONS='" + std::string(lsan != nullptr ? lsan : "") +
                              ":suppressions=" + source +
                              "/tests/hosts/sdl/system_library_leaks.supp:print_suppressions=0' '" +
                              source + "/tools/disk_audio_flight.sh' '" + BITTILER_BINARY + "' '" +
                              recording.string() + "' " + GetParam();
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  if (WEXITSTATUS(status) == 77) {
    GTEST_SKIP() << "needs Xvfb and xdotool (tools/install_packages.sh installs them)";
  }
  ASSERT_EQ(WEXITSTATUS(status), 0);
#ifdef __SANITIZE_ADDRESS__
  // Unoptimised and instrumented, the editor cannot keep a sound card fed in real time on a busy
  // machine. Here the run looks for memory and threading faults on the audio path; the default
  // build checks what is heard.
  GTEST_SKIP() << "the sanitizer build ran the real audio path cleanly; its timing is not checked";
#endif

  const std::vector<std::int16_t> heard = ReadSamples(recording);
  const testing::Sounding span = testing::FindSounding(heard);
  ASSERT_GT(span.Length(), 0u);
  // The flight ends where it started or, come to rest in the way, is sent home.
  const double flight = testing::TotalSeconds(testing::FlightTable(false)) * kToneSampleRate;
  const double home = testing::TotalSeconds(testing::FlightTable(true)) * kToneSampleRate;
  const bool sent_home = std::abs(span.Length() - home) < std::abs(span.Length() - flight);
  const auto table = testing::FlightTable(sent_home);
  const double expected = sent_home ? home : flight;
  const std::size_t silence = testing::LongestSilence(heard, span);
  std::cout << "heard " << span.Length() << " samples (" << span.Length() * 1000.0 / kToneSampleRate
            << " ms) against the table's " << expected << " (" << expected * 1000 / kToneSampleRate
            << " ms); longest silence inside " << silence << " samples\n";

  std::string problems;
  for (const std::string& line : testing::CheckHeard(heard, span.first, table, kToneSampleRate)) {
    problems += line + "\n";
  }
  EXPECT_EQ(problems, "");
  EXPECT_EQ(silence, 0u);
  EXPECT_LE(std::abs(static_cast<double>(span.Length()) - expected), 1.0);
}

INSTANTIATE_TEST_SUITE_P(EachWindowHost, SdlDiskAudioTest, ::testing::Values("sdl", "x11"),
                         [](const ::testing::TestParamInfo<const char*>& host) {
                           return std::string(host.param);
                         });

}  // namespace
}  // namespace bittiler
