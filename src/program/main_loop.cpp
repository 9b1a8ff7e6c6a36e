#include "program/main_loop.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "core/canvas.h"
#include "core/canvas_marks.h"
#include "core/drawing_tool.h"
#include "core/editor_state.h"
#include "core/error_display.h"
#include "core/history.h"
#include "core/main_screen.h"
#include "core/mirror_pens.h"
#include "core/note_row.h"
#include "core/recovery.h"
#include "core/stroke.h"
#include "core/window_title.h"
#include "exit/quit_command.h"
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

// A tool's press runs to its release; a press of the other button that ended it early acts on
// nothing until it is let go.
void RunToolPress(MouseButton button, CommandPresses& presses) {
  const std::uint32_t started = PressCount();
  ToolPress(button);
  ForgetPointerReading();
  presses.Note(started);
}

// The first pass of a press with Ctrl or Shift held, on the canvas or the picture: true when it
// was a modifier click, and done.
bool ModifierClick(Stroke& stroke, ButtonCode code) {
  EditorState& e = Editor();
  const std::uint8_t shift = PressShiftStatus();
  if (code == ButtonCode::Left && (shift & kCtrlKey) != 0) return PickColourAtPointer();
  if (code == ButtonCode::Left && (shift & kShiftKey) != 0 && EditSwatchAtPointer()) return true;
  // With another tool than the pen, Shift belongs to the tool.
  if ((shift & kShiftKey) == 0 || CurrentTool() != DrawingTool::Pen || !PointerPaints()) {
    return false;
  }
  if (code != ButtonCode::Left && code != ButtonCode::Right) return false;
  const MouseButton button = code == ButtonCode::Left ? MouseButton::Left : MouseButton::Right;
  const PenProcedure pen = button == MouseButton::Left ? PenForMode(e.DrawMode) : PenNormal;
  const int colour = button == MouseButton::Left ? e.PenColour : 0;
  // The line's first cell is painted too (and mirrored), then the stroke goes on from it to the
  // cursor cell, and a drag of the same press goes on from there.
  const auto from = LastPaintedCell();
  if (from && from->row < e.PictureSize && from->col < e.PictureSize) {
    // Where it stood on the canvas: painting it again below notes it where the pointer is not.
    const CanvasCell start = LastPaintedViewCell().value_or(*from);
    const CanvasCell to{e.CursorRow, e.CursorCol};
    e.CursorRow = from->row;
    e.CursorCol = from->col;
    pen(colour);
    e.CursorRow = to.row;
    e.CursorCol = to.col;
    stroke.ContinueFrom(start.row, start.col, static_cast<int>(button), PressCount(button));
  }
  stroke.Paint(pen, colour, static_cast<int>(button), PressCount(button));
  ShowPosition(e.MarkerRow, e.MarkerCol);
  RecordStep(Tr(Msg::StepLine), PressCount());
  return true;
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
  RunGuarded(QuitCommand);
}

// Closing the window is the Quit command: an unsaved picture is asked about, never lost.
void CloseRequested() {
  RunGuarded(QuitCommand);
}

bool g_at_main_loop_wait = false;

// The loop's own waits; cleared however a wait ends, a host shutting down included. The picture
// is whole here, so the window title catches up with it.
struct BetweenCommands {
  BetweenCommands() {
    g_at_main_loop_wait = true;
    DrawToolLine();
    ShowMarks();
    ShowPictureInWindowTitle();
    FollowPicture();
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

}  // namespace

bool AtMainLoopWait() {
  return g_at_main_loop_wait;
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
  e.DrawMode = kPlainPen;
  BuildMainScreen(e.PenColour, 15);
  ResetHistory();
}

void MainLoop(std::optional<ClickMark> size_click) {
  EditorState& e = Editor();
  // Before the double click's second press is let pass: a press read there is new to the loop.
  std::uint32_t seen_press = PressCount();
  if (size_click) {
    BetweenCommands between;
    LetSecondClickPass(*size_click);
  }
  CommandPress press;
  CommandPresses command_presses;
  Stroke stroke;
  std::optional<std::uint32_t> picked_press;
  for (;;) {
    const ButtonCode code = WaitClickBetweenCommands();
    if (TakeQuitRequest()) {
      CloseRequested();
      continue;
    }
    if (FileDropped()) {
      if (LoadDroppedFiles()) DropKeys();  // typed to its question
      continue;
    }
    // A key typed before a new press acts first, and the press is still done after it; while a
    // stroke is held, keys wait for its release. No press read in this pass is lost.
    const bool fresh = code == ButtonCode::None || PressCount() != seen_press;
    if (fresh) {
      if (code == ButtonCode::None) stroke.End();
      // Keys that do nothing here (a Tab typed on the size screen) are passed over, so that
      // the one that does acts before the press, not after it.
      while (const auto key = TakeKeyPress()) {
        if (const CommandRecord* command = CommandForKey(*key)) {
          const std::uint32_t presses = PressCount();
          RunCommand(*command);
          ForgetPointerReading();
          command_presses.Note(presses);
          stroke.End();
          break;
        }
      }
      if (code == ButtonCode::None) continue;
    }
    ClearNote();
    if (command_presses.StillHeld() || (picked_press && *picked_press == PressCount())) {
      WaitBetweenCommands();
      continue;
    }
    SetCursorFromPointer();
    const bool new_press = PressCount() != seen_press;
    seen_press = PressCount();
    if (new_press && ModifierClick(stroke, code)) {
      if (code == ButtonCode::Left && (PressShiftStatus() & kCtrlKey) != 0) {
        picked_press = PressCount();  // the rest of the press paints nothing
      }
      continue;
    }
    // A pass that paints nothing ends the stroke: the next cell is not joined across the gap.
    const std::uint32_t strokes_before = stroke.Paints();
    switch (code) {
      case ButtonCode::None:
        break;
      case ButtonCode::Right:
        if (CurrentTool() != DrawingTool::Pen) {
          RunToolPress(MouseButton::Right, command_presses);
          break;
        }
        Pen(stroke, PenNormal, 0, MouseButton::Right);
        break;
      case ButtonCode::Both:
        press.Ran();
        BothButtons();
        command_presses.Note(press.Press());
        break;
      case ButtonCode::Left: {
        const int x = e.PointerX;
        if (x >= kPaletteLeft && x <= kPaletteRight) {
          PickColour(e.PenColour);
          break;
        }
        const MenuColumn column =
            InMenuColumn(MenuColumn::Left, x) ? MenuColumn::Left : MenuColumn::Right;
        if (!InMenuColumn(column, x) && CurrentTool() != DrawingTool::Pen) {
          RunToolPress(MouseButton::Left, command_presses);
          break;
        }
        if (!InMenuColumn(column, x)) {
          Pen(stroke, PenForMode(e.DrawMode), e.PenColour, MouseButton::Left);
          break;
        }
        const CommandRecord* command = CommandAtBox(column, MenuBandAt(e.PointerY));
        if (command == nullptr) break;
        if (!press.IsNew()) {
          // The click wait sleeps until something happens, and a button held still is nothing
          // new: wait for the release or a move.
          WaitBetweenCommands();
          break;
        }
        press.Ran();
        RunCommand(*command);
        ForgetPointerReading();
        command_presses.Note(press.Press());
        break;
      }
    }
    if (stroke.Paints() == strokes_before) stroke.End();
  }
}

}  // namespace bittiler
