#include "core/selection.h"

#include <algorithm>

#include "core/editor_state.h"
#include "core/tool_canvas.h"

namespace bittiler {
namespace {

// Pixels taken out of the picture by a move or a paste: the picture without them, and the
// screen as the last move left it, so a change of the picture by anything else (an undo, a
// stroke) anchors them where they are.
struct Lifted {
  PictureState base;
  PictureClip pixels;
  PictureState shown;
};

struct SelectionState {
  std::optional<PictureRect> rect;
  int picture_size = 0;
  std::optional<Lifted> lifted;
  std::optional<PictureClip> copy;
};

SelectionState g_selection;

int Size() {
  return Editor().PictureSize;
}

// Lifted pixels still count only while the screen shows what their last move left there.
void CheckLifted() {
  SelectionState& s = g_selection;
  if (s.lifted && (s.lifted->shown.Size() != Size() || CapturePicture() != s.lifted->shown)) {
    s.lifted.reset();
  }
}

// The picture as the selection's pixels make it: the base with the lifted pixels over it.
PictureState Composed() {
  const SelectionState& s = g_selection;
  PictureState picture = s.lifted->base;
  PlaceClip(picture, s.lifted->pixels, {s.rect->top, s.rect->left}, CanvasEdges());
  return picture;
}

bool ShowComposed() {
  const PictureState picture = Composed();
  const bool changed = ShowChangedPixels(picture) > 0;
  g_selection.lifted->shown = picture;
  if (changed) CountChange();
  return changed;
}

PictureRect PlacedAt(PicturePoint at, int height, int width) {
  const int n = Size();
  if (CanvasEdges() == PictureEdges::Wrap) {
    return {WrapIndex(at.row, n), WrapIndex(at.col, n), height, width};
  }
  return {std::clamp(at.row, 0, n - 1), std::clamp(at.col, 0, n - 1), height, width};
}

}  // namespace

std::optional<PictureRect> SelectionRect() {
  FitSelectionToPicture();
  return g_selection.rect;
}

void Select(PicturePoint a, PicturePoint b) {
  SelectionState& s = g_selection;
  const int n = Size();
  PictureRect rect = RectBetween(a, b);
  if (CanvasEdges() == PictureEdges::Wrap) {
    rect.height = std::min(rect.height, n);
    rect.width = std::min(rect.width, n);
    rect.top = WrapIndex(rect.top, n);
    rect.left = WrapIndex(rect.left, n);
  } else {
    rect = ClipToPicture(rect, n);
  }
  s.lifted.reset();
  s.rect = rect;
  s.picture_size = n;
  if (rect.height == 0) s.rect.reset();
}

void SelectAll() {
  Select({0, 0}, {Size() - 1, Size() - 1});
}

void Deselect() {
  g_selection.rect.reset();
  g_selection.lifted.reset();
}

bool SelectionHolds(PicturePoint p) {
  const auto rect = SelectionRect();
  if (!rect) return false;
  if (CanvasEdges() == PictureEdges::Stop) return rect->Contains(p);
  const int n = Size();
  const int row = WrapIndex(p.row - rect->top, n);
  const int col = WrapIndex(p.col - rect->left, n);
  return row < rect->height && col < rect->width;
}

bool MoveSelection(int rows, int cols) {
  SelectionState& s = g_selection;
  if (!SelectionRect()) return false;
  CheckLifted();
  if (!s.lifted) {
    PictureState base = CapturePicture();
    PictureClip pixels = CopyClip(base, *s.rect, CanvasEdges());
    ClearRect(base, *s.rect, CanvasEdges());
    s.lifted = Lifted{std::move(base), std::move(pixels), CapturePicture()};
  }
  const int n = Size();
  PictureRect& rect = *s.rect;
  if (CanvasEdges() == PictureEdges::Wrap) {
    rect.top = WrapIndex(rect.top + rows, n);
    rect.left = WrapIndex(rect.left + cols, n);
  } else {
    // At least one row and column stay on the picture, so the selection can come back.
    rect.top = std::clamp(rect.top + rows, 1 - rect.height, n - 1);
    rect.left = std::clamp(rect.left + cols, 1 - rect.width, n - 1);
  }
  return ShowComposed();
}

bool CopySelection() {
  SelectionState& s = g_selection;
  if (!SelectionRect()) return false;
  CheckLifted();
  s.copy = s.lifted ? s.lifted->pixels : CopyClip(CapturePicture(), *s.rect, CanvasEdges());
  return true;
}

bool CutSelection() {
  return CopySelection() && ClearSelection();
}

bool ClearSelection() {
  SelectionState& s = g_selection;
  if (!SelectionRect()) return false;
  CheckLifted();
  if (s.lifted) {
    s.lifted->pixels = PictureClip{s.lifted->pixels.height, s.lifted->pixels.width,
                                   std::vector<std::uint8_t>(s.lifted->pixels.pixels.size())};
    return ShowComposed();
  }
  PictureState picture = CapturePicture();
  ClearRect(picture, *s.rect, CanvasEdges());
  if (ShowChangedPixels(picture) == 0) return false;
  CountChange();
  return true;
}

bool HasCopy() {
  return g_selection.copy.has_value();
}

bool PasteCopy(PicturePoint at) {
  if (!g_selection.copy) return false;
  const PictureClip copy = *g_selection.copy;
  return PastePixels(copy, at);
}

bool PastePixels(const PictureClip& pixels, PicturePoint at) {
  SelectionState& s = g_selection;
  if (pixels.Empty()) return false;
  s.rect = PlacedAt(at, pixels.height, pixels.width);
  s.picture_size = Size();
  s.lifted = Lifted{CapturePicture(), pixels, PictureState()};
  ShowComposed();
  // A paste is a change even where it put back the same colours: it is the user's step.
  if (s.lifted->shown == s.lifted->base) CountChange();
  return true;
}

void FitSelectionToPicture() {
  SelectionState& s = g_selection;
  if (s.rect && s.picture_size != Size()) Deselect();
}

void ForgetSelection() {
  g_selection = SelectionState{};
}

}  // namespace bittiler
