#include <gtest/gtest.h>

#include <string>

#include "core/canvas.h"
#include "core/editor_state.h"
#include "core/note_row.h"
#include "platform/catalogue.h"
#include "platform/keyboard.h"
#include "platform/machine.h"
#include "platform/timing.h"
#include "program/help_page.h"
#include "support/editor_rig.h"
#include "support/menu_points.h"
#include "support/picture_checks.h"
#include "tools/gra_test_support.h"

namespace bittiler {
namespace {

// What the screen shows, for telling what a key changed.
struct Screen {
  Screen() : machine(TheMachine()) {}
  Machine machine;
};

class EditorKeysTest : public testing::EditorTest {
 protected:
  void Key(char legend, std::uint8_t shift = kCtrlKey) {
    rig().Hold(shift);
    rig().Key(*KeyWordForLegend(legend));
    rig().Hold(0);
  }
  void PaintCell(int row, int col) {
    const int k = Editor().CellSize;
    rig().Click(kCanvasLeft + col * k + k / 2, kCanvasTop + row * k + k / 2);
  }
  int Painted() const {
    int count = 0;
    for (const auto& row : testing::PreviewPicture()) {
      for (int colour : row) count += colour != 0;
    }
    return count;
  }
  std::string Note() const {
    std::string text = Text(kNoteRow, kNoteColumn, kNoteCells);
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
  }
  void TypeName(const std::string& name) {
    rig().Type(name);
    rig().Key(KeyWordForScan(kScanReturn));
  }
  bool Warned() const { return Text(14, 51, 26) == "この絵は未保存ですよ (^^;)"; }
};

// The text layer and page 1 alike, but for the note row and the picture.
::testing::AssertionResult SameButPictureAndNote(const Machine& before) {
  const Machine& now = TheMachine();
  for (int row = 1; row <= kTextRows; ++row) {
    for (int column = 1; column <= kTextColumns; ++column) {
      if (row == kNoteRow && column >= kNoteColumn) continue;
      const std::size_t i = CellIndex(row, column);
      if (row == 3) continue;  // the position line follows the cursor
      if (before.text.characters[i] != now.text.characters[i] ||
          before.text.attributes[i] != now.text.attributes[i]) {
        return ::testing::AssertionFailure() << "text cell " << row << "," << column;
      }
    }
  }
  const int n = Editor().PictureSize, k = Editor().CellSize;
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) {
      const bool preview =
          x >= kPreviewX && x < kPreviewX + n && y >= kPreviewY && y < kPreviewY + n;
      const int cx = x - kCanvasLeft, cy = y - kCanvasTop;
      const bool cell =
          cx > 0 && cy > 0 && cx < kCanvasEdge && cy < kCanvasEdge && cx % k != 0 && cy % k != 0;
      const bool markers = y < kCanvasTop || (x > kCanvasRight && x < 410);
      if (preview || cell || markers) continue;
      if (before.pages[1][PixelIndex(x, y)] != now.pages[1][PixelIndex(x, y)])
        return ::testing::AssertionFailure() << "pixel " << x << "," << y;
    }
  }
  return ::testing::AssertionSuccess();
}

TEST_F(EditorKeysTest, UndoAndRedoKeysWalkTheStrokesAndSayWhatTheyDid) {
  Start();
  PaintCell(1, 1);
  PaintCell(2, 2);
  PaintCell(3, 3);
  const Screen before;
  Key('Z');
  Key('Z');
  EXPECT_EQ(Painted(), 1);
  EXPECT_EQ(Note(), "元に戻しました：描画");
  EXPECT_TRUE(SameButPictureAndNote(before.machine));
  Key('Z', kCtrlKey | kShiftKey);
  EXPECT_EQ(Painted(), 2);
  EXPECT_EQ(Note(), "やり直しました：描画");
  Key('Y');
  EXPECT_EQ(Painted(), 3);
  Key('Y');
  EXPECT_EQ(Note(), "これ以上やり直せません");
  for (int i = 0; i < 4; ++i) Key('Z');
  EXPECT_EQ(Note(), "これ以上戻せません");
  EXPECT_EQ(Painted(), 0);
  EXPECT_EQ(Attribute(kNoteRow, kNoteColumn), kNoteColour);
  EXPECT_TRUE(SameButPictureAndNote(before.machine));

  rig().Click(620, 5 * 20 + 90);  // a click anywhere takes the note away
  EXPECT_EQ(Note(), "");
  Key('Y');
  PaintCell(9, 9);  // a new stroke drops the redo steps
  Key('Y');
  EXPECT_EQ(Note(), "これ以上やり直せません");
  EXPECT_EQ(Painted(), 2);
}

TEST_F(EditorKeysTest, UndoToTheSavedPictureEndsWithoutAWarningRedoWarnsAgain) {
  Start();
  PaintCell(1, 1);
  Key('S');
  TypeName("cat");
  ASSERT_TRUE(std::filesystem::exists(folder() / "cat16.GRA"));
  PaintCell(2, 2);
  Key('Z');
  Key('Y');
  Key('Q');
  EXPECT_TRUE(Warned());
  rig().Click(testing::kLowerAnswer.x, testing::kLowerAnswer.y);  // keep the picture
  ASSERT_FALSE(rig().Ended());
  Key('Z');
  rig().host().ClearLogs();
  Key('Q');
  EXPECT_TRUE(rig().Ended());
  const auto& tones = rig().host().Tones();
  EXPECT_TRUE(tones.empty() || tones[0].hz != 800) << "no warning";
}

TEST_F(EditorKeysTest, TheMenuKeysRunTheirBoxesWithTheirQuestions) {
  Start();
  PaintCell(1, 1);
  Key('N');  // start over: unsaved, so it asks
  EXPECT_TRUE(Warned());
  rig().Click(testing::kUpperAnswer.x, testing::kUpperAnswer.y);
  EXPECT_EQ(Painted(), 0);
  EXPECT_EQ(Editor().ChangeCount, 0);
  Key('Z');
  EXPECT_EQ(Painted(), 1) << "start over is a step too";

  Key('S');
  EXPECT_EQ(Text(16, 54, 10), "お名前は？");
  TypeName("e");  // cancelled, as in the box
  EXPECT_TRUE(std::filesystem::is_empty(folder()));
  Key('S');
  TypeName("dog");
  EXPECT_TRUE(std::filesystem::exists(folder() / "dog16.GRA"));
  EXPECT_EQ(Text(2, 54, 9), "dog16.GRA");

  PaintCell(4, 4);
  Key('O');
  EXPECT_EQ(TheMachine().shown_page, 0) << "the file selector";
  rig().Key(KeyWordForScan(kScanReturn));
  EXPECT_EQ(TheMachine().shown_page, 1);
  EXPECT_TRUE(Warned()) << "unsaved, so it asks";
  rig().Click(testing::kUpperAnswer.x, testing::kUpperAnswer.y);
  EXPECT_EQ(Painted(), 1);
  EXPECT_EQ(Editor().ChangeCount, 0);
}

// Right after the size selection the editor lets a double click's second press pass; a key
// typed then acts before the click that follows it, and the click still paints.
TEST_F(EditorKeysTest, AKeyTypedBeforeAClickActsFirst) {
  Start({});
  rig().Click(494, 166);  // 16 x 16
  rig().Wait(kClickHold);
  ASSERT_EQ(Editor().PictureSize, 16);
  Key('Z');
  PaintCell(11, 15);
  EXPECT_EQ(Painted(), 1);
  EXPECT_NE(Editor().ChangeCount, 0);
}

// Found by the random-input run (seed 2): a file dropped on the title screen is loaded once the
// editor is there, and a key typed meanwhile acts after it instead of being dropped with it.
TEST_F(EditorKeysTest, AKeyTypedBeforeADroppedFileIsLoadedStillActs) {
  Start({"--size", "16"});
  rig().Click(testing::BoxPoint(CommandId::Save).x, testing::BoxPoint(CommandId::Save).y);
  rig().Type("low");
  rig().Key(KeyWordForScan(kScanReturn));
  ASSERT_TRUE(std::filesystem::exists(folder() / "low16.GRA"));
  Start({});
  rig().DropFile(folder() / "low16.GRA");
  rig().Click(420, 252);  // 64 x 64
  rig().Wait(kClickHold);
  Key('Y');
  rig().Wait(kDoubleClickWindow);  // the size box's second click may come meanwhile
  EXPECT_EQ(Editor().PictureSize, 64);
  EXPECT_EQ(rig().host().Title(), "low16.GRA — bittiler");
  EXPECT_EQ(Note(), "これ以上やり直せません");
}

TEST_F(EditorKeysTest, OtherKeysAreDroppedAndChangeNothing) {
  Start();
  PaintCell(1, 1);
  const Screen before;
  for (const char legend : {'Z', 'A', 'X', '[', '1'}) Key(legend, 0);
  for (const char legend : {'K', 'B', 'W'}) Key(legend);
  Key('Y', kShiftKey);
  EXPECT_TRUE(SameButPictureAndNote(before.machine));
  EXPECT_EQ(Note(), "");
  EXPECT_EQ(Painted(), 1);
  EXPECT_TRUE(TheMachine().keyboard.empty());
}

// A key a question or dialog does not take is not kept for the main screen either: Ctrl+Z typed
// at the start-over question must not undo once it is answered.
TEST_F(EditorKeysTest, KeysTypedToAQuestionOrDialogDoNothingOnTheMainScreenAfterIt) {
  Start();
  PaintCell(1, 1);
  Key('N');
  ASSERT_TRUE(Warned());
  Key('Z');
  Key('/', kShiftKey);
  rig().Click(testing::kLowerAnswer.x, testing::kLowerAnswer.y);
  EXPECT_EQ(Painted(), 1);
  EXPECT_EQ(Note(), "");
  EXPECT_TRUE(TheMachine().keyboard.empty());
  EXPECT_EQ(TheMachine().shown_page, 1) << "no help page";

  Key('O');
  ASSERT_EQ(TheMachine().shown_page, 0) << "the file selector";
  Key('Z');
  rig().Key(KeyWordForScan(kScanEsc));
  EXPECT_EQ(TheMachine().shown_page, 1);
  EXPECT_EQ(Painted(), 1);
  EXPECT_TRUE(TheMachine().keyboard.empty());
}

// Keys that arrive with the Return ending a command's name prompt are not kept for the main
// screen either: Ctrl+Z in the same batch must not undo the stroke once the picture is written.
TEST_F(EditorKeysTest, KeysArrivingWithAPromptsReturnDoNothingAfterIt) {
  for (const char legend : {'E', 'S'}) {
    SCOPED_TRACE(legend);
    Start();
    PaintCell(1, 1);
    Key(legend);
    rig().Type("cat");
    const auto arrive = [&](std::uint16_t key_word, std::uint8_t shift) {
      InputEvent key;
      key.kind = InputEvent::Kind::Key;
      key.key_word = key_word;
      key.shift = shift;
      rig().host().Schedule(key, rig().Now());
    };
    arrive(KeyWordForScan(kScanReturn), 0);
    arrive(*KeyWordForLegend('Z'), kCtrlKey);
    rig().Wait(kMicrosPerSecond);
    EXPECT_FALSE(std::filesystem::is_empty(folder())) << "the picture was written";
    EXPECT_EQ(Painted(), 1);
    EXPECT_TRUE(TheMachine().keyboard.empty());
    for (const auto& file : std::filesystem::directory_iterator(folder()))
      std::filesystem::remove(file.path());
  }
}

// Keys already waiting are taken one after another, without waiting for more input: here one
// typed on the title, then Ctrl+Z.
TEST_F(EditorKeysTest, AKeyBehindAnotherIsTakenAtOnce) {
  Start({});
  Key('A');  // no key of the main screen
  rig().Click(423, 218);
  Key('Z');
  rig().Wait(kMicrosPerSecond);
  EXPECT_EQ(Note(), "これ以上戻せません");
  EXPECT_TRUE(TheMachine().keyboard.empty());
}

TEST_F(EditorKeysTest, TheHelpPageListsEveryKeyAndAnyKeyOrClickRestoresTheScreen) {
  Start();
  PaintCell(1, 1);
  rig().Click(620, 3 * 20 + 90);
  Key('Z');  // with a note on the screen
  const Screen before;
  const auto open = [&](bool question) {
    if (question) {
      Key('/', kShiftKey);
    } else {
      rig().Key(KeyWordForScan(kScanF1));
    }
    // Every page but the last, turned by a key.
    std::string page;
    const std::size_t pages = HelpPages(HelpLines()).size();
    for (std::size_t turned = 0; turned < pages; ++turned) {
      ASSERT_EQ(TheMachine().shown_page, 0);
      for (int row = 1; row <= kTextRows; ++row) page += Text(row, 1, kTextColumns) + "\n";
      if (turned + 1 < pages) rig().Key(*KeyWordForLegend('A'));
    }
    for (const HelpLine& line : HelpLines()) {
      EXPECT_NE(page.find(std::string(line.keys)), std::string::npos) << line.keys;
      EXPECT_NE(page.find(std::string(Tr(line.does))), std::string::npos) << line.keys;
    }
  };
  const auto restored = [&]() {
    const Machine& now = TheMachine();
    EXPECT_EQ(now.shown_page, 1);
    EXPECT_EQ(now.active_page, 1);
    EXPECT_TRUE(now.text.characters == before.machine.text.characters);
    EXPECT_TRUE(now.text.attributes == before.machine.text.attributes);
    EXPECT_TRUE(now.pages[1] == before.machine.pages[1]);
    EXPECT_EQ(now.text_colour, before.machine.text_colour);
  };
  open(false);
  rig().Key(KeyWordForScan(kScanEsc));
  restored();
  open(true);
  rig().Click(100, 100);  // the click that closes paints nothing
  restored();
  open(false);
  rig().Key(*KeyWordForLegend('A'));
  restored();
  // Esc closes it from its first page.
  rig().Key(KeyWordForScan(kScanF1));
  ASSERT_EQ(TheMachine().shown_page, 0);
  rig().Key(KeyWordForScan(kScanEsc));
  restored();
  EXPECT_EQ(Painted(), 0);
}

TEST_F(EditorKeysTest, ExportWritesWhatTheToolMakesOfTheSavedPictureAndKeepsTheRest) {
  for (const int size : {16, 64}) {
    Start({"--size", std::to_string(size)});
    testing::DrawPicture(testing::ScrambledPicture(size, 5));
    Key('S');
    TypeName("cat");
    PaintCell(0, 0);
    Key('Z');  // back to the saved picture
    const int changes = Editor().ChangeCount;
    Key('E');
    EXPECT_EQ(Text(16, 54, 10), "お名前は？");
    TypeName("cat");
    const std::string digits = std::to_string(size);
    const std::string png = "cat" + digits + ".png", gra = "cat" + digits + ".GRA";
    ASSERT_TRUE(std::filesystem::exists(folder() / png));
    EXPECT_EQ(Editor().ChangeCount, changes);
    EXPECT_EQ(Editor().CurrentName, "cat");
    EXPECT_EQ(Note(), "書き出し：" + png);
    EXPECT_EQ(Text(16, 54, 20), std::string(20, ' ')) << "the prompt is gone";

    const auto tool = gra::testing::RunTool({"to-png", "-o", "tool.png", gra}, folder());
    ASSERT_EQ(tool.status, 0) << tool.err;
    EXPECT_EQ(gra::testing::ReadBytes(folder() / png),
              gra::testing::ReadBytes(folder() / "tool.png"));
    for (const auto& file : {png, gra, std::string("tool.png")})
      std::filesystem::remove(folder() / file);
  }
  Key('E');
  TypeName("e");
  EXPECT_TRUE(std::filesystem::is_empty(folder())) << "typing e writes nothing";
}

// Found by the random-input run (seeds 4242, 505): keys typed on the size screen wait for the
// main screen, and one that does nothing there (a Tab, say) took the pass, so the press that
// followed painted the picture first and the help page of F1 came after it, over a changed page.
TEST_F(EditorKeysTest, AKeyThatDoesNothingHereLetsTheNextOneActBeforeThePress) {
  for (const std::uint8_t unbound : {kScanTab, kScanReturn}) {
    Start({});
    rig().Key(KeyWordForScan(unbound));
    rig().Key(KeyWordForScan(kScanF1));
    rig().Click(401, 248);  // a size, in the size selection's double-click window
    const GraphicsPage page = TheMachine().pages[1];
    rig().Click(375, 205);  // the canvas, at once
    EXPECT_EQ(TheMachine().shown_page, 0) << "the help page shows";
    EXPECT_TRUE(TheMachine().pages[1] == page) << "page 1 changed while it was hidden";
    for (int turn = 0; turn < 5 && TheMachine().shown_page == 0; ++turn) {
      rig().Key(KeyWordForScan(kScanBackSpace));  // turns the page, and the last leaves
    }
    EXPECT_EQ(TheMachine().shown_page, 1);
  }
}

}  // namespace
}  // namespace bittiler
