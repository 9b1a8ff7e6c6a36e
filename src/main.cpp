// bittiler: the front end. Chooses the host (a real window, or the headless host driven by a
// script) and hands the remaining arguments to the editor.
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "platform/host/headless/rig.h"
#include "platform/host/headless/script.h"
#include "platform/host/sdl/sdl_host.h"
#include "program/program.h"

namespace {

void PrintUsage(std::ostream& out) {
  out << "usage: bittiler [--scale N] [--fullscreen] [editor options]\n"
         "       bittiler --headless --script FILE [--snapshot OUT.png] [editor options]\n"
         "editor options:\n"
      << bittiler::EditorUsage();
}

struct FrontOptions {
  bool headless = false;
  std::string script;
  std::string snapshot;
  int scale = 0;
  bool fullscreen = false;
  std::vector<std::string> editor_arguments;
};

int RunHeadless(const FrontOptions& options) {
  std::ifstream script(options.script);
  if (!script) {
    std::cerr << "bittiler: cannot read " << options.script << "\n";
    return 2;
  }
  bittiler::RigOptions rig_options;
  rig_options.arguments = options.editor_arguments;
  bittiler::Rig rig(bittiler::RunEditor, rig_options);
  const auto outcome = bittiler::RunScript(rig, script, options.script, std::cerr);
  if (!options.snapshot.empty()) {
    std::string error;
    if (!rig.SaveSnapshot(options.snapshot, error)) {
      std::cerr << "bittiler: " << error << "\n";
      return 1;
    }
  }
  if (!rig.Failure().empty()) std::cerr << "bittiler: " << rig.Failure() << "\n";
  if (outcome.malformed) return 2;
  std::cout << outcome.steps << " steps, " << outcome.failed_expectations
            << " failed expectations\n";
  return outcome.failed_expectations == 0 && rig.Failure().empty() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  FrontOptions options;
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    const bool has_value = i + 1 < arguments.size();
    if (argument == "--help" || argument == "-h") {
      PrintUsage(std::cout);
      return 0;
    } else if (argument == "--version") {
      std::cout << "bittiler " << bittiler::kVersion << "\n";
      return 0;
    } else if (argument == "--headless") {
      options.headless = true;
    } else if (argument == "--script" && has_value) {
      options.script = arguments[++i];
    } else if (argument == "--snapshot" && has_value) {
      options.snapshot = arguments[++i];
    } else if (argument == "--scale" && has_value) {
      try {
        options.scale = std::stoi(arguments[++i]);
      } catch (const std::exception&) {
        options.scale = -1;
      }
      if (options.scale < 1 || options.scale > 16) {
        std::cerr << "bittiler: --scale takes a whole number from 1 to 16\n";
        return 2;
      }
    } else if (argument == "--fullscreen") {
      options.fullscreen = true;
    } else {
      options.editor_arguments.push_back(argument);
    }
  }
  if (options.headless != !options.script.empty()) {
    std::cerr << "bittiler: --headless and --script go together\n";
    PrintUsage(std::cerr);
    return 2;
  }
  if (options.headless) return RunHeadless(options);

  std::string error;
  auto host = bittiler::SdlHost::Open({options.scale, options.fullscreen}, error);
  if (!host) {
    std::cerr << "bittiler: " << error << "\n";
    return 1;
  }
  return bittiler::RunEditor(options.editor_arguments, *host);
}
