/*
 * Three mappings for the shared pass: two repeat the top-left quarter, one samples every second
 * column and row. The pass reads a staged copy, so overwriting a source pixel does no harm.
 */
#include "transforms/rescale.h"

#include "transforms/transform_pass.h"

namespace bittiler {

void EnlargePicture() {
  TransformPass([](const PassPixels& p) {
    const int half = p.Size() / 2;
    for (int i = 0; i < half; ++i) {
      for (int j = 0; j < half; ++j) {
        const int colour = p.Read(i, j);
        for (int a = 0; a < 2; ++a) {
          // Column 3, row 5 fills columns 6 and 7 of rows 10 and 11.
          for (int b = 0; b < 2; ++b) p.Write(2 * i + a, 2 * j + b, colour);
        }
      }
    }
  });
}

void WidenPicture() {
  TransformPass([](const PassPixels& p) {
    const int half = p.Size() / 2;
    for (int i = 0; i < half; ++i) {
      for (int j = 0; j < half; ++j) {
        const int colour = p.Read(i, j);
        for (int a = 0; a < 2; ++a) p.Write(2 * i + a, j, colour);
      }
    }
  });
}

void ShrinkPicture() {
  TransformPass([](const PassPixels& p) {
    const int s = p.Size();
    for (int i = 0; i < s; i += 2) {
      // Column 6, row 10 lands on column 3, row 5.
      for (int j = 0; j < s; j += 2) p.Write(i / 2, j / 2, p.Read(i, j));
    }
  });
}

}  // namespace bittiler
