/*
 * Finds the user's state folder from the environment, then the password database; StateHome
 * instead asks the host.
 */
#include "platform/state_home.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/machine.h"

namespace bittiler {

std::optional<std::filesystem::path> XdgStateHome() {
  // The XDG base-directory rules make a relative value invalid: it is ignored.
  if (const char* state = std::getenv("XDG_STATE_HOME"); state != nullptr && state[0] == '/') {
    return std::filesystem::path(state);
  }
  const char* home = std::getenv("HOME");
  // An empty HOME counts as unset; joined as it stands it would give the relative path
  // ".local/state".
  if (home == nullptr || home[0] == '\0') {
    const passwd* entry = ::getpwuid(::getuid());
    home = entry != nullptr ? entry->pw_dir : nullptr;
  }
  if (home == nullptr || home[0] == '\0') return std::nullopt;
  return std::filesystem::path(home) / ".local" / "state";
}

std::optional<std::filesystem::path> StateHome() {
  return TheHost().StateHome();
}

}  // namespace bittiler
