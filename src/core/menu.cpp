#include "core/menu.h"

namespace bittiler {
namespace {

std::span<const MenuEntry> g_menu;

}  // namespace

void InstallMenu(std::span<const MenuEntry> entries) {
  g_menu = entries;
}

std::span<const MenuEntry> InstalledMenu() {
  return g_menu;
}

const MenuEntry* MenuEntryAt(MenuColumn column, int band) {
  for (const MenuEntry& entry : g_menu) {
    if (entry.column == column && entry.band == band) return &entry;
  }
  return nullptr;
}

}  // namespace bittiler
