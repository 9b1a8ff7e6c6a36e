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

void ChangeSizeCommand() {
  ChangeSize(Editor().PenColour);
}
void ChangeColourCommand() {
  ChangeColour(Editor().ReplaceFrom, Editor().ReplaceTo);
}
void StartOverCommand() {
  StartOver(Editor().MarkerRow, Editor().MarkerCol, Editor().PenColour);
}

constexpr MenuEntry kMenu[] = {
    {Left, 1, "読み込み", Plain, LoadCommand, RedrawLabels},
    {Right, 1, "保    存", Plain, SaveCommand, Keep},
    {Left, 2, "削    除", Plain, DeleteCommand, RedrawLabels},
    {Right, 2, "比    較", Plain, CompareCommand, RedrawLabels},
    {Left, 3, "対称描画", DrawMode, MirrorMenu, Keep},
    {Right, 3, "対称移動", Plain, FlipMenu, Keep},
    {Left, 4, "回    転", Plain, RotatePicture, Keep},
    {Right, 4, "横 拡 大", Plain, StretchPicture, Keep},
    {Left, 5, "拡    大", Plain, EnlargePicture, Keep},
    {Right, 5, "縮    小", Plain, ShrinkPicture, Keep},
    {Left, 6, "規格変更", Plain, ChangeSizeCommand, Keep},
    {Right, 6, "色 変 更", Plain, ChangeColourCommand, Keep},
    {Left, 7, "お わ り", End, ExitCommand, Keep},
    {Right, 7, "やり直し", Plain, StartOverCommand, RedrawLabels},
};

}  // namespace

std::span<const MenuEntry> MenuTable() {
  return kMenu;
}

}  // namespace bittiler
