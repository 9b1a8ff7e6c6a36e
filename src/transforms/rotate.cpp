/*
 * Column i, row j goes to column s - 1 - j, row i, so the top-left pixel lands top right.
 */
#include "transforms/rotate.h"

#include "transforms/transform_pass.h"

namespace bittiler {

void RotatePicture() {
  TransformPass([](const PassPixels& p) {
    const int s = p.Size();
    for (int i = 0; i < s; ++i) {
      for (int j = 0; j < s; ++j) p.Write(s - 1 - j, i, p.Read(i, j));
    }
  });
}

}  // namespace bittiler
