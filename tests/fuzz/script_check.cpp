/*
 * Cuts fuzz bytes into lines, parses each one as the script runner's input and checks what comes
 * out. A line must give a step or be named malformed, never both, and only a blank line or a
 * comment may give neither. A step's values must then lie in the ranges for its kind; the first
 * failure is returned, an empty string if there is none.
 */
#include <string_view>

#include "fuzz/fuzz_checks.h"
#include "hosts/headless/script_steps.h"
#include "platform/machine.h"
#include "platform/text.h"

namespace bittiler::fuzz {
namespace {

bool Blank(const std::string& line) {
  const auto first = line.find_first_not_of(" \t\r\n\v\f");
  // The npos test has to come first, since it keeps an all-blank line from being indexed.
  return first == std::string::npos || line[first] == '#';
}

// The ranges the runner indexes and computes with, unchecked, once a line is read.
std::string CheckStep(const ScriptStep& step) {
  using Kind = ScriptStep::Kind;
  switch (step.kind) {
    case Kind::Wait:
      if (step.duration < 0 || step.duration > kLongestWaitSeconds * kMicrosPerSecond)
        return "a wait beyond the longest";
      return "";
    case Kind::ExpectPixel:
      if (step.x < 0 || step.y < 0 || step.x >= kScreenWidth || step.y >= kScreenHeight)
        return "a pixel off the screen";
      return step.number ? "" : "a pixel expectation without its colour";
    case Kind::ExpectText:
      // Here x is the row and y the column, both counted from 1, while pixels count from 0.
      if (step.x < 1 || step.x > kTextRows || step.y < 1 || step.y > kTextColumns)
        return "a text cell off the screen";
      return "";
    case Kind::ExpectPalette:
      if (step.x < 0 || step.x >= kPaletteSize) return "a palette entry that does not exist";
      if (!step.number || *step.number < 0 || *step.number > 0xFFF)
        return "a palette value beyond 12 bits";
      return "";
    case Kind::Key:
      return step.key != 0 ? "" : "a key with no key word";
    case Kind::Snapshot:
    case Kind::ExpectFile:
    case Kind::ExpectNoFile:
      return step.text.empty() ? "a file step without its file" : "";
    default:
      return "";
  }
}

}  // namespace

std::string CheckScript(Bytes bytes) {
  const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  std::size_t start = 0;
  // With <= the empty piece after a final newline is parsed too, and empty input still gives one
  // empty line. The last line ends at text.size(), so start becomes size + 1 and the loop stops.
  while (start <= text.size()) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    const std::string line(text.substr(start, end - start));
    start = end + 1;
    const ScriptLine parsed = ParseScriptLine(line);
    if (parsed.step && !parsed.malformed.empty()) return "a step that is also malformed";
    if (!parsed.step && parsed.malformed.empty() && !Blank(line))
      return "a line that is neither a step, a comment nor named malformed";
    if (parsed.step) {
      if (std::string failure = CheckStep(*parsed.step); !failure.empty()) return failure;
    }
  }
  return "";
}

}  // namespace bittiler::fuzz
