#include "transforms/resize_command.h"

#include <algorithm>

#include "core/canvas.h"
#include "core/choice_panel.h"
#include "core/editor_state.h"
#include "core/main_screen.h"
#include "platform/catalogue.h"
#include "platform/display.h"
#include "platform/image_block.h"
#include "platform/text.h"
#include "transforms/fresh_picture.h"

namespace bittiler {
namespace {

constexpr int kCancel = 0;

// The upper box's compartments pick a size; the lower box, its top line included, cancels.
int SizeAt(int x, int y) {
  if (y >= kPanelTop && y < kPanelMiddle) {
    if (x < kFirstDivider) return 16;
    if (x < kSecondDivider) return 32;
    return 64;
  }
  return kCancel;
}

int AskSize() {
  Locate(15, 54);
  PrintText(Tr(Msg::SizeAskFirst));
  Locate(16, 54);
  PrintText(Tr(Msg::SizeAskSecond));
  int size = kCancel;
  {
    ChoicePanel panel(Tr(Msg::PanelSizes), Tr(Msg::PanelCancel), PanelLayout::SplitUpperBox);
    if (panel.AwaitPress()) size = SizeAt(Editor().PointerX, Editor().PointerY);
  }
  Locate(15, 54);
  PrintBlanks(21);
  Locate(16, 54);
  PrintBlanks(21);
  return size;
}

void Rebuild(int size, int& pen_colour) {
  EditorState& e = Editor();
  ImageBuffers& b = Buffers();
  const int kept = std::min(e.PictureSize, size);
  CaptureBlock(kPreviewX, kPreviewY, kPreviewX + kept - 1, kPreviewY + kept - 1, b.PictureImage);
  ClearScreen();
  e.PictureSize = size;
  CaptureBlankBlocks();
  e.CellSize = CellSizeFor(size);
  // The markers go back to the top-left cell too: the rebuilt screen draws them there, and a
  // marker left behind at the old place would never be erased.
  ResetForNewPicture(e.MarkerRow, e.MarkerCol, pen_colour);
  BuildMainScreen(kStartPenColour, 15);
  PasteBlock(kPreviewX, kPreviewY, b.PictureImage, PasteMode::Xor);
  for (int i = 0; i < size; ++i) {
    for (int j = 0; j < size; ++j) FloodCell(j, i, GetPixel(kPreviewX + i, kPreviewY + j));
  }
  CountChange();
}

}  // namespace

void ResizeCommand(int& pen_colour) {
  const int size = AskSize();
  if (size != kCancel) Rebuild(size, pen_colour);
}

}  // namespace bittiler
