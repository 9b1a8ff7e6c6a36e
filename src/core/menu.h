// The menu boxes as the main module lays them out: each box's place, label and command. The main
// module installs its table; the main screen draws the labels from it and the main loop runs
// the command of the box pressed.
#pragma once

#include <span>
#include <string_view>

#include "core/screen_layout.h"
#include "platform/catalogue.h"

namespace bittiler {

enum class LabelColour { Plain, DrawMode, End };
// Whether the command left the shared text layer without the labels.
enum class AfterCommand { Keep, RedrawLabels };

struct MenuEntry {
  MenuColumn column;
  int band;
  Msg label;  // kMenuLabelCells text cells
  LabelColour colour;
  void (*run)();
  AfterCommand after;
};

void InstallMenu(std::span<const MenuEntry> entries);
std::span<const MenuEntry> InstalledMenu();
// The entry of the box at band `band` of `column`, or nullptr.
const MenuEntry* MenuEntryAt(MenuColumn column, int band);

}  // namespace bittiler
