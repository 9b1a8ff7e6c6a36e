/*
 * Both flips move each pixel to its mirror place along one axis.
 */
#include "transforms/flip.h"

#include "transforms/transform_pass.h"

namespace bittiler {

void FlipVertical() {
  TransformPass([](const PassPixels& p) {
    const int s = p.Size();
    for (int i = 0; i < s; ++i) {
      // The row is mirrored: at size 16, row 0 goes to row 15.
      for (int j = 0; j < s; ++j) p.Write(i, s - 1 - j, p.Read(i, j));
    }
  });
}

void FlipHorizontal() {
  TransformPass([](const PassPixels& p) {
    const int s = p.Size();
    for (int i = 0; i < s; ++i) {
      for (int j = 0; j < s; ++j) p.Write(s - 1 - i, j, p.Read(i, j));
    }
  });
}

}  // namespace bittiler
