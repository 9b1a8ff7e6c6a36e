// The six picture transforms as a test names them: how a user runs each from the menu, and
// what each makes of a picture, written destination first as a plain reference.
#pragma once

#include <ostream>
#include <string>

#include "hosts/headless/rig.h"
#include "support/menu_points.h"
#include "support/picture_checks.h"

namespace bittiler::testing {

// Not one to one with the menu: both flips share the Flip command, and Stretch is run by the one
// called Widen.
enum class Transform { FlipVertical, FlipHorizontal, Rotate, Enlarge, Stretch, Shrink };

// The names become parts of test names, so they must stay free of spaces and punctuation.
inline const char* TransformName(Transform t) {
  switch (t) {
    case Transform::FlipVertical:
      return "FlipVertical";
    case Transform::FlipHorizontal:
      return "FlipHorizontal";
    case Transform::Rotate:
      return "Rotate";
    case Transform::Enlarge:
      return "Enlarge";
    case Transform::Stretch:
      return "Stretch";
    case Transform::Shrink:
      return "Shrink";
  }
  // Reached only by a value outside the enum.
  return "?";
}

inline std::ostream& operator<<(std::ostream& out, Transform t) {
  return out << TransformName(t);
}

inline void Click(Rig& rig, ScreenPoint point) {
  rig.Click(point.x, point.y);
}

// The flips need a second click, since their command asks for the direction; the other four act on
// the first.
inline void RunFromMenu(Rig& rig, Transform t) {
  switch (t) {
    case Transform::FlipVertical:
      Click(rig, BoxPoint(CommandId::Flip));
      Click(rig, kUpperAnswer);
      break;
    case Transform::FlipHorizontal:
      Click(rig, BoxPoint(CommandId::Flip));
      Click(rig, kLowerAnswer);
      break;
    case Transform::Rotate:
      Click(rig, BoxPoint(CommandId::Rotate));
      break;
    case Transform::Enlarge:
      Click(rig, BoxPoint(CommandId::Enlarge));
      break;
    case Transform::Stretch:
      Click(rig, BoxPoint(CommandId::Widen));
      break;
    case Transform::Shrink:
      Click(rig, BoxPoint(CommandId::Shrink));
      break;
  }
}

// Each destination cell looks up its source, so no cell is left unset. `old` is read throughout
// and never written.
inline Picture Transformed(Transform t, const Picture& old) {
  const int s = static_cast<int>(old.size());
  const int h = s / 2;
  Picture result = BlankPictureOf(s);
  for (int y = 0; y < s; ++y) {
    for (int x = 0; x < s; ++x) {
      int& to = result[y][x];
      switch (t) {
        case Transform::FlipVertical:
          to = old[s - 1 - y][x];
          break;
        case Transform::FlipHorizontal:
          to = old[y][s - 1 - x];
          break;
        case Transform::Rotate:
          // A quarter turn clockwise: at size 16, row 0, column 3 ends up in row 3, column 15.
          to = old[s - 1 - x][y];
          break;
        case Transform::Enlarge:
          // Cells 6 and 7 both read cell 3; sources from the middle onwards are never read.
          to = old[y / 2][x / 2];
          break;
        case Transform::Stretch:
          // Doubles the width but not the height, and blanks the lower half.
          to = y < h ? old[y][x / 2] : 0;
          break;
        case Transform::Shrink:
          // Keeps the even rows and columns. The test against h also keeps 2 * y and 2 * x inside
          // the old picture.
          to = x < h && y < h ? old[2 * y][2 * x] : 0;
          break;
      }
    }
  }
  return result;
}

}  // namespace bittiler::testing
