/*
 * Runs the editor's binary headless on short scripts and judges it from outside, by exit status,
 * printed output and the files it leaves. The fixture writes the script into a temporary folder,
 * starts the binary there through the shell and keeps its output for the test to search. Status 0
 * means the script ran with its expectations met, 1 that an expectation failed, and 2 that a line
 * or argument could not be taken.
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
    // The unnamed stream closes at the end of this statement, so the script is fully written
    // before the binary reads it.
    std::ofstream(file) << script;
    // Changing into the folder keeps relative snapshot names inside it and makes messages start
    // with plain "steps.txt:".
    const std::string command = "cd '" + folder_.path().string() +
                                "' && '" BITTILER_BINARY "' --headless --script steps.txt " +
                                extra + " > out.txt 2>&1";
    const int status = std::system(command.c_str());
    std::ifstream in(folder_.path() / "out.txt");
    output_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // The value from system() is a wait status, not an exit code. An abnormal end gives -1, which
    // matches no status a test expects.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  testing::TemporaryFolder folder_;
  // Standard output and errors of the latest Run; each call replaces them, while files in folder_
  // stay until the test ends.
  std::string output_;
};

TEST_F(ScriptTest, PaintsChecksAndSnapshots) {
  // The cell clicked at 30,30 shows at pixel 469,131 and the one at 60,30 at 471,131. Picking red
  // between the clicks must colour only the second: 7 stays, 2 is new.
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
  // The script has already ended the editor by now, so this snapshot from the command line must
  // still be written afterwards.
  EXPECT_GT(std::filesystem::file_size(folder_.path() / "end.png"), 100u);
}

TEST_F(ScriptTest, AFailedExpectationNamesTheLineAndFails) {
  EXPECT_EQ(Run("click 30 30\nexpect pixel 469 131 3\n", "--size 16"), 1);
  EXPECT_NE(output_.find("steps.txt:2: pixel (469,131) is 7, expected 3"), std::string::npos)
      << output_;
}

TEST_F(ScriptTest, HeldModifiersReachKeysAndStayUntilLetGo) {
  // Ctrl with z takes the second cell back to 0, and ctrl with shift and Z restores its 7. Each
  // hold line stays in force for the key lines after it.
  const int status =
      Run("click 30 30\n"
          "click 60 30\n"
          "hold ctrl\n"
          "key z\n"
          "expect pixel 471 131 0\n"
          "hold ctrl shift\n"
          "key Z\n"
          "expect pixel 471 131 7\n"
          "hold none\n"
          "key Z\n"
          "expect pixel 471 131 7\n"
          "key F1\n"
          "expect text 4 7 bittiler\n"
          "key ESC\n"  // the help page closes from its first page
          "expect text 3 54 縦 =  1 \n",
          "--size 16");
  EXPECT_EQ(status, 0) << output_;
  EXPECT_EQ(Run("hold alt\n", "--size 16"), 2);
}

TEST_F(ScriptTest, AMalformedLineStopsTheScript) {
  EXPECT_EQ(Run("click 30\n", "--size 16"), 2);
  EXPECT_NE(output_.find("steps.txt:1"), std::string::npos) << output_;
  EXPECT_EQ(Run("jump 1 2\n", "--size 16"), 2);
}

// Every line or argument the runner cannot take stops it with status 2 and says where.
TEST_F(ScriptTest, LinesAndArgumentsItCannotTakeAreStatusTwo) {
  const struct {
    const char* script;
    const char* where;
  } cases[] = {
      {"expect palette 3 zz\n", "steps.txt:1"},
      {"click 30 30\nexpect file a.GRA abc\n", "steps.txt:2"},
      {"expect ended soon\n", "steps.txt:1"},
      {"move 10 20abc\n", "steps.txt:1"},
      {"wait 1.5x\n", "steps.txt:1"},
      {"click 30 30 left twice\n", "steps.txt:1"},
      {"expect running now\n", "steps.txt:1"},
      {"focus gained\n", "steps.txt:1"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Run(c.script, "--size 16"), 2) << c.script << output_;
    EXPECT_NE(output_.find(c.where), std::string::npos) << c.script << output_;
  }
}

TEST_F(ScriptTest, AFolderOrABadEditorOptionIsStatusTwo) {
  std::filesystem::create_directory(folder_.path() / "steps");
  // Run always passes the file steps.txt, so the command is built by hand here to name a folder as
  // the script.
  const std::string command = "cd '" + folder_.path().string() +
                              "' && '" BITTILER_BINARY
                              "' --headless --script steps --size 16 > out.txt 2>&1";
  const int status = std::system(command.c_str());
  EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 2);
  EXPECT_EQ(Run("click 30 30\n", "--size 17"), 2) << output_;
  EXPECT_NE(output_.find("--size"), std::string::npos) << output_;
}

// The example in the README works as written, on the title screen the program starts with.
TEST_F(ScriptTest, TheReadmeExampleRunsAsWritten) {
  std::ifstream readme(BITTILER_SOURCE_DIR "/README.md");
  const std::string text((std::istreambuf_iterator<char>(readme)),
                         std::istreambuf_iterator<char>());
  const auto intro = text.find("For example, choose 16");
  ASSERT_NE(intro, std::string::npos);
  // The 4 skips the opening fence, three backticks and a newline, so the example begins at its
  // first step. The README must keep the searched sentence and a fence without a language name.
  const auto start = text.find("```\n", intro) + 4;
  const std::string example = text.substr(start, text.find("```", start) - start);
  EXPECT_EQ(Run(example), 0) << example << output_;
  EXPECT_TRUE(std::filesystem::exists(folder_.path() / "painted.png"));
}

// A button held as the window loses the focus is let go: the drag paints no further cell.
TEST_F(ScriptTest, AFocusLossEndsTheDragOfAHeldButton) {
  // The same drag without a focus loss comes first and does paint the second cell, which shows
  // that the 0 expected below is due to the focus loss.
  EXPECT_EQ(Run("move 30 30\npress left\nmove 60 30\nexpect pixel 471 131 7\n", "--size 16"), 0)
      << output_;
  EXPECT_EQ(Run("move 30 30\npress left\nfocus lost\nmove 60 30\n"
                "expect pixel 469 131 7\nexpect pixel 471 131 0\nrelease left\n"
                "expect pixel 471 131 0\n",
                "--size 16"),
            0)
      << output_;
}

TEST_F(ScriptTest, ASignalStepEndsTheEditorAsKillWouldAndANamelessOneIsRefused) {
  // The expected statuses are 128 plus the signal number: 15 for TERM gives 143, 1 for HUP 129 and
  // 2 for INT 130. The script checks them itself, so Run still returns 0.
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
