/*
 * Tests the mouse operations against the pointer driver and the machine's pointer state. Most
 * tests reset the mouse, move the pointer through the driver or set its fields directly, then
 * check what the operations report or change. The last test installs a host with no driver and
 * expects the operations to raise an error instead.
 */
#include <gtest/gtest.h>

#include "hosts/headless/headless_host.h"
#include "platform/display.h"
#include "platform/machine.h"
#include "platform/mouse.h"
#include "platform/pointer_driver.h"
#include "platform/run_time_error.h"
#include "platform/text.h"

#include <functional>
#include "support/machine_fixture.h"

namespace bittiler {
namespace {

using MouseTest = testing::MachineTest;

TEST_F(MouseTest, ShowAndHideKeepTheDriverCounterAtItsTwoLevels) {
  Mouse::MouseReset();
  Mouse::MouseShow();
  Mouse::MouseShow();
  // One hide undoes two shows, because repeated shows do not add up.
  Mouse::MouseHide();
  EXPECT_FALSE(Mouse::PointerVisible());
  EXPECT_FALSE(PointerDriverShown());
  Mouse::MouseHide();
  Mouse::MouseShow();  // one show is enough again: the hides made no second request
  EXPECT_TRUE(PointerDriverShown());
}

TEST_F(MouseTest, StateReportsBothButtonsAndThePosition) {
  Mouse::MouseReset();
  PointerDriverMoveTo(123, 45);
  TheMachine().pointer.left = true;
  TheMachine().pointer.right = true;
  int y = 0, x = 0;
  bool left = false, right = false;
  Mouse::MouseState(y, x, left, right);
  EXPECT_EQ(x, 123);
  EXPECT_EQ(y, 45);
  EXPECT_TRUE(left);
  EXPECT_TRUE(right);
}

TEST_F(MouseTest, ConfinementTakesItsBoundsInEitherOrder) {
  Mouse::MouseReset();
  for (bool high_first : {true, false}) {
    if (high_first) {
      // The arguments are two corners, each with its vertical position first. Both orders allow x
      // from 500 to 571 and y from 223 to 257, with the bounds included, so (0,0) is pulled to
      // (500,223).
      Mouse::MouseConfine(257, 571, 223, 500);
    } else {
      Mouse::MouseConfine(223, 500, 257, 571);
    }
    PointerDriverMoveTo(0, 0);
    EXPECT_EQ(TheMachine().pointer.x, 500);
    EXPECT_EQ(TheMachine().pointer.y, 223);
    PointerDriverMoveTo(639, 399);
    EXPECT_EQ(TheMachine().pointer.x, 571);
    EXPECT_EQ(TheMachine().pointer.y, 257);
  }
  Mouse::MouseConfine(0, 0, 399, 639);
  PointerDriverMoveTo(639, 399);
  EXPECT_EQ(TheMachine().pointer.x, 639);
  // The reset centres the pointer and frees the whole screen.
  Mouse::MouseConfine(10, 10, 20, 20);
  Mouse::MouseReset();
  EXPECT_EQ(TheMachine().pointer.x, 320);
  PointerDriverMoveTo(600, 390);
  // Had the bounds of 10 to 20 survived the reset, the pointer would have stopped at 20.
  EXPECT_EQ(TheMachine().pointer.x, 600);
}

TEST_F(MouseTest, TextModeBlanksTheScreenAndSwitchesThePointer) {
  Mouse::MouseReset();
  FillBox(0, 0, 100, 100, 5);
  Locate(3, 3);
  PrintText("abc");
  Mouse::MouseShow();
  Mouse::MouseTextMode(true);
  EXPECT_FALSE(Mouse::PointerVisible());
  EXPECT_TRUE(TheMachine().pointer.text_cursor);
  // Entering text mode must clear both layers: the filled box in the graphics and the printed
  // letters in the text.
  EXPECT_EQ(GetPixel(50, 50), 0);
  EXPECT_EQ(TextRowString(3, 3, 3), "   ");
  Mouse::MouseTextMode(false);
  EXPECT_FALSE(TheMachine().pointer.text_cursor);
}

// This is a plain test without the machine fixture, because it needs a host of its own.
TEST(MouseWithoutDriverTest, EveryOperationIsErrorSixtyEight) {
  HeadlessHost host(std::filesystem::temp_directory_path(), /*pointer_driver=*/false);
  ResetMachine(&host);
  const std::function<void()> operations[] = {
      [] { Mouse::MouseReset(); },
      [] { Mouse::MouseShow(); },
      [] { Mouse::MouseHide(); },
      [] { Mouse::MouseConfine(0, 0, 399, 639); },
      [] {
        int y, x;
        bool l, r;
        Mouse::MouseState(y, x, l, r);
      },
  };
  for (const auto& operation : operations) {
    try {
      operation();
      ADD_FAILURE() << "no error";
    } catch (const RunTimeError& error) {
      EXPECT_EQ(error.code(), ErrorCode::DeviceUnavailable);
    }
  }
  // The host is a local variable, so it is uninstalled before it goes out of scope and no pointer
  // to it stays behind.
  InstallHost(nullptr);
}

}  // namespace
}  // namespace bittiler
