// Looking at the editor's picture from a test: the preview as a grid of colours, pictures made
// to order, and the checks every picture change must pass.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "core/canvas.h"
#include "core/editor_state.h"
#include "core/tiled_view.h"
#include "platform/display.h"
#include "platform/machine.h"
#include "support/menu_points.h"

namespace bittiler::testing {

// A square picture, indexed [row][col].
using Picture = std::vector<std::vector<int>>;

inline Picture BlankPictureOf(int size) {
  return Picture(size, std::vector<int>(size, 0));
}

// Colours that depend on both coordinates with no symmetry a transform could hide behind.
inline Picture ScrambledPicture(int size, std::uint32_t seed = 1) {
  Picture picture = BlankPictureOf(size);
  std::uint32_t state = seed * 2654435761u + 12345u;
  for (auto& row : picture) {
    for (int& colour : row) {
      state = state * 1103515245u + 12345u;
      colour = static_cast<int>((state >> 16) & 15);
    }
  }
  return picture;
}

inline int ShownPixel(int x, int y) {
  const Machine& m = TheMachine();
  return m.pages[m.shown_page][PixelIndex(x, y)];
}

// Draws a picture into the preview and the cells, as painting would, without counting changes.
// Only while the program waits for the user.
inline void DrawPicture(const Picture& picture) {
  for (int row = 0; row < static_cast<int>(picture.size()); ++row) {
    for (int col = 0; col < static_cast<int>(picture.size()); ++col) {
      FillCell(row, col, picture[row][col]);
      PutPixel(kPreviewX + col, kPreviewY + row, picture[row][col]);
    }
  }
}

inline Picture PreviewPicture() {
  const int size = Editor().PictureSize;
  Picture picture = BlankPictureOf(size);
  for (int row = 0; row < size; ++row) {
    for (int col = 0; col < size; ++col)
      picture[row][col] = ShownPixel(kPreviewX + col, kPreviewY + row);
  }
  return picture;
}

inline ::testing::AssertionResult SamePicture(const Picture& actual, const Picture& expected) {
  if (actual.size() != expected.size()) {
    return ::testing::AssertionFailure()
           << "size " << actual.size() << " instead of " << expected.size();
  }
  for (std::size_t row = 0; row < actual.size(); ++row) {
    for (std::size_t col = 0; col < actual.size(); ++col) {
      if (actual[row][col] != expected[row][col]) {
        return ::testing::AssertionFailure()
               << "first difference at column " << col << ", row " << row << ": "
               << actual[row][col] << " instead of " << expected[row][col];
      }
    }
  }
  return ::testing::AssertionSuccess();
}

// Every pixel inside every cell has the colour of its preview pixel.
inline ::testing::AssertionResult CanvasAgreesWithPreview() {
  const EditorState& e = Editor();
  const int k = e.CellSize;
  for (int row = 0; row < e.PictureSize; ++row) {
    for (int col = 0; col < e.PictureSize; ++col) {
      const int colour = ShownPixel(kPreviewX + col, kPreviewY + row);
      for (int y = 11 + row * k; y <= 9 + (row + 1) * k; ++y) {
        for (int x = 11 + col * k; x <= 9 + (col + 1) * k; ++x) {
          if (ShownPixel(x, y) != colour) {
            return ::testing::AssertionFailure()
                   << "cell column " << col << ", row " << row << " shows " << ShownPixel(x, y)
                   << " at (" << x << "," << y << ") but the preview has " << colour;
          }
        }
      }
    }
  }
  return ::testing::AssertionSuccess();
}

inline ::testing::AssertionResult ScratchAreaBlank() {
  const int size = Editor().PictureSize;
  for (int y = ScratchY(); y < ScratchY() + size; ++y) {
    for (int x = ScratchX(); x < ScratchX() + size; ++x) {
      if (ShownPixel(x, y) != 0) {
        return ::testing::AssertionFailure()
               << "scratch pixel (" << x << "," << y << ") is " << ShownPixel(x, y);
      }
    }
  }
  return ::testing::AssertionSuccess();
}

// The screen a picture change may not touch: everything but the preview, the cells' insides
// and the scratch area, and the whole text layer.
class ScreenOutsidePicture {
 public:
  ScreenOutsidePicture()
      : machine_(TheMachine()), size_(Editor().PictureSize), cell_(Editor().CellSize) {}

  ::testing::AssertionResult Unchanged() const {
    const Machine& now = TheMachine();
    const auto& before = machine_.pages[machine_.shown_page];
    const auto& after = now.pages[now.shown_page];
    for (int y = 0; y < kScreenHeight; ++y) {
      for (int x = 0; x < kScreenWidth; ++x) {
        const std::size_t i = PixelIndex(x, y);
        if (before[i] != after[i] && !InPicture(x, y)) {
          return ::testing::AssertionFailure() << "(" << x << "," << y << ") went from "
                                               << int{before[i]} << " to " << int{after[i]};
        }
      }
    }
    if (machine_.text.characters != now.text.characters ||
        machine_.text.attributes != now.text.attributes) {
      return ::testing::AssertionFailure() << "the text layer changed";
    }
    return ::testing::AssertionSuccess();
  }

 private:
  bool InPicture(int x, int y) const {
    const bool preview =
        x >= kPreviewX && x < kPreviewX + size_ && y >= kPreviewY && y < kPreviewY + size_;
    const bool scratch =
        x >= kPreviewX - size_ && x < kPreviewX && y >= kPreviewY - size_ && y < kPreviewY;
    const int cx = x - kCanvasLeft;
    const int cy = y - kCanvasTop;
    const bool cell = cx > 0 && cy > 0 && cx < kCanvasEdge && cy < kCanvasEdge && cx % cell_ != 0 &&
                      cy % cell_ != 0;
    return preview || scratch || cell;
  }

  Machine machine_;
  int size_;
  int cell_;
};

// Whether (x, y) lies on the frame round the centre copy.
inline bool OnFrame(int x, int y) {
  const int n = Editor().PictureSize;
  const int edge = n * TileScale(n);
  const int low = kTilesLeft + edge - 1, high = kTilesLeft + 2 * edge;
  const bool across = x >= low && x <= high, down = y >= low && y <= high;
  return (across && (y == low || y == high)) || (down && (x == low || x == high));
}

// Every screen pixel of the canvas area: the nine copies of the preview at the tile scale, the
// frame in the grid colour, and nothing left of the grid.
inline ::testing::AssertionResult TilesAgreeWithPreview() {
  const EditorState& e = Editor();
  const int n = e.PictureSize;
  const int scale = TileScale(n);
  for (int y = kCanvasTop; y <= kCanvasBottom; ++y) {
    for (int x = kCanvasLeft; x <= kCanvasRight; ++x) {
      int expected = 0;
      if (OnFrame(x, y)) {
        expected = e.GridColour;
      } else if (x >= kTilesLeft && y >= kTilesTop) {
        const int row = (y - kTilesTop) / scale % n, col = (x - kTilesLeft) / scale % n;
        expected = ShownPixel(kPreviewX + col, kPreviewY + row);
      }
      if (ShownPixel(x, y) != expected) {
        return ::testing::AssertionFailure() << "(" << x << "," << y << ") shows "
                                             << ShownPixel(x, y) << " instead of " << expected;
      }
    }
  }
  return ::testing::AssertionSuccess();
}

// The pen, the mode, the cursor and the names as a new picture starts them (a size change or a
// start over), with the swatch and the mirror label showing them.
inline void ExpectFreshPictureFields() {
  const EditorState& e = Editor();
  EXPECT_EQ(e.PenColour, kStartPenColour);
  EXPECT_EQ(ShownPixel(620, 40), kStartPenColour);
  EXPECT_EQ(e.DrawMode, DrawingMode::Plain);
  EXPECT_EQ(TheMachine().text.attributes[CellIndex(20, 54)], kPlainPenLabelColour);
  EXPECT_EQ(e.CursorRow, 0);
  EXPECT_EQ(e.CursorCol, 0);
  EXPECT_TRUE(e.CurrentName.empty());
  EXPECT_TRUE(e.LoadedPath.empty());
}

}  // namespace bittiler::testing
