// The program from start to end, on whichever host shows it.
#pragma once

#include <string>
#include <vector>

#include "platform/host.h"

namespace bittiler {

inline constexpr const char* kVersion = "1.00";

// Runs the editor with its command-line arguments (those the front end did not take); returns
// the exit status.
int RunEditor(const std::vector<std::string>& arguments, Host& host);
const char* EditorUsage();

}  // namespace bittiler
