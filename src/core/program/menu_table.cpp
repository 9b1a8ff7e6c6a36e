/*
 * Hands out one shared menu table, built on the first call.
 */
#include "core/program/menu_table.h"

namespace bittiler {

const MenuTable& Menu() {
  static const MenuTable table = [] {
    MenuTable menu;
    return menu;
  }();
  return table;
}

}  // namespace bittiler
