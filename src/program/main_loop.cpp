#include "program/main_loop.h"

#include <functional>
#include <optional>
#include <utility>

#include "core/canvas.h"
#include "core/canvas_marks.h"
#include "core/drawing_tool.h"
#include "core/editor_state.h"
#include "core/history.h"
#include "core/main_screen.h"
#include "core/mirror_pens.h"
#include "core/note_row.h"
#include "core/recovery.h"
#include "core/stroke.h"
#include "core/window_title.h"
#include "files/file_commands.h"
#include "platform/catalogue.h"
#include "platform/display.h"
#include "platform/image_block.h"
#include "platform/input_pump.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "platform/run_time_error.h"
#include "platform/timing.h"
#include "program/command_table.h"
#include "program/loop_pass.h"
#include "program/modifier_clicks.h"
#include "program/tool_press.h"

namespace bittiler {
namespace {

// A command runs once per press, however long the press is held: a repeat of shrink or enlarge
// destroyed pictures, and of the mirror switch chose a mode nobody asked for.
class CommandPress {
 public:
  bool IsNew() const { return PressCount() != press_; }
  void Ran() { press_ = PressCount(); }
  std::uint32_t Press() const { return press_; }

 private:
  std::uint32_t press_ = ~std::uint32_t{0};
};

// A press made while a command ran (a panel's answer, a dialog's double click) belongs to that
// command. Held on when the command returns it is not a new click: it acts on nothing until it
// is let go, so it neither paints nor, together with the other button, ends the program and
// throws the picture away. The press that started a command stays live, for the held repeat.
class CommandPresses {
 public:
  void Note(std::uint32_t press_that_started) {
    int y = 0, x = 0;
    bool left = false, right = false;
    Mouse::MouseState(y, x, left, right);
    const bool new_presses = PressCount() != press_that_started;
    left_ = left && new_presses ? std::optional(PressCount(MouseButton::Left)) : std::nullopt;
    right_ = right && new_presses ? std::optional(PressCount(MouseButton::Right)) : std::nullopt;
  }
  // No reading of its own: it would let the release of a flick pass before its move was seen.
  bool StillHeld() const {
    return (ButtonHeld(MouseButton::Left) && left_ && *left_ == PressCount(MouseButton::Left)) ||
           (ButtonHeld(MouseButton::Right) && right_ && *right_ == PressCount(MouseButton::Right));
  }

 private:
  std::optional<std::uint32_t> left_;
  std::optional<std::uint32_t> right_;
};

void Pen(Stroke& stroke, PenProcedure pen, int colour, MouseButton button) {
  EditorState& e = Editor();
  stroke.Paint(pen, colour, static_cast<int>(button), PressCount(button));
  ShowPosition(e.MarkerRow, e.MarkerCol);
  RecordStep(Tr(Msg::StepStroke), PressCount());
}

[[noreturn]] void EndAtOnce() {
  ClearScreen();
  throw ProgramEnd{0};
}

// Both buttons end at once only when nothing would be lost; an unsaved picture is asked about,
// once both buttons are up so that the press that asked cannot answer.
void BothButtons() {
  if (Editor().ChangeCount == 0) EndAtOnce();
  WaitForRelease();
  RunCommand(CommandFor(CommandId::Quit));
}

// Closing the window is the Quit command, through its record as from the menu: an unsaved
// picture is asked about, never lost, and keys typed at the question are dropped with it.
void CloseRequested() {
  RunCommand(CommandFor(CommandId::Quit));
}

bool g_at_main_loop_wait = false;
std::function<void()> g_wait_watcher;

// The loop's own waits; cleared however a wait ends, a host shutting down included. The picture
// is whole here, so the window title catches up with it.
struct BetweenCommands {
  BetweenCommands() {
    g_at_main_loop_wait = true;
    DrawToolLine();
    ShowMarks();
    ShowPictureInWindowTitle();
    FollowPicture();
    if (g_wait_watcher) g_wait_watcher();
  }
  // Nothing paints with the marks over the canvas.
  ~BetweenCommands() {
    g_at_main_loop_wait = false;
    HideMarks();
  }
  BetweenCommands(const BetweenCommands&) = delete;
  BetweenCommands& operator=(const BetweenCommands&) = delete;
};

ButtonCode WaitClickBetweenCommands() {
  BetweenCommands between;
  // A move wakes it too: the cell under the pointer is outlined.
  const ButtonCode code = WaitClick(ClickWake::ButtonCloseDropKeyOrMove);
  if (code != ButtonCode::None || ClickWaitEndedByMove()) FollowHover(code == ButtonCode::None);
  return code;
}

void WaitBetweenCommands(Micros until = kForever) {
  BetweenCommands between;
  WaitForInput(until);
}

// What the loop keeps from one pass to the next.
struct Loop {
  std::uint32_t seen_press = PressCount();  // the last press a pass handled
  CommandPress box_press;
  CommandPresses command_presses;
  Stroke stroke;
  std::optional<std::uint32_t> picked_press;  // the press of the last Ctrl+click pick
};

// Keys that do nothing here (a Tab typed on the size screen) are passed over, so that the one
// that does acts before the press, not after it.
void RunKey(Loop& loop) {
  while (const auto key = TakeKeyPress()) {
    const CommandRecord* command = CommandForKey(*key);
    if (command == nullptr) continue;
    const std::uint32_t presses = PressCount();
    RunCommand(*command);
    ForgetPointerReading();
    loop.command_presses.Note(presses);
    loop.stroke.End();
    return;
  }
}

PointerPlace PlaceOfPointer(const CommandRecord*& box_command) {
  const EditorState& e = Editor();
  const int x = e.PointerX;
  if (x >= kPaletteLeft && x <= kPaletteRight) return PointerPlace::PaletteColumn;
  const MenuColumn column =
      InMenuColumn(MenuColumn::Left, x) ? MenuColumn::Left : MenuColumn::Right;
  if (!InMenuColumn(column, x)) return PointerPlace::Elsewhere;
  box_command = CommandAtBox(column, MenuBandAt(e.PointerY));
  return box_command != nullptr ? PointerPlace::MenuBox : PointerPlace::MenuColumn;
}

MouseButton ButtonOf(ButtonCode code) {
  return code == ButtonCode::Left ? MouseButton::Left : MouseButton::Right;
}

void ModifierClick(Loop& loop, ButtonCode code, Modifier modifier) {
  switch (modifier) {
    case Modifier::Pick:
      TakePenColour(Editor().PenColour, *ColourAtPointer());
      loop.picked_press = PressCount();  // the rest of the press paints nothing
      break;
    case Modifier::Swatch:
      EditSwatch(*SwatchAtPointer());
      break;
    case Modifier::Line:
      DrawLineClick(loop.stroke, ButtonOf(code));
      break;
    case Modifier::None:
      break;
  }
}

// A tool's press runs to its release; a press of the other button that ended it early acts on
// nothing until it is let go.
void RunToolPress(Loop& loop, ButtonCode code) {
  const std::uint32_t started = PressCount();
  ToolPress(ButtonOf(code));
  ForgetPointerReading();
  loop.command_presses.Note(started);
}

void RunBoxCommand(Loop& loop, const CommandRecord& command) {
  loop.box_press.Ran();
  RunCommand(command);
  ForgetPointerReading();
  loop.command_presses.Note(loop.box_press.Press());
}

void RunBothButtons(Loop& loop) {
  loop.box_press.Ran();
  BothButtons();
  loop.command_presses.Note(loop.box_press.Press());
}

PressFacts FactsOfPress(Loop& loop, ButtonCode code, const CommandRecord*& box_command) {
  PressFacts facts{.buttons = code,
                   .taken_press = loop.command_presses.StillHeld() ||
                                  (loop.picked_press && *loop.picked_press == PressCount())};
  // A taken press moves nothing, not even the cursor.
  if (facts.taken_press) return facts;
  SetCursorFromPointer();
  facts.new_press = PressCount() != loop.seen_press;
  loop.seen_press = PressCount();
  const std::uint8_t shift = PressShiftStatus();
  facts.pen_chosen = CurrentTool() == DrawingTool::Pen;
  facts.modifier = ModifierOf({.buttons = code,
                               .ctrl = (shift & kCtrlKey) != 0,
                               .shift = (shift & kShiftKey) != 0,
                               .can_pick = ColourAtPointer().has_value(),
                               .on_swatch = SwatchAtPointer().has_value(),
                               .pen_chosen = facts.pen_chosen,
                               .pen_paints = PointerPaints()});
  facts.place = PlaceOfPointer(box_command);
  facts.box_ran_for_press = !loop.box_press.IsNew();
  return facts;
}

void Press(Loop& loop, ButtonCode code) {
  EditorState& e = Editor();
  ClearNote();
  const CommandRecord* box_command = nullptr;
  const PressFacts facts = FactsOfPress(loop, code, box_command);
  const PressAction action = ClassifyPress(facts);
  if (action == PressAction::WaitForRelease) {
    WaitBetweenCommands();
    return;
  }
  if (action == PressAction::ModifierClick) {
    ModifierClick(loop, code, facts.modifier);
    return;
  }
  // A pass that paints nothing ends the stroke: the next cell is not joined across the gap.
  const std::uint32_t strokes_before = loop.stroke.Paints();
  switch (action) {
    case PressAction::Erase:
      Pen(loop.stroke, PenNormal, 0, MouseButton::Right);
      break;
    case PressAction::ToolPress:
      RunToolPress(loop, code);
      break;
    case PressAction::BothButtons:
      RunBothButtons(loop);
      break;
    case PressAction::PickColour:
      PickColour(e.PenColour);
      break;
    case PressAction::Paint:
      Pen(loop.stroke, PenForMode(e.DrawMode), e.PenColour, MouseButton::Left);
      break;
    case PressAction::RunBoxCommand:
      RunBoxCommand(loop, *box_command);
      break;
    case PressAction::WaitOnBox:
      // The click wait sleeps until something happens, and a button held still is nothing new.
      WaitBetweenCommands();
      break;
    case PressAction::WaitForRelease:
    case PressAction::ModifierClick:
    case PressAction::Nothing:
      break;
  }
  if (loop.stroke.Paints() == strokes_before) loop.stroke.End();
}

}  // namespace

bool AtMainLoopWait() {
  return g_at_main_loop_wait;
}

void WatchMainLoopWaits(std::function<void()> watcher) {
  g_wait_watcher = std::move(watcher);
}

void StartEditing() {
  EditorState& e = Editor();
  ResetPalette();
  CaptureBlock(0, 0, 18, 18, Buffers().BlankSwatch);
  e.PenColour = kStartPenColour;
  e.GridColour = kStartGridColour;
  e.CursorRow = e.CursorCol = 0;
  e.MarkerRow = e.MarkerCol = 0;
  e.RowCount = e.ColumnCount = e.PictureSize;
  e.CellSize = CellSizeFor(e.PictureSize);
  e.ReplaceFrom = e.ReplaceTo = 0;
  e.ChangeCount = 0;
  e.DrawMode = DrawingMode::Plain;
  BuildMainScreen(e.PenColour, 15);
  ResetHistory();
}

void MainLoop(std::optional<ClickMark> size_click) {
  // Before the double click's second press is let pass: a press read there is new to the loop.
  Loop loop;
  if (size_click) {
    BetweenCommands between;
    LetSecondClickPass(*size_click);
  }
  for (;;) {
    const ButtonCode code = WaitClickBetweenCommands();
    const PassFacts facts{.close_requested = QuitRequested(),
                          .file_dropped = FileDropped(),
                          .buttons = code,
                          .press_seen = PressCount() == loop.seen_press};
    // No press read in this pass is lost: a key before it acts first, and the press after it.
    switch (ClassifyPass(facts)) {
      case PassEvent::Close:
        TakeQuitRequest();
        CloseRequested();
        break;
      case PassEvent::Drop:
        if (LoadDroppedFiles()) DropKeys();  // typed to its question
        break;
      case PassEvent::KeyOnly:
        loop.stroke.End();
        RunKey(loop);
        break;
      case PassEvent::KeyThenPress:
        RunKey(loop);
        Press(loop, code);
        break;
      case PassEvent::Press:
        Press(loop, code);
        break;
    }
  }
}

}  // namespace bittiler
