// The fourteen menu boxes: which command each band of each column runs.
#pragma once

#include <array>

namespace bittiler {

struct MenuCommand {
  void (*run)() = nullptr;
  bool redraw_menu = false;  // the command cleared the shared text layer
};

// Indexed by band - 1. An entry without `run` is a box that does nothing.
struct MenuTable {
  std::array<MenuCommand, 7> left;
  std::array<MenuCommand, 7> right;
};

const MenuTable& Menu();

}  // namespace bittiler
