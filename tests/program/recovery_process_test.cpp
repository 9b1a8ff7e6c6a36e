// The recovery copy across real processes: the headless editor, killed or signalled while it
// waits in its script, and started again.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/editor_rig.h"

extern char** environ;

namespace bittiler {
namespace {

namespace fs = std::filesystem;

constexpr int kSize = 16;
constexpr int kCell = 24;

// A picture painted cell by cell, and the script steps that paint and check it.
struct Pattern {
  std::array<int, kSize * kSize> colours{};

  // Steps of 11 through 256 cells do not repeat before all are visited, since 11 and 256 share no
  // factor, so up to 256 cells stay distinct. Colours run from 1 to 15, which leaves 0 to mean an
  // empty cell. With seed 1 the first cell is 37, row 2 and column 5, in colour 2.
  Pattern(int seed, int cells) {
    for (int i = 0; i < cells; ++i) {
      const int at = (seed * 37 + i * 11) % (kSize * kSize);
      colours[at] = (seed + i) % 15 + 1;
    }
  }
  std::string PaintSteps() const {
    std::ostringstream steps;
    for (int at = 0; at < kSize * kSize; ++at) {
      if (colours[at] == 0) continue;
      // For cell 37 in colour 2 the palette click is at 620, 130 and the canvas click at 142, 70,
      // the middle of the cell.
      steps << "click 620 " << 20 * colours[at] + 90 << "\n"
            << "click " << 10 + (at % kSize) * kCell + kCell / 2 << " "
            << 10 + (at / kSize) * kCell + kCell / 2 << "\n";
    }
    return steps.str();
  }
  std::string ExpectSteps() const {
    std::ostringstream steps;
    for (int at = 0; at < kSize * kSize; ++at) {
      // Checks all 256 cells, the empty ones too, in two places: the pixel in the preview and the
      // middle of the cell on the canvas. Stray paint fails the script as missing paint does.
      const int x = at % kSize, y = at / kSize;
      steps << "expect pixel " << 469 + x << " " << 131 + y << " " << colours[at] << "\n"
            << "expect pixel " << 10 + x * kCell + kCell / 2 << " " << 10 + y * kCell + kCell / 2
            << " " << colours[at] << "\n";
    }
    return steps.str();
  }
};

const std::string kOffered = "expect text 9 51 前回の絵が残っています\n";
const std::string kMainScreen = "expect text 18 54 読み込み\n";
const std::string kYes = "click 530 230\nwait 1\n";

// One editor process with its script. It owns the child and the read end of a pipe on the child's
// standard error, which is how a test learns how far the script has come. The usual order is
// WaitsForSignal(), Signal(), End(). A child still running when the object goes away is killed and
// reaped, so a failed assertion leaves no process behind.
class Editor {
 public:
  Editor(const fs::path& folder, const std::string& name, const std::string& script,
         const fs::path& state) {
    const fs::path file = folder / (name + ".txt");
    // The temporary stream closes at the end of this statement, so the script is complete before
    // the child opens it.
    std::ofstream(file) << script;
    int pipe_ends[2];
    if (::pipe(pipe_ends) != 0) throw std::runtime_error("pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipe_ends[1], 2);
    posix_spawn_file_actions_addclose(&actions, pipe_ends[0]);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    // Files the script saves by bare name, such as cat16.GRA, land in the test's own folder.
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    const std::string binary = BITTILER_BINARY;
    std::vector<std::string> arguments = {binary,    "--headless",   "--script", file.string(),
                                          "--state", state.string(), "--size",   "16"};
    // The pointers lead into arguments, which must stay unchanged until the spawn; the list has to
    // end with a null pointer.
    std::vector<char*> argv;
    for (auto& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    if (posix_spawn(&pid_, binary.c_str(), &actions, nullptr, argv.data(), environ) != 0) {
      throw std::runtime_error("spawn");
    }
    // The parent also gives up its write end here: while that stayed open, reads from err_ would
    // never reach an end of file and End() would hang.
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipe_ends[1]);
    err_ = pipe_ends[0];
  }
  ~Editor() {
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
    ::close(err_);
  }
  Editor(const Editor&) = delete;
  Editor& operator=(const Editor&) = delete;

  // Blocks until the script says it waits for a signal; false if it ended first.
  bool WaitsForSignal() {
    char c;
    // Reading stops as soon as the message is complete; whatever the child says later is left for
    // End().
    while (::read(err_, &c, 1) == 1) {
      said_ += c;
      if (said_.find("waiting for a signal") != std::string::npos) return true;
    }
    return false;
  }
  // The exit status, or 128 + the signal that killed it.
  int End() {
    // Reads to the end of file before waiting, so a child with much to say cannot block on a full
    // pipe while the parent waits for it. A child ended by SIGKILL gives 128 + 9 = 137.
    char c;
    while (::read(err_, &c, 1) == 1) said_ += c;
    int status = 0;
    ::waitpid(pid_, &status, 0);
    // The number is kept for Pid(), while clearing pid_ stops the destructor from signalling a
    // process already reaped.
    ended_ = pid_;
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
  // Call before End(): afterwards pid_ is -1, which kill() reads as every process it may signal.
  void Signal(int signal) const { ::kill(pid_, signal); }
  pid_t Pid() const { return pid_ > 0 ? pid_ : ended_; }
  const std::string& Said() const { return said_; }

 private:
  pid_t pid_ = -1;
  pid_t ended_ = -1;
  int err_ = -1;
  std::string said_;
};

class RecoveryProcessTest : public ::testing::Test {
 protected:
  // Runs a script to its end; its exit status.
  int Run(const std::string& name, const std::string& script, std::string* said = nullptr) {
    Editor editor(folder_.path(), name, script, state());
    const int status = editor.End();
    if (said != nullptr) *said = editor.Said();
    EXPECT_EQ(status, 0) << name << ":\n" << editor.Said();
    return status;
  }
  fs::path state() const { return folder_.path() / "state"; }
  // The iterator throws if the folder is not there, so an editor must have run with this state
  // folder first. Files with other extensions do not count.
  std::size_t Copies() const {
    std::size_t copies = 0;
    for (const auto& entry : fs::directory_iterator(state() / "bittiler" / "recovery")) {
      copies += entry.path().extension() == ".copy";
    }
    return copies;
  }

  testing::TemporaryFolder folder_;
};

TEST_F(RecoveryProcessTest, KilledAfterPaintingThePictureIsOfferedAndRestoredPixelForPixel) {
  const Pattern pattern(1, 40);
  {
    // The two-second wait lets the copy be written. SIGKILL cannot be caught, so the editor has no
    // chance to save anything after it.
    Editor painter(folder_.path(), "paint", pattern.PaintSteps() + "wait 2\nwait signal\n",
                   state());
    ASSERT_TRUE(painter.WaitsForSignal()) << painter.Said();
    painter.Signal(SIGKILL);
    EXPECT_EQ(painter.End(), 128 + SIGKILL);
  }
  Run("restore", kOffered + kYes + pattern.ExpectSteps());
  EXPECT_EQ(Copies(), 1u) << "still unsaved, so still kept";
}

TEST_F(RecoveryProcessTest, SigtermEndsTheEditorWithTheLastStrokeInTheCopy) {
  const Pattern pattern(2, 30);
  // No pause after the last stroke: only the signal brings the copy up to date.
  Editor painter(folder_.path(), "paint", pattern.PaintSteps() + "wait signal\nexpect ended 143\n",
                 state());
  ASSERT_TRUE(painter.WaitsForSignal()) << painter.Said();
  painter.Signal(SIGTERM);
  EXPECT_EQ(painter.End(), 0) << painter.Said();
  Run("restore", kOffered + kYes + pattern.ExpectSteps());
}

TEST_F(RecoveryProcessTest, SavingRemovesTheCopyAndNoAtTheQuestionToo) {
  const Pattern pattern(3, 10);
  // The save removes the copy; the click at 30, 30 afterwards is a new unsaved change and brings
  // one back.
  Run("save", pattern.PaintSteps() + "wait 2\nclick 530 279\ntype cat\nkey RETURN\n" +
                  "expect file cat16.GRA 139\nclick 30 30\nwait 2\n");
  EXPECT_EQ(Copies(), 1u) << "the stroke after the save";
  Run("no", kOffered + "click 530 250\nwait 1\n" + kMainScreen);
  EXPECT_EQ(Copies(), 0u);
  Run("saved", pattern.PaintSteps() + "wait 2\nclick 530 279\ntype dog\nkey RETURN\n");
  EXPECT_EQ(Copies(), 0u);
  Run("nothing", kMainScreen);
}

TEST_F(RecoveryProcessTest, TwoEditorsAtOnceKeepTheirOwnCopiesAndNeverTakeEachOthers) {
  const Pattern first(4, 25), second(5, 25);
  Editor a(folder_.path(), "a", first.PaintSteps() + "wait 2\nwait signal\n", state());
  Editor b(folder_.path(), "b", second.PaintSteps() + "wait 2\nwait signal\nexpect ended 143\n",
           state());
  ASSERT_TRUE(a.WaitsForSignal()) << a.Said();
  ASSERT_TRUE(b.WaitsForSignal()) << b.Said();
  EXPECT_EQ(Copies(), 2u);
  // Both still run: a third editor starts as if there were nothing.
  Run("third", kMainScreen);
  a.Signal(SIGKILL);
  a.End();
  Run("fourth", kOffered + kYes + first.ExpectSteps());
  b.Signal(SIGTERM);
  EXPECT_EQ(b.End(), 0) << b.Said();
  // The fourth took the first's copy for its own and left it when it ended. Newest first:
  // the second's is made the newer.
  for (const auto& entry : fs::directory_iterator(state() / "bittiler" / "recovery")) {
    // The file name begins with the process number; the dash keeps 12 from matching 123.
    if (entry.path().filename().string().starts_with(std::to_string(b.Pid()) + "-") &&
        entry.path().extension() == ".copy") {
      // An hour ahead, so b's copy is the newer one whatever the times of the real writes.
      fs::last_write_time(entry.path(), fs::file_time_type::clock::now() + std::chrono::hours(1));
    }
  }
  Run("fifth", kOffered + kYes + second.ExpectSteps());
  // The fifth keeps the second's, still the newer: no to it, and the first's is asked next.
  Run("sixth", kOffered + "click 530 250\nwait 1\n" + kOffered + kYes + first.ExpectSteps());
  EXPECT_EQ(Copies(), 1u);
}

TEST_F(RecoveryProcessTest, ADamagedCopyAndAnUnwritableFolderNeverStopTheStart) {
  fs::create_directories(state() / "bittiler" / "recovery");
  std::ofstream(state() / "bittiler" / "recovery" / "7-00000000.copy") << "not a copy";
  std::string said;
  Run("damaged", "expect text 12 51 前回の絵は壊れていて読めません\nclick 300 300\n" + kMainScreen,
      &said);
  EXPECT_NE(said.find("7-00000000.copy cannot be read"), std::string::npos) << said;
  EXPECT_TRUE(fs::exists(state() / "bittiler" / "recovery" / "7-00000000.damaged"));

  // A plain file now stands where the state folder would be made, so keeping a copy fails. Two
  // strokes with a pause after each give time for two attempts; finding the message first and last
  // at the same place shows it was said once.
  fs::remove_all(state());
  std::ofstream(state()) << "a file where the folder would go";
  Run("unwritable", "click 30 30\nwait 2\nclick 54 30\nwait 2\nexpect pixel 469 131 7\n", &said);
  EXPECT_NE(said.find("cannot keep a recovery copy"), std::string::npos) << said;
  EXPECT_EQ(said.find("cannot keep a recovery copy"), said.rfind("cannot keep a recovery copy"));
}

}  // namespace
}  // namespace bittiler
