/*
 * Keeps only a view of the labels, so their array must outlive it.
 */
#include "core/menu.h"

namespace bittiler {
namespace {

std::span<const MenuLabel> g_menu;

}  // namespace

void InstallMenu(std::span<const MenuLabel> labels) {
  g_menu = labels;
}

std::span<const MenuLabel> InstalledMenu() {
  return g_menu;
}

}  // namespace bittiler
