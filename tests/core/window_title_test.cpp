/*
 * Follows the window title through painting, saving and loading: a leading star marks unsaved
 * changes, and untitled stands in until a save gives the picture a name. The test drives the
 * editor through clicks and keys and reads the title from the host.
 */
#include "core/window_title.h"

#include <gtest/gtest.h>

#include "core/canvas.h"
#include "platform/keyboard.h"
#include "support/editor_rig.h"
#include "support/menu_points.h"

namespace bittiler::testing {
namespace {

class WindowTitleTest : public EditorTest {
 protected:
  const std::string& Title() { return rig().host().Title(); }
  void PaintCorner() { rig().Click(kCanvasLeft + 5, kCanvasTop + 5); }
  void Save(const std::string& name) {
    rig().Click(BoxPoint(CommandId::Save).x, BoxPoint(CommandId::Save).y);
    rig().Type(name);
    rig().Key(KeyWordForScan(kScanReturn));
  }
};

TEST_F(WindowTitleTest, FollowsPaintSaveAndLoad) {
  Start();
  EXPECT_EQ(Title(), "bittiler");
  PaintCorner();
  EXPECT_EQ(Title(), "*untitled — bittiler");
  Save("cat");
  // Typing cat gives cat16.GRA, and saving removes the star that painting set.
  EXPECT_EQ(Title(), "cat16.GRA — bittiler");
  PaintCorner();
  EXPECT_EQ(Title(), "*cat16.GRA — bittiler");
  Save("cat");

  rig().Click(BoxPoint(CommandId::Load).x,
              BoxPoint(CommandId::Load).y);  // load: the only picture is the one just saved
  rig().Key(KeyWordForScan(kScanReturn));
  EXPECT_EQ(Title(), "cat16.GRA — bittiler");
}

}  // namespace
}  // namespace bittiler::testing
