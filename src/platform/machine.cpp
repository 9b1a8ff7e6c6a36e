/*
 * Holds the one machine state and a pointer to the host, which is never deleted here; TheHost
 * throws while none is attached.
 */
#include "platform/machine.h"

#include "platform/due_work.h"

#include <stdexcept>

#include "platform/display.h"
#include "platform/mouse.h"

namespace bittiler {
namespace {

Machine g_machine;
Host* g_host = nullptr;

}  // namespace

Machine& TheMachine() {
  return g_machine;
}

Host& TheHost() {
  if (g_host == nullptr) throw std::logic_error("no host installed");
  return *g_host;
}

void InstallHost(Host* host) {
  g_host = host;
}

void ResetMachine(Host* host) {
  // Must come first: the assignment wipes everything, including the text cells, palette and
  // pointer.installed set below.
  g_machine = Machine{};
  for (auto& cell : g_machine.text.characters) cell = ' ';
  for (auto& cell : g_machine.text.attributes) cell = 7;
  g_machine.palette = kDefaultPalette;
  g_host = host;
  if (host != nullptr) g_machine.pointer.installed = host->PointerDriverInstalled();
  Mouse::ResetModule();
  CancelWork();
}

}  // namespace bittiler
