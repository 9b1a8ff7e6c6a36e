// Everything the program keeps between runs back to how a fresh start finds it: the machine,
// the language (Japanese), the drives, the editor, the click wait, the mascot, the dialogs and
// the menu. The program and the test rig both start from here.
#pragma once

#include <span>
#include <string>
#include <utility>

#include "platform/host.h"

namespace bittiler {

using DriveMapping = std::pair<char, std::string>;

void ResetProgram(Host& host, std::span<const DriveMapping> drives = {});

}  // namespace bittiler
