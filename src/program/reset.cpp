/*
 * Puts the program's lasting state back to its starting values, the machine with its new host
 * first and the menu labels last.
 */
#include "program/reset.h"

#include "core/editor_state.h"
#include "core/main_screen.h"
#include "core/menu.h"
#include "exit/mascot.h"
#include "files/file_select.h"
#include "platform/catalogue.h"
#include "platform/drives.h"
#include "platform/machine.h"
#include "program/command_table.h"

namespace bittiler {

void ResetProgram(Host& host, std::span<const DriveMapping> drives) {
  ResetMachine(&host);
  SetLanguage(Language::ja);
  drives::Reset(host.WorkingDirectory());
  // Mapped after drives::Reset, so that the reset cannot wipe the caller's drives.
  for (const auto& [letter, path] : drives) drives::MapDrive(letter, path);
  ResetEditor();
  ResetClickWait();
  ResetMascot();
  DlogMgr::ResetModule();
  InstallMenu(MenuLabels());
}

}  // namespace bittiler
