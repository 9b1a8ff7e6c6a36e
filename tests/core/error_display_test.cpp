#include <gtest/gtest.h>

#include "core/canvas.h"
#include "core/editor_state.h"
#include "core/error_display.h"
#include "platform/display.h"
#include "platform/drives.h"
#include "platform/keyboard.h"
#include "platform/machine.h"
#include "platform/mouse.h"
#include "program/main_loop.h"
#include "support/editor_rig.h"

namespace bittiler {
namespace {

class ErrorDisplayTest : public testing::EditorTest {
 protected:
  // The editor at 16 x 16 with one painted cell, then a command that fails on page 0 in the
  // middle of a dialog, as the file commands can.
  void StartFailingCommand(ErrorCode code) {
    Program([code](const std::vector<std::string>&, Host& host) -> int {
      testing::BeginEditing(host, 16);
      FillCell(2, 3, 9);
      PutPixel(kPreviewX + 3, kPreviewY + 2, 9);
      Editor().ChangeCount = 1;
      RunGuarded([code] {
        SetPages(0, 0);
        Mouse::MouseTextMode(true);
        Mouse::MouseConfine(223, 500, 257, 571);
        throw RunTimeError(code);
      });
      MainLoop();
    });
  }
};

TEST_F(ErrorDisplayTest, TheMessageStandsUntilAClickAndThePictureIsKept) {
  StartFailingCommand(ErrorCode::DiskFull);
  EXPECT_FALSE(rig().Ended());
  EXPECT_EQ(TheMachine().shown_page, 1);
  EXPECT_EQ(TheMachine().active_page, 1);
  EXPECT_FALSE(TheMachine().pointer.text_cursor);
  const std::string message = "ディスクに書き込むスペースがありません(ERR=61)";
  EXPECT_EQ(Text(14, 35, 46), message);  // moved left so that it does not wrap
  EXPECT_EQ(rig().host().Tones().size(), 1u);
  rig().Click(200, 300);  // the acknowledging click paints nothing
  EXPECT_EQ(Text(14, 35, 46), std::string(46, ' '));
  EXPECT_EQ(Pixel(kPreviewX + 3, kPreviewY + 2), 9);
  EXPECT_EQ(Pixel(kPreviewX + 7, kPreviewY + 12), 0);
  EXPECT_EQ(Editor().ChangeCount, 1);
  EXPECT_EQ(Text(18, 54, 8), "読み込み");
  // The pointer is free again and the editor goes on.
  rig().Click(200, 300);
  EXPECT_EQ(Pixel(kPreviewX + 7, kPreviewY + 12), 7);
}

TEST_F(ErrorDisplayTest, AKeyAlsoDismissesTheMessage) {
  StartFailingCommand(ErrorCode::FileNotFound);
  EXPECT_EQ(Text(14, 49, 32), "ファイルが見つかりません(ERR=53)");
  rig().Key(KeyWordForScan(kScanSpace));
  EXPECT_EQ(Text(14, 49, 32), std::string(32, ' '));
}

}  // namespace
}  // namespace bittiler
