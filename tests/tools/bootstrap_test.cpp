// The README's two opening commands: the first builds the editor alone and starts it, the second
// builds everything and runs the tests.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

namespace bittiler {
namespace {

// Collects only standard output and drops the exit status, so a command that fails or cannot start
// shows up as missing text in the result.
std::string Output(const std::string& command) {
  std::string out;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) out += buffer;
    pclose(pipe);
  }
  return out;
}

// Returns the text from the first match of `start` to the end of that line, without what precedes
// it on the line. With "ab\ncd --x\nef" and "cd", the match is at 3 and the newline at 9, giving
// "cd --x". On a last line without a newline the count is huge and substr stops at the end of the
// text.
std::string Line(const std::string& text, const std::string& start) {
  const std::size_t at = text.find(start);
  if (at == std::string::npos) return "";
  return text.substr(at, text.find('\n', at) - at);
}

TEST(BootstrapTest, TheStartCommandBuildsOnlyTheEditorAndTheTestCommandEverything) {
  std::ifstream in(std::string(BITTILER_SOURCE_DIR) + "/README.md");
  const std::string readme{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  const std::string start = Line(readme, "tools/bootstrap.sh editor && build/default/src/bittiler");
  const std::string test = Line(readme, "tools/bootstrap.sh && ctest --preset default");
  ASSERT_NE(start, "");
  ASSERT_NE(test, "");
  EXPECT_LT(readme.find(start), readme.find(test));

  // The single quotes keep a source path with spaces one word for the shell.
  const std::string script = std::string("'") + BITTILER_SOURCE_DIR + "/tools/bootstrap.sh'";
  const std::string editor = Line(Output(script + " --dry-run editor"), "cmake --build");
  EXPECT_NE(editor.find("--preset default"), std::string::npos) << editor;
  EXPECT_TRUE(editor.ends_with("--target bittiler")) << editor;
  const std::string everything = Line(Output(script + " --dry-run"), "cmake --build");
  EXPECT_NE(everything.find("--preset default"), std::string::npos) << everything;
  // An empty line would pass this check too; the preset check before it rules that out.
  EXPECT_EQ(everything.find("--target"), std::string::npos) << everything;
}

}  // namespace
}  // namespace bittiler
