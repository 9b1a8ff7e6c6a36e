// The one record of editor state and the image buffers that hold whole pictures and blank
// blocks. The picture itself lives on the screen: the preview is its master copy.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "core/drawing_mode.h"
#include "platform/image_block.h"

namespace bittiler {

inline constexpr int kStartGridColour = 12;
inline constexpr int kStartPenColour = 7;

// NOLINTBEGIN(readability-identifier-naming): the original's records keep its field names.
struct EditorState {
  int PictureSize = 0;
  int CellSize = 0;
  int RowCount = 0;
  int ColumnCount = 0;
  int GridColour = kStartGridColour;
  int PenColour = kStartPenColour;
  int CursorRow = 0;
  int CursorCol = 0;
  int PointerX = 0;
  int PointerY = 0;
  int MarkerRow = 0;
  int MarkerCol = 0;
  int ReplaceFrom = 0;
  int ReplaceTo = 0;
  // Only 0 or not matters: 0 means nothing unsaved.
  int ChangeCount = 0;
  DrawingMode DrawMode = DrawingMode::Plain;
  // T: the canvas area shows the picture repeated 3 x 3 instead of the grid; kept by the load,
  // the size change and starting over.
  bool TiledView = false;
  // G: the grid lines hidden, each cell drawn over the lines above and left of it so the canvas
  // shows the picture unbroken; kept like the tiled view.
  bool GridHidden = false;
  std::string CurrentName;
  std::string LoadedPath;
};

struct ImageBuffers {
  PictureBuffer PictureImage{};
  PictureBuffer SampleImage{};
  PictureBuffer BlankPicture{};
  std::array<std::uint16_t, 251> BlankCell{};
  std::array<std::uint16_t, 151> BlankSwatch{};
};
// NOLINTEND(readability-identifier-naming)

EditorState& Editor();
ImageBuffers& Buffers();
// Program start: every field and buffer as before the size selection, no history and no note.
void ResetEditor();
// One more change; never wraps back to 0, which would mean "saved".
void CountChange();
// Changes counted since program start, however ChangeCount was reset: a moved figure tells the
// history that a command changed something, even where the picture came out the same.
std::uint64_t ChangesCounted();

}  // namespace bittiler
