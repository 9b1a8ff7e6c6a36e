// One line of a script read into the step it names, apart from running it, so that what a line
// may hold is checked in one place before anything acts on it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/host.h"

namespace bittiler {

// The longest `wait`: a day of virtual time, far from where the clock's arithmetic overflows.
inline constexpr double kLongestWaitSeconds = 24 * 60 * 60;

struct ScriptStep {
  enum class Kind {
    Move,
    Press,
    Release,
    Click,
    ClickBoth,
    Key,
    Hold,
    Type,
    Wait,
    AwaitSignal,  // blocks, in real time, until a real termination signal comes
    Signal,       // as if the process got signal `number`
    Close,
    FocusLost,
    Drop,  // a file dropped on the window
    Snapshot,
    ExpectPixel,
    ExpectText,
    ExpectPalette,
    ExpectFile,
    ExpectNoFile,
    ExpectEnded,
    ExpectRunning,
  };
  Kind kind = Kind::Close;
  int x = 0, y = 0;  // pointer or pixel position; text row and column; palette index
  MouseButton button = MouseButton::Left;
  std::uint16_t key = 0;
  std::uint8_t shift = 0;  // Hold: kShiftKey, kCtrlKey
  Micros duration = 0;
  std::optional<long long> number;  // colour, palette value, file size or exit status
  std::string text;  // typed text, snapshot file, expected text, file path, dropped file
};

struct ScriptLine {
  std::optional<ScriptStep> step;  // none for a blank line, a comment or a malformed line
  std::string malformed;           // what a line the runner cannot read should have been
};

ScriptLine ParseScriptLine(const std::string& line);

}  // namespace bittiler
