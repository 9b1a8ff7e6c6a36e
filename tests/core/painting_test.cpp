#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "core/canvas.h"
#include "core/editor_state.h"
#include "core/screen_layout.h"
#include "platform/machine.h"
#include "program/main_loop.h"
#include "support/editor_rig.h"
#include "support/menu_points.h"

namespace bittiler {
namespace {

class PaintingTest : public testing::EditorTest {
 protected:
  // The colour of a whole cell inside, or -1 when it is not one colour.
  int CellColour(int row, int col) const {
    const int k = Editor().CellSize;
    const int colour = Pixel(11 + col * k, 11 + row * k);
    for (int x = 11 + col * k; x <= 9 + (col + 1) * k; ++x) {
      for (int y = 11 + row * k; y <= 9 + (row + 1) * k; ++y) {
        if (Pixel(x, y) != colour) return -1;
      }
    }
    return colour;
  }
  int PreviewPixel(int row, int col) const { return Pixel(469 + col, 131 + row); }
  // The middle of a cell at 16 x 16.
  static int CellX(int col) { return 22 + 24 * col; }
  static int CellY(int row) { return 22 + 24 * row; }
  static InputEvent Button(bool down, MouseButton button = MouseButton::Left) {
    InputEvent event;
    event.kind = down ? InputEvent::Kind::ButtonDown : InputEvent::Kind::ButtonUp;
    event.button = button;
    return event;
  }
  static InputEvent MoveTo(int x, int y) {
    InputEvent event;
    event.kind = InputEvent::Kind::PointerMove;
    event.x = x;
    event.y = y;
    return event;
  }
  // Events the window system hands over together, in one batch.
  void Arrive(const std::vector<InputEvent>& events) {
    for (const InputEvent& event : events) rig().host().Schedule(event, rig().Now());
    rig().Wait(0);
  }
};

TEST_F(PaintingTest, LeftPaintsCellAndPreviewRightErases) {
  Start();
  rig().Click(200, 200);  // row 7, column 7
  EXPECT_EQ(CellColour(7, 7), 7);
  EXPECT_EQ(PreviewPixel(7, 7), 7);
  EXPECT_EQ(Editor().ChangeCount, 1);
  EXPECT_EQ(Text(3, 54, 8), "縦 =  8 ");
  rig().Click(200, 200, MouseButton::Right);
  EXPECT_EQ(CellColour(7, 7), 0);
  EXPECT_EQ(PreviewPixel(7, 7), 0);
  EXPECT_EQ(Editor().ChangeCount, 2);
}

struct ClickCase {
  int x, y;
  bool paints;
  int row, col;  // where the cursor cell goes
};

TEST_F(PaintingTest, ClicksMapToClampedCells) {
  Start();
  const ClickCase cases[] = {
      {400, 100, true, 3, 15},  // right of the canvas: the rightmost column
      {5, 100, true, 3, 0},     // left of it: the leftmost column
      {200, 10, false, 0, 7},   // the top grid line paints nothing
      {200, 394, false, 15, 7},  {600, 5, false, 0, 15},  // outside every column: markers only
      {495, 300, false, 12, 15},  // between the menu columns: the pen branch
  };
  for (const ClickCase& c : cases) {
    const int before = Editor().ChangeCount;
    rig().Click(c.x, c.y);
    EXPECT_EQ(Editor().CursorRow, c.row) << c.x << "," << c.y;
    EXPECT_EQ(Editor().CursorCol, c.col) << c.x << "," << c.y;
    EXPECT_EQ(Editor().ChangeCount - before, c.paints ? 1 : 0) << c.x << "," << c.y;
    if (c.paints) {
      EXPECT_EQ(PreviewPixel(c.row, c.col), 7);
    }
    // The markers follow the cell.
    EXPECT_EQ(Pixel(21 + 24 * c.col, 5), 3);
    EXPECT_EQ(Editor().MarkerRow, c.row);
  }
}

TEST_F(PaintingTest, ColourTwelveFillsTheWholeInsideAndCanBePaintedOver) {
  Start();
  rig().Click(620, 12 * 20 + 90);
  ASSERT_EQ(Editor().PenColour, 12);
  rig().Click(100, 100);
  EXPECT_EQ(CellColour(3, 3), 12);
  rig().Click(620, 3 * 20 + 90);
  rig().Click(100, 100);
  EXPECT_EQ(CellColour(3, 3), 3);
  // The grid around it is untouched.
  EXPECT_EQ(Pixel(82, 100), 12);
  EXPECT_EQ(CellColour(3, 2), 0);
}

TEST_F(PaintingTest, PickingTakesTheColourUnderThePointer) {
  Start();
  struct Pick {
    int y;
    int colour;
  };
  const Pick picks[] = {{90, 0}, {150, 3}, {100, 12}, {60, 0}, {395, 15}, {40, 15}};
  for (const Pick& pick : picks) {
    rig().Click(620, pick.y);
    EXPECT_EQ(Editor().PenColour, pick.colour) << "y " << pick.y;
    EXPECT_EQ(Pixel(620, 40), pick.colour);
    EXPECT_EQ(Pixel(611, 31), pick.colour);  // the whole inside of the swatch
    EXPECT_EQ(Pixel(598, 20 * pick.colour + 91), 3);
  }
  EXPECT_EQ(Pixel(598, 20 * 3 + 91), 0);  // an old marker is gone
  EXPECT_EQ(Editor().ChangeCount, 0);
}

TEST_F(PaintingTest, MenuClicksNeverPaintAndEmptyBandsDoNothing) {
  Start();
  rig().Click(450, 383);
  rig().Click(530, 383);
  rig().Click(450, 250);
  EXPECT_EQ(Editor().ChangeCount, 0);
  EXPECT_EQ(Editor().MarkerRow, 0);
  EXPECT_EQ(Editor().MarkerCol, 0);
  rig().Click(450, 300, MouseButton::Right);  // a right click on a box only moves the markers
  EXPECT_EQ(Editor().MarkerRow, 12);
  EXPECT_EQ(Editor().MarkerCol, 15);
  EXPECT_FALSE(rig().Ended());
}

TEST(MenuBandTest, BottomOutlineRowsBelongToTheBandBelow) {
  const std::pair<int, int> cases[] = {{270, 0}, {271, 1}, {286, 1}, {287, 2},
                                       {302, 2}, {367, 7}, {382, 7}, {383, 0}};
  for (const auto& [y, band] : cases) EXPECT_EQ(MenuBandAt(y), band) << "y " << y;
}

TEST_F(PaintingTest, HoldingTheButtonPaintsAlongTheDrag) {
  Start();
  rig().Move(20, 20);
  rig().Press();
  for (int x = 20; x <= 380; x += 24) rig().Move(x, 20);
  rig().Release();
  for (int col = 0; col < 16; ++col) EXPECT_EQ(PreviewPixel(0, col), 7) << col;
  // Holding still costs nothing: the program waits instead of painting again and again.
  rig().Press();
  const int count = Editor().ChangeCount;
  rig().Wait(2'000'000);
  EXPECT_EQ(Editor().ChangeCount, count);
  rig().Release();
}

TEST_F(PaintingTest, AFrameIsPresentedOnlyWhenTheScreenChanged) {
  Start();
  const int presents = rig().host().Presents();
  rig().Wait(10'000'000);
  EXPECT_EQ(rig().host().Presents(), presents);
  rig().Move(300, 300);  // the pointer is shown while the editor waits
  EXPECT_EQ(rig().host().Presents(), presents + 1);
  rig().Click(100, 100);
  EXPECT_GT(rig().host().Presents(), presents + 1);
}

TEST_F(PaintingTest, AClickShorterThanAPollStillPaints) {
  Start();
  rig().Move(100, 100);
  for (auto kind : {InputEvent::Kind::ButtonDown, InputEvent::Kind::ButtonUp}) {
    InputEvent event;
    event.kind = kind;
    rig().host().Schedule(event, rig().Now());
  }
  rig().Wait(0);
  EXPECT_EQ(PreviewPixel(3, 3), 7);
  EXPECT_EQ(Editor().ChangeCount, 1);
}

// A fast click-and-flick: the window system hands over press, release and move together.
TEST_F(PaintingTest, APressReleaseAndMoveInOneBatchPaintTheCellPressed) {
  Start();
  rig().Move(CellX(3), CellY(3));
  Arrive({Button(true), Button(false), MoveTo(CellX(12), CellY(9))});
  EXPECT_EQ(PreviewPixel(3, 3), 7);
  EXPECT_EQ(PreviewPixel(9, 12), 0);
  EXPECT_EQ(TheMachine().pointer.x, CellX(12));
}

TEST_F(PaintingTest, AMenuClickRunsTheBandPressedNotTheOneMovedTo) {
  Start();
  rig().Click(CellX(0), CellY(0));
  const testing::ScreenPoint rotate = testing::BoxPoint(CommandId::Rotate);
  const testing::ScreenPoint enlarge = testing::BoxPoint(CommandId::Enlarge);
  rig().Move(rotate.x, rotate.y);
  Arrive({Button(true), Button(false), MoveTo(enlarge.x, enlarge.y)});
  // Rotated a quarter turn to the right: the corner cell went to the top right, alone.
  EXPECT_EQ(PreviewPixel(0, 15), 7);
  EXPECT_EQ(PreviewPixel(0, 14), 0);
  EXPECT_EQ(PreviewPixel(0, 0), 0);
}

TEST_F(PaintingTest, ALeftClickThenARightClickPaintAndEraseAndNeverEnd) {
  Start();
  for (bool one_batch : {false, true}) {
    rig().Move(CellX(5), CellY(5));
    if (one_batch) {
      Arrive({Button(true), Button(false), Button(true, MouseButton::Right),
              Button(false, MouseButton::Right)});
    } else {
      rig().Click(CellX(5), CellY(5));
      EXPECT_EQ(PreviewPixel(5, 5), 7);
      rig().Click(CellX(5), CellY(5), MouseButton::Right);
    }
    ASSERT_FALSE(rig().Ended()) << one_batch;
    EXPECT_EQ(PreviewPixel(5, 5), 0) << one_batch;
    EXPECT_GT(Editor().ChangeCount, 0);
  }
}

struct StrokeCase {
  const char* name;
  int from_row, from_col, to_row, to_col;
  std::vector<std::pair<int, int>> cells;  // every cell the stroke leaves painted
};

std::vector<std::pair<int, int>> StraightCells(int row0, int col0, int row1, int col1) {
  std::vector<std::pair<int, int>> cells;
  const int steps = std::max(std::abs(row1 - row0), std::abs(col1 - col0));
  for (int i = 0; i <= steps; ++i) {
    cells.emplace_back(row0 + (row1 - row0) * i / std::max(steps, 1),
                       col0 + (col1 - col0) * i / std::max(steps, 1));
  }
  return cells;
}

// The pointer jumps across the canvas in one move while the button is held: the cells between
// are joined by a straight line, also when press, move and release arrive in one batch (a quick
// flick, a loaded machine).
TEST_F(PaintingTest, AFastDragLeavesNoGaps) {
  const StrokeCase cases[] = {
      {"across", 2, 0, 2, 15, StraightCells(2, 0, 2, 15)},
      {"down", 0, 9, 15, 9, StraightCells(0, 9, 15, 9)},
      {"diagonal", 15, 15, 0, 0, StraightCells(15, 15, 0, 0)},
      {"shallow", 0, 0, 1, 3, {{0, 0}, {0, 1}, {1, 2}, {1, 3}}},
  };
  for (const bool one_batch : {false, true}) {
    for (const StrokeCase& c : cases) {
      const std::string name = std::string(c.name) + (one_batch ? " in one batch" : "");
      Start();
      rig().Move(CellX(c.from_col), CellY(c.from_row));
      if (one_batch) {
        Arrive({Button(true), MoveTo(CellX(c.to_col), CellY(c.to_row)), Button(false)});
      } else {
        rig().Press();
        rig().Move(CellX(c.to_col), CellY(c.to_row));
        rig().Release();
      }
      int painted = 0;
      for (int row = 0; row < 16; ++row) {
        for (int col = 0; col < 16; ++col) painted += PreviewPixel(row, col) == 7 ? 1 : 0;
      }
      EXPECT_EQ(painted, static_cast<int>(c.cells.size())) << name;
      for (const auto& [row, col] : c.cells) {
        EXPECT_EQ(PreviewPixel(row, col), 7) << name << " " << row << "," << col;
        EXPECT_EQ(CellColour(row, col), 7) << name << " " << row << "," << col;
      }
    }
  }
}

TEST_F(PaintingTest, AStrokeLeavingTheCanvasIsNotJoinedAcrossTheGap) {
  Start();
  rig().Move(CellX(0), CellY(4));
  rig().Press();
  rig().Move(500, CellY(4));  // off the canvas, between the menu columns
  rig().Move(CellX(0), CellY(10));
  rig().Release();
  EXPECT_EQ(PreviewPixel(4, 0), 7);
  EXPECT_EQ(PreviewPixel(10, 0), 7);
  for (int row = 5; row < 10; ++row) EXPECT_EQ(PreviewPixel(row, 0), 0) << row;
}

struct BothCase {
  const char* name;
  bool paint_first;
  bool ends_at_once;
};

// Both buttons throw nothing away: with unsaved changes they ask as the exit command does.
TEST_F(PaintingTest, BothButtonsEndAtOnceOnlyWhenNothingIsUnsaved) {
  const BothCase cases[] = {{"saved", false, true}, {"after a stroke", true, false}};
  for (const BothCase& c : cases) {
    Start();
    if (c.paint_first) rig().Click(100, 100);
    rig().ClickBoth(500, 120);  // beside the menu, where a press paints nothing
    EXPECT_EQ(rig().Ended(), c.ends_at_once) << c.name;
    if (c.ends_at_once) {
      EXPECT_EQ(rig().ExitStatus(), 0);
      continue;
    }
    EXPECT_EQ(Text(14, 51, 26), "この絵は未保存ですよ (^^;)") << c.name;
    rig().Click(testing::kLowerAnswer.x, testing::kLowerAnswer.y);  // やめます: back to the picture
    EXPECT_FALSE(rig().Ended());
    EXPECT_EQ(PreviewPixel(3, 3), 7);
    EXPECT_EQ(Text(14, 51, 26), std::string(26, ' '));
    rig().ClickBoth(500, 120);
    rig().Click(testing::kUpperAnswer.x,
                testing::kUpperAnswer.y);  // は ー い: the farewell, then the end
    EXPECT_TRUE(rig().Ended()) << c.name;
  }
}

TEST_F(PaintingTest, WithoutAPointerDriverTheProgramStopsAtOnce) {
  ::testing::internal::CaptureStderr();
  Start({"--size", "16"}, /*pointer_driver=*/false);
  const std::string error = ::testing::internal::GetCapturedStderr();
  EXPECT_TRUE(rig().Ended());
  EXPECT_EQ(rig().ExitStatus(), 1);
  EXPECT_NE(error.find("デバイスが準備されていません(ERR=68)"), std::string::npos) << error;
}

}  // namespace
}  // namespace bittiler
