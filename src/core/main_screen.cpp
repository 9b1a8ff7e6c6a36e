#include "core/main_screen.h"

#include <cstdlib>
#include <optional>
#include <utility>

#include "core/canvas.h"
#include "core/editor_state.h"
#include "core/menu.h"
#include "core/readable_lines.h"
#include "platform/display.h"
#include "platform/fitted_text.h"
#include "platform/image_block.h"
#include "platform/input_pump.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "platform/text.h"
#include "platform/timing.h"

namespace bittiler {
namespace {

constexpr int kPlainLabelColour = 7;
// The Mirror label shows the mirrored pen that is on.
constexpr int kTopBottomLabelColour = 2;
constexpr int kLeftRightLabelColour = 6;
constexpr int kEndLabelColour = 12;

// One poll for every click wait, so a button held still on the canvas waits for the next event
// instead of spinning.
IdlePoll g_click_poll;
// Where the click wait last read the pointer, to tell a move from a pointer at rest.
std::optional<std::pair<int, int>> g_last_read;
bool g_ended_by_move = false;

int DrawModeColour(DrawingMode mode) {
  switch (mode) {
    case DrawingMode::TopBottom:
      return kTopBottomLabelColour;
    case DrawingMode::LeftRight:
      return kLeftRightLabelColour;
    case DrawingMode::Plain:
      break;
  }
  return kPlainLabelColour;
}

int LabelColourCode(LabelColour colour) {
  switch (colour) {
    case LabelColour::DrawMode:
      return DrawModeColour(Editor().DrawMode);
    case LabelColour::End:
      return kEndLabelColour;
    case LabelColour::Plain:
      break;
  }
  return kPlainLabelColour;
}

void DrawSwatchOutline(const ScreenBox& box) {
  DrawBox(box.left, box.top, box.right, box.bottom, Editor().GridColour);
}

void DrawMenuBoxes() {
  for (const MenuColumn column : {MenuColumn::Left, MenuColumn::Right}) {
    for (int band = 1; band <= kMenuBands; ++band) {
      const ScreenBox box = MenuBox(column, band);
      DrawBox(box.left, box.top, box.right, box.bottom, MenuColour());
    }
  }
}

void DrawSwatch(const ScreenBox& box, int colour) {
  DrawBox(box.left, box.top, box.right, box.bottom, Editor().GridColour);
  FloodFill((box.left + box.right) / 2, (box.top + box.bottom) / 2, colour, Editor().GridColour);
}

}  // namespace

void ResetClickWait() {
  g_click_poll = IdlePoll{};
  g_last_read.reset();
  g_ended_by_move = false;
}

std::string FileNameLine() {
  const EditorState& e = Editor();
  if (e.CurrentName.empty()) return e.LoadedPath;
  const std::string digits = std::to_string(e.PictureSize);
  return e.CurrentName + digits.substr(digits.size() - 2) + ".GRA";
}

void DrawFileNameLine() {
  Locate(kFileNameRow, kFileNameColumn);
  PrintInField(FileNameLine(), kFileNameCells);
}

void DrawColourMarker(int colour) {
  const ScreenBox marker = ColourMarker(colour);
  FillBox(marker.left, marker.top, marker.right, marker.bottom, MenuColour());
}

void DrawMainScreenLines() {
  const EditorState& e = Editor();
  DrawSwatchOutline(kPenSwatch);
  for (int i = 0; i < kPaletteSize; ++i) DrawSwatchOutline(SwatchBox(i));
  DrawColourMarker(e.PenColour);
  DrawGrid();
  DrawMenuBoxes();
  DrawPositionMarkers();
}

void BuildMainScreen(int colour, int last_colour) {
  ClearScreen();
  ChooseLineColours();
  DrawSwatch(kPenSwatch, colour);
  for (int i = 0; i <= last_colour; ++i) DrawSwatch(SwatchBox(i), i);
  DrawColourMarker(colour);
  DrawGrid();
  DrawMenuBoxes();
  DrawMenuText();
  int marker_row = 0;
  int marker_col = 0;
  ShowPosition(marker_row, marker_col);
}

void DrawMenuText() {
  for (const MenuLabel& entry : InstalledMenu()) {
    const bool right = entry.place.column == MenuColumn::Right;
    Locate(MenuLabelRow(entry.place.band), kMenuLabelColumn + (right ? kMenuLabelCells : 0));
    SetTextColour(LabelColourCode(entry.place.colour));
    if (right) PrintText("  ");
    PrintText(Tr(entry.label));
  }
  SetTextColour(kPlainLabelColour);
  DrawFileNameLine();
}

void PickColour(int& colour) {
  const EditorState& e = Editor();
  TakePenColour(colour, GetPixel(e.PointerX, e.PointerY));
}

void TakePenColour(int& colour, int picked) {
  const EditorState& e = Editor();
  colour = picked;
  PasteBlock(kPenSwatch.left + 1, kPenSwatch.top + 1, Buffers().BlankSwatch, PasteMode::Copy);
  FloodFill((kPenSwatch.left + kPenSwatch.right) / 2, (kPenSwatch.top + kPenSwatch.bottom) / 2,
            colour, e.GridColour);
  FillBox(kColourMarkerStrip.left, kColourMarkerStrip.top, kColourMarkerStrip.right,
          kColourMarkerStrip.bottom, 0);
  DrawColourMarker(colour);
}

ButtonCode WaitClick(ClickWake wake) {
  EditorState& e = Editor();
  const auto woken = [wake] {
    return QuitRequested() || (wake != ClickWake::ButtonOrClose && FileDropped()) ||
           (wake >= ClickWake::ButtonCloseDropOrKey && KeyWaiting());
  };
  Mouse::MouseShow();
  int code = 0;
  // What already waits (a second key typed with the first) is not waited for again while no
  // button is down: the poll would sleep until the next input.
  const auto buttons_up = [] {
    return !ButtonHeld(MouseButton::Left) && !ButtonHeld(MouseButton::Right) && !InputHeldBack();
  };
  for (bool first = true;; first = false) {
    if (!(first && woken() && buttons_up())) g_click_poll.Next();
    bool left = false, right = false;
    Mouse::MouseState(e.PointerY, e.PointerX, left, right);
    code = 2 * (left ? 1 : 0) + (right ? 1 : 0);
    const std::pair<int, int> read{e.PointerX, e.PointerY};
    g_ended_by_move = g_last_read && *g_last_read != read;
    g_last_read = read;
    if (code != 0 || woken() || (wake == ClickWake::ButtonCloseDropKeyOrMove && g_ended_by_move)) {
      break;
    }
  }
  Mouse::MouseHide();
  return static_cast<ButtonCode>(code);
}

}  // namespace bittiler

namespace bittiler {

bool ClickWaitEndedByMove() {
  return g_ended_by_move;
}

void ForgetPointerReading() {
  int y = 0, x = 0;
  Mouse::LastPosition(y, x);
  g_last_read = {x, y};
}

void LetSecondClickPass(const ClickMark& first) {
  constexpr int kNear = 4;  // pixels a hand moves between the two clicks of a double click
  const Micros until = first.released + kDoubleClickWindow;
  const PollDeadline deadline(until);
  // The editor is already there to use: the pointer shows as in the click wait that follows.
  Mouse::MouseShow();
  IdlePoll poll;
  for (;;) {
    poll.Next();
    int y = 0, x = 0;
    bool left = false, right = false;
    Mouse::MouseState(y, x, left, right);
    if (left || right) {
      // A size is chosen with the left button: a right press is no second click, and erases.
      if (left && std::abs(x - first.x) <= kNear && std::abs(y - first.y) <= kNear) {
        WaitForRelease();
      }
      break;
    }
    if (Now() >= until || QuitRequested()) break;
  }
  Mouse::MouseHide();
}

void WaitForRelease() {
  IdlePoll poll;
  for (;;) {
    poll.Next();
    int y = 0, x = 0;
    bool left = false, right = false;
    Mouse::MouseState(y, x, left, right);
    if ((!left && !right) || QuitRequested()) return;
  }
}

}  // namespace bittiler
