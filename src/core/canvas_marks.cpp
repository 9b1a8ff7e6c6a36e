#include "core/canvas_marks.h"

#include <vector>

#include "core/canvas.h"
#include "core/editor_state.h"
#include "core/picture_clip.h"
#include "core/selection.h"
#include "core/tiled_view.h"
#include "platform/mouse.h"
#include "platform/screen_outlines.h"

namespace bittiler {
namespace {

constexpr int kEditorPage = 1;

struct MarksState {
  std::optional<PicturePoint> key_cursor;
  bool position_shows_pointer = false;
  bool hovering = false;
};

MarksState g_marks;

// On the grid lines round the rectangle's cells.
void GridOutline(const PictureRect& rect, int colour, bool dashed,
                 std::vector<ScreenOutline>& outlines) {
  const EditorState& e = Editor();
  const PictureRect r = ClipToPicture(rect, e.PictureSize);
  if (r.height == 0) return;
  const int k = e.CellSize;
  outlines.push_back({kEditorPage, kCanvasLeft + r.left * k, kCanvasTop + r.top * k,
                      kCanvasLeft + (r.left + r.width) * k, kCanvasTop + (r.top + r.height) * k,
                      colour, dashed});
}

enum class Copies { All, Centre };

// Round the rectangle's pixels in every copy it shows whole in, those it runs into across an
// edge included, or in the centre copy alone.
void TiledOutline(const PictureRect& rect, int colour, bool dashed, Copies copies,
                  std::vector<ScreenOutline>& outlines) {
  const int n = Editor().PictureSize;
  const int s = TileScale(n);
  const int edge = n * s;
  const int last = kTilesLeft + kTileCopies * edge - 1;
  for (int copy_row = -1; copy_row < kTileCopies; ++copy_row) {
    for (int copy_col = -1; copy_col < kTileCopies; ++copy_col) {
      const int left = kTilesLeft + copy_col * edge + rect.left * s;
      const int top = kTilesTop + copy_row * edge + rect.top * s;
      const int right = left + rect.width * s - 1;
      const int bottom = top + rect.height * s - 1;
      if (left < kTilesLeft || top < kTilesTop || right > last || bottom > last) continue;
      if (copies == Copies::Centre && (copy_row != 1 || copy_col != 1)) continue;
      outlines.push_back({kEditorPage, left, top, right, bottom, colour, dashed});
    }
  }
}

void Outline(const PictureRect& rect, int colour, bool dashed, Copies copies,
             std::vector<ScreenOutline>& outlines) {
  if (Editor().TiledView) {
    TiledOutline(rect, colour, dashed, copies, outlines);
  } else {
    GridOutline(rect, colour, dashed, outlines);
  }
}

// The cell under the pointer, when it is over the canvas or the copies. Where the driver has it
// now: a screen that set the pointer (the file selector does) leaves the last reading behind.
std::optional<PicturePoint> HoveredCell() {
  const EditorState& e = Editor();
  int y = 0, x = 0;
  Mouse::LastPosition(y, x);
  if (x <= kCanvasLeft || x >= kCanvasRight || y <= kCanvasTop || y >= kCanvasBottom) {
    return std::nullopt;
  }
  PicturePoint p;
  if (e.TiledView) {
    TiledPixelAt(x, y, p.row, p.col);
  } else {
    p = {(y - kCanvasTop) / e.CellSize, (x - kCanvasLeft) / e.CellSize};
  }
  return p;
}

}  // namespace

void ShowMarks() {
  MarksState& m = g_marks;
  std::vector<ScreenOutline> outlines;
  if (const auto rect = SelectionRect()) {
    Outline(*rect, kSelectionColour, true, Copies::All, outlines);
  }
  // The keyboard cursor goes over the centre copy of the tiled view, wrapping at its edges.
  if (const auto cursor = KeyCursor()) {
    Outline({cursor->row, cursor->col, 1, 1}, kKeyCursorColour, false, Copies::Centre, outlines);
  }
  const auto hovered = m.hovering ? HoveredCell() : std::nullopt;
  if (hovered) {
    Outline({hovered->row, hovered->col, 1, 1}, kHoverColour, false, Copies::All, outlines);
    PrintPosition(hovered->row, hovered->col);
    m.position_shows_pointer = true;
  } else if (m.position_shows_pointer) {
    const EditorState& e = Editor();
    PrintPosition(e.MarkerRow, e.MarkerCol);
    m.position_shows_pointer = false;
  }
  ShowOutlines(std::move(outlines));
}

void HideMarks() {
  MarksState& m = g_marks;
  ShowOutlines({});
  if (m.position_shows_pointer) {
    const EditorState& e = Editor();
    PrintPosition(e.MarkerRow, e.MarkerCol);
    m.position_shows_pointer = false;
  }
}

void FollowHover(bool hovering) {
  g_marks.hovering = hovering;
}

std::optional<PicturePoint> KeyCursor() {
  // A smaller picture since (a size change, a load or an undo) may not hold it any more.
  const auto& cursor = g_marks.key_cursor;
  const int n = Editor().PictureSize;
  if (cursor && (cursor->row >= n || cursor->col >= n)) g_marks.key_cursor.reset();
  return g_marks.key_cursor;
}

void SetKeyCursor(PicturePoint at) {
  g_marks.key_cursor = at;
}

void HideKeyCursor() {
  g_marks.key_cursor.reset();
}

void ForgetMarks() {
  g_marks = MarksState{};
}

}  // namespace bittiler
