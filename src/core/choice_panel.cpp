/*
 * Offers two answers in stacked boxes and turns a left press into one of them. The constructor
 * draws, AwaitPress confines the pointer and polls, and Close erases and frees the pointer. The
 * press position travels through the editor's PointerY, which AskPanel reads after closing the
 * panel.
 */
#include "core/choice_panel.h"

#include "core/editor_state.h"
#include "platform/display.h"
#include "platform/input_pump.h"
#include "platform/mouse.h"
#include "platform/text.h"
#include "platform/timing.h"

namespace bittiler {
namespace {

constexpr int kOutlineColour = 4;
constexpr int kLabelColour = 6;
constexpr int kLabelColumn = 64;
// Close blanks this many cells in each row, so a longer label would leave its end on the screen.
constexpr int kLabelWidth = 8;
constexpr int kUpperRow = 15;
constexpr int kLowerRow = 16;

void FreePointer() {
  Mouse::MouseConfine(kWholeScreen.top, kWholeScreen.left, kWholeScreen.bottom, kWholeScreen.right);
}

}  // namespace

ChoicePanel::ChoicePanel(std::string_view upper, std::string_view lower, PanelLayout layout)
    : layout_(layout) {
  DrawOutlines(kOutlineColour);
  SetTextColour(kLabelColour);
  Locate(kUpperRow, kLabelColumn);
  PrintText(upper);
  Locate(kLowerRow, kLabelColumn);
  PrintText(lower);
  SetTextColour(7);
}

ChoicePanel::~ChoicePanel() {
  Close();
}

bool ChoicePanel::AwaitPress(PanelAim aim) {
  EditorState& e = Editor();
  // Only a press that starts once the panel is there answers it: the press that opened it,
  // however long it is held, is the question's, not its answer.
  const std::uint32_t opening = PressCount(MouseButton::Left);
  Mouse::MouseShow();
  Mouse::MouseConfine(kPanelTop, kPanelLeft, kPanelBottom, kPanelRight);
  // Takes the position recorded with the press, since the pointer may have moved on by the time of
  // the poll.
  const auto aimed = [&] {
    const PressRecord press = LastLeftPress();
    if (!press.aimed) return false;
    e.PointerX = press.x;
    e.PointerY = press.y;
    return true;
  };
  std::uint32_t presses = PressCount(MouseButton::Left);
  Pause(kChoicePanelPause);
  if (aim == PanelAim::AimedPress && PressCount(MouseButton::Left) != presses && aimed()) {
    Mouse::MouseHide();
    return true;
  }
  // Counted afresh, so a press turned down during the pause is not judged again in the loop.
  presses = PressCount(MouseButton::Left);
  IdlePoll poll;
  for (;;) {
    poll.Next();
    bool left = false;
    bool right = false;
    Mouse::MouseState(e.PointerY, e.PointerX, left, right);
    // A button held since before the panel leaves the count at its opening value, say 5; only a
    // new press makes it 6 and ends the wait.
    if (aim == PanelAim::AnyPress && left && PressCount(MouseButton::Left) != opening) break;
    if (aim == PanelAim::AimedPress && PressCount(MouseButton::Left) != presses) {
      presses = PressCount(MouseButton::Left);
      // A press that was not aimed is used up, and the wait goes on.
      if (aimed()) break;
    }
    // Tested after the presses, so an answer found in the same round wins over a request to close.
    if (QuitRequested()) {
      Mouse::MouseHide();
      return false;
    }
  }
  Mouse::MouseHide();
  return true;
}

void ChoicePanel::Close() {
  // The destructor calls this again after an explicit Close, and must not erase what has been
  // drawn there since.
  if (!open_) return;
  open_ = false;
  Mouse::MouseHide();
  DrawOutlines(0);
  Locate(kUpperRow, kLabelColumn);
  PrintBlanks(kLabelWidth);
  Locate(kLowerRow, kLabelColumn);
  PrintBlanks(kLabelWidth);
  FreePointer();
}

void ChoicePanel::DrawOutlines(int colour) const {
  DrawBox(kPanelLeft, kPanelTop, kPanelRight, kPanelMiddle, colour);
  DrawBox(kPanelLeft, kPanelMiddle, kPanelRight, kPanelBottom, colour);
  if (layout_ == PanelLayout::SplitUpperBox) {
    DrawLine(kFirstDivider, kPanelTop, kFirstDivider, kPanelMiddle, colour);
    DrawLine(kSecondDivider, kPanelTop, kSecondDivider, kPanelMiddle, colour);
  }
}

PanelAnswer PanelAnswerAt(int y) {
  if (y >= kPanelTop && y <= kPanelMiddle) return PanelAnswer::Upper;
  if (y >= kPanelMiddle && y <= kPanelBottom) return PanelAnswer::Lower;
  return PanelAnswer::None;
}

PanelAnswer AskPanel(std::string_view upper, std::string_view lower, PanelAim aim) {
  ChoicePanel panel(upper, lower);
  // None stands for a request to close as well as for a position outside both boxes; the
  // destructor clears the panel on this path.
  if (!panel.AwaitPress(aim)) return PanelAnswer::None;
  panel.Close();
  return PanelAnswerAt(Editor().PointerY);
}

}  // namespace bittiler
