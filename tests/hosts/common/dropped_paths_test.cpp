#include "hosts/common/dropped_paths.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace bittiler {
namespace {

TEST(DroppedPathsTest, FileUrisOfThisComputerBecomePathsAndTheRestStandsAsItIs) {
  const struct {
    const char* text;
    std::vector<std::string> paths;
  } cases[] = {
      {"file:///home/me/cat16.GRA", {"/home/me/cat16.GRA"}},
      {"file://localhost/home/me/cat16.GRA", {"/home/me/cat16.GRA"}},
      {"FILE://LocalHost/home/me/cat16.GRA", {"/home/me/cat16.GRA"}},
      {"file://desk/home/me/cat16.GRA", {"/home/me/cat16.GRA"}},  // this computer's name
      {"file:/home/me/cat16.GRA", {"/home/me/cat16.GRA"}},
      {"file:///home/me/%E7%8C%AB%2016.GRA", {"/home/me/猫 16.GRA"}},
      {"/home/me/cat16.GRA", {"/home/me/cat16.GRA"}},  // a path dropped as text
      // Another computer's file, a web address, broken escapes: named as they came.
      {"file://server/share/cat16.GRA", {"file://server/share/cat16.GRA"}},
      {"https://example.com/cat16.GRA", {"https://example.com/cat16.GRA"}},
      {"file:///a%2", {"file:///a%2"}},
      {"file:///a%00b", {"file:///a%00b"}},
      {"file:///a%zz", {"file:///a%zz"}},
      {"file://localhost", {"file://localhost"}},
      // A uri-list: CR LF lines, comments, blank lines.
      {"# two files\r\nfile:///a.GRA\r\n\r\nfile://localhost/b.png\r\n", {"/a.GRA", "/b.png"}},
      {"", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(DroppedPaths(c.text, "desk"), c.paths) << c.text;
}

}  // namespace
}  // namespace bittiler
