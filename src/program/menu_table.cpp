/*
 * Binds each menu box to its label, label colour, command and redraw rule in one constant table,
 * which MenuTable hands out as a view. Commands that need values from the editor state go through
 * small wrappers, so each entry can be called without arguments.
 */
#include "program/menu_table.h"

#include "core/editor_state.h"
#include "core/mirror_pens.h"
#include "exit/exit_command.h"
#include "files/file_commands.h"
#include "transforms/colour_change.h"
#include "transforms/flip.h"
#include "transforms/rescale.h"
#include "transforms/rotate.h"
#include "transforms/size_change.h"
#include "transforms/start_over.h"

namespace bittiler {
namespace {

using enum MenuColumn;
using enum LabelColour;
using enum AfterCommand;

// The pen colour is read when the box is run, not when the table is built, so the command gets the
// colour chosen last.
void ChangeSizeCommand() {
  ChangeSize(Editor().PenColour);
}
void ChangeColourCommand() {
  ChangeColour(Editor().ReplaceFrom, Editor().ReplaceTo);
}
void StartOverCommand() {
  StartOver(Editor().MarkerRow, Editor().MarkerCol, Editor().PenColour);
}

// One row for each column and band, bands 1 to 7 with Left before Right. The array has static
// storage, so the span MenuTable returns stays valid for the whole run.
constexpr MenuEntry kMenu[] = {
    {Left, 1, Msg::MenuLoad, Plain, LoadCommand, RedrawLabels},
    {Right, 1, Msg::MenuSave, Plain, SaveCommand, Keep},
    {Left, 2, Msg::MenuDelete, Plain, DeleteCommand, RedrawLabels},
    {Right, 2, Msg::MenuCompare, Plain, CompareCommand, RedrawLabels},
    {Left, 3, Msg::MenuMirrorDraw, DrawMode, MirrorMenu, Keep},
    {Right, 3, Msg::MenuFlip, Plain, FlipMenu, Keep},
    {Left, 4, Msg::MenuRotate, Plain, RotatePicture, Keep},
    {Right, 4, Msg::MenuWiden, Plain, StretchPicture, Keep},
    {Left, 5, Msg::MenuEnlarge, Plain, EnlargePicture, Keep},
    {Right, 5, Msg::MenuShrink, Plain, ShrinkPicture, Keep},
    {Left, 6, Msg::MenuResize, Plain, ChangeSizeCommand, Keep},
    {Right, 6, Msg::MenuRecolour, Plain, ChangeColourCommand, Keep},
    {Left, 7, Msg::MenuQuit, End, ExitCommand, Keep},
    {Right, 7, Msg::MenuNew, Plain, StartOverCommand, RedrawLabels},
};

}  // namespace

std::span<const MenuEntry> MenuTable() {
  return kMenu;
}

}  // namespace bittiler
