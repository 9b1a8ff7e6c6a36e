// Every command of the main screen, one record each: its label, its menu box if it has one, its
// keys, the function it runs and what follows it. The menu, the keys, the help page, --help and
// the manual's key list all come from these records, and every command runs through RunCommand.
// A new command is one more record and its own file.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "core/menu.h"
#include "platform/catalogue.h"
#include "platform/keyboard.h"

namespace bittiler {

enum class CommandId : std::uint8_t {
  Load,
  Save,
  Delete,
  Compare,
  Mirror,
  Flip,
  Rotate,
  Widen,
  Enlarge,
  Shrink,
  Resize,
  Recolour,
  Quit,
  New,
  Undo,
  Redo,
  Export,
  ExportMag,
  Help,
  Line,
  Pick,
  TiledView,
  EditPalette,
  ShiftLeft,
  ShiftRight,
  ShiftUp,
  ShiftDown,
  HalfShiftLeft,
  HalfShiftRight,
  HalfShiftUp,
  HalfShiftDown,
  PenTool,
  FillTool,
  LineTool,
  RectangleTool,
  FilledRectangleTool,
  EllipseTool,
  FilledEllipseTool,
  SelectTool,
  BackToPen,
  GridLines,
  Copy,
  Cut,
  Paste,
  Stamp,
  ClearSelection,
  SelectAll,
  CursorLeft,
  CursorRight,
  CursorUp,
  CursorDown,
  PressAtCursor,
  RightPressAtCursor,
  FullScreen,
};

// A key, or a click with shift keys, that asks for a command.
struct CommandKey {
  std::string_view
      name;         // as the help page names it: "Ctrl+Z"; empty: another key's name covers it
  char legend = 0;  // the key by the character on it, or, when 0,
  std::uint8_t scan = 0;   // by its scan code (F1); neither: a click, or a key the window takes
  std::uint8_t shift = 0;  // the shift keys held with it (kShiftKey, kCtrlKey)
  std::optional<Msg> does = std::nullopt;  // the help page's words for it, if not the label

  constexpr bool Typed() const { return legend != 0 || scan != 0; }
  constexpr bool Listed() const { return !name.empty(); }
};

inline constexpr std::size_t kMaxCommandKeys = 2;

// What the one run path does around the command's function.
struct CommandFollow {
  bool clear_note = true;      // the note of the last undo or redo goes first
  bool drop_keys = false;      // keys typed ahead of it, or left over by its prompts, are dropped
  bool record_step = false;    // a change it counted is one history step, named by its label
  bool redraw_labels = false;  // it left the shared text layer without the menu labels
  // A shape begun by Space goes on through it (the arrows, Space, Backspace); any other command
  // drops it first, so that a save, say, never writes its half-made pixels.
  bool keeps_key_shape = false;
};

struct CommandRecord {
  CommandId id;
  Msg label;  // on its menu box; for a command without one, what its keys do
  std::optional<MenuPlace> box = std::nullopt;
  std::array<CommandKey, kMaxCommandKeys> keys = {};
  // Nothing: the main loop's clicks do it (Shift+click, Ctrl+click), or the window itself.
  void (*run)() = nullptr;
  CommandFollow follow = {};
  std::optional<Msg> step = std::nullopt;  // the history's name for it, if not the label

  constexpr Msg KeyDoes(const CommandKey& key) const { return key.does.value_or(label); }
  constexpr Msg Step() const { return step.value_or(label); }
};

std::span<const CommandRecord> Commands();
// The labels of the menu boxes, for the main screen to draw.
std::span<const MenuLabel> MenuLabels();
const CommandRecord& CommandFor(CommandId id);
// The command of the menu box at band `band` of `column`, or nullptr.
const CommandRecord* CommandAtBox(MenuColumn column, int band);
// The command the main screen runs for this key, or nullptr: the main screen drops other keys.
const CommandRecord* CommandForKey(const KeyPress& press);

// The one path every command runs through, from its box or its key: the follow-ups around
// the function, a run-time error shown and the command taken as cancelled.
void RunCommand(const CommandRecord& command);

}  // namespace bittiler
