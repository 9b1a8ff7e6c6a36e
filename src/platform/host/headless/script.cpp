/*
 * Plays a text script against a Rig, one step a line, and collects the result in a ScriptOutcome.
 * Each line either drives the rig with input, time or a snapshot, or checks the machine, the disk
 * or the program's end through an expectation. A line that cannot be read stops the run, while a
 * failed expectation is reported and counted and the script goes on. Both kinds of message carry
 * the script's name and line number.
 */
#include "platform/host/headless/script.h"

#include <cmath>
#include <filesystem>
#include <istream>
#include <map>
#include <optional>
#include <ostream>
#include <sstream>

#include "platform/encoding.h"
#include "platform/keyboard.h"
#include "platform/machine.h"
#include "platform/text.h"

namespace bittiler {
namespace {

// Names match in capitals only and are tried first; any other single byte is looked up as a key's
// legend. A longer unknown name, or none, gives nullopt, which Step reports as malformed.
std::optional<std::uint16_t> KeyByName(const std::string& name) {
  static const std::map<std::string, std::uint8_t> named = {{"ESC", kScanEsc},
                                                            {"TAB", kScanTab},
                                                            {"RETURN", kScanReturn},
                                                            {"ENTER", kScanReturn},
                                                            {"SPACE", kScanSpace},
                                                            {"BS", kScanBackSpace},
                                                            {"BACKSPACE", kScanBackSpace},
                                                            {"UP", kScanUp},
                                                            {"DOWN", kScanDown},
                                                            {"LEFT", kScanLeft},
                                                            {"RIGHT", kScanRight}};
  if (const auto found = named.find(name); found != named.end())
    return KeyWordForScan(found->second);
  if (name.size() == 1) return KeyWordForLegend(name[0]);
  return std::nullopt;
}

// Drops just the one space that separates the argument from the word before it, so "type  hi" with
// two spaces still types " hi". Trailing spaces are kept too.
std::string RestOfLine(std::istringstream& words) {
  std::string rest;
  std::getline(words, rest);
  if (!rest.empty() && rest.front() == ' ') rest.erase(0, 1);
  return rest;
}

// Holds what must last from line to line: the growing outcome and the number of the line being
// run. The bool results mean "readable", not "passed".
class Runner {
 public:
  Runner(Rig& rig, const std::string& name, std::ostream& report)
      : rig_(rig), name_(name), report_(report) {}

  // False when the line cannot be read.
  bool Step(const std::string& line, int number) {
    // Set before anything can fail, because Malformed and Fail print it.
    number_ = number;
    std::istringstream words(line);
    std::string verb;
    words >> verb;
    if (verb.empty() || verb[0] == '#') return true;
    // Counted before the arguments are read, so a malformed step is included; blank lines and #
    // comments are not.
    ++outcome.steps;
    if (verb == "move") {
      int x = 0, y = 0;
      if (!(words >> x >> y)) return Malformed("move X Y");
      rig_.Move(x, y);
    } else if (verb == "press" || verb == "release") {
      std::string which = "left";
      // With no word left the extraction fails before it touches the string, so "left" stands. The
      // click step relies on the same rule.
      words >> which;
      if (which != "left" && which != "right") return Malformed(verb + " [left|right]");
      const MouseButton button = which == "left" ? MouseButton::Left : MouseButton::Right;
      verb == "press" ? rig_.Press(button) : rig_.Release(button);
    } else if (verb == "click") {
      int x = 0, y = 0;
      std::string which = "left";
      if (!(words >> x >> y)) return Malformed("click X Y [left|right|both]");
      words >> which;
      if (which == "both") {
        rig_.ClickBoth(x, y);
      } else if (which == "left" || which == "right") {
        rig_.Click(x, y, which == "left" ? MouseButton::Left : MouseButton::Right);
      } else {
        return Malformed("click X Y [left|right|both]");
      }
    } else if (verb == "key") {
      std::string name;
      words >> name;
      const auto key = KeyByName(name);
      if (!key) return Malformed("key ESC|TAB|RETURN|SPACE|BS|UP|DOWN|LEFT|RIGHT|<character>");
      rig_.Key(*key);
    } else if (verb == "type") {
      rig_.Type(RestOfLine(words));
    } else if (verb == "wait") {
      double seconds = 0;
      if (!(words >> seconds) || seconds < 0) return Malformed("wait SECONDS");
      // Rounded to the nearest microsecond: "wait 0.5" becomes 500000.
      rig_.Wait(static_cast<Micros>(std::llround(seconds * kMicrosPerSecond)));
    } else if (verb == "close") {
      rig_.CloseWindow();
    } else if (verb == "snapshot") {
      std::string file = RestOfLine(words);
      std::string error;
      if (file.empty()) return Malformed("snapshot FILE.png");
      // A snapshot that cannot be saved counts as a failed expectation, so the steps after it
      // still run.
      if (!rig_.SaveSnapshot(file, error)) Fail(error);
    } else if (verb == "expect") {
      return Expect(words);
    } else {
      return Malformed("unknown step \"" + verb + "\"");
    }
    return true;
  }

  ScriptOutcome outcome;

 private:
  // Checks the state as it is now, without letting time pass. False comes back only for an
  // expectation that cannot be read; a mismatch goes to Fail and still returns true.
  bool Expect(std::istringstream& words) {
    std::string what;
    words >> what;
    const Machine& machine = TheMachine();
    if (what == "pixel") {
      int x = 0, y = 0, colour = 0;
      if (!(words >> x >> y >> colour)) return Malformed("expect pixel X Y COLOUR");
      if (x < 0 || y < 0 || x >= kScreenWidth || y >= kScreenHeight)
        return Malformed("pixel off the screen");
      // Compares the colour number stored in the shown page, not an RGB value, so palette changes
      // do not affect it.
      const int actual = machine.pages[machine.shown_page][PixelIndex(x, y)];
      if (actual != colour)
        Fail("pixel (" + std::to_string(x) + "," + std::to_string(y) + ") is " +
             std::to_string(actual) + ", expected " + std::to_string(colour));
    } else if (what == "text") {
      int row = 0, column = 0;
      if (!(words >> row >> column) || row < 1 || row > kTextRows || column < 1 ||
          column > kTextColumns) {
        return Malformed("expect text ROW COLUMN TEXT");
      }
      const std::string expected = RestOfLine(words);
      // Reads only as much of the row as the expected text is long, so whatever follows on the
      // screen is not compared. Rows and columns count from 1.
      const std::string actual = TextRowString(row, column, ShiftJisLength(expected));
      if (actual != expected)
        Fail("text at row " + std::to_string(row) + ", column " + std::to_string(column) +
             " is \"" + actual + "\", expected \"" + expected + "\"");
    } else if (what == "palette") {
      int index = 0;
      std::string value;
      if (!(words >> index >> value) || index < 0 || index >= kPaletteSize)
        return Malformed("expect palette INDEX 0xGRB");
      // Base 0 lets the prefix choose the base: "0x0F0" is 240, "15" is 15, and "010" is octal 8.
      const int expected = std::stoi(value, nullptr, 0);
      if (machine.palette[index] != expected)
        Fail("palette entry " + std::to_string(index) + " differs");
    } else if (what == "file" || what == "nofile") {
      std::string path;
      if (!(words >> path)) return Malformed("expect file PATH [BYTES]");
      const std::filesystem::path file = rig_.host().WorkingDirectory() / path;
      std::error_code error;
      // The error_code form does not throw for a path that cannot be examined. A directory is not
      // a regular file, so it satisfies "nofile".
      const bool exists = std::filesystem::is_regular_file(file, error);
      if (what == "nofile") {
        if (exists) Fail(path + " exists");
        return true;
      }
      if (!exists) {
        Fail(path + " does not exist");
        return true;
      }
      long long bytes = -1;
      // The size is optional; without it, existence is enough.
      if (words >> bytes) {
        const auto size = static_cast<long long>(std::filesystem::file_size(file, error));
        if (size != bytes)
          Fail(path + " has " + std::to_string(size) + " bytes, expected " + std::to_string(bytes));
      }
    } else if (what == "ended") {
      if (!rig_.Ended()) {
        Fail("the program is still running");
        return true;
      }
      int status = 0;
      // Without a number any exit status will do.
      if (words >> status && rig_.ExitStatus() != status)
        Fail("exit status " + std::to_string(rig_.ExitStatus()));
    } else if (what == "running") {
      if (rig_.Ended()) Fail("the program has ended");
    } else {
      return Malformed("unknown expectation \"" + what + "\"");
    }
    return true;
  }

  // Returns false so that callers can report and stop in one statement; RunScript breaks on it.
  bool Malformed(const std::string& message) {
    report_ << name_ << ":" << number_ << ": " << message << "\n";
    outcome.malformed = true;
    return false;
  }

  void Fail(const std::string& message) {
    report_ << name_ << ":" << number_ << ": " << message << "\n";
    ++outcome.failed_expectations;
  }

  // All three are references, so the rig, the name and the report stream must outlive the Runner;
  // in RunScript they are the caller's.
  Rig& rig_;
  const std::string& name_;
  std::ostream& report_;
  int number_ = 0;
};

}  // namespace

// Blank and comment lines are numbered as well, so the reported numbers, from 1, match the script
// in an editor. After a malformed line the outcome still holds the counts up to that point.
ScriptOutcome RunScript(Rig& rig, std::istream& script, const std::string& script_name,
                        std::ostream& report) {
  Runner runner(rig, script_name, report);
  std::string line;
  int number = 0;
  while (std::getline(script, line)) {
    ++number;
    if (!runner.Step(line, number)) break;
  }
  return runner.outcome;
}

}  // namespace bittiler
