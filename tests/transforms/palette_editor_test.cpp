/*
 * Drives the palette editor through the pointer and keys and checks the live palette, the screen,
 * the undo steps and the files on disk. The fixture's helpers stand for whole user actions: open
 * the editor, set an entry, paint a cell, save. Tests chain these and then read TheMachine(),
 * Editor() or the test folder. Palette values hold one hexadecimal digit per level, in the order
 * green, red, blue. A last group of cases calls ReadableColour directly, with no editor running.
 */
#include "transforms/palette_editor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <vector>

#include "core/canvas.h"
#include "core/editor_state.h"
#include "core/readable_lines.h"
#include "formats/palette_file.h"
#include "formats/png_image.h"
#include "platform/image_block.h"
#include "platform/keyboard.h"
#include "platform/machine.h"
#include "support/editor_rig.h"
#include "support/menu_points.h"

namespace bittiler::testing {
namespace {

// A brown: green 6, red 10, blue 3.
constexpr std::uint16_t kBrown = 0x6A3;

// A file that can't be opened gives an empty vector, so two absent files would compare equal. The
// save test asserts that plain16.GRA exists before it compares contents.
std::vector<std::uint8_t> Bytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The temporary stream closes at the end of the statement, so the bytes are in the file before the
// helper returns. An existing file is replaced, not appended to.
void WriteBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
}

class PaletteEditorTest : public EditorTest {
 protected:
  // The snapshot comes before the base class's TearDown, so it shows the screen as the failing
  // test left it.
  void TearDown() override {
    if (HasFailure()) {
      const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
      SaveFailureSnapshot(rig(), std::string("PaletteEditor.") + info->name());
    }
    EditorTest::TearDown();
  }
  void Key(std::uint8_t scan) { rig().Key(KeyWordForScan(scan)); }
  // The lookup's result is dereferenced unchecked, so a legend must be one that has a key.
  void Legend(char legend) { rig().Key(*KeyWordForLegend(legend)); }
  // Swatches in the editor are 40 pixels wide, and the click lands in the middle: entry 9 is hit
  // at x 380.
  void ClickEntry(int entry) { rig().Click(40 * entry + 20, 60); }
  // The channel's numeric value picks the row, 64 pixels apart, and the level picks the column, 32
  // apart. Level 10 is hit at x 96 + 320 + 14 = 430.
  void ClickLevel(PaletteChannel channel, int level) {
    rig().Click(96 + 32 * level + 14, 140 + 64 * static_cast<int>(channel) + 12);
  }
  // In the editor: entry `entry` becomes `value` by the pointer, and the editor is left.
  void SetEntry(int entry, std::uint16_t value) {
    // P has to be pressed on the main screen, so the editor must be closed when this helper is
    // called. Esc at the end restores that state for the next call.
    Legend('P');
    ClickEntry(entry);
    for (const PaletteChannel channel :
         {PaletteChannel::Green, PaletteChannel::Red, PaletteChannel::Blue}) {
      // ChannelLevel takes one digit out of the value: 0x6A3 gives clicks on green 6, red 10 and
      // blue 3.
      ClickLevel(channel, ChannelLevel(value, channel));
    }
    Key(kScanEsc);
  }
  // Ctrl is let go again at the end; otherwise the keys and clicks that follow would still arrive
  // with it held.
  void Undo() {
    rig().Hold(kCtrlKey);
    Legend('Z');
    rig().Hold(0);
  }
  void Redo() {
    rig().Hold(kCtrlKey);
    Legend('Y');
    rig().Hold(0);
  }
  // Works on the main screen, not in the palette editor. The first click makes `colour` the pen
  // colour, which stays chosen afterwards; the second lands in the middle of the cell, clear of
  // the grid lines.
  void PaintCell(int row, int col, int colour) {
    rig().Click(620, 20 * colour + 90);
    const int cell = Editor().CellSize;
    rig().Click(kCanvasLeft + col * cell + cell / 2, kCanvasTop + row * cell + cell / 2);
  }
  // The picture size is added to the typed name: "cat" in a 16-cell picture is saved as cat16.GRA.
  void Save(const std::string& name) {
    rig().Click(BoxPoint(CommandId::Save).x, BoxPoint(CommandId::Save).y);
    rig().Type(name);
    Key(kScanReturn);
  }
  std::uint16_t Entry(int index) const { return TheMachine().palette[index]; }
  // Returns a copy, so a page taken before an action can be compared with the page after it.
  std::vector<std::uint8_t> MainPage() const {
    return {TheMachine().pages[1].begin(), TheMachine().pages[1].end()};
  }
};

TEST_F(PaletteEditorTest, KeysAndPointerSetTheLevelsAndTheWholeScreenShowsThemAtOnce) {
  Start();
  const std::vector<std::uint8_t> before = MainPage();
  Legend('P');
  EXPECT_EQ(TheMachine().shown_page, 0) << "the dialog page";
  // It starts at the pen colour, 7; two to the right is 9 (0x00A), green first.
  Key(kScanRight);
  Key(kScanRight);
  // Entry 9 starts as 0x00A and green is the channel first chosen, so six steps up give 0x60A.
  for (int i = 0; i < 6; ++i) Key(kScanUp);
  EXPECT_EQ(Entry(9), 0x60A);
  Legend('R');
  Key(kScanUp);
  Legend('B');
  // Blue starts at 10, so twenty steps overshoot by ten. Red's step to 1 and green's 6 must
  // survive that, which gives 0x610.
  for (int i = 0; i < 20; ++i) Key(kScanDown);
  EXPECT_EQ(Entry(9), 0x610) << "levels stop at 0";
  ClickLevel(PaletteChannel::Red, 10);
  ClickLevel(PaletteChannel::Blue, 3);
  EXPECT_EQ(Entry(9), kBrown);
  EXPECT_EQ(TheMachine().pages[0][PixelIndex(40 * 9 + 20, 60)], 9) << "its swatch shows it";
  Key(kScanEsc);
  EXPECT_EQ(TheMachine().shown_page, 1);
  EXPECT_EQ(MainPage(), before) << "the colour numbers on the main screen stay as they were";
  EXPECT_EQ(Text(3, 54, 4), "縦 =") << "the text layer is put back";
  // A palette edit counts as an unsaved change although no cell of the picture was touched.
  EXPECT_NE(Editor().ChangeCount, 0);
}

TEST_F(PaletteEditorTest, AShiftClickOnASwatchOpensItAtThatEntry) {
  Start();
  rig().Hold(kShiftKey);
  rig().Click(620, 20 * 11 + 90);
  rig().Hold(0);
  EXPECT_EQ(TheMachine().shown_page, 0);
  // Text columns are 8 pixels wide: swatch 11 starts at pixel 440, column 55, and two columns
  // further on is inside it. Bit 0x04 is reverse video.
  EXPECT_EQ(Attribute(7, 40 * 11 / 8 + 2) & 0x04, 0x04) << "entry 11 is the chosen one";
  Key(kScanUp);
  EXPECT_EQ(Entry(11), 0x1AA) << "its green went up a level";
  EXPECT_EQ(Editor().PenColour, kStartPenColour) << "the click chose no pen colour";
  Key(kScanEsc);
  rig().Hold(kShiftKey);
  rig().Click(620, 20 * 11 + 80);  // the outline between two swatches
  rig().Hold(0);
  // Page 1 is still showing, so a Shift click that misses the swatches opens nothing.
  EXPECT_EQ(TheMachine().shown_page, 1);
}

TEST_F(PaletteEditorTest, EachEntryChangedIsOneStepAndTheDefaultKeyAnother) {
  Start();
  SetEntry(6, kBrown);
  SetEntry(2, 0x123);
  Legend('P');
  // D resets entries 6 and 2 together, and the first undo has to bring both back.
  Legend('D');
  Key(kScanEsc);
  EXPECT_EQ(TheMachine().palette, kDefaultPalette);
  Undo();
  EXPECT_EQ(Entry(2), 0x123);
  EXPECT_EQ(Entry(6), kBrown);
  Undo();
  EXPECT_EQ(Entry(2), kDefaultPalette[2]);
  EXPECT_EQ(Entry(6), kBrown) << "the three levels of one entry are one step";
  Undo();
  EXPECT_EQ(TheMachine().palette, kDefaultPalette);
  // The count follows the distance from the saved step, so three undos after three steps end at 0
  // and the redo leaves it again.
  EXPECT_EQ(Editor().ChangeCount, 0) << "back on the saved step";
  Redo();
  EXPECT_EQ(Entry(6), kBrown);
  EXPECT_NE(Editor().ChangeCount, 0);
}

TEST_F(PaletteEditorTest, SaveKeepsTheGraBytesAndWritesThePaletteFileOnlyWhenNeeded) {
  Start();
  PaintCell(3, 4, 6);
  Save("plain");
  ASSERT_TRUE(std::filesystem::exists(folder() / "plain16.GRA"));
  EXPECT_FALSE(std::filesystem::exists(folder() / "plain16.PAL"));
  SetEntry(6, kBrown);
  Save("brown");
  // The two pictures differ in palette alone. Equal bytes show that the palette stays out of the
  // GRA file and goes to the PAL file beside it.
  EXPECT_EQ(Bytes(folder() / "brown16.GRA"), Bytes(folder() / "plain16.GRA"));
  Palette brown = kDefaultPalette;
  brown[6] = kBrown;
  EXPECT_EQ(Bytes(folder() / "brown16.PAL"), EncodePaletteFile(brown));
  EXPECT_EQ(Editor().ChangeCount, 0);
  Legend('P');
  Legend('D');
  Key(kScanEsc);
  // The second save under the same name has to remove the PAL file left by the first.
  Save("brown");
  EXPECT_FALSE(std::filesystem::exists(folder() / "brown16.PAL"))
      << "a default palette leaves no file to colour the picture later";
}

TEST_F(PaletteEditorTest, LoadDropAndCommandLineTakeThePaletteBesideThePicture) {
  Start();
  PaintCell(0, 0, 6);
  SetEntry(6, kBrown);
  Save("cat");
  // The command line.
  Start({"cat16.GRA"});
  // Start has run anew, so the brown can only have come from cat16.PAL.
  EXPECT_EQ(Entry(6), kBrown);
  EXPECT_EQ(Editor().ChangeCount, 0);
  // A picture without a palette file comes in the default colours, as it always did.
  std::filesystem::copy_file(folder() / "cat16.GRA", folder() / "dog16.GRA");
  rig().DropFile(folder() / "dog16.GRA");
  EXPECT_EQ(TheMachine().palette, kDefaultPalette);
  Undo();
  // Loading is a single undo step that covers the palette as well as the picture.
  EXPECT_EQ(Entry(6), kBrown) << "undoing the load gives its palette back";
  Redo();
  EXPECT_EQ(TheMachine().palette, kDefaultPalette);
  // A damaged palette file is named, and the picture loads in the default colours.
  std::filesystem::copy_file(folder() / "cat16.GRA", folder() / "bad16.GRA");
  std::vector<std::uint8_t> damaged = Bytes(folder() / "cat16.PAL");
  // One overwritten byte is enough for the file to be refused; the rest is still cat16.PAL.
  damaged[20] = 0x40;
  WriteBytes(folder() / "bad16.PAL", damaged);
  rig().DropFile(folder() / "bad16.GRA");
  EXPECT_EQ(TheMachine().palette, kDefaultPalette);
  EXPECT_EQ(Pixel(kPreviewX, kPreviewY), 6) << "the picture still loads";
  // Fifteen full-width characters take two columns each, hence 30.
  EXPECT_EQ(Text(14, 51, 30), "パレット不良：標準色にしました");
  // The load command, with cat16.GRA the only picture left to choose.
  std::filesystem::remove(folder() / "dog16.GRA");
  std::filesystem::remove(folder() / "bad16.GRA");
  // The damaged file left the default palette in place, so brown at entry 6 afterwards proves that
  // this load brought it.
  rig().Click(BoxPoint(CommandId::Load).x, BoxPoint(CommandId::Load).y);
  Key(kScanReturn);
  EXPECT_EQ(Entry(6), kBrown);
}

TEST_F(PaletteEditorTest, TheExportedPngShowsThePicturesPalette) {
  Start();
  PaintCell(2, 3, 6);
  SetEntry(6, kBrown);
  rig().Hold(kCtrlKey);
  Legend('E');
  rig().Hold(0);
  rig().Type("brown");
  Key(kScanReturn);
  PngRgba png;
  std::string error;
  const auto any_size = [](std::uint32_t, std::uint32_t) { return std::string(); };
  ASSERT_TRUE(DecodePng(Bytes(folder() / "brown16.png"), any_size, png, error)) << error;
  // Row 2, column 3 of a picture 16 pixels wide, at four bytes a pixel: byte 140.
  const std::uint8_t* pixel = &png.rgba[(2 * 16 + 3) * 4];
  // The PNG stores red first, the palette green first. A level becomes a byte by repeating its
  // digit: red 10 is 0xAA, green 6 is 0x66, blue 3 is 0x33.
  EXPECT_EQ((std::vector<int>{pixel[0], pixel[1], pixel[2]}), (std::vector<int>{0xAA, 0x66, 0x33}));
  EXPECT_EQ(png.rgba[0], 0) << "entry 0 stays black";
}

TEST_F(PaletteEditorTest, DeleteAsksAboutBothFilesAndRemovesBoth) {
  Start();
  SetEntry(6, kBrown);
  Save("cat");
  ASSERT_TRUE(std::filesystem::exists(folder() / "cat16.PAL"));
  rig().Click(BoxPoint(CommandId::Delete).x, BoxPoint(CommandId::Delete).y);
  Key(kScanReturn);
  // The question has to name the palette as well, since the answer removes both files.
  EXPECT_NE(Text(10, 8, 70).find("とパレットを削除しますよ"), std::string::npos) << Text(10, 8, 70);
  rig().Click(kUpperAnswer.x, kUpperAnswer.y);
  EXPECT_FALSE(std::filesystem::exists(folder() / "cat16.GRA"));
  EXPECT_FALSE(std::filesystem::exists(folder() / "cat16.PAL"));
}

TEST_F(PaletteEditorTest, StartingOverBeginsInTheDefaultColours) {
  Start();
  SetEntry(6, kBrown);
  rig().Hold(kCtrlKey);
  Legend('N');
  rig().Hold(0);
  // The upper answer confirms starting over. The old palette must remain reachable by undo, as
  // checked below.
  rig().Click(kUpperAnswer.x, kUpperAnswer.y);
  EXPECT_EQ(TheMachine().palette, kDefaultPalette);
  Undo();
  EXPECT_EQ(Entry(6), kBrown);
}

// Entry 12 black on the black background would hide the grid and the outlines.
TEST_F(PaletteEditorTest, TheLinesTakeAnEntryThatStandsOutAndComeBackWithTheDefault) {
  Start({"--size", "32"});
  PaintCell(1, 1, 5);
  // Taken after the first stroke and before the palette change: the state that the two undos
  // further down must reproduce.
  const std::vector<std::uint8_t> before = MainPage();
  SetEntry(12, 0x000);
  // A pixel on the canvas's left edge line, five rows down and so between two horizontal lines.
  const int grid = Pixel(kCanvasLeft, kCanvasTop + 5);
  EXPECT_NE(grid, 12);
  EXPECT_GE(LevelDistance(Entry(grid), Entry(0)), kReadableDistance);
  EXPECT_EQ(Pixel(610, 85), grid) << "the swatch outlines";
  EXPECT_EQ(Editor().GridColour, grid);
  // The menu boxes keep 3, which still stands out.
  EXPECT_EQ(Pixel(BoxPoint(CommandId::Load).x, MenuBox(MenuColumn::Left, 1).top), 3);
  // Painting still fills only its cell, between the redrawn lines.
  PaintCell(1, 1, 5);
  const int cell = Editor().CellSize;
  EXPECT_EQ(Pixel(kCanvasLeft + cell + 2, kCanvasTop + cell + 2), 5);
  // The cell to the right must stay blank, and the pixel column between the two cells must keep
  // the substitute line colour.
  EXPECT_EQ(Pixel(kCanvasLeft + 2 * cell + 2, kCanvasTop + cell + 2), 0);
  EXPECT_EQ(Pixel(kCanvasLeft + 2 * cell, kCanvasTop + cell + 2), grid);
  // The first undo takes back the repeated stroke, the second the change to entry 12. The first
  // stroke stays, as it was when `before` was taken.
  Undo();
  Undo();
  EXPECT_EQ(TheMachine().palette, kDefaultPalette);
  const std::vector<std::uint8_t> after = MainPage();
  // Finds the first differing pixel. The message turns its offset into x (remainder by 640) and y
  // (quotient), and is evaluated only on failure, when wrong.first points at a real pixel.
  const auto wrong = std::mismatch(after.begin(), after.end(), before.begin());
  EXPECT_EQ(wrong.first, after.end())
      << "the default palette puts every line back in its colour; pixel ("
      << (wrong.first - after.begin()) % 640 << ", " << (wrong.first - after.begin()) / 640
      << ") is " << int(*wrong.first) << ", not " << int(*wrong.second);
}

// The text layer's white is fixed: a light entry 0 behind it is worth a warning, which shows in
// reverse video and goes once the background is dark enough again.
TEST_F(PaletteEditorTest, ALightBackgroundIsWarnedAboutWhileItLasts) {
  Start();
  Legend('P');
  ClickEntry(0);
  EXPECT_EQ(Text(25, 24, 10), "          ");
  ClickLevel(PaletteChannel::Green, 15);
  EXPECT_EQ(Text(25, 24, 10), "          ") << "green still leaves white text readable";
  ClickLevel(PaletteChannel::Red, 15);
  // Entry 0 is now 0xFF0. The sentence is one half-width digit and 24 full-width characters, 49
  // columns in all.
  EXPECT_EQ(Text(25, 24, 49), "0番は背景の色です。明るすぎて白い文字が読めません");
  EXPECT_EQ(Attribute(25, 24) & 0x04, 0x04) << "reversed";
  // Leaves 0x0F0: full red without green is dark enough, so the warning goes while the editor is
  // still open.
  ClickLevel(PaletteChannel::Green, 0);
  EXPECT_EQ(Text(25, 24, 10), "          ");
}

TEST(ReadableLines, TheMeantEntryUnlessItIsLostInTheBackground) {
  struct Case {
    const char* what;
    // Changes made to the default palette before the call; an empty list tests the default itself.
    std::vector<std::pair<int, std::uint16_t>> entries;
    int wanted;
    int chosen;
  };
  // `wanted` is the entry a line is meant to have, `chosen` the one it gets. Entry 12 at 0x100 is
  // too close to black and gives way to 7, while at 0x500 it is kept. The last case leaves a
  // single visible entry, which must be found.
  const Case cases[] = {
      {"default grid", {}, 12, 12},
      {"default boxes", {}, 3, 3},
      {"grid black", {{12, 0x000}}, 12, 7},
      {"grid one level off black", {{12, 0x100}}, 12, 7},
      {"grid five green levels off black", {{12, 0x500}}, 12, 12},
      {"white background", {{0, 0xFFF}}, 12, 12},
      {"boxes as the white background", {{0, 0xFFF}, {3, 0xFFF}}, 3, 9},
      {"everything black but 14",
       {{1, 0},
        {2, 0},
        {3, 0},
        {4, 0},
        {5, 0},
        {6, 0},
        {7, 0},
        {8, 0},
        {9, 0},
        {10, 0},
        {11, 0},
        {12, 0},
        {13, 0},
        {15, 0}},
       3,
       14},
  };
  for (const Case& c : cases) {
    // A fresh copy for each case, so one case's changes don't leak into the next.
    Palette palette = kDefaultPalette;
    for (const auto& [entry, value] : c.entries) palette[entry] = value;
    EXPECT_EQ(ReadableColour(palette, c.wanted), c.chosen) << c.what;
  }
}

}  // namespace
}  // namespace bittiler::testing
