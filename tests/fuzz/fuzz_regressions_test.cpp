// Inputs the fuzz targets found faults with, each a named case, and every seed of the corpora:
// each must pass its target's check. tools/fuzz.sh prints a case line for each crash it saves.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_checks.h"

namespace bittiler::fuzz {
namespace {

using Check = std::string (*)(Bytes);

struct Target {
  const char* name;
  Check check;
};

// Every line of targets.txt.
const std::vector<Target>& Targets() {
  static const std::vector<Target> targets = {
#include "fuzz/fuzz_targets.inc"
  };
  return targets;
}

Check CheckOf(std::string_view target) {
  for (const Target& t : Targets())
    if (target == t.name) return t.check;
  return nullptr;
}

struct Case {
  const char* target;
  const char* name;
  std::string bytes;
};

void PrintTo(const Case& c, std::ostream* out) {
  *out << c.target << ": " << c.name;
}

using namespace std::string_view_literals;

const Case kCases[] = {
    // std::stoi threw on a value that is not a number and ended the runner.
    {"script", "palette value not a number", std::string("expect palette 0 zz\n"sv)},
    {"script", "palette value beyond int", std::string("expect palette 0 99999999999\n"sv)},
    // The wait reached the clock as an unrepresentable number of microseconds.
    {"script", "wait far beyond the clock", std::string("wait 1e300\n"sv)},
    {"script", "wait not a number", std::string("wait nan\n"sv)},
    {"picture_reader", "length one past the buffer", std::string("\xfd\x00\x10\x40\x00\xa3\x0f"sv)},
    // 648 x 1: valid as a file, too wide for the screen, clipped into every area.
    {"picture_paste", "block wider than the screen",
     std::string("\xfd\x00\x10\x40\x00\x48\x01\x88\x02\x01\x00"sv) + std::string(324, '\xff')},
    {"save_name", "lone lead byte", std::string("\x82"sv)},
    {"save_name", "dots only", std::string(".."sv)},
};

class FuzzRegression : public testing::TestWithParam<Case> {};

TEST_P(FuzzRegression, PassesItsCheck) {
  const Case& c = GetParam();
  const Check check = CheckOf(c.target);
  ASSERT_NE(check, nullptr) << "no target " << c.target;
  const auto* data = reinterpret_cast<const std::uint8_t*>(c.bytes.data());
  EXPECT_EQ(check({data, c.bytes.size()}), "");
}

std::string CaseName(const testing::TestParamInfo<Case>& info) {
  std::string name = std::string(info.param.target) + "_" + info.param.name;
  for (char& ch : name)
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  return name;
}

INSTANTIATE_TEST_SUITE_P(Found, FuzzRegression, testing::ValuesIn(kCases), CaseName);

TEST(FuzzCorpus, EverySeedPassesItsCheck) {
  int seeds = 0;
  for (const Target& target : Targets()) {
    const auto folder = std::filesystem::path(BITTILER_FUZZ_CORPUS_DIR) / target.name;
    ASSERT_TRUE(std::filesystem::is_directory(folder)) << folder;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
      std::ifstream file(entry.path(), std::ios::binary);
      const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file), {}};
      EXPECT_EQ(target.check(bytes), "") << entry.path();
      ++seeds;
    }
  }
  EXPECT_GT(seeds, 0);
}

}  // namespace
}  // namespace bittiler::fuzz
