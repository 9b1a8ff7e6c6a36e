/*
 * Turns one script line into a step, a message saying what the line should have been, or neither
 * for a blank line or a comment. ParseScriptLine takes the first word as the verb and reads that
 * verb's arguments from the same stream, which ParseExpect carries on with when the verb is
 * "expect". Each helper starts where the last read stopped, so the order of reads is the order of
 * words in the line. The screen positions and palette indexes of expectations are checked here,
 * and the runner relies on that when it indexes the machine's arrays.
 */
#include "hosts/headless/script_steps.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <map>
#include <sstream>

#include <signal.h>

#include "platform/keyboard.h"
#include "platform/machine.h"
#include "platform/text.h"

namespace bittiler {
namespace {

// Names match only in the capitals listed: "esc" is neither in the table nor a single character,
// so it is refused. SPACE needs a name because a blank is never read as a word.
std::optional<std::uint16_t> KeyByName(const std::string& name) {
  static const std::map<std::string, std::uint8_t> named = {{"ESC", kScanEsc},
                                                            {"TAB", kScanTab},
                                                            {"RETURN", kScanReturn},
                                                            {"ENTER", kScanReturn},
                                                            {"SPACE", kScanSpace},
                                                            {"BS", kScanBackSpace},
                                                            {"BACKSPACE", kScanBackSpace},
                                                            {"DEL", kScanDelete},
                                                            {"UP", kScanUp},
                                                            {"DOWN", kScanDown},
                                                            {"LEFT", kScanLeft},
                                                            {"RIGHT", kScanRight},
                                                            {"F1", kScanF1}};
  if (const auto found = named.find(name); found != named.end())
    return KeyWordForScan(found->second);
  if (name.size() == 1) return KeyWordForLegend(name[0]);
  return std::nullopt;
}

// The stream stands just behind the last word read, so the blank that separates it from the text
// comes first. Only that one is removed: "type" followed by two blanks and "a" yields a blank and
// "a". With nothing left the result is empty.
std::string RestOfLine(std::istringstream& words) {
  std::string rest;
  std::getline(words, rest);
  if (!rest.empty() && rest.front() == ' ') rest.erase(0, 1);
  return rest;
}

// A whole word as an integer in [low, high], in decimal or 0x hexadecimal; nothing else.
std::optional<long long> Integer(const std::string& word, long long low, long long high) {
  // On an empty word strtoll would return 0 with the end pointer at the terminator, which would
  // pass for a valid number.
  if (word.empty()) return std::nullopt;
  // strtoll sets errno on overflow but does not clear it on success, so an old error would refuse
  // a good number.
  errno = 0;
  char* end = nullptr;
  const long long value = std::strtoll(word.c_str(), &end, 0);
  // For "12kB" the conversion stops at "k", so the end pointer is not at the terminator and the
  // word is refused.
  if (errno != 0 || *end != '\0' || value < low || value > high) return std::nullopt;
  return value;
}

ScriptLine Malformed(std::string message) {
  return {std::nullopt, std::move(message)};
}

// A word the step does not take is an error, not something to skip: "expect file a.GRA abc"
// once passed without looking at the size.
std::string Leftover(std::istringstream& words) {
  std::string word;
  if (words >> word) return word;
  return "";
}

ScriptLine Parsed(ScriptStep step) {
  return {std::move(step), ""};
}

ScriptLine ParseExpect(std::istringstream& words) {
  std::string what;
  words >> what;
  ScriptStep step;
  if (what == "pixel") {
    step.kind = ScriptStep::Kind::ExpectPixel;
    int colour = 0;
    if (!(words >> step.x >> step.y >> colour)) return Malformed("expect pixel X Y COLOUR");
    if (step.x < 0 || step.y < 0 || step.x >= kScreenWidth || step.y >= kScreenHeight)
      return Malformed("pixel off the screen");
    step.number = colour;
  } else if (what == "text") {
    step.kind = ScriptStep::Kind::ExpectText;
    // Rows and columns count from 1, so kTextRows and kTextColumns are themselves valid, whereas a
    // pixel position equal to the screen size is not.
    if (!(words >> step.x >> step.y) || step.x < 1 || step.x > kTextRows || step.y < 1 ||
        step.y > kTextColumns) {
      return Malformed("expect text ROW COLUMN TEXT");
    }
    step.text = RestOfLine(words);
  } else if (what == "palette") {
    step.kind = ScriptStep::Kind::ExpectPalette;
    // Read as a word for Integer to convert, since a stream in its default decimal mode would stop
    // at the "x" of 0xFFF.
    std::string value;
    if (!(words >> step.x >> value) || step.x < 0 || step.x >= kPaletteSize)
      return Malformed("expect palette INDEX 0xGRB");
    step.number = Integer(value, 0, 0xFFF);
    if (!step.number) return Malformed("expect palette INDEX 0xGRB");
  } else if (what == "file" || what == "nofile") {
    step.kind = what == "file" ? ScriptStep::Kind::ExpectFile : ScriptStep::Kind::ExpectNoFile;
    // The path ends at the first blank, because a size may follow it.
    if (!(words >> step.text)) return Malformed("expect file PATH [BYTES]");
    std::string bytes;
    // The kind is tested first so that a second word after "nofile" stays in the stream, where the
    // leftover check below refuses it.
    if (step.kind == ScriptStep::Kind::ExpectFile && words >> bytes) {
      step.number = Integer(bytes, 0, std::numeric_limits<long long>::max());
      if (!step.number) return Malformed("expect file PATH [BYTES]: BYTES is a number");
    }
  } else if (what == "ended") {
    step.kind = ScriptStep::Kind::ExpectEnded;
    std::string status;
    if (words >> status) {
      step.number = Integer(status, 0, 255);
      if (!step.number) return Malformed("expect ended [STATUS]: STATUS is 0 to 255");
    }
  } else if (what == "running") {
    step.kind = ScriptStep::Kind::ExpectRunning;
  } else {
    return Malformed("unknown expectation \"" + what + "\"");
  }
  // Text has already taken the rest of the line, blanks included, so only the other kinds can have
  // a word left over.
  if (step.kind != ScriptStep::Kind::ExpectText) {
    if (const std::string extra = Leftover(words); !extra.empty())
      return Malformed("expect " + what + ": unexpected \"" + extra + "\"");
  }
  return Parsed(std::move(step));
}

}  // namespace

ScriptLine ParseScriptLine(const std::string& line) {
  std::istringstream words(line);
  std::string verb;
  words >> verb;
  // An empty result has neither step nor message, which tells the runner to go on. Leading blanks
  // are skipped before the verb is read, so an indented # also starts a comment.
  if (verb.empty() || verb[0] == '#') return {};
  ScriptStep step;
  if (verb == "move") {
    step.kind = ScriptStep::Kind::Move;
    // Any two integers will do: unlike "expect pixel", a move or click is not compared with the
    // screen size here.
    if (!(words >> step.x >> step.y)) return Malformed("move X Y");
  } else if (verb == "press" || verb == "release") {
    step.kind = verb == "press" ? ScriptStep::Kind::Press : ScriptStep::Kind::Release;
    std::string which = "left";
    // When no word is left the extraction fails before touching the string, so a bare "press"
    // keeps "left".
    words >> which;
    if (which != "left" && which != "right") return Malformed(verb + " [left|right]");
    step.button = which == "left" ? MouseButton::Left : MouseButton::Right;
  } else if (verb == "click") {
    step.kind = ScriptStep::Kind::Click;
    std::string which = "left";
    if (!(words >> step.x >> step.y)) return Malformed("click X Y [left|right|both]");
    words >> which;
    if (which == "both") {
      step.kind = ScriptStep::Kind::ClickBoth;
    } else if (which == "left" || which == "right") {
      step.button = which == "left" ? MouseButton::Left : MouseButton::Right;
    } else {
      return Malformed("click X Y [left|right|both]");
    }
  } else if (verb == "key") {
    step.kind = ScriptStep::Kind::Key;
    std::string name;
    words >> name;
    const auto key = KeyByName(name);
    if (!key) return Malformed("key ESC|TAB|RETURN|SPACE|BS|DEL|UP|DOWN|LEFT|RIGHT|F1|<character>");
    step.key = *key;
  } else if (verb == "hold") {
    step.kind = ScriptStep::Kind::Hold;
    std::string which;
    // The bits add up, so "hold ctrl shift" sets both. "none" adds nothing, which leaves 0, as a
    // bare "hold" does.
    while (words >> which) {
      if (which == "ctrl") {
        step.shift |= kCtrlKey;
      } else if (which == "shift") {
        step.shift |= kShiftKey;
      } else if (which != "none") {
        return Malformed("hold [ctrl] [shift] | hold none");
      }
    }
  } else if (verb == "type") {
    step.kind = ScriptStep::Kind::Type;
    // Empty text is accepted here, while drop and snapshot need a file name.
    step.text = RestOfLine(words);
  } else if (verb == "signal") {
    static const std::map<std::string, int> names = {
        {"TERM", SIGTERM}, {"HUP", SIGHUP}, {"INT", SIGINT}};
    std::string name;
    words >> name;
    const auto found = names.find(name);
    if (found == names.end()) return Malformed("signal TERM|HUP|INT");
    step.kind = ScriptStep::Kind::Signal;
    step.number = found->second;
  } else if (verb == "wait") {
    std::string amount;
    words >> amount;
    if (amount == "signal") {
      step.kind = ScriptStep::Kind::AwaitSignal;
      return Parsed(std::move(step));
    }
    step.kind = ScriptStep::Kind::Wait;
    // A stream of its own over the one word lets Leftover catch a unit: "5s" reads as 5 and leaves
    // "s", so it is refused. A missing amount fails at the first read.
    std::istringstream figure(amount);
    double seconds = 0;
    // The negated test also refuses NaN.
    if (!(figure >> seconds) || !Leftover(figure).empty() ||
        !(seconds >= 0 && seconds <= kLongestWaitSeconds))
      return Malformed("wait SECONDS (0 to a day) | wait signal");
    // Rounded to the nearest, because a decimal fraction times the factor may land just below a
    // whole microsecond and a plain cast would lose one.
    step.duration = static_cast<Micros>(std::llround(seconds * kMicrosPerSecond));
  } else if (verb == "close") {
    step.kind = ScriptStep::Kind::Close;
  } else if (verb == "focus") {
    std::string what;
    if (!(words >> what) || what != "lost") return Malformed("focus lost");
    step.kind = ScriptStep::Kind::FocusLost;
  } else if (verb == "drop") {
    step.kind = ScriptStep::Kind::Drop;
    // Taking the rest of the line lets a file name contain blanks.
    step.text = RestOfLine(words);
    if (step.text.empty()) return Malformed("drop FILE");
  } else if (verb == "snapshot") {
    step.kind = ScriptStep::Kind::Snapshot;
    step.text = RestOfLine(words);
    if (step.text.empty()) return Malformed("snapshot FILE.png");
  } else if (verb == "expect") {
    // ParseExpect checks for leftover words itself, so returning here skips nothing.
    return ParseExpect(words);
  } else {
    return Malformed("unknown step \"" + verb + "\"");
  }
  // Refuses lines such as "click 1 2 left now", where "now" is left. Drop and hold have read to
  // the end by now, so they pass with nothing to find.
  if (step.kind != ScriptStep::Kind::Type && step.kind != ScriptStep::Kind::Snapshot) {
    if (const std::string extra = Leftover(words); !extra.empty())
      return Malformed(verb + ": unexpected \"" + extra + "\"");
  }
  return Parsed(std::move(step));
}

}  // namespace bittiler
