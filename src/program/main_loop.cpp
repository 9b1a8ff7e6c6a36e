#include "program/main_loop.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "core/canvas.h"
#include "core/editor_state.h"
#include "core/error_display.h"
#include "core/history.h"
#include "core/main_screen.h"
#include "core/mirror_pens.h"
#include "core/recovery.h"
#include "core/window_title.h"
#include "exit/exit_command.h"
#include "platform/display.h"
#include "platform/image_block.h"
#include "platform/input_pump.h"
#include "platform/mouse.h"
#include "platform/run_time_error.h"
#include "platform/timing.h"
#include "program/menu_table.h"

namespace bittiler {
namespace {

// A command runs once per press; while the same press is held it repeats at a human pace.
class HeldPress {
 public:
  bool MayRun() const { return PressCount() != press_ || Now() >= last_run_ + kHeldButtonRepeat; }
  Micros NextRun() const { return last_run_ + kHeldButtonRepeat; }
  void Ran() {
    press_ = PressCount();
    last_run_ = Now();
  }
  std::uint32_t Press() const { return press_; }

 private:
  std::uint32_t press_ = ~std::uint32_t{0};
  Micros last_run_ = 0;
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
  bool StillHeld() const {
    int y = 0, x = 0;
    bool left = false, right = false;
    Mouse::MouseState(y, x, left, right);
    return (left && left_ && *left_ == PressCount(MouseButton::Left)) ||
           (right && right_ && *right_ == PressCount(MouseButton::Right));
  }

 private:
  std::optional<std::uint32_t> left_;
  std::optional<std::uint32_t> right_;
};

// The history's name for a stroke, press to release, mirror cells included.
constexpr const char* kStrokeStep = "描画";

// The history names a command's step by its label, without the blanks that space it out.
std::string StepName(std::string_view label) {
  std::string name;
  for (char c : label) {
    if (c != ' ') name += c;
  }
  return name;
}

void Pen(PenProcedure pen, int colour) {
  EditorState& e = Editor();
  pen(colour);
  ShowPosition(e.MarkerRow, e.MarkerCol);
  RecordStep(kStrokeStep, PressCount());
}

[[noreturn]] void EndAtOnce() {
  ClearScreen();
  throw ProgramEnd{0};
}

// Closing the window is the exit command: an unsaved picture is asked about, never lost.
void CloseRequested() {
  RunGuarded(ExitCommand);
}

bool g_at_main_loop_wait = false;

// The loop's own waits; cleared however a wait ends, a host shutting down included. The picture
// is whole here, so the window title catches up with it.
struct BetweenCommands {
  BetweenCommands() {
    g_at_main_loop_wait = true;
    ShowPictureInWindowTitle();
    FollowPicture();
  }
  ~BetweenCommands() { g_at_main_loop_wait = false; }
  BetweenCommands(const BetweenCommands&) = delete;
  BetweenCommands& operator=(const BetweenCommands&) = delete;
};

ButtonCode WaitClickBetweenCommands() {
  BetweenCommands between;
  return WaitClick();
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

void MainLoop() {
  EditorState& e = Editor();
  HeldPress held;
  CommandPresses command_presses;
  for (;;) {
    const ButtonCode code = WaitClickBetweenCommands();
    if (TakeQuitRequest()) {
      CloseRequested();
      continue;
    }
    if (command_presses.StillHeld()) {
      WaitBetweenCommands();
      continue;
    }
    SetCursorFromPointer();
    switch (code) {
      case ButtonCode::None:
        break;
      case ButtonCode::Right:
        Pen(PenNormal, 0);
        break;
      case ButtonCode::Both:
        EndAtOnce();
      case ButtonCode::Left: {
        const int x = e.PointerX;
        if (x >= kPaletteLeft && x <= kPaletteRight) {
          PickColour(e.PenColour);
          break;
        }
        const MenuColumn column =
            InMenuColumn(MenuColumn::Left, x) ? MenuColumn::Left : MenuColumn::Right;
        if (!InMenuColumn(column, x)) {
          Pen(PenForMode(e.DrawMode), e.PenColour);
          break;
        }
        const MenuEntry* command = MenuEntryAt(column, MenuBandAt(e.PointerY));
        if (command == nullptr) break;
        if (!held.MayRun()) {
          WaitBetweenCommands(held.NextRun());
          break;
        }
        held.Ran();
        RunGuarded(command->run);
        RecordStep(StepName(command->label));
        command_presses.Note(held.Press());
        if (command->after == AfterCommand::RedrawLabels) DrawMenuText();
        // The click wait sleeps until something happens, and a button held still is nothing
        // new: wake at the repeat time, or sooner for the release.
        WaitBetweenCommands(held.NextRun());
        break;
      }
    }
  }
}

}  // namespace bittiler
