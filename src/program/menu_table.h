// The fourteen menu boxes: label, command and redraw rule of each, one line a box.
#pragma once

#include <span>

#include "core/menu.h"

namespace bittiler {

std::span<const MenuEntry> MenuTable();

}  // namespace bittiler
