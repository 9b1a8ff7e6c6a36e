#include "program/program.h"

#include <iostream>
#include <optional>

#include "core/canvas.h"
#include "core/editor_state.h"
#include "core/main_screen.h"
#include "exit/mascot.h"
#include "files/file_select.h"
#include "platform/display.h"
#include "platform/drives.h"
#include "platform/machine.h"
#include "platform/mouse.h"
#include "platform/run_time_error.h"
#include "platform/text.h"
#include "program/main_loop.h"
#include "program/reset.h"
#include "program/startup.h"

namespace bittiler {
namespace {

struct EditorOptions {
  std::optional<int> size;  // given: straight to editing, without the title
  std::vector<DriveMapping> drives;
};

std::optional<EditorOptions> ParseOptions(const std::vector<std::string>& arguments,
                                          std::string& error) {
  EditorOptions options;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    const bool has_value = i + 1 < arguments.size();
    if (argument == "--size" && has_value) {
      const std::string& value = arguments[++i];
      if (value != "16" && value != "32" && value != "64") {
        error = "--size takes 16, 32 or 64";
        return std::nullopt;
      }
      options.size = std::stoi(value);
    } else if (argument == "--drive" && has_value) {
      const std::string& value = arguments[++i];
      if (value.size() < 3 || value[1] != '=' ||
          !std::isalpha(static_cast<unsigned char>(value[0]))) {
        error = "--drive takes LETTER=PATH, for example B=/media/floppy";
        return std::nullopt;
      }
      options.drives.emplace_back(value[0], value.substr(2));
    } else {
      error = "unknown argument: " + argument;
      return std::nullopt;
    }
  }
  return options;
}

}  // namespace

const char* EditorUsage() {
  return "  --size 16|32|64     skip the title and size selection and edit a picture of this size\n"
         "  --drive X=PATH      offer the host folder PATH as drive X:\n";
}

int RunEditor(const std::vector<std::string>& arguments, Host& host) {
  std::string error;
  const auto options = ParseOptions(arguments, error);
  if (!options) {
    std::cerr << "bittiler: " << error << "\n";
    return 2;
  }
  ResetProgram(host, options->drives);
  try {
    Mouse::MouseReset();
  } catch (const RunTimeError& failure) {
    std::cerr << "bittiler: " << failure.what() << "\n";
    return 1;
  }
  try {
    SetPages(1, 1);
    ClearScreen();
    if (options->size) {
      Editor().PictureSize = *options->size;
      CaptureBlankBlocks();
    } else {
      ShowTitle();
      ChooseSize();
    }
    StartEditing();
    MainLoop();
  } catch (const ProgramEnd& end) {
    ResetPalette();
    return end.exit_status;
  }
}

}  // namespace bittiler
