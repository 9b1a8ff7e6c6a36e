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

const MenuTable& Menu() {
  static const MenuTable table = [] {
    MenuTable menu;
    menu.left[1 - 1] = {LoadCommand, true};
    menu.right[1 - 1] = {SaveCommand, false};
    menu.left[2 - 1] = {DeleteCommand, true};
    menu.right[2 - 1] = {CompareCommand, true};
    menu.left[3 - 1] = {MirrorMenu, false};
    menu.right[3 - 1] = {FlipMenu, false};
    menu.left[4 - 1] = {RotatePicture, false};
    menu.right[4 - 1] = {StretchPicture, false};
    menu.left[5 - 1] = {EnlargePicture, false};
    menu.right[5 - 1] = {ShrinkPicture, false};
    menu.left[6 - 1] = {[] { ChangeSize(Editor().PenColour); }, false};
    menu.right[6 - 1] = {[] { ChangeColour(Editor().ReplaceFrom, Editor().ReplaceTo); }, false};
    menu.left[7 - 1] = {ExitCommand, false};
    menu.right[7 - 1] = {
        [] { StartOver(Editor().MarkerRow, Editor().MarkerCol, Editor().PenColour); }, true};
    return menu;
  }();
  return table;
}

}  // namespace bittiler
