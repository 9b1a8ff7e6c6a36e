// The pass every picture transform runs: the picture is moved aside into the scratch area, the
// preview and the cells are blanked, and the transform writes the new picture back pixel by
// pixel. Afterwards the scratch area is blank again and one change is counted.
#pragma once

namespace bittiler {

// Every old pixel of colour `from` reads as `to`.
struct ColourSubstitution {
  int from;
  int to;
};
inline constexpr ColourSubstitution kKeepColours{-1, -1};

// What a transform sees during the pass: the old picture to read and the new one to write.
// A pixel not written stays blank.
class PassPixels {
 public:
  PassPixels(int size, ColourSubstitution substitution)
      : size_(size), substitution_(substitution) {}
  int Size() const { return size_; }
  // The old picture, from the scratch area, its colours substituted.
  int Read(int col, int row) const;
  // The new picture: the preview pixel and its cell.
  void Write(int col, int row, int colour) const;

 private:
  int size_;
  ColourSubstitution substitution_;
};

// A transform's part in the pass: which old pixels it reads, in source-column order, and where
// each one goes.
using TransformMapping = void (*)(const PassPixels& pixels);

void TransformPass(TransformMapping mapping, ColourSubstitution substitution = kKeepColours);

// The mapping that leaves every pixel in its place.
void CopyEveryPixel(const PassPixels& pixels);

}  // namespace bittiler
