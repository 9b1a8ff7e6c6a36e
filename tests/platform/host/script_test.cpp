/*
 * Runs the built editor binary as a child process and judges it by its exit status and printed
 * output. The fixture writes a script into a temporary folder, starts the binary there headless,
 * and keeps what it printed in output_ for the assertions that follow. The tests tell three
 * results apart: 0 when the expectations held, 1 when one failed, and 2 when a script line is
 * refused.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <cstdlib>
#include <fstream>

#include "support/editor_rig.h"

namespace bittiler {
namespace {

class ScriptTest : public ::testing::Test {
 protected:
  // Runs the real binary on a script; returns its exit status.
  int Run(const std::string& script, const std::string& extra = "") {
    const auto file = folder_.path() / "steps.txt";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the child opens it.
    std::ofstream(file) << script;
    const std::string command = "cd '" + folder_.path().string() +
                                "' && '" BITTILER_BINARY "' --headless --script steps.txt " +
                                extra + " > out.txt 2>&1";
    const int status = std::system(command.c_str());
    std::ifstream in(folder_.path() / "out.txt");
    output_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  testing::TemporaryFolder folder_;
  std::string output_;
};

TEST_F(ScriptTest, PaintsChecksAndSnapshots) {
  const int status =
      Run("# paint one cell, pick red, paint another\n"
          "click 30 30\n"
          "click 620 130\n"
          "click 60 30\n"
          "expect pixel 469 131 7\n"
          "expect pixel 471 131 2\n"
          "expect text 3 54 縦 =  1 \n"
          "snapshot mid.png\n"
          "click 500 120 both\n"
          "expect text 14 51 この絵は未保存ですよ (^^;)\n"
          "click 530 230\n"
          "expect ended 0\n",
          "--size 16 --snapshot end.png");
  EXPECT_EQ(status, 0) << output_;
  EXPECT_TRUE(std::filesystem::exists(folder_.path() / "mid.png"));
  EXPECT_GT(std::filesystem::file_size(folder_.path() / "end.png"), 100u);
}

TEST_F(ScriptTest, AFailedExpectationNamesTheLineAndFails) {
  EXPECT_EQ(Run("click 30 30\nexpect pixel 469 131 3\n", "--size 16"), 1);
  EXPECT_NE(output_.find("steps.txt:2: pixel (469,131) is 7, expected 3"), std::string::npos)
      << output_;
}

TEST_F(ScriptTest, AMalformedLineStopsTheScript) {
  EXPECT_EQ(Run("click 30\n", "--size 16"), 2);
  EXPECT_NE(output_.find("steps.txt:1"), std::string::npos) << output_;
  EXPECT_EQ(Run("jump 1 2\n", "--size 16"), 2);
}

TEST_F(ScriptTest, ASignalStepEndsTheEditorAsKillWouldAndANamelessOneIsRefused) {
  // Each status is 128 plus the signal number: TERM is 15, giving 143, HUP is 1 and INT is 2. Run
  // still returns 0, because the script expected that ending.
  for (const auto& [name, status] :
       {std::pair{"TERM", 143}, std::pair{"HUP", 129}, std::pair{"INT", 130}}) {
    EXPECT_EQ(Run(std::string("click 30 30\nsignal ") + name + "\nexpect ended " +
                      std::to_string(status) + "\n",
                  "--size 16"),
              0)
        << name << "\n"
        << output_;
  }
  EXPECT_EQ(Run("signal KILL\n", "--size 16"), 2);
  EXPECT_EQ(Run("wait soon\n", "--size 16"), 2);
}

}  // namespace
}  // namespace bittiler
