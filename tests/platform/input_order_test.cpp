// What the pointer readings see when events arrive faster than the program reads them.
#include <gtest/gtest.h>

#include <vector>

#include "platform/input_pump.h"
#include "platform/keyboard.h"
#include "platform/machine.h"
#include "platform/mouse.h"
#include "support/machine_fixture.h"

namespace bittiler {
namespace {

// One result of MouseState. Comparison and printing are defined so that whole sequences can be
// checked at once and a mismatch shows its coordinates and buttons.
struct Reading {
  int x, y;
  bool left, right;
  bool operator==(const Reading&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Reading& r) {
  return out << "(" << r.x << "," << r.y << (r.left ? " L" : "") << (r.right ? " R" : "") << ")";
}

InputEvent Move(int x, int y) {
  InputEvent event;
  event.kind = InputEvent::Kind::PointerMove;
  event.x = x;
  event.y = y;
  return event;
}

InputEvent Button(bool down, MouseButton button = MouseButton::Left) {
  InputEvent event;
  event.kind = down ? InputEvent::Kind::ButtonDown : InputEvent::Kind::ButtonUp;
  event.button = button;
  return event;
}

InputEvent Key(char legend) {
  InputEvent event;
  event.kind = InputEvent::Kind::Key;
  // The result is dereferenced unchecked, so the legend must be one that KeyWordForLegend knows.
  event.key_word = *KeyWordForLegend(legend);
  return event;
}

// Queues input on the host and reads it back one MouseState call at a time. The tests depend on
// how many readings are taken, since a reading is what lets pointer events held behind a button
// change move on.
class InputOrderTest : public testing::MachineTest {
 protected:
  InputOrderTest() { Mouse::MouseReset(); }
  // Everything arrives at once, as one batch from the window system.
  void Arrive(const std::vector<InputEvent>& events) {
    // The events share one due time, so their order in the vector is the only thing that tells
    // them apart.
    for (const InputEvent& event : events) host().Schedule(event, host().VirtualNow());
  }
  Reading Read() {
    Reading r{};
    // MouseState takes the vertical position first, so the arguments are y, x.
    Mouse::MouseState(r.y, r.x, r.left, r.right);
    return r;
  }
  std::vector<Reading> ReadAll(int count) {
    std::vector<Reading> readings;
    for (int i = 0; i < count; ++i) readings.push_back(Read());
    return readings;
  }
};

TEST_F(InputOrderTest, EachButtonChangeIsReadWithThePositionItHappenedAt) {
  Arrive({Move(100, 100), Button(true), Button(false), Move(300, 200)});
  EXPECT_EQ(ReadAll(3), (std::vector<Reading>{
                            {100, 100, true, false},   // the press, where it was pressed
                            {100, 100, false, false},  // the release, still there
                            {300, 200, false, false},  // then the move
                        }));
}

TEST_F(InputOrderTest, ALeftClickThenARightClickIsNeverBothButtons) {
  // The left release lies between the two presses, so it needs a reading of its own before the
  // right press may show. The fifth reading finds nothing new and repeats the fourth.
  Arrive({Move(50, 60), Button(true), Button(false), Button(true, MouseButton::Right),
          Button(false, MouseButton::Right)});
  EXPECT_EQ(ReadAll(5), (std::vector<Reading>{{50, 60, true, false},
                                              {50, 60, false, false},
                                              {50, 60, false, true},
                                              {50, 60, false, false},
                                              {50, 60, false, false}}));
}

TEST_F(InputOrderTest, BothPressedWithNothingBetweenAreOneReading) {
  // No move or opposite change separates the two presses, so they merge into one reading, and the
  // two releases merge the same way. Five events thus give two readings.
  Arrive({Move(10, 20), Button(true), Button(true, MouseButton::Right), Button(false),
          Button(false, MouseButton::Right)});
  EXPECT_EQ(ReadAll(2), (std::vector<Reading>{{10, 20, true, true}, {10, 20, false, false}}));
}

// A flick: press, move and release in one batch. The move is read with the button down, so the
// stroke reaches where the release happens.
TEST_F(InputOrderTest, AMoveWithTheButtonDownIsReadBeforeTheRelease) {
  Arrive({Move(100, 100), Button(true), Move(150, 120), Move(160, 130), Button(false),
          Move(200, 200)});
  EXPECT_EQ(ReadAll(4), (std::vector<Reading>{
                            {100, 100, true, false},
                            {160, 130, true, false},  // the moves, still pressed
                            {160, 130, false, false},
                            {200, 200, false, false},
                        }));
  // With both buttons: the move is read before both are let go, at one moment.
  Arrive({Button(true), Button(true, MouseButton::Right), Move(210, 200),
          Button(false, MouseButton::Right), Button(false)});
  // The pointer starts at (200,200), where the first batch left it. The move falls between the
  // presses and the releases, so it keeps them in separate readings.
  EXPECT_EQ(ReadAll(3), (std::vector<Reading>{
                            {200, 200, true, true},
                            {210, 200, true, true},
                            {210, 200, false, false},
                        }));
}

TEST_F(InputOrderTest, MovesBetweenReadingsNeedNoReadingEach) {
  Arrive({Move(1, 1), Move(2, 2), Move(3, 3)});
  EXPECT_EQ(Read(), (Reading{3, 3, false, false}));
  // Held back behind an unread press, moves keep only the last one.
  Arrive({Button(true), Move(4, 4), Move(5, 5), Move(6, 6)});
  // Scheduling alone changes nothing: the pointer stays where the last reading left it until input
  // is pumped.
  EXPECT_EQ(TheMachine().pointer.x, 3);
  PumpInput();
  // The press is now applied but unread, so the moves wait behind it. Each newer move replaces the
  // waiting one, which keeps the queue from growing while the program is slow to read.
  EXPECT_LE(TheMachine().held_pointer_events.size(), 1u);
  EXPECT_EQ(ReadAll(2), (std::vector<Reading>{{3, 3, true, false}, {6, 6, true, false}}));
}

TEST_F(InputOrderTest, KeysDoNotWaitForThePointer) {
  // The release has to wait for the press to be read, and no reading is taken here. The key comes
  // after both, yet must reach the keyboard buffer on the first pump.
  Arrive({Button(true), Button(false), Key('A')});
  PumpInput();
  EXPECT_EQ(TakeKey(), *KeyWordForLegend('A'));
}

TEST_F(InputOrderTest, TheKeyBufferHoldsWhatAPc98sDidAndCanBeEmptied) {
  std::vector<InputEvent> keys;
  // The remainder keeps the legends within A to Z, since 40 keys run past the alphabet.
  for (int i = 0; i < 40; ++i) keys.push_back(Key('A' + i % 26));
  Arrive(keys);
  PumpInput();
  int taken = 0;
  while (TakeKey() != 0) ++taken;
  // More keys arrive than the buffer holds, and the surplus is dropped. TakeKey returns 0 once the
  // buffer is empty, which ends the count.
  EXPECT_EQ(taken, static_cast<int>(kKeyBufferSize));
  Arrive({Key('B'), Key('C')});
  // The pump has to come first: DropKeys empties the buffer, so the keys must have reached it for
  // this to test anything.
  PumpInput();
  DropKeys();
  EXPECT_EQ(TakeKey(), 0);
}

TEST_F(InputOrderTest, TheTextAKeyTypedSharesItsPlaceInTheBuffer) {
  std::vector<InputEvent> typed;
  for (int i = 0; i < 10; ++i) {
    typed.push_back(Key('a' + i));
    InputEvent text;
    text.kind = InputEvent::Kind::Text;
    text.text = std::string(1, static_cast<char>('a' + i));
    typed.push_back(text);
  }
  Arrive(typed);
  PumpInput();
  // Twenty events give ten entries, because each text joins the key before it. Were they stored
  // separately, typing would fill the buffer twice as fast. The last entry carries 'a' + 9, which
  // is "j".
  ASSERT_EQ(TheMachine().keyboard.size(), 10u);
  EXPECT_EQ(TheMachine().keyboard.back().text, "j");
}

}  // namespace
}  // namespace bittiler
