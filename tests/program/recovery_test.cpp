/*
 * Runs the editor inside the test process and checks when the recovery copy is written, what it
 * holds, when it is removed, and how the next start offers it. A test paints through rig(), lets
 * the rig's clock run, and compares the pixels decoded from the file on disk with those on the
 * screen. Calling Start() again drops the running editor as a kill would and starts another over
 * the same folders, so the second meets what the first left. Injected disk faults and a blocked
 * state folder cover the failing paths.
 */
#include "core/recovery.h"

#include <gtest/gtest.h>

#include <signal.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/canvas.h"
#include "core/editor_state.h"
#include "formats/picture_file.h"
#include "platform/disk_files.h"
#include "platform/due_work.h"
#include "platform/encoding.h"
#include "platform/fitted_text.h"
#include "platform/image_block.h"
#include "platform/keyboard.h"
#include "platform/machine.h"
#include "platform/text.h"
#include "program/program.h"
#include "store/recovery_record.h"
#include "store/recovery_store.h"
#include "support/editor_rig.h"
#include "support/menu_points.h"

namespace bittiler {
namespace {

namespace fs = std::filesystem;
using testing::BoxPoint;
using testing::kLowerAnswer;
using testing::kUpperAnswer;

constexpr Micros kTenth = kMicrosPerSecond / 10;

// Owns the editor and the two folders that outlive it: work_ for saved pictures and home_ for the
// state. Starting is left to the tests, since some prepare the folders first or pass their own
// arguments. Helpers that read Editor() or TheMachine() need a started editor; Files() and Copy()
// read the disk and also work once it has ended.
class RecoveryTest : public ::testing::Test {
 protected:
  void TearDown() override {
    // The snapshot is taken from the live editor, so it has to come before the reset.
    if (rig_ && HasFailure()) {
      const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
      testing::SaveFailureSnapshot(*rig_, std::string("Recovery.") + info->name());
    }
    rig_.reset();
  }

  // Tests that pass an empty list expect the title screen once the question is answered; the
  // default gives a 16 x 16 picture.
  void Start(std::vector<std::string> arguments = {"--size", "16"}) {
    rig_.reset();  // as kill -9: nothing is flushed, the lock goes with the process
    RigOptions options;
    options.arguments = std::move(arguments);
    options.working_directory = work_.path();
    options.state_home = state_home_;
    rig_ = std::make_unique<Rig>(RunEditor, options);
  }

  Rig& rig() { return *rig_; }
  fs::path folder() const { return recovery::FolderUnder(state_home_); }

  void PickColour(int colour) { rig().Click(620, 20 * colour + 90); }
  void PaintCell(int row, int col, MouseButton button = MouseButton::Left) {
    // The cell size comes from the running editor, so the same call works at other picture sizes;
    // the click lands in the middle of the cell.
    const int cell = Editor().CellSize;
    rig().Click(kCanvasLeft + col * cell + cell / 2, kCanvasTop + row * cell + cell / 2, button);
  }
  // Twelve clicks with known results: at size 16, seed 1 paints row 7, column 1 in colour 2, then
  // row 12, column 4 in colour 3. Rows advance by 5, which shares no factor with 16 or 32, so no
  // cell is painted twice. Colour 0 does not occur.
  void Paint(int seed) {
    for (int i = 0; i < 12; ++i) {
      PickColour((seed + i) % 15 + 1);
      PaintCell((seed * 7 + i * 5) % Editor().PictureSize, (seed + i * 3) % Editor().PictureSize);
    }
  }

  // The preview, row by row: the picture as the editor holds it.
  std::vector<int> Picture() const {
    const Machine& machine = TheMachine();
    const int n = Editor().PictureSize;
    std::vector<int> pixels;
    for (int y = 0; y < n; ++y) {
      for (int x = 0; x < n; ++x) {
        pixels.push_back(machine.pages[1][PixelIndex(kPreviewX + x, kPreviewY + y)]);
      }
    }
    return pixels;
  }
  // The picture read from the enlarged cells, in the same order as Picture(), so the two vectors
  // can be compared directly.
  std::vector<int> Cells() const {
    const Machine& machine = TheMachine();
    const int n = Editor().PictureSize, cell = Editor().CellSize;
    std::vector<int> pixels;
    for (int y = 0; y < n; ++y) {
      for (int x = 0; x < n; ++x) {
        pixels.push_back(machine.pages[1][PixelIndex(kCanvasLeft + x * cell + cell / 2,
                                                     kCanvasTop + y * cell + cell / 2)]);
      }
    }
    return pixels;
  }

  std::vector<fs::path> Files(const std::string& extension) const {
    std::vector<fs::path> found;
    // The error code keeps a missing folder from throwing; the answer is then an empty list.
    std::error_code error;
    for (fs::directory_iterator entry(folder(), error), end; !error && entry != end;
         entry.increment(error)) {
      if (entry->path().extension() == extension) found.push_back(entry->path());
    }
    return found;
  }
  // The one copy on disk, as the next start would read it.
  std::optional<recovery::Record> Copy() const {
    const auto copies = Files(".copy");
    // Two copies count as a failure just as none does: either way the caller gets no record, and
    // its ASSERT_TRUE stops the test.
    if (copies.size() != 1) return std::nullopt;
    std::ifstream in(copies[0], std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    recovery::Record record;
    std::string fault;
    if (!recovery::DecodeRecord(bytes, record, fault)) return std::nullopt;
    return record;
  }
  std::vector<int> PictureOf(const recovery::Record& record) const {
    // The first 7 bytes of the stored picture file are skipped, so byte 7 becomes byte 0 of the
    // block that BlockPixel() reads. Pixels come out row by row, as in Picture().
    std::vector<std::uint16_t> block(kPictureBufferWords);
    for (std::size_t i = 7; i < record.picture.size(); ++i)
      SetBlockByte(block, i - 7, record.picture[i]);
    std::vector<int> pixels;
    for (int y = 0; y < record.size; ++y) {
      for (int x = 0; x < record.size; ++x) pixels.push_back(BlockPixel(block, x, y));
    }
    return pixels;
  }
  // The name goes in without size or extension: "cat" at size 16 becomes cat16.GRA in work_.
  void Save(const std::string& name) {
    rig().Click(BoxPoint(CommandId::Save).x, BoxPoint(CommandId::Save).y);
    rig().Type(name);
    rig().Key(KeyWordForScan(kScanReturn));
  }
  std::string Line(int row, int column, int width) const {
    std::string text = TextRowString(row, column, width);
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
  }

  testing::TemporaryFolder work_;
  testing::TemporaryFolder home_;
  // Built from home_, so it must be declared after it. Start() reads it anew, so a test may point
  // it elsewhere beforehand.
  fs::path state_home_ = home_.path() / "state";
  std::unique_ptr<Rig> rig_;
};

TEST_F(RecoveryTest, TheCopyIsWrittenWithinASecondOfAChangeAndHoldsThePicture) {
  Start();
  Paint(1);
  // Lets the copy of the first strokes be written, so that the count taken next is a settled one.
  rig().Wait(2 * kMicrosPerSecond);
  const int written = RecoveryWrites();
  PaintCell(2, 3);  // the press is the change; the click lasts 0.05 s
  // The click's 0.05 s and 0.9 s here make 0.95 s since the press, just short of the second; the
  // tenth that follows makes it 1.05 s.
  rig().Wait(9 * kTenth);
  EXPECT_EQ(RecoveryWrites(), written) << "not before its second";
  rig().Wait(kTenth);
  const auto copy = Copy();
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->size, 16);
  EXPECT_EQ(copy->pen_colour, Editor().PenColour);
  EXPECT_EQ(PictureOf(*copy), Picture());
  EXPECT_EQ(RecoveryWrites(), written + 1);
  EXPECT_EQ(WorkDeadline(), kForever) << "an idle editor waits for nothing";
  rig().Wait(60 * kMicrosPerSecond);
  EXPECT_EQ(RecoveryWrites(), written + 1) << "nothing changed, nothing written";
}

TEST_F(RecoveryTest, PaintingForTenSecondsWritesTheCopyAboutOnceASecond) {
  Start({"--size", "64"});
  rig().Move(kCanvasLeft + 3, kCanvasTop + 3);
  rig().Press();
  const Micros start = rig().Now();
  // Row by row, turning at each end: a joined stroke reaches a new cell at every step.
  for (int step = 0; rig().Now() - start < 10 * kMicrosPerSecond; ++step) {
    // Steps 0 to 75 run from 0 to 375 pixels; step 76 begins row 1 at 375 and comes back. At 50
    // moves a second, ten seconds make about 500 steps, or six and a half rows.
    const int along = (step % 76) * 5;
    const int row = step / 76;
    rig().Move(kCanvasLeft + 3 + (row % 2 == 0 ? along : 375 - along),
               kCanvasTop + 3 + row * 6 % 380);
    rig().Wait(kMicrosPerSecond / 50);
  }
  rig().Release();
  // One write a second for ten seconds, with one to spare either way for where the first and the
  // last fall.
  EXPECT_GE(RecoveryWrites(), 9);
  EXPECT_LE(RecoveryWrites(), 11);
  rig().Wait(kMicrosPerSecond);
  ASSERT_TRUE(Copy());
  EXPECT_EQ(PictureOf(*Copy()), Picture()) << "the last stroke is in";
}

TEST_F(RecoveryTest, SavingRemovesTheCopyAndTheNextChangeBringsItBackUnderTheName) {
  Start();
  Paint(2);
  rig().Wait(2 * kMicrosPerSecond);
  ASSERT_TRUE(Copy());
  Save("cat");
  ASSERT_EQ(Editor().ChangeCount, 0);
  EXPECT_TRUE(Files(".copy").empty());
  // Erasing is a change like painting. The copy made for it carries the name as typed, without
  // size or extension.
  PaintCell(3, 3, MouseButton::Right);
  rig().Wait(2 * kMicrosPerSecond);
  const auto copy = Copy();
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->saved_name, "cat");
  EXPECT_EQ(PictureOf(*copy), Picture());
}

TEST_F(RecoveryTest, ThrowingTheChangesAwayOnPurposeRemovesTheCopyAndNoKeepsIt) {
  struct Case {
    const char* what;
    testing::ScreenPoint item;
    testing::ScreenPoint answer;
    bool kept;
  };
  const Case cases[] = {
      {"start over, yes", BoxPoint(CommandId::New), kUpperAnswer, false},
      {"start over, no", BoxPoint(CommandId::New), kLowerAnswer, true},
      {"exit, yes", BoxPoint(CommandId::Quit), kUpperAnswer, false},
      {"exit, no", BoxPoint(CommandId::Quit), kLowerAnswer, true},
  };
  for (const Case& c : cases) {
    Start();
    Paint(3);
    rig().Wait(2 * kMicrosPerSecond);
    ASSERT_TRUE(Copy()) << c.what;
    rig().Click(c.item.x, c.item.y);
    rig().Click(c.answer.x, c.answer.y);
    // Well past the one-second delay, so a write still due when the answer came would show itself
    // by now.
    rig().Wait(10 * kMicrosPerSecond);
    EXPECT_EQ(!Files(".copy").empty(), c.kept) << c.what;
    if (rig().Ended()) {
      EXPECT_TRUE(Files(".lock").empty()) << c.what << ": the lock goes too";
    }
    // The editor goes before its folder is deleted, and the folder before the next case: a kept
    // copy would make the next Start() open with the question.
    rig_.reset();
    fs::remove_all(folder());
  }
}

TEST_F(RecoveryTest, ASignalEndsTheEditorAtOnceWithTheLastStrokeInTheCopy) {
  for (const int signal : {SIGTERM, SIGHUP, SIGINT}) {
    Start();
    Paint(4);
    rig().Wait(2 * kMicrosPerSecond);
    PaintCell(15, 15);  // a moment ago: not written yet
    // Taken before the signal as the expected content: it includes the stroke that is not in the
    // copy yet.
    const std::vector<int> last = Picture();
    rig().Terminate(signal);
    EXPECT_TRUE(rig().Ended()) << signal;
    // 143 for SIGTERM, 129 for SIGHUP and 130 for SIGINT.
    EXPECT_EQ(rig().ExitStatus(), 128 + signal);
    const auto copy = Copy();
    ASSERT_TRUE(copy) << signal;
    EXPECT_EQ(PictureOf(*copy), last) << signal;
    fs::remove_all(folder());
  }
}

TEST_F(RecoveryTest, ASignalInADialogOrAtAQuestionEndsWithoutOneAndKeepsThePicture) {
  // Items that leave the editor waiting for input: the signal has to break that wait with no
  // further answer given.
  const testing::ScreenPoint places[] = {BoxPoint(CommandId::Save), BoxPoint(CommandId::Load),
                                         BoxPoint(CommandId::Quit), BoxPoint(CommandId::Recolour)};
  for (const auto& place : places) {
    Start();
    Paint(5);
    const std::vector<int> before = Picture();
    rig().Click(place.x, place.y);
    rig().Terminate(SIGTERM);
    EXPECT_TRUE(rig().Ended()) << place.x << "," << place.y;
    const auto copy = Copy();
    ASSERT_TRUE(copy);
    EXPECT_EQ(PictureOf(*copy), before);
    fs::remove_all(folder());
  }
}

// A shape begun at the keyboard cursor shows before it is one; the copy, as a save, holds the
// picture under it, whether written on time or at a signal.
TEST_F(RecoveryTest, AShapeBegunAtTheKeyboardCursorStaysOutOfTheCopy) {
  for (const std::uint8_t scan : {kScanSpace, kScanBackSpace}) {
    Start();
    PickColour(9);
    rig().Key(*KeyWordForLegend('R'));
    PaintCell(5, 5);  // the keyboard cursor starts where this click was
    // Space paints the pen's colour, so beside the cell; Backspace paints 0, so on it.
    if (scan == kScanSpace) rig().Key(KeyWordForScan(kScanRight));
    // The picture without the unfinished shape: both copies read below have to match this and not
    // what the screen shows.
    const std::vector<int> under = Picture();
    rig().Key(KeyWordForScan(scan));
    // If no shape showed, the comparisons below would prove nothing.
    ASSERT_NE(Picture(), under) << "the shape shows, " << int{scan};
    rig().Wait(2 * kMicrosPerSecond);
    auto copy = Copy();
    ASSERT_TRUE(copy) << int{scan};
    EXPECT_EQ(PictureOf(*copy), under) << int{scan};
    rig().Terminate(SIGHUP);
    EXPECT_TRUE(rig().Ended()) << int{scan};
    copy = Copy();
    ASSERT_TRUE(copy) << int{scan};
    EXPECT_EQ(PictureOf(*copy), under) << int{scan};
    fs::remove_all(folder());
  }
}

TEST_F(RecoveryTest, NothingUnsavedLeavesNothingBehindWhenSignalled) {
  Start();
  rig().Terminate(SIGTERM);
  EXPECT_TRUE(rig().Ended());
  // An empty folder means that the lock file has gone too, besides no copy having been made.
  EXPECT_TRUE(fs::is_empty(folder()));
}

TEST_F(RecoveryTest, AKilledEditorsPictureIsOfferedAndRestoredPixelForPixelUnderItsName) {
  Start({"--size", "32"});
  Paint(6);
  // Saved and then painted again, so the copy has both a name and changes that the saved file
  // lacks.
  Save("dog");
  Paint(7);
  PickColour(11);
  rig().Wait(2 * kMicrosPerSecond);
  const std::vector<int> painted = Picture();
  Start();  // kill -9, then start again
  EXPECT_EQ(Line(9, 51, 29), "前回の絵が残っています");
  EXPECT_EQ(Line(10, 51, 29), "dog32.GRA");
  EXPECT_EQ(Line(11, 51, 29), "32 X 32 サイズ");
  EXPECT_EQ(Line(12, 51, 11), "最後の変更");
  EXPECT_EQ(Line(15, 54, 8), "復元");
  rig().Click(kUpperAnswer.x, kUpperAnswer.y);
  rig().Wait(kMicrosPerSecond);
  EXPECT_EQ(Editor().PictureSize, 32) << "its own size, not the --size given";
  EXPECT_EQ(Picture(), painted);
  EXPECT_EQ(Cells(), painted);
  EXPECT_EQ(Editor().PenColour, 11);
  EXPECT_EQ(TheMachine().pages[1][PixelIndex(620, 40)], 11) << "the pen swatch";
  EXPECT_EQ(Line(2, 54, 20), "dog32.GRA");
  EXPECT_NE(Editor().ChangeCount, 0) << "unsaved";
  EXPECT_EQ(Files(".copy").size(), 1u) << "adopted, not copied";
  // A second has passed with unsaved changes, yet nothing is written: the copy taken over already
  // holds this picture.
  EXPECT_EQ(RecoveryWrites(), 0);
  // The exit asks, as for any unsaved picture.
  rig().Click(BoxPoint(CommandId::Quit).x, BoxPoint(CommandId::Quit).y);
  EXPECT_FALSE(rig().Ended());
  EXPECT_EQ(Line(14, 51, 26), "この絵は未保存ですよ (^^;)");
}

// A long path is shortened as every other screen shortens one: the drive and the file name
// stay, the cut is marked.
TEST_F(RecoveryTest, ALongLoadedPathIsOfferedWithItsDriveAndFileName) {
  Start();
  Paint(3);
  Save("cat");
  // The saved picture is moved into deep folders and loaded from there, so the next copy records
  // that long path. The save had removed the earlier copy, so this load is not held up by the
  // question.
  const fs::path deep = work_.path() / "a_folder_with_a_long_name" / "and_another_one_below";
  fs::create_directories(deep);
  fs::rename(work_.path() / "cat16.GRA", deep / "cat16.GRA");
  Start({(deep / "cat16.GRA").string()});
  Paint(4);
  rig().Wait(2 * kMicrosPerSecond);
  Start();
  ASSERT_EQ(Line(9, 51, 29), "前回の絵が残っています");
  const std::string shown = Line(10, 51, 30);
  EXPECT_TRUE(shown.starts_with("A:\\")) << shown;
  EXPECT_NE(shown.find(kCutMark), std::string::npos) << shown;
  EXPECT_TRUE(shown.ends_with("\\cat16.GRA")) << shown;
  // Counted in Shift_JIS bytes, where a full-width character takes two, as it does in columns on
  // the screen.
  EXPECT_LE(ShiftJisLength(shown), 30) << shown;
}

TEST_F(RecoveryTest, NoAtTheQuestionRemovesTheCopyAndTheTitleFollows) {
  Start();
  Paint(8);
  rig().Wait(2 * kMicrosPerSecond);
  Start({});
  ASSERT_EQ(Line(9, 51, 29), "前回の絵が残っています");
  rig().Click(kLowerAnswer.x, kLowerAnswer.y);
  rig().Wait(kMicrosPerSecond);
  EXPECT_EQ(Line(20, 10, 32), "Thank You For Using This Program");
  EXPECT_TRUE(Files(".copy").empty());
}

TEST_F(RecoveryTest, OnlyAnAimedClickAnswersAndNoKeepsTheCopyAsideForSomeDays) {
  Start();
  Paint(10);
  rig().Wait(2 * kMicrosPerSecond);
  const auto copy = Copy();
  ASSERT_TRUE(copy);
  Start({});
  ASSERT_EQ(Line(9, 51, 29), "前回の絵が残っています");
  // A click that brings the window forward, anywhere in its lower half, or on the picture.
  for (const auto& [x, y] : {std::pair{300, 350}, {100, 300}, {560, 380}, {420, 100}}) {
    // None of these points is an answer, so the question and the copy must both be unchanged after
    // each.
    rig().Click(x, y);
    EXPECT_EQ(Line(9, 51, 29), "前回の絵が残っています") << x << "," << y << " answered";
    EXPECT_EQ(Copy(), copy);
  }
  ::testing::internal::CaptureStderr();
  // The report is printed during this click, so the capture is set closely around it.
  rig().Click(kLowerAnswer.x, kLowerAnswer.y);
  const std::string report = ::testing::internal::GetCapturedStderr();
  rig().Wait(kMicrosPerSecond);
  EXPECT_EQ(Line(20, 10, 32), "Thank You For Using This Program");
  EXPECT_TRUE(Files(".copy").empty());
  const auto aside = Files(".discarded");
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_NE(report.find("kept as " + aside[0].string() + " for 7 days"), std::string::npos)
      << report;
  // Read here directly because Copy() looks at .copy files alone. Decoding it shows that the file
  // set aside is whole and equal to the copy that was offered.
  std::ifstream in(aside[0], std::ios::binary);
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
  recovery::Record kept;
  std::string fault;
  ASSERT_TRUE(recovery::DecodeRecord(bytes, kept, fault)) << fault;
  EXPECT_EQ(kept, *copy);
  Start({});
  EXPECT_NE(Line(9, 51, 29), "前回の絵が残っています") << "not offered again";
}

TEST_F(RecoveryTest, ClosingTheWindowAtTheQuestionEndsAndKeepsTheCopyForNextTime) {
  Start();
  Paint(9);
  rig().Wait(2 * kMicrosPerSecond);
  const auto copy = Copy();
  Start();
  rig().CloseWindow();
  EXPECT_TRUE(rig().Ended());
  // Closing counts as neither yes nor no: the copy is unchanged and the third start asks again.
  EXPECT_EQ(Copy(), copy);
  Start();
  EXPECT_EQ(Line(9, 51, 29), "前回の絵が残っています");
}

TEST_F(RecoveryTest, ADamagedCopyIsReportedKeptAsideAndNeverStopsTheStart) {
  fs::create_directories(folder());
  // The text breaks off after the size and the pen, with no picture, so it cannot be decoded. The
  // capture begins before Start() because the report is made while the editor starts.
  std::ofstream(folder() / "1-deadbeef.copy") << "bittiler recovery 1\nsize 16\npen 3\n";
  ::testing::internal::CaptureStderr();
  Start({});
  const std::string report = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(report.find("1-deadbeef.copy cannot be read"), std::string::npos) << report;
  EXPECT_EQ(Line(12, 51, 29), "前回の絵は壊れていて読めません");
  // Unlike the question, this notice goes away at a click that is not on an answer.
  rig().Click(300, 300);
  rig().Wait(kMicrosPerSecond);
  EXPECT_EQ(Line(20, 10, 32), "Thank You For Using This Program");
  EXPECT_TRUE(fs::exists(folder() / "1-deadbeef.damaged"));
  EXPECT_TRUE(Files(".copy").empty());
}

TEST_F(RecoveryTest, ALongPathIsShownCutFromTheLeftAsEveryOtherScreenCutsIt) {
  std::string folders;
  // The 400 folders make a path of about 3,900 characters for a field of 30 columns.
  for (int i = 0; i < 400; ++i) folders += "folder" + std::to_string(i) + "\\";
  PictureBuffer block{};
  // Just the two sizes are set; the rest stays 0, which is a blank 16 x 16 picture.
  block[0] = block[1] = 16;
  const recovery::Record record{16, 3, "", "A:\\" + folders + "cat16.GRA",
                                EncodePictureFile(block)};
  fs::create_directories(folder());
  const auto bytes = recovery::EncodeRecord(record);
  std::ofstream(folder() / "1-deadbeef.copy", std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<long>(bytes.size()));
  Start({});
  // The text takes 25 columns: 3 for the drive, 2 for the cut mark, 1 for the backslash after it,
  // 10 for folder399 with its backslash and 9 for the file name. One more folder, folder398, would
  // make it 35 and pass the 30 available.
  EXPECT_EQ(Line(10, 51, 30), "A:\\…\\folder399\\cat16.GRA");
}

TEST_F(RecoveryTest, AStateFolderThatCannotBeWrittenIsReportedOnceAndTheEditorGoesOn) {
  std::ofstream(home_.path() / "blocked") << "a file where the folder would go";
  // The state folder would have to be made beneath a plain file, which fails. Set before Start(),
  // which hands the path to the editor.
  state_home_ = home_.path() / "blocked";
  ::testing::internal::CaptureStderr();
  Start();
  for (int round = 0; round < 3; ++round) {
    Paint(round);
    rig().Wait(2 * kMicrosPerSecond);
  }
  Save("ok");
  const std::string report = ::testing::internal::GetCapturedStderr();
  // One line for three rounds of painting; the save falls within the capture too and adds none.
  EXPECT_EQ(std::count(report.begin(), report.end(), '\n'), 1) << report;
  EXPECT_NE(report.find("cannot keep a recovery copy"), std::string::npos) << report;
  EXPECT_TRUE(fs::exists(work_.path() / "ok16.GRA"));
}

// The new name is on the disk only once its folder is synced: until then the copy is the only
// sure keeping of the picture, so a sync that fails is the save failing.
TEST_F(RecoveryTest, ASaveWhoseFolderCannotBeSyncedIsReportedAndKeepsTheCopy) {
  Start();
  Paint(3);
  rig().Wait(2 * kMicrosPerSecond);
  ASSERT_TRUE(Copy());
  const int changes = Editor().ChangeCount;
  disk_files::InjectFault(disk_files::Operation::SyncFolder, ErrorCode::DiskNotReady, EIO);
  Save("cat");
  disk_files::ClearFaults();
  ASSERT_FALSE(rig().host().Problems().empty());
  EXPECT_EQ(rig().host().Problems().back(),
            "cannot save " + (work_.path() / "cat16.GRA").string() + ": Input/output error");
  // The picture still counts as unsaved, so the exit would still ask and the copy still has
  // something to protect.
  EXPECT_EQ(Editor().ChangeCount, changes);
  ASSERT_TRUE(Copy()) << "the copy outlives the save that failed";
  EXPECT_EQ(PictureOf(*Copy()), Picture());
  // The sync comes after the rename: the file is there, whole, all the same.
  std::ifstream in(work_.path() / "cat16.GRA", std::ios::binary);
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
  // The bytes are checked before they are decoded, so a cut or damaged file stops the test here
  // and not in the pixel comparison.
  ASSERT_EQ(CheckPictureBytes(bytes, 2 * kPictureBufferWords, nullptr), PictureFault::None);
  std::vector<std::uint16_t> block(kPictureBufferWords);
  DecodePictureFile(bytes, block);
  std::vector<int> saved;
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) saved.push_back(BlockPixel(block, x, y));
  }
  EXPECT_EQ(saved, Picture());
}

TEST_F(RecoveryTest, AFullDiskIsReportedOnceAndTheCopyComesBackWhenThereIsRoom) {
  Start();
  const auto locks = Files(".lock");
  // The lock shows that the folder itself can be written; what fails below is the keeping of the
  // copy.
  ASSERT_EQ(locks.size(), 1u);
  ::testing::internal::CaptureStderr();
  for (int round = 0; round < 3; ++round) {
    // Set anew before each stroke, so the write that follows it fails again.
    disk_files::InjectFault(disk_files::Operation::KeepCopy, ErrorCode::DiskFull, ENOSPC);
    PaintCell(round, round);
    rig().Wait(2 * kMicrosPerSecond);
  }
  const std::string report = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(std::count(report.begin(), report.end(), '\n'), 1) << report;
  EXPECT_TRUE(Files(".copy").empty());
  // No fault is set for this round, so the editor must still be trying after its earlier failures.
  Paint(5);
  rig().Wait(2 * kMicrosPerSecond);
  ASSERT_TRUE(Copy());
  EXPECT_EQ(PictureOf(*Copy()), Picture());
}

}  // namespace
}  // namespace bittiler

namespace bittiler {
namespace {

// A palette change is a change like any other: it is kept in the copy and comes back with it.
TEST_F(RecoveryTest, ThePicturesPaletteIsKeptInTheCopyAndRestored) {
  Start();
  Paint(3);
  rig().Key(*KeyWordForLegend('P'));
  rig().Click(40 * 6 + 20, 60);  // entry 6, then green 6, red 10, blue 3
  // Channels are 64 pixels apart downwards and levels 32 across: level 10 of channel 1 is clicked
  // at x = 430, y = 216.
  for (const auto& [channel, level] : {std::pair{0, 6}, {1, 10}, {2, 3}}) {
    rig().Click(96 + 32 * level + 14, 140 + 64 * channel + 12);
  }
  rig().Key(KeyWordForScan(kScanEsc));
  rig().Wait(2 * kMicrosPerSecond);
  ASSERT_TRUE(Copy().has_value());
  // One hexadecimal digit for each channel, in the order green, red, blue: 6, 10 and 3 give 0x6A3.
  EXPECT_EQ(Copy()->palette[6], 0x6A3);
  const std::vector<int> painted = Picture();
  Start();
  rig().Click(kUpperAnswer.x, kUpperAnswer.y);
  // This is a new editor, so the value can have come from the copy alone and not from the clicks
  // above.
  EXPECT_EQ(TheMachine().palette[6], 0x6A3);
  EXPECT_EQ(Picture(), painted);
  // Undo goes back to the blank start, in the default colours.
  rig().Hold(kCtrlKey);
  rig().Key(*KeyWordForLegend('Z'));
  rig().Hold(0);
  EXPECT_EQ(TheMachine().palette[6], kDefaultPalette[6]);
}

}  // namespace
}  // namespace bittiler
