/*
 * Tests the checks that a random run makes of the editor's screen and files, mostly by breaking
 * one thing and expecting the check to notice. A check returns an empty string while its rule
 * holds and a description once it does not. The tests start an editor at size 16 through the
 * fixture, then write straight into page 1 of the machine or hand in a made-up list of file
 * operations. The last test instead walks the editor through its screens and asks which one is
 * showing.
 */
#include "random_run/run_invariants.h"

#include <gtest/gtest.h>

#include "core/canvas.h"
#include "platform/keyboard.h"
#include "support/editor_rig.h"
#include "support/menu_points.h"

namespace bittiler::reliability {
namespace {

using testing::EditorTest;

class RunInvariantsTest : public EditorTest {
 protected:
  void SetUp() override { Start({"--size", "16"}); }
  static void Poke(int x, int y, int colour) {
    TheMachine().pages[1][PixelIndex(x, y)] = static_cast<std::uint8_t>(colour);
  }
};

TEST_F(RunInvariantsTest, APreviewPixelItsCellDoesNotShowIsCaught) {
  EXPECT_EQ(CheckCanvasShowsPreview(), "");
  Poke(kPreviewX + 3, kPreviewY + 2, 5);
  // The message gives the row before the column, so x + 3, y + 2 is cell 2,3.
  EXPECT_NE(CheckCanvasShowsPreview().find("cell 2,3"), std::string::npos);
}

TEST_F(RunInvariantsTest, PaintInTheScratchAreaIsCaught) {
  EXPECT_EQ(CheckScratchBlank(), "");
  Poke(ScratchX() + 15, ScratchY() + 15, 9);
  EXPECT_NE(CheckScratchBlank(), "");
}

TEST_F(RunInvariantsTest, OnlyThePartsThatEditingChangesMayDiffer) {
  const GraphicsPage before = TheMachine().pages[1];
  const struct {
    int x, y;
    bool allowed_on_main_screen, allowed_during_a_question;
  } cases[] = {
      {200, 200, true, true},  // canvas
      {kPreviewX + 5, kPreviewY + 5, true, true},
      {620, 40, true, true},     // pen swatch
      {520, 240, true, true},    // choice panel
      {425, 230, false, true},   // colour change swatch
      {450, 300, false, false},  // a menu box
      {620, 90, false, false},   // a palette box
      {0, 399, false, false},
  };
  for (const auto& c : cases) {
    // Each case starts from the untouched page, so that its one pixel is the only difference.
    TheMachine().pages[1] = before;
    // Adding 1 modulo 16 gives a colour that is certain to differ and stays in range: 15 becomes
    // 0.
    Poke(c.x, c.y, (before[PixelIndex(c.x, c.y)] + 1) % 16);
    EXPECT_EQ(CheckFixedPartsKept(before, false).empty(), c.allowed_on_main_screen)
        << c.x << "," << c.y;
    EXPECT_EQ(CheckFixedPartsKept(before, true).empty(), c.allowed_during_a_question)
        << c.x << "," << c.y;
    EXPECT_NE(CheckPageKept(before), "") << c.x << "," << c.y;
  }
}

TEST_F(RunInvariantsTest, WritesAndDeletesOutsideTheFoldersAreCaughtReadsAreNot) {
  const std::vector<std::filesystem::path> roots = {folder()};
  const auto inside = (folder() / "CAT16.GRA").string();
  // Shares the folder's leading characters without lying inside it, which a comparison of plain
  // text prefixes would miss.
  const auto beside = folder().string() + "-other/CAT16.GRA";
  EXPECT_EQ(CheckFilesInside(roots, {{"write", inside}, {"delete", inside}, {"read", "/etc"}}), "");
  EXPECT_NE(CheckFilesInside(roots, {{"write", beside}}), "");
  EXPECT_NE(CheckFilesInside(roots, {{"delete", (folder() / ".." / "x.GRA").string()}}), "");
}

TEST_F(RunInvariantsTest, ScreensAreToldApart) {
  EXPECT_EQ(CurrentScreen(false), Screen::MainScreen);
  rig().Click(testing::BoxPoint(CommandId::Load).x, testing::BoxPoint(CommandId::Load).y);
  EXPECT_EQ(CurrentScreen(false), Screen::FileSelector);
  // Esc leaves the file selector, so that the click on Save reaches the main screen.
  rig().Key(KeyWordForScan(kScanEsc));
  rig().Click(testing::BoxPoint(CommandId::Save).x, testing::BoxPoint(CommandId::Save).y);
  EXPECT_EQ(CurrentScreen(false), Screen::SaveName);
  EXPECT_EQ(CurrentScreen(true), Screen::Ended);
}

}  // namespace
}  // namespace bittiler::reliability
