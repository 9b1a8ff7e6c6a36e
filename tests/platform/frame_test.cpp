/*
 * Checks the picture made from the machine's state: graphics through the palette, text above them,
 * then outlines, the caret and the pointer. The first tests call ComposeFrame, which builds a
 * whole frame, and look at single pixels. The later ones keep a FrameComposer, whose Update
 * recomposes just the tiles that changed, and compare its frame with a whole one made at the same
 * time. That comparison catches a change the composer missed, while the tile counts catch needless
 * work.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "platform/display.h"
#include "platform/frame.h"
#include "platform/image_block.h"
#include "platform/machine.h"
#include "platform/mouse.h"
#include "platform/pointer_driver.h"
#include "platform/screen_outlines.h"
#include "platform/text.h"
#include "platform/text_box.h"
#include "support/machine_fixture.h"

namespace bittiler {
namespace {

class FrameTest : public testing::MachineTest {
 protected:
  // Composes the whole frame again at time 0 for each read, so a change to the machine shows at
  // the next call without any other step.
  std::uint32_t At(int x, int y) {
    ComposeFrame(TheMachine(), 0, frame_);
    return frame_.pixels[PixelIndex(x, y)];
  }
  Frame frame_;
};

TEST_F(FrameTest, GraphicsShowThroughThePaletteOfTheShownPage) {
  PutPixel(10, 10, 2);
  EXPECT_EQ(At(10, 10), 0xFFFF0000u);  // entry 2 is red
  SetPaletteEntry(2, 0x0A5);
  // Each 4-bit level is doubled into a byte: 0x0A5 is green 0, red A, blue 5, which gives red AA,
  // green 00, blue 55 under an opaque alpha of FF.
  EXPECT_EQ(At(10, 10), 0xFFAA0055u);
  // The pixel was drawn on page 1; showing page 0 must hide it.
  SetPages(0, 0);
  EXPECT_EQ(At(10, 10), 0xFF000000u);
}

TEST_F(FrameTest, TextStandsOverTheGraphicsAndReverseFillsTheCell) {
  FillBox(0, 0, 639, 399, 4);  // green everywhere
  const std::uint32_t green = PaletteColour(kDefaultPalette[4]);
  SetTextColour(6);
  Locate(1, 1);
  PrintText("-");  // a bar across the middle of the cell
  // Colour 1 is blue, and the added 8 reverses the cell. Column 3 covers x 16 to 23, so the pixel
  // read at (20, 8) lies inside it, and x = 12 falls in the untouched column 2.
  SetTextColour(1 + 8);
  Locate(1, 3);
  PrintText(" ");
  ComposeFrame(TheMachine(), 0, frame_);
  int lit = 0;
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 8; ++x) lit += frame_.pixels[PixelIndex(x, y)] == 0xFFFFFF00u;
  }
  EXPECT_GT(lit, 0);
  EXPECT_EQ(frame_.pixels[PixelIndex(0, 0)], green);         // unlit: the graphics show
  EXPECT_EQ(frame_.pixels[PixelIndex(12, 0)], green);        // a blank cell shows the graphics
  EXPECT_EQ(frame_.pixels[PixelIndex(20, 8)], 0xFF0000FFu);  // a reverse blank is a blue block
}

TEST_F(FrameTest, ThePointerIsDrawnOnlyWhileShown) {
  Mouse::MouseReset();
  PointerDriverMoveTo(300, 200);
  EXPECT_EQ(At(301, 202), 0xFF000000u);
  Mouse::MouseShow();
  EXPECT_EQ(At(301, 202), 0xFFFFFFFFu);  // the arrow's white inside
  EXPECT_EQ(At(300, 200), 0xFF000000u);  // its black tip
  Mouse::MouseHide();
  EXPECT_EQ(At(301, 202), 0xFF000000u);
}

TEST_F(FrameTest, TheTextCellPointerMarksTheCellUnderIt) {
  Mouse::MouseReset();
  Mouse::MouseTextMode(true);
  Mouse::MouseShow();
  // This is pixel (83, 69), inside the cell whose corner is (80, 64). The mark must start at that
  // corner rather than at the pointer, and the next cell, from x = 88, must stay black.
  PointerDriverMoveTo(8 * 10 + 3, 16 * 4 + 5);
  ComposeFrame(TheMachine(), 0, frame_);
  EXPECT_EQ(frame_.pixels[PixelIndex(80, 64)], 0xFFFF00FFu);
  EXPECT_EQ(frame_.pixels[PixelIndex(88, 64)], 0xFF000000u);
}

// The composer's frame against one composed whole: after any change it must be the same.
class FrameComposerTest : public testing::MachineTest {
 protected:
  // Brings the composer up to date at `now`; the tiles it composed again.
  int Update(Micros now = 0) {
    int tiles = 0;
    for (const ChangedArea& area : composer_->Update(TheMachine(), now)) {
      // The areas are made of whole tiles, so the divisions leave no remainder; an area two tiles
      // wide and one high adds 2.
      tiles += area.width / kTileSize * (area.height / kTileSize);
    }
    // Must use the same time as the composer, or blinking text could be in different phases in the
    // two frames.
    ComposeFrame(TheMachine(), now, *whole_);
    return tiles;
  }
  // Where the two frames first differ, empty when they are the same.
  std::string Difference() const {
    // Compares the frames as the last Update left them, so a change to the machine shows up here
    // only after another Update.
    for (int y = 0; y < kScreenHeight; ++y) {
      for (int x = 0; x < kScreenWidth; ++x) {
        if (composer_->frame().pixels[PixelIndex(x, y)] != whole_->pixels[PixelIndex(x, y)]) {
          std::ostringstream out;
          out << "first difference at (" << x << ", " << y << ")";
          return out.str();
        }
      }
    }
    return "";
  }

  // Keeps its frame between updates, and in the table test also across the cases, so it has to
  // cope with a machine that is reset under it.
  std::unique_ptr<FrameComposer> composer_ = std::make_unique<FrameComposer>();
  std::unique_ptr<Frame> whole_ = std::make_unique<Frame>();
};

// A screen with something of everything: graphics, text, a blinking cell, the pointer, an outline.
void BusyScreen() {
  // Sixteen bands of 40 pixels fill the width of 640, one for each colour.
  for (int i = 0; i < 16; ++i) FillBox(i * 40, 0, i * 40 + 39, 399, i);
  // A closed box with a black inside, so that the flood fill case has a small region bounded by
  // colour 1.
  DrawBox(200, 200, 230, 230, 1);
  FillBox(201, 201, 229, 229, 0);
  Locate(3, 5);
  PrintText("ABC 漢字");
  SetTextColour(2 | kTextBlink);
  Locate(10, 20);
  PrintText("*");
  SetTextColour(7);
  Mouse::MouseReset();
  Mouse::MouseShow();
  PointerDriverMoveTo(100, 300);
  ShowOutlines({{1, 16, 16, 623, 383, 5, false}});
}

TEST_F(FrameComposerTest, ComposesAgainOnlyWhatEachChangeTouchesAndMatchesAWholeFrame) {
  constexpr int kAll = kTileColumns * kTileRows;
  struct Case {
    const char* name;
    std::function<void()> change;
    // The bounds hold the number of tiles Update may compose again. They are equal where the
    // touched tiles can be counted exactly, and apart where the shape of the pointer or outline
    // matters.
    int fewest_tiles;
    int most_tiles;
    Micros now = 0;
  };
  PictureBuffer block{};
  const std::vector<Case> cases = {
      {"nothing", [] {}, 0, 0},
      {"a pixel", [] { PutPixel(100, 100, 3); }, 1, 1},
      {"a filled box", [] { FillBox(20, 20, 60, 40, 5); }, 6, 6},
      {"a flood fill inside a box", [] { FloodFill(210, 210, 6, 1); }, 9, 9},
      {"a block pasted",
       [&] {
         // The block is 32 by 16 pixels and lands on tile edges, so with 16-pixel tiles it covers
         // exactly two.
         CaptureBlock(0, 0, 31, 15, block);
         PasteBlock(320, 160, block, PasteMode::Copy);
       },
       2, 2},
      {"a pixel on the hidden page",
       [] {
         // Page 0 becomes the active page while page 1 stays on show, so the pixel must cost
         // nothing.
         SetPages(0, 1);
         PutPixel(5, 5, 9);
       },
       0, 0},
      {"the other page shown", [] { SetPages(0, 0); }, kAll, kAll},
      {"a palette entry", [] { SetPaletteEntry(3, 0x123); }, kAll, kAll},
      {"text printed",
       [] {
         // Column 10 ends at x = 79 and column 11 starts at 80, so the two letters fall into two
         // tiles.
         Locate(5, 10);
         PrintText("AB");
       },
       2, 2},
      {"double-width text",
       [] {
         Locate(6, 41);
         PrintText("漢");
       },
       1, 1},
      {"text scrolled up",
       [] {
         // A line end on the bottom row scrolls the text, which touches the whole screen.
         Locate(25, 1);
         PrintText("x", LineEnd::NewLine);
       },
       kAll, kAll},
      {"text saved and restored",
       [] {
         Util::TextRect rect;
         // Columns 4 to 9 of row 3 cover x 24 to 71, which is four tiles. With the one tile of ZZ
         // that makes at least 5, even though the saved text is put back before the update.
         Util::MakeRect(rect, 4, 3, 9, 3);
         std::vector<std::uint16_t> saved(Util::RectBufSize(rect));
         Util::SaveText(rect, saved);
         Locate(1, 1);
         PrintText("ZZ");  // the two cells of one tile
         Locate(3, 4);
         PrintText("------");
         Util::RestoreText(rect, saved);
       },
       5, 6},
      {"the pointer moved", [] { PointerDriverMoveTo(400, 250); }, 4, 12},
      {"the pointer hidden", [] { Mouse::MouseHide(); }, 2, 6},
      {"the pointer as a text cell",
       [] {
         std::uint16_t ax = static_cast<std::uint16_t>(PointerRequest::TextCursor), bx = 0,
                       cx = 0x70FF, dx = 0x0500;
         PointerDriverRequest(ax, bx, cx, dx);
       },
       2, 7},
      {"the outline moved",
       [] {
         ShowOutlines({{1, 32, 32, 600, 370, 5, true}});
       },
       100, 250},
      {"an outline of the hidden page",
       [] {
         // The new outline belongs to page 0 and is not seen, so the work is to remove the old
         // one. Its path from (16, 16) to (623, 383) runs round 38 by 23 tiles, which is 2 * 38 +
         // 2 * 23 - 4 = 118.
         ShowOutlines({{0, 32, 32, 600, 370, 5, false}});
       },
       100, 130},
      {"the input caret shown",
       [] {
         Locate(8, 8);
         TheMachine().input_caret = true;
       },
       1, 1},
      {"text blinking", [] {}, 1, 1, kBlinkHalfPeriod},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from the same screen, and the update before the change settles it, so the
    // count afterwards belongs to that change alone.
    ResetMachine(&host());
    BusyScreen();
    Update();
    ASSERT_EQ(Difference(), "");
    c.change();
    // In the blinking case nothing on the machine changes; the later time alone turns the
    // asterisk's cell over, and its one tile must be noticed.
    const int tiles = Update(c.now);
    EXPECT_EQ(Difference(), "");
    EXPECT_GE(tiles, c.fewest_tiles);
    EXPECT_LE(tiles, c.most_tiles);
  }
}

TEST_F(FrameComposerTest, AMachineSwitchedOnAgainIsComposedWhole) {
  BusyScreen();
  EXPECT_EQ(Update(), kTileColumns * kTileRows);
  EXPECT_EQ(Update(), 0);
  // The composer stays the same object, yet it must not trust the frame it kept from before the
  // reset.
  ResetMachine(&host());
  EXPECT_EQ(Update(), kTileColumns * kTileRows);
  EXPECT_EQ(Difference(), "");
}

// Any mix of the calls, composed now and then at times that cross the blinking: the frame kept
// must always be the frame composed whole.
TEST_F(FrameComposerTest, RandomCallsKeepTheFrameAsAWholeCompositionHasIt) {
  // The fixed seed repeats the same run for a given build, so the step in a failure message can be
  // reached again. Compilers may evaluate the arguments of a call in a different order, so the run
  // can differ between them.
  std::mt19937 random(29);
  const auto pick = [&](int below) {
    return static_cast<int>(random() % static_cast<unsigned>(below));
  };
  // Gives -20 to 659, so shapes also cross the edges or miss the screen altogether.
  const auto x = [&] { return pick(kScreenWidth + 40) - 20; };
  const auto y = [&] { return pick(kScreenHeight + 40) - 20; };
  const std::vector<std::string> texts = {"a", "Hello", "漢字", "ｱｲ", " ", "x y z"};
  PictureBuffer block{};
  std::vector<std::uint16_t> saved;
  Util::TextRect rect;
  const std::vector<std::function<void()>> calls = {
      [&] { PutPixel(x(), y(), pick(16)); },
      [&] { DrawLine(x(), y(), x(), y(), pick(16)); },
      [&] { FillBox(x(), y(), x(), y(), pick(16)); },
      [&] { FloodFill(x(), y(), pick(16), pick(16)); },
      [&] {
        // The captured block ends at 638 by 398 at most and the pasted one at 598 by 358, so both
        // stay on the screen.
        const int left = pick(600), top = pick(360);
        CaptureBlock(left, top, left + pick(40), top + pick(40), block);
        PasteBlock(pick(560), pick(320), block, pick(2) == 0 ? PasteMode::Copy : PasteMode::Xor);
      },
      [&] { SetPages(pick(2), pick(2)); },
      [&] { SetPaletteEntry(pick(16), pick(0x1000)); },
      [&] {
        Locate(pick(25) + 1, pick(80) + 1);
        SetTextColour(pick(32));
        PrintText(texts[static_cast<std::size_t>(pick(static_cast<int>(texts.size())))],
                  pick(4) == 0 ? LineEnd::NewLine : LineEnd::Keep);
      },
      [&] {
        // Clearing is kept rare, 1 in 20 and 1 in 40 of these calls, so that a busy screen can
        // build up in between.
        if (pick(20) == 0) ClearText();
        if (pick(40) == 0) ClearScreen();
      },
      [&] {
        // The corners come in any order. The buffer is sized from the finished rectangle, and the
        // two are kept together because the restoring call below needs both.
        Util::MakeRect(rect, pick(80) + 1, pick(25) + 1, pick(80) + 1, pick(25) + 1);
        saved.assign(Util::RectBufSize(rect), 0);
        Util::SaveText(rect, saved);
      },
      [&] {
        if (!saved.empty()) Util::RestoreText(rect, saved);
      },
      [&] { PointerDriverMoveTo(x(), y()); },
      [&] { pick(2) == 0 ? Mouse::MouseShow() : Mouse::MouseHide(); },
      [&] { Mouse::MouseTextMode(pick(2) == 0); },
      [&] {
        // Makes none, one or two outlines; an empty list takes away those shown before.
        std::vector<ScreenOutline> outlines(static_cast<std::size_t>(pick(3)));
        for (ScreenOutline& outline : outlines) {
          const int left = x(), top = y();
          outline = {pick(2), left, top, left + pick(300), top + pick(200), pick(16), pick(2) == 0};
        }
        ShowOutlines(std::move(outlines));
      },
      [&] { TheMachine().input_caret = pick(2) == 0; },
  };
  Mouse::MouseReset();
  Micros now = 0;
  for (int step = 0; step < 3000; ++step) {
    calls[static_cast<std::size_t>(pick(static_cast<int>(calls.size())))]();
    // About two steps in three go on without an update, so several changes pile up and must be
    // caught together.
    if (pick(3) != 0) continue;
    // Time only moves forward, by less than one full blink, so an update can land in either phase.
    now += pick(2 * kBlinkHalfPeriod);
    Update(now);
    ASSERT_EQ(Difference(), "") << "after step " << step;
  }
}

}  // namespace
}  // namespace bittiler
