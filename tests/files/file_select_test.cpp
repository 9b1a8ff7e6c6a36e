/*
 * Drives the file selector through the editor rig with keys, clicks and held presses, and checks
 * the text screen it draws and the results it returns. SelectorProgram calls the selector in an
 * endless loop, so a dialog that closes is followed at once by a new one and a single test can go
 * through several. Each closing adds an entry to Outcomes, which tells a test whether the dialog
 * is still open, was accepted or was cancelled. The files a test needs have to exist before it
 * calls Open.
 */
#include "files/file_select.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "core/editor_state.h"
#include "platform/disk_files.h"
#include "platform/display.h"
#include "platform/drives.h"
#include "platform/keyboard.h"
#include "platform/machine.h"
#include "platform/mouse.h"
#include "platform/timing.h"
#include "platform/util_files.h"
#include "support/editor_rig.h"

namespace bittiler::testing {
namespace {

struct Outcome {
  std::string result;
  std::string current_directory;  // of drive A, after the dialog closed
};

// Shared by the running program and the test body. The list outlives a test, so SelectorProgram
// clears it at each start and every test counts from zero.
std::vector<Outcome>& Outcomes() {
  static std::vector<Outcome> outcomes;
  return outcomes;
}

// Opens the selector again and again, as load, delete and compare do, and notes each result.
int SelectorProgram(const std::vector<std::string>& arguments, Host& host) {
  ResetMachine(&host);
  drives::Reset(host.WorkingDirectory());
  // An argument is a drive letter, one separator and a host path: "B=/tmp/x" maps 'B' to "/tmp/x".
  // With fewer than two characters substr throws.
  for (const auto& argument : arguments) drives::MapDrive(argument[0], argument.substr(2));
  ResetEditor();
  DlogMgr::ResetModule();
  Mouse::MouseReset();
  Outcomes().clear();
  for (;;) {
    SetPages(0, 0);
    DlogMgr::PrepareDialog();
    Mouse::MouseShow();
    const std::string result = DlogMgr::FileSelect("*.GRA", "テストのファイルを選んで下さい。");
    // The directory is read after the call returns, so it shows what the dialog left behind. An
    // empty result means a cancel.
    Outcomes().push_back({result, Util::CurDir(0)});
  }
}

std::uint16_t Letter(char legend) {
  // Dereferenced unchecked, so the legend has to be one that has a key.
  return *KeyWordForLegend(legend);
}
// The middle of a text cell 8 pixels wide and 16 high. Columns and rows count from 1, so column 10
// gives x 76 and row 12 gives y 184.
int CellX(int column) {
  return (column - 1) * 8 + 4;
}
int CellY(int row) {
  return (row - 1) * 16 + 8;
}

std::string Trimmed(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

class FileSelectTest : public EditorTest {
 protected:
  void MakeFiles(int count, const char* prefix = "F") {
    for (int i = 0; i < count; ++i) {
      char name[16];
      // Two digits keep name order equal to number order up to 99, which lets tests read a list
      // position from the name: entry 7 is F07.GRA.
      std::snprintf(name, sizeof name, "%s%02d.GRA", prefix, i);
      std::ofstream(folder() / name) << "x";
    }
  }
  void Open(std::vector<std::string> drives = {}) { Program(SelectorProgram, std::move(drives)); }
  std::string PathLine() { return Trimmed(Text(9, 7, 60)); }
  std::string BrowseStart() { return drives::DosPathOf(0, folder()); }
  void ClickCell(int row, int column) { rig().Click(CellX(column), CellY(row)); }
};

struct KeyCase {
  const char* name;
  int files;
  std::vector<std::uint16_t> keys;
  const char* shown;  // the file the path line names afterwards
};

// By name: printed as bytes, the padding after `files` would be read uninitialised.
void PrintTo(const KeyCase& key_case, std::ostream* out) {
  *out << key_case.name;
}

class FileSelectKeys : public FileSelectTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(FileSelectKeys, MoveTheSelection) {
  MakeFiles(GetParam().files);
  Open();
  for (const std::uint16_t key : GetParam().keys) rig().Key(key);
  EXPECT_EQ(PathLine(), BrowseStart() + GetParam().shown);
  EXPECT_TRUE(Outcomes().empty());
}

const std::uint16_t kRight = KeyWordForScan(kScanRight);
const std::uint16_t kDown = KeyWordForScan(kScanDown);
const std::uint16_t kUp = KeyWordForScan(kScanUp);

// A list column holds seven entries, so Right adds 7: three presses go 0, 7, 14, 21. With 20 files
// the second case goes 0, 7, 14, 15, 16, and the last Right would reach 23 but stops at 19.
INSTANTIATE_TEST_SUITE_P(
    Cases, FileSelectKeys,
    ::testing::Values(
        KeyCase{"RightFrom14Of22", 22, {kRight, kRight, kRight}, "F21.GRA"},
        KeyCase{
            "RightFrom16Of20StopsAtLast", 20, {kRight, kRight, kDown, kDown, kRight}, "F19.GRA"},
        KeyCase{"UpOnFirstStays", 5, {kUp}, "F00.GRA"},
        KeyCase{"LeftBackFromSecondColumn", 10, {kRight, KeyWordForScan(kScanLeft)}, "F00.GRA"}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(FileSelectTest, RightOnEntry14Of22ScrollsOneListColumn) {
  MakeFiles(22);
  Open();
  EXPECT_EQ(Trimmed(Text(12, 7, 14)), "F00.GRA");
  for (int i = 0; i < 3; ++i) rig().Key(kRight);
  // Three list columns of 14 cells show at once. Entry 21 is in the fourth, so the list moves by
  // one column and now starts at entry 7.
  EXPECT_EQ(Trimmed(Text(12, 7, 14)), "F07.GRA");
  EXPECT_EQ(Trimmed(Text(12, 35, 14)), "F21.GRA");
  // Attribute 7 marks the highlighted entry and 15 the others.
  EXPECT_EQ(Attribute(12, 35), 7);
  EXPECT_EQ(Attribute(12, 7), 15);
}

TEST_F(FileSelectTest, InitialKeyCyclesThroughMatchingNames) {
  for (const char* name : {"APPLE.GRA", "BIRD.GRA", "bee.gra", "CAT.GRA"})
    std::ofstream(folder() / name) << "x";
  Open();
  // The match ignores case, and the third press wraps from the last B name to the first.
  const char* expected[] = {"BIRD.GRA", "bee.gra", "BIRD.GRA"};
  for (const char* name : expected) {
    rig().Key(Letter('B'));
    EXPECT_EQ(PathLine(), BrowseStart() + name);
  }
  // A letter that starts no name leaves the selection alone.
  rig().Key(Letter('Q'));
  EXPECT_EQ(PathLine(), BrowseStart() + "BIRD.GRA");
}

TEST_F(FileSelectTest, BracketKeyStepsThroughTheDrives) {
  TemporaryFolder b, c;
  Open({"B=" + b.path().string(), "C=" + c.path().string()});
  // No files: the focus starts on the directory list, "..", [-A-], [-B-], [-C-].
  for (const char* expected : {"A:", "B:", "C:", "A:"}) {
    rig().Key(Letter('['));
    EXPECT_EQ(PathLine(), expected);
  }
}

TEST_F(FileSelectTest, NineSubDirectoriesScrollFromTheSeventhRow) {
  for (int i = 1; i <= 9; ++i)
    std::filesystem::create_directory(folder() / ("D" + std::to_string(i)));
  Open();
  // Entry 0 is ".." in row 12, so six steps reach D6 in row 18, the last visible row, without
  // scrolling.
  for (int i = 0; i < 6; ++i) rig().Key(kDown);
  EXPECT_EQ(Trimmed(Text(12, 53, 14)), "..");
  EXPECT_EQ(Attribute(18, 53), 7);
  rig().Key(kDown);
  EXPECT_EQ(Trimmed(Text(12, 53, 14)), "D1");
  EXPECT_EQ(Trimmed(Text(18, 53, 14)), "D7");
  EXPECT_EQ(PathLine(), BrowseStart() + "D7\\");
}

TEST_F(FileSelectTest, EscapeCancelsAndTheNextCallOpensWhereBrowsingEnded) {
  std::filesystem::create_directory(folder() / "SUB");
  MakeFiles(1, "S");
  // MakeFiles writes only to the start folder, so the file is moved. With no picture left there,
  // the focus starts on the directory list.
  std::filesystem::rename(folder() / "S00.GRA", folder() / "SUB" / "S00.GRA");
  Open();
  rig().Key(kDown);  // "..", then SUB
  rig().Key(KeyWordForScan(kScanReturn));
  EXPECT_EQ(PathLine(), BrowseStart() + "SUB\\..\\");
  rig().Key(KeyWordForScan(kScanEsc));
  ASSERT_EQ(Outcomes().size(), 1u);
  EXPECT_EQ(Outcomes()[0].result, "");
  // Cancelling puts the drive's directory back, while the selector itself remembers SUB for the
  // next call.
  EXPECT_EQ(Outcomes()[0].current_directory, BrowseStart());
  EXPECT_EQ(PathLine(), BrowseStart() + "SUB\\S00.GRA");
  rig().Key(KeyWordForScan(kScanReturn));
  ASSERT_EQ(Outcomes().size(), 2u);
  EXPECT_EQ(Outcomes()[1].result, BrowseStart() + "SUB\\S00.GRA");
}

TEST_F(FileSelectTest, DoubleClickAcceptsButALoneClickOnTheHighlightDoesNot) {
  MakeFiles(3);
  Open();
  ClickCell(12, 10);  // entry 0, highlighted since opening
  rig().Wait(kDoubleClickWindow / 4);
  EXPECT_TRUE(Outcomes().empty());
  // Lets the double-click window run out, so the click on entry 0 cannot pair with the next one.
  rig().Wait(kDoubleClickWindow * 2);
  ClickCell(13, 10);
  EXPECT_EQ(PathLine(), BrowseStart() + "F01.GRA");
  rig().Wait(kDoubleClickWindow * 2);
  ClickCell(13, 10);  // too late for a double click
  EXPECT_TRUE(Outcomes().empty());
  rig().Wait(kDoubleClickWindow / 4);
  // Pairs with the late click before it, which counted as a first click.
  ClickCell(13, 10);
  ASSERT_EQ(Outcomes().size(), 1u);
  EXPECT_EQ(Outcomes()[0].result, BrowseStart() + "F01.GRA");
}

TEST_F(FileSelectTest, CancelButtonAndAPressReleasedElsewhere) {
  MakeFiles(2);
  Open();
  rig().Move(CellX(62), CellY(21));
  rig().Press();
  EXPECT_EQ(Attribute(21, 62), 14);
  // Leaving the button before the release must not trigger it.
  rig().Move(CellX(30), CellY(21));
  rig().Release();
  EXPECT_TRUE(Outcomes().empty());
  ClickCell(21, 62);
  ASSERT_EQ(Outcomes().size(), 1u);
  EXPECT_EQ(Outcomes()[0].result, "");
  ClickCell(21, 53);  // confirm
  ASSERT_EQ(Outcomes().size(), 2u);
  EXPECT_EQ(Outcomes()[1].result, BrowseStart() + "F00.GRA");
}

TEST_F(FileSelectTest, PressOnNothingBeepsOncePerPress) {
  const struct {
    const char* what;
    int files;
    int row, column;
  } cases[] = {{"prompt line", 2, 7, 20}, {"empty file box", 0, 14, 20}};
  for (const auto& c : cases) {
    MakeFiles(c.files);
    Open();
    // Counted after opening, so only tones caused by the press are compared.
    const std::size_t before = rig().host().Tones().size();
    rig().Move(CellX(c.column), CellY(c.row));
    rig().Press();
    // Every move is another pass of the dialog's loop while the press is held.
    for (int step = 1; step <= 4; ++step) rig().Move(CellX(c.column) + step, CellY(c.row));
    rig().Wait(2 * kMicrosPerSecond);
    rig().Release();
    EXPECT_EQ(rig().host().Tones().size(), before + 1) << c.what;
    // The next case needs an empty file box in the same folder.
    for (const auto& entry : std::filesystem::directory_iterator(folder()))
      std::filesystem::remove(entry);
  }
}

TEST_F(FileSelectTest, HeldPressOnABorderScrollsAtTheRepeatRate) {
  MakeFiles(30);
  Open();
  rig().Move(CellX(49), CellY(14));  // the file box's right border
  rig().Press();
  EXPECT_EQ(PathLine(), BrowseStart() + "F07.GRA");
  // The press itself moves to entry 7 and two repeats add 14, giving 21. The extra half interval
  // keeps the release well away from the third repeat.
  rig().Wait(kHeldButtonRepeat * 2 + kHeldButtonRepeat / 2);
  rig().Release();
  EXPECT_EQ(PathLine(), BrowseStart() + "F21.GRA");
}

TEST_F(FileSelectTest, UnreadableDirectoryLeavesTheDialogAndRestoresEverything) {
  std::filesystem::create_directory(folder() / "LOCKED");
  MakeFiles(1);
  Open();
  rig().Key(KeyWordForScan(kScanTab));
  rig().Key(kDown);
  // Set once the dialog is open, so the listing that fails is the one Return asks for on LOCKED.
  disk_files::InjectFault(disk_files::Operation::List, ErrorCode::PathAccess);
  rig().Key(KeyWordForScan(kScanReturn));
  EXPECT_NE(rig().Failure().find("ERR=75"), std::string::npos) << rig().Failure();
}

}  // namespace
}  // namespace bittiler::testing
