// The program from start to end, on whichever host shows it.
#pragma once

#include <string>
#include <vector>

#include "platform/host.h"
#include "program/command_line.h"

namespace bittiler {

// The one version of the editor, bittiler-gra, the manual pages and the package.
inline constexpr const char* kVersion = BITTILER_VERSION;

// Runs the editor with options the front end has checked; returns the exit status.
int RunEditorWith(const EditorOptions& options, Host& host);
// The same from command-line arguments (without the program name); a usage error is status 2.
int RunEditor(const std::vector<std::string>& arguments, Host& host);

}  // namespace bittiler
