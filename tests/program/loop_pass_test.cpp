/*
 * Feeds tables of hand-written facts to ClassifyPass, ModifierOf and ClassifyPress and compares
 * the answers, with no editor running. ClassifyPass says what one pass deals with, ModifierOf
 * turns the Ctrl and Shift state into a Modifier, and ClassifyPress takes such a Modifier as one
 * of its facts when it names the action for a press. Many rows set several facts at once, so the
 * tables pin down which fact wins. The tests share no state and can run in any order.
 */
#include "program/loop_pass.h"

#include <gtest/gtest.h>

namespace bittiler {
namespace {

using enum ButtonCode;

// A close request outranks a drop, and a drop outranks the buttons even in the middle of a press.
// After those, press_seen matters only while a button is down: Left alone gives KeyThenPress, Left
// with press_seen gives Press, and None gives KeyOnly either way.
TEST(LoopPassTest, TheWindowThenADropThenKeysComeBeforeANewPressAndWaitOnAHeldOne) {
  const struct {
    // A fact left out of a row takes its default, and the named ones must stay in the order
    // PassFacts declares them.
    PassFacts facts;
    PassEvent event;
  } cases[] = {
      {{.close_requested = true, .file_dropped = true, .buttons = Left}, PassEvent::Close},
      {{.close_requested = true}, PassEvent::Close},
      {{.file_dropped = true, .buttons = Both, .press_seen = true}, PassEvent::Drop},
      {{.buttons = None}, PassEvent::KeyOnly},
      {{.buttons = None, .press_seen = true}, PassEvent::KeyOnly},
      {{.buttons = Left}, PassEvent::KeyThenPress},
      {{.buttons = Right}, PassEvent::KeyThenPress},
      {{.buttons = Both}, PassEvent::KeyThenPress},
      // A stroke held on: no key between two of its cells.
      {{.buttons = Left, .press_seen = true}, PassEvent::Press},
      {{.buttons = Both, .press_seen = true}, PassEvent::Press},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ClassifyPass(c.facts), c.event)
        << c.facts.close_requested << c.facts.file_dropped << static_cast<int>(c.facts.buttons)
        << c.facts.press_seen;
  }
}

// Ctrl with the left button settles the answer: Pick, or None where nothing can be picked, even
// with Shift held on a swatch. With the right button Ctrl does not block Shift, so Ctrl and Shift
// together still give Line. Line needs both pen_chosen and pen_paints; both buttons at once give
// None.
TEST(LoopPassTest, CtrlPicksWhereThereIsAColourShiftEditsASwatchOrLinesWhereThePenPaints) {
  // buttons, ctrl, shift, can_pick, on_swatch, pen_chosen, pen_paints
  const struct {
    // These rows are positional and nearly all bool, so swapping two flags in ModifierFacts would
    // still compile and silently change what the rows mean.
    ModifierFacts facts;
    Modifier modifier;
  } cases[] = {
      {{Left, true, false, true, false, true, true}, Modifier::Pick},
      {{Left, true, true, true, false, true, true}, Modifier::Pick},  // Ctrl wins over Shift
      {{Left, true, true, false, true, true, true}, Modifier::None},  // ... where it picks nothing
      {{Left, true, false, true, false, false, true}, Modifier::Pick},   // with any tool
      {{Left, true, false, false, false, true, false}, Modifier::None},  // a plain press: a box
      {{Right, true, false, true, false, true, true}, Modifier::None},
      {{Left, false, true, false, true, true, false}, Modifier::Swatch},
      {{Left, false, true, false, true, false, false}, Modifier::Swatch},  // with any tool
      {{Right, false, true, false, true, true, false}, Modifier::None},    // no editor for right
      {{Left, false, false, false, true, true, false}, Modifier::None},    // a plain swatch click
      {{Right, true, true, true, false, true, true}, Modifier::Line},
      {{Left, false, true, true, false, true, true}, Modifier::Line},
      {{Right, false, true, false, false, true, true}, Modifier::Line},
      // Shift belongs to a tool other than the pen.
      {{Left, false, true, true, false, false, true}, Modifier::None},
      {{Right, false, true, true, false, false, true}, Modifier::None},
      {{Left, false, true, true, false, true, false},
       Modifier::None},  // the picture, not the canvas
      {{Both, false, true, true, false, true, true}, Modifier::None},
      {{Both, true, false, true, false, true, true}, Modifier::None},
      {{Left, false, false, true, false, true, true}, Modifier::None},
  };
  for (const auto& c : cases) {
    const ModifierFacts& f = c.facts;
    // After the button number the flags print in table order, so the first row would show 101011.
    EXPECT_EQ(ModifierOf(f), c.modifier)
        << static_cast<int>(f.buttons) << f.ctrl << f.shift << f.can_pick << f.on_swatch
        << f.pen_chosen << f.pen_paints;
  }
}

// A taken press waits for release whatever else is set, and a modifier counts only on a new press.
// The right button then ignores the place and goes by the tool, while the left button looks at the
// place first and the tool only Elsewhere. box_ran_for_press matters only on a box: on MenuBox it
// gives WaitOnBox, but Elsewhere the pen still paints.
TEST(LoopPassTest, APressActsByItsButtonsPlaceAndToolOnceAndNotAtAllWhenACommandTookIt) {
  using enum PointerPlace;
  using enum PressAction;
  const struct {
    // Some rows leave out place; the held Line row gives Paint only if the default is neither a
    // menu nor a palette place.
    PressFacts facts;
    PressAction action;
  } cases[] = {
      {{.buttons = Left, .taken_press = true, .new_press = true, .place = MenuBox}, WaitForRelease},
      {{.buttons = Both, .taken_press = true}, WaitForRelease},
      {{.buttons = Left, .new_press = true, .modifier = Modifier::Pick, .place = MenuBox},
       ModifierClick},
      {{.buttons = Right, .new_press = true, .modifier = Modifier::Line, .pen_chosen = true},
       ModifierClick},
      // Held on after the modifier click: the rest of the press paints as a drag.
      {{.buttons = Left, .modifier = Modifier::Line, .pen_chosen = true}, Paint},
      {{.buttons = Right, .place = MenuBox, .pen_chosen = true}, Erase},
      {{.buttons = Right, .place = PaletteColumn, .pen_chosen = true}, Erase},
      // The right button of a tool presses it wherever it is.
      {{.buttons = Right, .new_press = true, .place = Elsewhere}, ToolPress},
      {{.buttons = Right, .new_press = true, .place = MenuBox}, ToolPress},
      {{.buttons = Both, .new_press = true, .place = MenuBox, .pen_chosen = true}, BothButtons},
      {{.buttons = Both}, BothButtons},
      {{.buttons = Left, .place = PaletteColumn, .pen_chosen = true}, PickColour},
      {{.buttons = Left, .place = PaletteColumn}, PickColour},
      {{.buttons = Left, .new_press = true, .place = MenuBox, .pen_chosen = true}, RunBoxCommand},
      {{.buttons = Left, .new_press = true, .place = MenuBox}, RunBoxCommand},
      {{.buttons = Left, .place = MenuBox, .pen_chosen = true, .box_ran_for_press = true},
       WaitOnBox},
      {{.buttons = Left, .place = MenuColumn, .pen_chosen = true}, Nothing},
      {{.buttons = Left, .place = MenuColumn}, Nothing},
      {{.buttons = Left, .new_press = true, .place = Elsewhere, .pen_chosen = true}, Paint},
      {{.buttons = Left, .place = Elsewhere, .pen_chosen = true, .box_ran_for_press = true}, Paint},
      {{.buttons = Left, .new_press = true, .place = Elsewhere}, ToolPress},
      {{.buttons = None, .place = MenuBox}, Nothing},
  };
  for (const auto& c : cases) {
    const PressFacts& f = c.facts;
    EXPECT_EQ(ClassifyPress(f), c.action)
        << static_cast<int>(f.buttons) << f.taken_press << f.new_press
        << static_cast<int>(f.modifier) << static_cast<int>(f.place) << f.pen_chosen
        << f.box_ran_for_press;
  }
}

}  // namespace
}  // namespace bittiler
