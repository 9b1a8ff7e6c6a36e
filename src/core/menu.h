// The menu boxes' labels as the main screen draws them: each box's place, label and label colour.
// The main module installs them from its command records; the main screen draws them.
#pragma once

#include <span>

#include "core/screen_layout.h"
#include "platform/catalogue.h"

namespace bittiler {

enum class LabelColour { Plain, DrawMode, End };

struct MenuPlace {
  MenuColumn column;
  int band;
  LabelColour colour = LabelColour::Plain;
};

struct MenuLabel {
  MenuPlace place;
  Msg label;  // kMenuLabelCells text cells
};

void InstallMenu(std::span<const MenuLabel> labels);
std::span<const MenuLabel> InstalledMenu();

}  // namespace bittiler
