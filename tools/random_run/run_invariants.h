// What must hold whenever the editor waits for the user, whatever came before.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "hosts/headless/headless_host.h"
#include "platform/machine.h"

namespace bittiler::reliability {

enum class Screen {
  SizeSelection,
  MainScreen,
  FileSelector,
  SaveName,
  ErrorMessage,
  Prompt,
  HelpPage,
  Ended
};
const char* ScreenName(Screen screen);
Screen CurrentScreen(bool ended);

// Each returns a description of what is broken, empty when all is well.
std::string CheckCanvasShowsPreview();
std::string CheckScratchBlank();
// Page 1 against `before`: outside the parts of the main screen that change while editing
// (canvas, picture areas, markers, swatch, palette marks, choice panel) nothing may differ;
// while a question is asked, its own parts may show too.
std::string CheckFixedPartsKept(const GraphicsPage& before, bool question);
std::string CheckPageKept(const GraphicsPage& before);
// What a present shows now, composed only where the machine changed, against the frame composed
// whole at the same moment.
std::string CheckFramePresented(const HeadlessHost& host, const Frame& whole);
// Writes and deletes only inside `roots`; reading and browsing may go anywhere.
std::string CheckFilesInside(const std::vector<std::filesystem::path>& roots,
                             const std::vector<FileRecord>& records);
bool Inside(const std::vector<std::filesystem::path>& roots, const std::filesystem::path& path);

}  // namespace bittiler::reliability
