// The beeper without a sound card: the editor runs silently and says so in one line, once.
#include "hosts/sdl/tone_output.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/editor_rig.h"

namespace bittiler {
namespace {

TEST(ToneOutputTest, WithoutASoundCardOneLineIsSaidOnce) {
  const testing::TemporaryFolder folder;
  const std::string said = (folder.path() / "stderr.txt").string();
  // A card that is not there, through the sound library that prints its own errors.
  setenv("SDL_AUDIODRIVER", "alsa", 1);
  setenv("AUDIODEV", "hw:99,0", 1);
  std::fflush(stderr);
  const int saved = ::dup(STDERR_FILENO);
  const int file = ::open(said.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  ASSERT_GE(file, 0);
  ::dup2(file, STDERR_FILENO);
  ::close(file);
  {
    ToneOutput output;
    for (int i = 0; i < 3; ++i) output.Play({2000, 100'000}, 0);
  }
  std::fflush(stderr);
  ::dup2(saved, STDERR_FILENO);
  ::close(saved);
  unsetenv("AUDIODEV");
  unsetenv("SDL_AUDIODRIVER");
  std::ifstream in(said);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  ASSERT_EQ(lines.size(), 1u) << [&] {
    std::ostringstream all;
    for (const auto& line : lines) all << line << "\n";
    return all.str();
  }();
  EXPECT_TRUE(lines[0].starts_with("bittiler: no sound")) << lines[0];
  EXPECT_LE(lines[0].size(), 100u);
}

}  // namespace
}  // namespace bittiler
