/*
 * Keeps reading and writing apart: staging comes first, so a mapping may overwrite places in any
 * order without reading its own output.
 */
#include "transforms/transform_pass.h"

#include "core/canvas.h"
#include "core/editor_state.h"
#include "platform/display.h"
#include "platform/image_block.h"

namespace bittiler {

int PassPixels::Read(int col, int row) const {
  const int colour = GetPixel(ScratchX() + col, ScratchY() + row);
  // With {3, 5} a 3 reads as 5 and a 5 stays 5; the default pair changes nothing.
  return colour == substitution_.from ? substitution_.to : colour;
}

void PassPixels::Write(int col, int row, int colour) const {
  // PaintPixel takes the row first, unlike this class.
  PaintPixel(row, col, colour);
}

void TransformPass(TransformMapping mapping, ColourSubstitution substitution) {
  StagePicture();
  mapping(PassPixels(Editor().PictureSize, substitution));
  PasteBlock(ScratchX(), ScratchY(), Buffers().BlankPicture, PasteMode::Copy);
  CountChange();
}

void CopyEveryPixel(const PassPixels& p) {
  const int s = p.Size();
  for (int i = 0; i < s; ++i) {
    for (int j = 0; j < s; ++j) p.Write(i, j, p.Read(i, j));
  }
}

}  // namespace bittiler
