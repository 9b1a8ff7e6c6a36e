/*
 * Runs the six transforms from the menu and compares the preview with references that don't use
 * the editor's own code. One group runs each transform at three sizes on a scrambled picture, and
 * also checks that the rest of the screen is untouched. Another follows a single pixel to
 * destinations written out by hand, which checks the reference function as well. The last chains
 * transforms and states what should be left of the starting picture.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "core/canvas.h"
#include "core/editor_state.h"
#include "platform/display.h"
#include "support/editor_rig.h"
#include "support/picture_checks.h"
#include "transforms/transform_cases.h"

namespace bittiler {
namespace {

using testing::Picture;
using testing::Transform;

// A transform added to the enum has to be added here too, or the full-picture test won't run it.
constexpr Transform kAllTransforms[] = {Transform::FlipVertical, Transform::FlipHorizontal,
                                        Transform::Rotate,       Transform::Enlarge,
                                        Transform::Stretch,      Transform::Shrink};

class TransformTest : public testing::EditorTest {
 protected:
  void StartWith(int size) { Start({"--size", std::to_string(size)}); }
  void Run(Transform t) { testing::RunFromMenu(rig(), t); }
};

// The parameter pairs a transform with a picture size; six transforms at three sizes make 18
// tests.
class EveryTransform : public TransformTest,
                       public ::testing::WithParamInterface<std::tuple<Transform, int>> {};

// A comparison picture shown above the preview must survive every transform.
void DrawComparisonAbovePreview(int size) {
  // A square of the picture's size directly above the preview. Its colours run from 1 to 15 and
  // never 0, so an erased pixel can't pass for an untouched one.
  for (int y = kPreviewY - size; y < kPreviewY; ++y) {
    for (int x = kPreviewX; x < kPreviewX + size; ++x) PutPixel(x, y, (x + y) % 15 + 1);
  }
}

TEST_P(EveryTransform, RewritesOnlyThePictureAndCountsOneChange) {
  const auto [transform, size] = GetParam();
  StartWith(size);
  const Picture old = testing::ScrambledPicture(size);
  testing::DrawPicture(old);
  DrawComparisonAbovePreview(size);
  // Comes after the comparison picture is drawn, which makes that picture part of what must stay
  // unchanged.
  const testing::ScreenOutsidePicture outside;
  const int changes = Editor().ChangeCount;

  Run(transform);

  EXPECT_TRUE(
      testing::SamePicture(testing::PreviewPicture(), testing::Transformed(transform, old)));
  // The transform has to rewrite both the preview and the enlarged canvas; this catches one
  // updated without the other.
  EXPECT_TRUE(testing::CanvasAgreesWithPreview());
  EXPECT_TRUE(testing::ScratchAreaBlank());
  EXPECT_TRUE(outside.Unchanged());
  EXPECT_EQ(Editor().ChangeCount, changes + 1);
}

INSTANTIATE_TEST_SUITE_P(TransformPass, EveryTransform,
                         ::testing::Combine(::testing::ValuesIn(kAllTransforms),
                                            ::testing::Values(16, 32, 64)),
                         [](const auto& test_info) {
                           // Joins both parameters into names such as Rotate16.
                           return std::string(
                                      testing::TransformName(std::get<0>(test_info.param))) +
                                  std::to_string(std::get<1>(test_info.param));
                         });

// One coloured pixel at (col, row) and the places where it must turn up. An empty set means that
// the transform drops it.
struct PixelCase {
  Transform transform;
  int size;
  int col, row;
  std::set<std::pair<int, int>> destinations;  // (col, row)
};

// GoogleTest uses this to describe a failing parameter, for example "Rotate 16 (3,0)".
std::ostream& operator<<(std::ostream& out, const PixelCase& c) {
  return out << c.transform << " " << c.size << " (" << c.col << "," << c.row << ")";
}

class OnePixel : public TransformTest, public ::testing::WithParamInterface<PixelCase> {};

TEST_P(OnePixel, GoesWhereTheMappingSends) {
  const PixelCase& c = GetParam();
  StartWith(c.size);
  Picture old = testing::BlankPictureOf(c.size);
  // The picture is indexed row first, although the case lists its column first.
  old[c.row][c.col] = 9;
  testing::DrawPicture(old);

  Run(c.transform);

  // Collects each cell that isn't blank, so the comparison below catches extra copies as well as
  // missing ones.
  std::set<std::pair<int, int>> painted;
  const Picture now = testing::PreviewPicture();
  for (int row = 0; row < c.size; ++row) {
    for (int col = 0; col < c.size; ++col) {
      if (now[row][col] != 0) {
        EXPECT_EQ(now[row][col], 9);
        painted.insert({col, row});
      }
    }
  }
  EXPECT_EQ(painted, c.destinations);
  EXPECT_TRUE(testing::CanvasAgreesWithPreview());
}

// Worked by hand from the mappings. A vertical flip at size 16 sends row 5 to 15 - 5 = 10; a
// rotation sends (col, row) to (size - 1 - row, col), so (3, 0) goes to (15, 3), or to (63, 3) at
// size 64.
INSTANTIATE_TEST_SUITE_P(
    TransformPass, OnePixel,
    ::testing::Values(PixelCase{Transform::FlipVertical, 16, 2, 5, {{2, 10}}},
                      PixelCase{Transform::FlipHorizontal, 16, 2, 5, {{13, 5}}},
                      PixelCase{Transform::Rotate, 16, 3, 0, {{15, 3}}},
                      PixelCase{Transform::Rotate, 64, 3, 0, {{63, 3}}},
                      PixelCase{Transform::Enlarge, 16, 3, 2, {{6, 4}, {7, 4}, {6, 5}, {7, 5}}},
                      PixelCase{Transform::Enlarge, 16, 8, 2, {}},  // outside the 8 x 8 quarter
                      PixelCase{
                          Transform::Enlarge, 64, 31, 20, {{62, 40}, {63, 40}, {62, 41}, {63, 41}}},
                      PixelCase{Transform::Enlarge, 64, 32, 0, {}},
                      PixelCase{Transform::Stretch, 16, 3, 2, {{6, 2}, {7, 2}}},
                      PixelCase{Transform::Stretch, 16, 3, 9, {}},   // the lower half
                      PixelCase{Transform::Stretch, 16, 12, 2, {}},  // the top-right quarter
                      PixelCase{Transform::Stretch, 64, 31, 31, {{62, 31}, {63, 31}}},
                      PixelCase{Transform::Shrink, 16, 6, 4, {{3, 2}}},
                      PixelCase{Transform::Shrink, 16, 5, 4, {}},  // odd coordinates are dropped
                      PixelCase{Transform::Shrink, 16, 6, 15, {}},
                      PixelCase{Transform::Shrink, 64, 62, 62, {{31, 31}}}));

// A chain of transforms and a function that derives the expected end result from the starting
// picture. `name` also serves as the test's name, so it may hold only letters, digits and
// underscores.
struct RoundTrip {
  const char* name;
  std::vector<Transform> steps;
  Picture (*expected)(const Picture& old);
};

void PrintTo(const RoundTrip& trip, std::ostream* out) {
  *out << trip.name;
}

// For chains that undo themselves: two equal flips, or four quarter turns.
Picture Same(const Picture& old) {
  return old;
}

// Enlarging reads only the top-left quarter and repeats each cell in a 2 x 2 block. Shrinking then
// picks one cell from each block, which gives the quarter back at its old place with blank around
// it.
Picture TopLeftQuarterKept(const Picture& old) {
  const int h = static_cast<int>(old.size()) / 2;
  Picture result = testing::BlankPictureOf(static_cast<int>(old.size()));
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < h; ++x) result[y][x] = old[y][x];
  }
  return result;
}

Picture BlocksOfTheirTopLeft(const Picture& old) {
  Picture result = old;
  for (std::size_t y = 0; y < old.size(); ++y) {
    // Clearing the lowest bit gives the block's top-left cell: row 5, column 7 takes its colour
    // from row 4, column 6, the one shrinking kept.
    for (std::size_t x = 0; x < old.size(); ++x) result[y][x] = old[y & ~1u][x & ~1u];
  }
  return result;
}

Picture HalfHeightInTopHalf(const Picture& old) {
  const int s = static_cast<int>(old.size());
  Picture result = testing::BlankPictureOf(s);
  for (int y = 0; y < s / 2; ++y) {
    // Shrinking halves both directions and stretching doubles only the width back. Row 3, column 7
    // therefore shows old row 6, column 6, and the lower half stays blank.
    for (int x = 0; x < s; ++x) result[y][x] = old[2 * y][x & ~1];
  }
  return result;
}

class RoundTrips : public TransformTest, public ::testing::WithParamInterface<RoundTrip> {};

TEST_P(RoundTrips, ComeBackAsStatedAndCountEveryStep) {
  const RoundTrip& trip = GetParam();
  StartWith(16);
  const Picture old = testing::ScrambledPicture(16, 7);
  testing::DrawPicture(old);
  const int changes = Editor().ChangeCount;

  // Each step starts from the picture the one before it left in the editor.
  for (Transform t : trip.steps) Run(t);

  EXPECT_TRUE(testing::SamePicture(testing::PreviewPicture(), trip.expected(old)));
  EXPECT_TRUE(testing::CanvasAgreesWithPreview());
  // Steps count one by one even where the chain ends in the picture it began with: four rotations
  // add 4.
  EXPECT_EQ(Editor().ChangeCount, changes + static_cast<int>(trip.steps.size()));
}

// The order inside a chain matters: enlarging first loses three quarters of the picture, while
// shrinking first keeps one cell in four from the whole of it.
INSTANTIATE_TEST_SUITE_P(
    TransformPass, RoundTrips,
    ::testing::Values(
        RoundTrip{"TwoVerticalFlips", {Transform::FlipVertical, Transform::FlipVertical}, Same},
        RoundTrip{
            "TwoHorizontalFlips", {Transform::FlipHorizontal, Transform::FlipHorizontal}, Same},
        RoundTrip{"FourRotations",
                  {Transform::Rotate, Transform::Rotate, Transform::Rotate, Transform::Rotate},
                  Same},
        RoundTrip{"EnlargeThenShrink", {Transform::Enlarge, Transform::Shrink}, TopLeftQuarterKept},
        RoundTrip{
            "ShrinkThenEnlarge", {Transform::Shrink, Transform::Enlarge}, BlocksOfTheirTopLeft},
        RoundTrip{
            "ShrinkThenStretch", {Transform::Shrink, Transform::Stretch}, HalfHeightInTopHalf}),
    [](const auto& test_info) { return std::string(test_info.param.name); });

}  // namespace
}  // namespace bittiler
