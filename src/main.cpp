// bittiler: the front end. Reads the whole command line before any display is opened, then
// runs the editor in a real window or on the headless host driven by a script.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "assets/program_icon.h"
#include "hosts/common/title_locale.h"
#include "hosts/common/window_host_choice.h"
#include "hosts/headless/rig.h"
#include "hosts/headless/script.h"
#include "hosts/sdl/sdl_module_loader.h"
#include "hosts/x11/x11_host.h"
#include "platform/locale_language.h"
#include "platform/termination_signals.h"
#include "program/command_line.h"
#include "program/program.h"

namespace {

bittiler::RigOptions RigOptionsFor(const bittiler::CommandLine& line) {
  bittiler::RigOptions options;
  if (!line.state.empty()) options.state_home = line.state;
  return options;
}

// Ends with 2 when the script cannot be read or is malformed, 1 when the snapshot cannot be saved,
// an expectation failed or the rig reports a failure, and 0 otherwise.
int RunHeadless(const bittiler::CommandLine& line) {
  // A folder opens as a stream that reads nothing: it would run no step and pass.
  std::error_code folder_error;
  std::ifstream script;
  // With the error code passed in, is_directory reports a missing path as false instead of
  // throwing, so a missing script reaches open, fails there and gets the message below.
  if (!std::filesystem::is_directory(line.script, folder_error)) script.open(line.script);
  if (!script.is_open() || !script) {
    std::cerr << "bittiler: cannot read " << line.script << "\n";
    return 2;
  }
  // The rig's own argument list is ignored, since the parsed settings are already in line.editor.
  // The lambda holds line by reference, so line has to outlive the rig.
  bittiler::Rig rig(
      [&](const std::vector<std::string>&, bittiler::Host& host) {
        return bittiler::RunEditorWith(line.editor, host);
      },
      RigOptionsFor(line));
  const auto outcome = bittiler::RunScript(rig, script, line.script, std::cerr);
  // Saved before the outcome is judged, so a run with failed expectations or a malformed script
  // still leaves its picture. A failed save returns at once, ahead of the rig's failure and the
  // summary.
  if (!line.snapshot.empty()) {
    std::string error;
    if (!rig.SaveSnapshot(line.snapshot, error)) {
      std::cerr << "bittiler: " << error << "\n";
      return 1;
    }
  }
  if (!rig.Failure().empty()) std::cerr << "bittiler: " << rig.Failure() << "\n";
  // A malformed script outranks failed expectations: it gives 2 and no summary.
  if (outcome.malformed) return 2;
  std::cout << outcome.steps << " steps, " << outcome.failed_expectations
            << " failed expectations\n";
  return outcome.failed_expectations == 0 && rig.Failure().empty() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  bittiler::termination_signals::Block();
  // Leaves out the program's name. An argc of 0 is legal and gives an empty list, where argv + 1
  // would lie past the end of the range.
  const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  bittiler::CommandLine line = bittiler::ParseCommandLine(arguments);
  switch (line.action) {
    case bittiler::CommandLine::Action::Help:
      std::cout << bittiler::HelpText();
      return 0;
    case bittiler::CommandLine::Action::Version:
      std::cout << "bittiler " << bittiler::kVersion << "\n";
      return 0;
    case bittiler::CommandLine::Action::UsageError:
      std::cerr << "bittiler: " << line.problem << "\n" << bittiler::kTryHelp << "\n";
      return 2;
    case bittiler::CommandLine::Action::Run:
      break;
  }
  // The environment's locale counts only when the command line named no language. This stands
  // before the headless branch so that both kinds of run get a language.
  if (!line.editor.language)
    line.editor.language = bittiler::LanguageForLocale(bittiler::LocaleFromEnvironment());
  if (line.headless) return RunHeadless(line);

  // Any text other than these two, the empty one included, means Automatic.
  const bittiler::WindowHost asked = line.host == "x11"   ? bittiler::WindowHost::X11
                                     : line.host == "sdl" ? bittiler::WindowHost::Sdl
                                                          : bittiler::WindowHost::Automatic;
  // getenv gives null for a variable that is not set, so null pointers can arrive here.
  const bittiler::WindowHost chosen =
      bittiler::ChooseWindowHost(asked, std::getenv("DISPLAY"), std::getenv("WAYLAND_DISPLAY"),
                                 std::getenv("SDL_VIDEODRIVER"));
  const bittiler::assets::ProgramIcon icon = bittiler::assets::MakeProgramIcon();
  std::string error;
  if (chosen == bittiler::WindowHost::X11) {
    // The tones go through SDL's audio, loaded with the first one.
    auto host = bittiler::X11Host::Open({line.scale, line.fullscreen},
                                        std::make_unique<bittiler::SdlModuleTones>(), error);
    if (host) {
      host->SetIcon(icon.pixels, icon.edge, icon.edge);
      return bittiler::RunEditorWith(line.editor, *host);
    }
    // Only an explicit request for X11 makes its failure final; a host chosen automatically falls
    // through to SDL.
    if (asked == bittiler::WindowHost::X11) {
      std::cerr << "bittiler: " << error << "\n";
      return 1;
    }
  }
  // The window title in every locale: in "C" or one not installed it would never change.
  bittiler::UseUtf8CharacterType();
  const bittiler::SdlModule* sdl = bittiler::LoadSdlModule(error);
  auto host = sdl != nullptr
                  ? sdl->open_host({line.scale, line.fullscreen}, icon.pixels, icon.edge, error)
                  : nullptr;
  // A module that did not load and a window that did not open both arrive here as a null host.
  if (!host) {
    std::cerr << "bittiler: " << error << "\n";
    return 1;
  }
  return bittiler::RunEditorWith(line.editor, *host);
}
