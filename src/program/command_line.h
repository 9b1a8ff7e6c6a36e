// The editor's command line, read with getopt_long before any display is opened, so a bad
// option is a usage error whatever the host.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "platform/catalogue.h"

namespace bittiler {

// What the editor itself takes from the command line.
struct EditorOptions {
  std::optional<int> size;  // given: straight to editing a blank picture, without the title
  std::vector<std::pair<char, std::string>> drives;
  std::string picture;  // a host path: edit this picture at its size, without the title
  std::optional<Language> language;  // not given: Japanese, the original's
};

struct CommandLine {
  enum class Action { Run, Help, Version, UsageError };
  Action action = Action::Run;
  std::string problem;  // for a usage error: what is wrong, naming the option
  bool headless = false;
  std::string script;
  std::string snapshot;
  std::string state;  // headless: the state home, which a scripted run otherwise does without
  int scale = 0;      // 0: the host chooses
  bool fullscreen = false;
  std::string host;  // "sdl" or "x11"; empty: the display decides
  EditorOptions editor;
};

// `arguments` excludes the program name. Safe to call from any thread.
CommandLine ParseCommandLine(std::span<const std::string> arguments);
std::string HelpText();
// The line that follows a usage error.
inline constexpr const char* kTryHelp = "Try 'bittiler --help' for more information.";

}  // namespace bittiler
