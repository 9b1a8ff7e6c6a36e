// The choice panel beside the menu: two stacked boxes in which a command offers two answers.
// The pointer is kept inside it until the first left press, whose position is the answer.
#pragma once

#include <string_view>

#include "core/screen_layout.h"

namespace bittiler {

enum class PanelLayout { TwoBoxes, SplitUpperBox };
enum class PanelAnswer { Upper, Lower, None };
// Which press answers.
enum class PanelAim {
  // A left press that began after the panel was shown, wherever the pointer is kept.
  AnyPress,
  // For a question whose answer throws work away: only a press the user aimed at a box (the
  // pointer moved there by the user, not caught there by the panel as the second press of a
  // double click on the menu finds it, nor pushed against the panel's edge by a click on the
  // canvas or one that brings the window forward). A press made during the pause answers at its
  // end, so that a hurried "no" is never lost.
  AimedPress,
};

// Draws the panel with its labels while it lives; takes it away again however the command
// ends, with the pointer hidden and free.
class ChoicePanel {
 public:
  ChoicePanel(std::string_view upper, std::string_view lower,
              PanelLayout layout = PanelLayout::TwoBoxes);
  ~ChoicePanel();
  ChoicePanel(const ChoicePanel&) = delete;
  ChoicePanel& operator=(const ChoicePanel&) = delete;

  // Keeps the pointer in the panel, gives the hand time to leave the button that chose the
  // command, then waits for a left press that began after the panel was shown, as `aim` takes
  // it. The reading goes to PointerX and PointerY. False when the window is asked to close.
  bool AwaitPress(PanelAim aim = PanelAim::AnyPress);
  // Removes the boxes and labels and frees the pointer.
  void Close();

 private:
  void DrawOutlines(int colour) const;

  PanelLayout layout_;
  bool open_ = true;
};

// The answer of a press at y: the shared line belongs to the upper box.
PanelAnswer PanelAnswerAt(int y);

// A whole two-way question: panel, press, answer.
PanelAnswer AskPanel(std::string_view upper, std::string_view lower,
                     PanelAim aim = PanelAim::AnyPress);

}  // namespace bittiler
