// The state of the emulated PC-98: what its video memory, palette, pointer driver, keyboard
// buffer and tone generator hold. Only platform sources change it; the editor reaches it through
// the operations of display.h, text.h, mouse.h, sound.h, timing.h, keyboard.h and input_pump.h,
// takes the screen's sizes from here and starts it with ResetMachine.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "platform/changed_tiles.h"
#include "platform/host.h"
#include "platform/screen_outlines.h"

namespace bittiler {

inline constexpr int kTextColumns = 80;
inline constexpr int kTextRows = 25;
// A text cell in screen pixels.
inline constexpr int kCellWidth = 8;
inline constexpr int kCellHeight = 16;
inline constexpr int kPaletteSize = 16;

using GraphicsPage = std::array<std::uint8_t, kScreenWidth * kScreenHeight>;

// Bits of a text attribute above its colour.
enum TextAttribute : std::uint16_t {
  kTextColourMask = 7,
  kTextReverse = 8,
  kTextBlink = 16,
};

struct TextLayer {
  // Single-byte codes as they are; a double-width character holds its JIS code in the left cell
  // and the same code with bit 7 of the low byte set in the right cell, as PC-98 text memory does.
  std::array<std::uint16_t, kTextColumns * kTextRows> characters{};
  // Text colour codes: a colour 0-7 with the TextAttribute bits.
  std::array<std::uint16_t, kTextColumns * kTextRows> attributes{};
};

struct PointerDriver {
  bool installed = true;
  int x = kScreenWidth / 2;
  int y = kScreenHeight / 2;
  int host_x = kScreenWidth / 2;  // where the host last put the pointer, before confinement
  int host_y = kScreenHeight / 2;
  bool left = false;
  bool right = false;
  int show_level = -1;  // the driver's own counter: shown when 0
  int min_x = 0, max_x = kScreenWidth - 1;
  int min_y = 0, max_y = kScreenHeight - 1;
  bool text_cursor = false;
  std::uint16_t screen_mask = 0;
  std::uint16_t cursor_mask = 0;
  // Presses so far, so that a press still held can be told from a new one.
  std::uint32_t presses = 0;
  std::uint32_t left_presses = 0;
  std::uint32_t right_presses = 0;
  std::uint8_t press_shift = 0;  // the shift status at the last press
  // Whether the pointer stands where the user moved it, inside what the program lets it reach:
  // not where the driver put it (a confinement that caught it), nor pushed against the edge of
  // the confinement from beyond it.
  bool aimed = false;
  // The last press of the left button: where it went down, and whether it was aimed.
  int left_press_x = 0;
  int left_press_y = 0;
  bool left_press_aimed = false;
};

struct KeyboardItem {
  std::uint16_t key_word = 0;  // 0 for text that came without a key (an input method)
  std::string text;            // UTF-8 the key typed, if any
  std::uint8_t shift = 0;      // the shift status as the key went down
};

struct Machine {
  std::array<GraphicsPage, 2> pages{};
  int active_page = 1;
  int shown_page = 1;
  std::array<std::uint16_t, kPaletteSize> palette{};
  TextLayer text;
  int text_row = 1;
  int text_column = 1;
  int text_colour = 7;
  bool input_caret = false;  // InputLine is taking typed text at the text cursor
  PointerDriver pointer;
  std::deque<KeyboardItem> keyboard;
  std::uint8_t shift_status = 0;  // the keyboard's shift status, as of the last key or press
  Micros tone_end = 0;            // when the last queued tone ends, by the clock
  bool quit_requested = false;
  std::deque<std::string> dropped_files;  // host paths, oldest first
  std::string window_title;               // as last given to the host
  int termination_signal = 0;             // ended from outside: the program ends without a question
  bool termination_taken = false;
  // A button change no pointer reading has seen yet holds back every pointer event after it,
  // so that each change is read in order with the position at which it happened.
  bool button_change_unread = false;
  // Likewise a move made while a button is down holds back the next button change: every move
  // of a stroke is read with the button still down, however the events were batched.
  bool drag_move_unread = false;
  std::deque<InputEvent> held_pointer_events;
  // Bumped by every event, wake-up and drawing; a poll that sees it unchanged may block.
  std::uint64_t activity = 0;
  Micros poll_deadline = kForever;
  bool frame_dirty = true;
  // What the graphics and text calls changed on the screen since the last frame was composed;
  // the pointer, outlines, caret, blinking, palette and shown page the composition tracks itself.
  ChangedTiles changed;
  std::vector<ScreenOutline> outlines;  // drawn over the page they belong to
  std::uint64_t random_state = 0x853C49E6748FEA9BULL;
  std::uint64_t random_increment = 0xDA3E39CB94B95BDBULL;
};

Machine& TheMachine();
Host& TheHost();
void InstallHost(Host* host);
// Back to the state of a machine just switched on, with this host attached.
void ResetMachine(Host* host);

inline std::size_t PixelIndex(int x, int y) {
  return static_cast<std::size_t>(y) * kScreenWidth + static_cast<std::size_t>(x);
}
inline std::size_t CellIndex(int row, int column) {
  return static_cast<std::size_t>(row - 1) * kTextColumns + static_cast<std::size_t>(column - 1);
}

// The pixels of the text cell at (row, column), both from 1, may have changed.
inline void MarkTextCell(ChangedTiles& changed, int row, int column) {
  const int left = (column - 1) * kCellWidth;
  const int top = (row - 1) * kCellHeight;
  changed.Mark(left, top, left + kCellWidth - 1, top + kCellHeight - 1);
}
// Graphics drawn on the active page; they change the screen only while that page is shown.
inline void MarkDrawn(Machine& machine, int left, int top, int right, int bottom) {
  machine.frame_dirty = true;
  if (machine.active_page == machine.shown_page) machine.changed.Mark(left, top, right, bottom);
}

}  // namespace bittiler
