#include "core/main_screen.h"

#include "core/canvas.h"
#include "core/editor_state.h"
#include "platform/display.h"
#include "platform/image_block.h"
#include "platform/input_pump.h"
#include "platform/mouse.h"
#include "platform/text.h"
#include "platform/timing.h"

namespace bittiler {
namespace {

constexpr int kMenuColour = 3;
constexpr int kEndLabelColour = 12;

// One poll for every click wait, so a button held still on the canvas waits for the next event
// instead of spinning.
IdlePoll g_click_poll;

void MenuRow(int row, const char* left, const char* right) {
  Locate(row, 54);
  PrintText(left);
  PrintText(right);
}

}  // namespace

void ResetClickWait() {
  g_click_poll = IdlePoll{};
}

std::string FileNameLine() {
  const EditorState& e = Editor();
  if (e.CurrentName.empty()) return e.LoadedPath;
  const std::string digits = std::to_string(e.PictureSize);
  return e.CurrentName + digits.substr(digits.size() - 2) + ".GRA";
}

void DrawColourMarker(int colour) {
  FillBox(595, 20 * colour + 90, 601, 20 * colour + 93, kMenuColour);
}

void BuildMainScreen(int colour, int last_colour) {
  const EditorState& e = Editor();
  ClearScreen();
  DrawBox(610, 30, 630, 50, e.GridColour);
  FloodFill(620, 40, colour, e.GridColour);
  for (int i = 0; i <= last_colour; ++i) DrawBox(610, 20 * i + 80, 630, 20 * i + 100, e.GridColour);
  for (int i = 0; i <= last_colour; ++i) FloodFill(620, 20 * i + 90, i, e.GridColour);
  DrawColourMarker(colour);
  DrawGrid();
  for (int i = 1; i <= 7; ++i) DrawBox(418, 16 * i + 255, 490, 16 * i + 271, kMenuColour);
  for (int i = 1; i <= 7; ++i) DrawBox(499, 16 * i + 255, 571, 16 * i + 271, kMenuColour);
  DrawMenuText();
  int marker_row = 0;
  int marker_col = 0;
  ShowPosition(marker_row, marker_col);
}

void DrawMenuText() {
  MenuRow(18, "読み込み", "  保    存");
  MenuRow(19, "削    除", "  比    較");
  SetTextColour(Editor().DrawMode);
  Locate(20, 54);
  PrintText("対称描画");
  SetTextColour(7);
  PrintText("  対称移動");
  MenuRow(21, "回    転", "  横 拡 大");
  MenuRow(22, "拡    大", "  縮    小");
  Locate(23, 54);
  PrintText("規格変更");
  SetTextColour(7);
  PrintText("  色 変 更");
  SetTextColour(kEndLabelColour);
  Locate(24, 54);
  PrintText("お わ り");
  SetTextColour(7);
  PrintText("  やり直し");
  Locate(2, 54);
  PrintText(FileNameLine());
}

void PickColour(int& colour) {
  const EditorState& e = Editor();
  colour = GetPixel(e.PointerX, e.PointerY);
  PasteBlock(611, 31, Buffers().BlankSwatch, PasteMode::Copy);
  FloodFill(620, 40, colour, e.GridColour);
  FillBox(595, 85, 608, 399, 0);
  DrawColourMarker(colour);
}

ButtonCode WaitClick() {
  EditorState& e = Editor();
  Mouse::MouseShow();
  int code = 0;
  do {
    g_click_poll.Next();
    bool left = false, right = false;
    Mouse::MouseState(e.PointerY, e.PointerX, left, right);
    code = 2 * (left ? 1 : 0) + (right ? 1 : 0);
  } while (code == 0 && !QuitRequested());
  Mouse::MouseHide();
  return static_cast<ButtonCode>(code);
}

}  // namespace bittiler

namespace bittiler {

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
