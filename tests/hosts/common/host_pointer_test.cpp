// What a window host makes of the window system's pointer reports.
#include "hosts/common/host_pointer.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>

namespace bittiler {
namespace {

std::string Describe(const std::deque<InputEvent>& queue) {
  std::string text;
  for (const InputEvent& e : queue) {
    const char* button = e.button == MouseButton::Left ? "L" : "R";
    switch (e.kind) {
      case InputEvent::Kind::PointerMove:
        text += "move " + std::to_string(e.x) + "," + std::to_string(e.y) + "; ";
        break;
      case InputEvent::Kind::ButtonDown:
        text += std::string("down ") + button + "; ";
        break;
      case InputEvent::Kind::ButtonUp:
        text += std::string("up ") + button + "; ";
        break;
      default:
        text += "other; ";
    }
  }
  return text;
}

TEST(HostPointerTest, AButtonChangeComesAtThePositionItHappenedAt) {
  std::deque<InputEvent> queue;
  HostPointer pointer(queue);
  pointer.Moved(10, 10);
  // A fast click-and-flick: the press and release report where they happened, the motion
  // report that went before them already says where the pointer went next.
  pointer.Button(MouseButton::Left, true, 100, 120);
  pointer.Button(MouseButton::Left, false, 100, 120);
  pointer.Moved(300, 200);
  EXPECT_EQ(Describe(queue), "move 10,10; move 100,120; down L; up L; move 300,200; ");
}

TEST(HostPointerTest, LosingTheFocusLetsGoOfTheHeldButtonsOnce) {
  std::deque<InputEvent> queue;
  HostPointer pointer(queue);
  pointer.Button(MouseButton::Left, true, 5, 5);
  pointer.Button(MouseButton::Right, true, 5, 5);
  pointer.FocusLost();
  // The release the other window saw may still come; it changes nothing.
  pointer.Button(MouseButton::Left, false, 5, 5);
  pointer.FocusLost();
  EXPECT_EQ(Describe(queue), "move 5,5; down L; down R; up L; up R; ");
}

}  // namespace
}  // namespace bittiler
