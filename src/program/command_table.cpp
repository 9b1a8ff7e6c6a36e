/*
 * One constant table ties each command to its label and, where it has them, its menu box, its
 * keys, the function that carries it out and the steps around that function. A box or a key press
 * is looked up to a record, and RunCommand takes the record through its steps in a fixed order.
 * The menu labels are derived from the same records at compile time, so moving a box in the table
 * moves its label and its command together. Pointers and references handed out lead into the table
 * and stay valid for the whole run.
 */
#include "program/command_table.h"

#include <stdexcept>
#include <string>

#include "core/editor_state.h"
#include "core/error_display.h"
#include "core/history.h"
#include "core/keyboard_drawing.h"
#include "core/main_screen.h"
#include "core/note_row.h"
#include "exit/quit_command.h"
#include "files/file_commands.h"
#include "program/help_page.h"
#include "program/history_keys.h"
#include "program/mirror_command.h"
#include "program/new_command.h"
#include "program/selection_keys.h"
#include "program/shift_keys.h"
#include "program/tool_keys.h"
#include "transforms/enlarge_command.h"
#include "transforms/flip_command.h"
#include "transforms/recolour_command.h"
#include "transforms/resize_command.h"
#include "transforms/rotate_command.h"
#include "transforms/shrink_command.h"
#include "transforms/widen_command.h"

namespace bittiler {
namespace {

using enum CommandId;
using enum MenuColumn;

// The modifiers a key in the table asks for. CommandForKey compares them exactly, so a key written
// with Ctrl alone does not answer to Ctrl+Shift, and the two can belong to different commands, as
// Z does for undo and redo.
constexpr std::uint8_t kCtrl = kCtrlKey;
constexpr std::uint8_t kShift = kShiftKey;

// A menu box's command: it may prompt, so keys typed ahead of it are not kept for its prompts
// and dialogs, nor keys they left untaken for the main screen (Ctrl+Z typed at a question must
// not undo after it).
constexpr CommandFollow kBoxCommand{.drop_keys = true, .record_step = true};
// The same for one that leaves the text layer without the menu labels.
constexpr CommandFollow kBoxCommandRedrawn{
    .drop_keys = true, .record_step = true, .redraw_labels = true};

// In the order of the help page; the menu boxes place themselves.
constexpr CommandRecord kCommands[] = {
    {.id = Undo,
     .label = Msg::KeyUndo,
     .keys = {{{"Ctrl+Z", 'Z', 0, kCtrl}}},
     .run = UndoKey,
     .follow = {.clear_note = false}},
    {.id = Redo,
     .label = Msg::KeyRedo,
     .keys = {{{"Ctrl+Shift+Z", 'Z', 0, kCtrl | kShift}, {"Ctrl+Y", 'Y', 0, kCtrl}}},
     .run = RedoKey,
     .follow = {.clear_note = false}},
    {.id = Save,
     .label = Msg::MenuSave,
     .box = MenuPlace{Right, 1},
     .keys = {{{"Ctrl+S", 'S', 0, kCtrl, Msg::KeySave}}},
     .run = SaveCommand,
     .follow = kBoxCommand},
    {.id = Load,
     .label = Msg::MenuLoad,
     .box = MenuPlace{Left, 1},
     .keys = {{{"Ctrl+O", 'O', 0, kCtrl, Msg::KeyLoad}}},
     .run = LoadCommand,
     .follow = kBoxCommandRedrawn},
    {.id = New,
     .label = Msg::MenuNew,
     .box = MenuPlace{Right, 7},
     .keys = {{{"Ctrl+N", 'N', 0, kCtrl, Msg::KeyNew}}},
     .run = [] { NewCommand(Editor().MarkerRow, Editor().MarkerCol, Editor().PenColour); },
     .follow = kBoxCommandRedrawn},
    {.id = Quit,
     .label = Msg::MenuQuit,
     .box = MenuPlace{Left, 7, LabelColour::End},
     .keys = {{{"Ctrl+Q", 'Q', 0, kCtrl, Msg::KeyQuit}}},
     .run = QuitCommand,
     .follow = kBoxCommand},
    // It prompts as the save does.
    {.id = Export,
     .label = Msg::KeyExport,
     .keys = {{{"Ctrl+E", 'E', 0, kCtrl}}},
     .run = ExportCommand,
     .follow = {.drop_keys = true}},
    {.id = ExportMag,
     .label = Msg::KeyExportMag,
     .keys = {{{"Ctrl+Shift+E", 'E', 0, kCtrl | kShift}}},
     .run = ExportMagCommand,
     .follow = {.drop_keys = true}},
    // The page goes over the note and gives it back.
    {.id = Help,
     .label = Msg::KeyHelp,
     .keys = {{{"F1", 0, kScanF1, 0}, {"?", '/', 0, kShift}}},
     .run = HelpKey,
     .follow = {.clear_note = false}},
    {.id = Line, .label = Msg::KeyLine, .keys = {{{"Shift+click"}}}},
    {.id = Pick, .label = Msg::KeyPick, .keys = {{{"Ctrl+click"}}}},
    {.id = TiledView,
     .label = Msg::KeyTiledView,
     .keys = {{{"T", 'T', 0, 0}}},
     .run = TiledViewKey},
    // It keeps the history itself: the changes of one entry in one visit are one step.
    {.id = EditPalette,
     .label = Msg::KeyEditPalette,
     .keys = {{{"P, Shift+swatch", 'P', 0, 0}}},
     .run = EditPaletteKey,
     .follow = {.drop_keys = true}},
    {.id = ShiftLeft,
     .label = Msg::KeyWrapShift,
     .keys = {{{"Ctrl+arrow", 0, kScanLeft, kCtrl}}},
     .run = ShiftLeftKey,
     .follow = {.record_step = true},
     .step = Msg::StepWrapShift},
    {.id = ShiftRight,
     .label = Msg::KeyWrapShift,
     .keys = {{{"", 0, kScanRight, kCtrl}}},
     .run = ShiftRightKey,
     .follow = {.record_step = true},
     .step = Msg::StepWrapShift},
    {.id = ShiftUp,
     .label = Msg::KeyWrapShift,
     .keys = {{{"", 0, kScanUp, kCtrl}}},
     .run = ShiftUpKey,
     .follow = {.record_step = true},
     .step = Msg::StepWrapShift},
    {.id = ShiftDown,
     .label = Msg::KeyWrapShift,
     .keys = {{{"", 0, kScanDown, kCtrl}}},
     .run = ShiftDownKey,
     .follow = {.record_step = true},
     .step = Msg::StepWrapShift},
    {.id = HalfShiftLeft,
     .label = Msg::KeyHalfShift,
     .keys = {{{"Ctrl+Shift+arrow", 0, kScanLeft, kCtrl | kShift}}},
     .run = HalfShiftLeftKey,
     .follow = {.record_step = true},
     .step = Msg::StepWrapShift},
    {.id = HalfShiftRight,
     .label = Msg::KeyHalfShift,
     .keys = {{{"", 0, kScanRight, kCtrl | kShift}}},
     .run = HalfShiftRightKey,
     .follow = {.record_step = true},
     .step = Msg::StepWrapShift},
    {.id = HalfShiftUp,
     .label = Msg::KeyHalfShift,
     .keys = {{{"", 0, kScanUp, kCtrl | kShift}}},
     .run = HalfShiftUpKey,
     .follow = {.record_step = true},
     .step = Msg::StepWrapShift},
    {.id = HalfShiftDown,
     .label = Msg::KeyHalfShift,
     .keys = {{{"", 0, kScanDown, kCtrl | kShift}}},
     .run = HalfShiftDownKey,
     .follow = {.record_step = true},
     .step = Msg::StepWrapShift},
    // The drawing tools; Esc is the key whose character is ESC.
    {.id = PenTool, .label = Msg::KeyPenTool, .keys = {{{"B", 'B', 0, 0}}}, .run = PenToolKey},
    {.id = FillTool, .label = Msg::KeyFillTool, .keys = {{{"F", 'F', 0, 0}}}, .run = FillToolKey},
    {.id = LineTool, .label = Msg::KeyLineTool, .keys = {{{"L", 'L', 0, 0}}}, .run = LineToolKey},
    {.id = RectangleTool,
     .label = Msg::KeyRectangleTool,
     .keys = {{{"R", 'R', 0, 0}}},
     .run = RectangleToolKey},
    {.id = FilledRectangleTool,
     .label = Msg::KeyFilledRectangleTool,
     .keys = {{{"Shift+R", 'R', 0, kShift}}},
     .run = FilledRectangleToolKey},
    {.id = EllipseTool,
     .label = Msg::KeyEllipseTool,
     .keys = {{{"E", 'E', 0, 0}}},
     .run = EllipseToolKey},
    {.id = FilledEllipseTool,
     .label = Msg::KeyFilledEllipseTool,
     .keys = {{{"Shift+E", 'E', 0, kShift}}},
     .run = FilledEllipseToolKey},
    {.id = SelectTool,
     .label = Msg::KeySelectTool,
     .keys = {{{"S", 'S', 0, 0}}},
     .run = SelectToolKey},
    {.id = BackToPen,
     .label = Msg::KeyBackToPen,
     .keys = {{{"Esc", '\x1B', 0, 0}}},
     .run = BackToPenKey},
    {.id = GridLines,
     .label = Msg::KeyGridLines,
     .keys = {{{"G", 'G', 0, 0}}},
     .run = GridLinesKey},
    // The selection and its copy, each completed change a step of its own name.
    {.id = Copy, .label = Msg::KeyCopy, .keys = {{{"Ctrl+C", 'C', 0, kCtrl}}}, .run = CopyKey},
    {.id = Cut,
     .label = Msg::KeyCut,
     .keys = {{{"Ctrl+X", 'X', 0, kCtrl}}},
     .run = CutKey,
     .follow = {.record_step = true},
     .step = Msg::StepCut},
    {.id = Paste,
     .label = Msg::KeyPaste,
     .keys = {{{"Ctrl+V", 'V', 0, kCtrl}}},
     .run = PasteKey,
     .follow = {.record_step = true},
     .step = Msg::StepPaste},
    // It opens the file selector, which leaves the text layer without the menu labels.
    {.id = Stamp,
     .label = Msg::KeyStamp,
     .keys = {{{"Ctrl+Shift+V", 'V', 0, kCtrl | kShift}}},
     .run = StampKey,
     .follow = {.drop_keys = true, .record_step = true, .redraw_labels = true},
     .step = Msg::StepStamp},
    {.id = ClearSelection,
     .label = Msg::KeyClearSelection,
     .keys = {{{"Delete", 0, kScanDelete, 0}}},
     .run = ClearSelectionKey,
     .follow = {.record_step = true},
     .step = Msg::StepClear},
    {.id = SelectAll,
     .label = Msg::KeySelectAll,
     .keys = {{{"Ctrl+A", 'A', 0, kCtrl}}},
     .run = SelectAllKey},
    // Drawing by keyboard: the arrows move the cursor, or the selection a step at a time.
    {.id = CursorLeft,
     .label = Msg::KeyCursor,
     .keys = {{{"arrows", 0, kScanLeft, 0}}},
     .run = CursorLeftKey,
     .follow = {.record_step = true, .keeps_key_shape = true},
     .step = Msg::StepMove},
    {.id = CursorRight,
     .label = Msg::KeyCursor,
     .keys = {{{"", 0, kScanRight, 0}}},
     .run = CursorRightKey,
     .follow = {.record_step = true, .keeps_key_shape = true},
     .step = Msg::StepMove},
    {.id = CursorUp,
     .label = Msg::KeyCursor,
     .keys = {{{"", 0, kScanUp, 0}}},
     .run = CursorUpKey,
     .follow = {.record_step = true, .keeps_key_shape = true},
     .step = Msg::StepMove},
    {.id = CursorDown,
     .label = Msg::KeyCursor,
     .keys = {{{"", 0, kScanDown, 0}}},
     .run = CursorDownKey,
     .follow = {.record_step = true, .keeps_key_shape = true},
     .step = Msg::StepMove},
    // Their steps are named by the tool that drew them.
    {.id = PressAtCursor,
     .label = Msg::KeyPressAtCursor,
     .keys = {{{"Space", 0, kScanSpace, 0}}},
     .run = PressAtCursorKey,
     .follow = {.keeps_key_shape = true}},
    {.id = RightPressAtCursor,
     .label = Msg::KeyRightPressAtCursor,
     .keys = {{{"Backspace", 0, kScanBackSpace, 0}}},
     .run = RightPressAtCursorKey,
     .follow = {.keeps_key_shape = true}},
    // The window takes these itself.
    {.id = FullScreen,
     .label = Msg::KeyFullScreen,
     .keys = {{{"F11"}, {"Alt+Enter", 0, 0, 0, Msg::KeyFullScreenAlt}}}},
    // The menu boxes without keys.
    {.id = Delete,
     .label = Msg::MenuDelete,
     .box = MenuPlace{Left, 2},
     .run = DeleteCommand,
     .follow = kBoxCommandRedrawn},
    {.id = Compare,
     .label = Msg::MenuCompare,
     .box = MenuPlace{Right, 2},
     .run = CompareCommand,
     .follow = kBoxCommandRedrawn},
    {.id = Mirror,
     .label = Msg::MenuMirror,
     .box = MenuPlace{Left, 3, LabelColour::DrawMode},
     .run = MirrorCommand,
     .follow = kBoxCommand},
    {.id = Flip,
     .label = Msg::MenuFlip,
     .box = MenuPlace{Right, 3},
     .run = FlipCommand,
     .follow = kBoxCommand},
    {.id = Rotate,
     .label = Msg::MenuRotate,
     .box = MenuPlace{Left, 4},
     .run = RotateCommand,
     .follow = kBoxCommand},
    {.id = Widen,
     .label = Msg::MenuWiden,
     .box = MenuPlace{Right, 4},
     .run = WidenCommand,
     .follow = kBoxCommand},
    {.id = Enlarge,
     .label = Msg::MenuEnlarge,
     .box = MenuPlace{Left, 5},
     .run = EnlargeCommand,
     .follow = kBoxCommand},
    {.id = Shrink,
     .label = Msg::MenuShrink,
     .box = MenuPlace{Right, 5},
     .run = ShrinkCommand,
     .follow = kBoxCommand},
    {.id = Resize,
     .label = Msg::MenuResize,
     .box = MenuPlace{Left, 6},
     .run = [] { ResizeCommand(Editor().PenColour); },
     .follow = kBoxCommand},
    {.id = Recolour,
     .label = Msg::MenuRecolour,
     .box = MenuPlace{Right, 6},
     .run = [] { RecolourCommand(Editor().ReplaceFrom, Editor().ReplaceTo); },
     .follow = kBoxCommand},
};

// Gives the label array its exact size, since an array's length must be known at compile time. A
// new box in the table is counted without a change here.
constexpr std::size_t kBoxCount = [] {
  std::size_t count = 0;
  // has_value() adds 1 for a record with a box and 0 for one without.
  for (const CommandRecord& command : kCommands) count += command.box.has_value();
  return count;
}();

// Row by row, left box first, as the main screen prints them.
constexpr auto kMenuLabels = [] {
  // Goes through the places and looks for the record of each, rather than through the records, so
  // the order of the table does not matter: Save stands before Load there, but Load has the left
  // box of band 1 and comes out first. No index check is needed, because a box matches at most one
  // band and column and the array has a slot for every box.
  std::array<MenuLabel, kBoxCount> labels{};
  std::size_t at = 0;
  for (int band = 1; band <= kMenuBands; ++band) {
    for (const MenuColumn column : {Left, Right}) {
      for (const CommandRecord& command : kCommands) {
        if (command.box && command.box->band == band && command.box->column == column)
          labels[at++] = {*command.box, command.label};
      }
    }
  }
  return labels;
}();
// A box whose band lies outside 1 to kMenuBands is counted in kBoxCount but never placed. The
// labels then end early and the last slot keeps the band it started with, which this check expects
// to be 0, so the mistake stops the build.
static_assert(kMenuLabels.back().place.band != 0, "every menu box in one of the bands");

// A key is written in the table either by its legend, as 'Z', or by a scan code, as the arrows
// are. A legend is looked up when a press is compared, and the scan code is the high byte of the
// word found: 0x2C7A would give 0x2C. A legend without a word gives 0.
std::uint8_t ScanOf(const CommandKey& key) {
  if (key.legend == 0) return key.scan;
  const auto word = KeyWordForLegend(key.legend);
  return word ? static_cast<std::uint8_t>(*word >> 8) : 0;
}

// The history names a command's step by its label, without the blanks that space it out.
std::string StepName(std::string_view label) {
  std::string name;
  for (char c : label) {
    // Every ASCII blank goes, so "F l i p" becomes "Flip". Going byte by byte does not harm
    // Japanese text, since no byte of a longer UTF-8 character equals a blank.
    if (c != ' ') name += c;
  }
  return name;
}

}  // namespace

std::span<const CommandRecord> Commands() {
  return kCommands;
}

// The finished labels are constants, so asking for them on each redraw costs no search.
std::span<const MenuLabel> MenuLabels() {
  return kMenuLabels;
}

// For callers that name a command in code. It also returns records without a function, such as
// Line or Pick, which RunCommand then ignores.
const CommandRecord& CommandFor(CommandId id) {
  for (const CommandRecord& command : kCommands) {
    if (command.id == id) return command;
  }
  // An id without a record is a mistake in the program, not something a user can cause, so it
  // throws where the other lookups return null.
  throw std::logic_error("a command without a record");
}

// Each place should belong to one record only: with two in the same box, this search would find
// just the first. Null means that no command has its box there.
const CommandRecord* CommandAtBox(MenuColumn column, int band) {
  for (const CommandRecord& command : kCommands) {
    if (command.box && command.box->column == column && command.box->band == band) return &command;
  }
  return nullptr;
}

const CommandRecord* CommandForKey(const KeyPress& press) {
  // Only the scan code of the press counts. The character in the low byte changes with Shift and
  // Ctrl, so comparing it would miss the same physical key; "?" is therefore written in the table
  // as '/' with Shift.
  const auto scan = static_cast<std::uint8_t>(press.key_word >> 8);
  // Other modifier bits are masked out, or a press that carries one would match no key at all.
  const std::uint8_t shift = press.shift & (kShiftKey | kCtrlKey);
  for (const CommandRecord& command : kCommands) {
    // Some records describe a mouse gesture or a key that the window handles itself. They have no
    // function here, so a press must not stop at them.
    if (command.run == nullptr) continue;
    for (const CommandKey& key : command.keys) {
      // The first match in table order wins, so a key with the same modifiers should stand in one
      // record only. Ctrl+Shift+Z finds the scan code in Undo's record first, but that asks for
      // Ctrl alone; the search goes on to Redo, where both modifiers agree.
      if (key.Typed() && ScanOf(key) == scan && key.shift == shift) return &command;
    }
  }
  return nullptr;
}

// Carries out a command whichever way it was chosen. What differs between commands is in the
// record's follow flags, and the order of the steps here holds for all of them.
void RunCommand(const CommandRecord& command) {
  if (command.run == nullptr) return;
  const CommandFollow& follow = command.follow;
  // Before the command, so that a note it writes itself is still there afterwards.
  if (follow.clear_note) ClearNote();
  if (follow.drop_keys) DropKeys();
  // The cursor and press commands keep a shape that is half made, because the user must be able to
  // move the cursor between its first and its last press. Any other command gives the shape up
  // before it runs, so it does not work on a picture with a shape still open.
  if (!follow.keeps_key_shape) DropHalfMadeShape();
  RunGuarded(command.run);
  // The first drop removes keys typed before the command, this one those typed while it ran.
  if (follow.drop_keys) DropKeys();
  // After the command, since the step is to hold what the command did. Undo and Redo leave the
  // flag off: they move through the history and must not add to it.
  if (follow.record_step) RecordStep(StepName(Tr(command.Step())));
  // Last, when the command's own screens and prompts are done with the text layer and can no
  // longer overwrite the labels.
  if (follow.redraw_labels) DrawMenuText();
}

}  // namespace bittiler
