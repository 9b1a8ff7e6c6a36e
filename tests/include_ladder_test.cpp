// The module ladder as the sources have it: every quoted include of a file under src/ must name a
// header of its own folder or of a level below, and only the SDL host may include SDL. The build
// exports one include root, so this test is what refuses an include that runs up the ladder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Level {
  std::string folder;  // relative to src/, or an include prefix such as "assets"
  int rank;
  bool host = false;
};

// Hosts stand beside the ladder: they use the platform and the formats, and only the front end that
// chooses one may include it; the editor never sees a host.
const std::vector<Level> kLevels = {
    {"hosts/common", 2, true},
    {"hosts/headless", 2, true},
    {"hosts/null", 2, true},
    {"hosts/sdl", 2, true},
    {"hosts/web", 2, true},
    {"hosts/x11", 2, true},
    {"platform", 0},
    {"formats", 1},
    {"store", 2},
    {"assets", 2},
    {"core", 3},
    {"files", 4},
    {"transforms", 4},
    {"exit", 4},
    {"program", 5},
    {"main.cpp", 6},
    {"web_main.cpp", 6},
};
constexpr int kFrontEndRank = 6;

std::optional<Level> LevelOf(const std::string& path) {
  for (const Level& level : kLevels) {
    if (path == level.folder || path.starts_with(level.folder + "/")) return level;
  }
  return std::nullopt;
}

// A host may use the helpers all hosts share; no other host, and nothing of the editor.
bool MayInclude(const Level& from, const Level& to) {
  if (from.folder == to.folder) return true;
  if (to.host) return from.rank == kFrontEndRank || (from.host && to.folder == "hosts/common");
  if (from.host && to.rank >= 2) return false;
  return to.rank < from.rank;
}

std::vector<std::string> LadderViolations(const fs::path& src) {
  const std::regex include_line(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
  std::vector<std::string> violations;
  for (const auto& entry : fs::recursive_directory_iterator(src)) {
    if (!entry.is_regular_file()) continue;
    const std::string ext = entry.path().extension().string();
    if (ext != ".cpp" && ext != ".h") continue;
    const std::string file = fs::relative(entry.path(), src).generic_string();
    const std::optional<Level> from = LevelOf(file);
    if (!from) {
      violations.push_back(file + ": in no level of the ladder");
      continue;
    }
    std::ifstream in(entry.path());
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
      std::smatch match;
      if (!std::regex_search(line, match, include_line)) continue;
      const std::string header = match[2];
      const std::string where = file + ":" + std::to_string(number) + ": ";
      if (match[1] == "<") {
        if (header.starts_with("SDL") && from->folder != "hosts/sdl")
          violations.push_back(where + "SDL outside the SDL host");
        continue;
      }
      const std::optional<Level> to = LevelOf(header);
      if (to && !MayInclude(*from, *to)) violations.push_back(where + "includes " + header);
    }
  }
  return violations;
}

TEST(IncludeLadderTest, NoIncludeRunsUpTheLadder) {
  const std::vector<std::string> violations = LadderViolations(BITTILER_SOURCE_DIR "/src");
  std::string report;
  for (const std::string& violation : violations) report += violation + "\n";
  EXPECT_TRUE(violations.empty()) << report;
}

TEST(IncludeLadderTest, TheRuleRefusesUpwardAndSidewaysIncludes) {
  struct Case {
    const char* from;
    const char* to;
    bool allowed;
  };
  const Case cases[] = {
      {"core/canvas.cpp", "platform/display.h", true},
      {"core/canvas.cpp", "core/editor_state.h", true},
      {"core/canvas.cpp", "files/file_select.h", false},
      {"platform/text.cpp", "core/canvas.h", false},
      {"platform/text.cpp", "hosts/sdl/sdl_host.h", false},
      {"core/canvas.cpp", "hosts/headless/rig.h", false},
      {"transforms/flip.cpp", "files/file_select.h", false},
      {"exit/mascot.cpp", "assets/program_pictures.h", true},
      {"program/startup.cpp", "exit/mascot.h", true},
      {"exit/mascot.cpp", "program/startup.h", false},
      {"main.cpp", "hosts/sdl/sdl_host.h", true},
      {"hosts/sdl/sdl_host.cpp", "platform/frame.h", true},
      {"hosts/sdl/sdl_host.cpp", "hosts/headless/rig.h", false},
      {"hosts/x11/x11_host.cpp", "hosts/sdl/tone_output.h", false},
      {"hosts/x11/x11_host.cpp", "hosts/common/tone_device.h", true},
      {"main.cpp", "hosts/x11/x11_host.h", true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MayInclude(*LevelOf(c.from), *LevelOf(c.to)), c.allowed) << c.from << " -> " << c.to;
  }
}

}  // namespace
