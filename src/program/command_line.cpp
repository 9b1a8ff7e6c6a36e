/*
 * Turns the argument words into a CommandLine, or into a usage error that names the problem.
 * ParseCommandLine lets getopt_long find the options, Apply checks and stores each value, and
 * CheckTogether judges the combination once all are read. The first problem ends the parse. The
 * option table serves the parser, the error messages and the help text, so a new option needs a
 * row there, an id and a case in Apply.
 */
#include "program/command_line.h"

#include <getopt.h>

#include <array>
#include <cctype>
#include <mutex>
#include <string_view>

#include "platform/catalogue.h"
#include "platform/whole_number.h"
#include "program/help_page.h"

namespace bittiler {
namespace {

// Ids from 256 up lie above every character, so they cannot collide with a short option's letter.
// Help uses 'h' itself, which makes -h and --help arrive as the same id.
enum OptionId : int {
  kHelp = 'h',
  kScale = 256,
  kFullscreen,
  kSize,
  kDrive,
  kHeadless,
  kScript,
  kSnapshot,
  kState,
  kVersion,
  kLang,
  kHost,
};

struct OptionText {
  const char* name;
  int has_arg;
  int id;
  const char* value;  // the value's name in the help, nullptr for none
  const char* meaning;
};

// One table for the parser and the help.
constexpr std::array<OptionText, 12> kOptions = {{
    {"scale", required_argument, kScale, "N", "window scale, 1 to 16 (default 2, or what fits)"},
    {"fullscreen", no_argument, kFullscreen, nullptr, "start in full screen"},
    {"host", required_argument, kHost, "sdl|x11",
     "the window's host (default: x11 on X, else sdl)"},
    {"size", required_argument, kSize, "16|32|64", "edit a blank picture of this size at once"},
    {"drive", required_argument, kDrive, "X=PATH", "offer the folder PATH as drive X:"},
    {"lang", required_argument, kLang, "CODE", "screen language, "},
    {"headless", no_argument, kHeadless, nullptr, "run without a window, driven by --script"},
    {"script", required_argument, kScript, "FILE", "the steps of a --headless run"},
    {"snapshot", required_argument, kSnapshot, "OUT.png",
     "write the screen as a PNG when the script ends"},
    {"state", required_argument, kState, "DIR", "with --headless: keep a recovery copy under DIR"},
    {"help", no_argument, kHelp, nullptr, "show this help and exit"},
    {"version", no_argument, kVersion, nullptr, "show the version and exit"},
}};

// "ja, en": the languages the catalogue has.
std::string LanguageList(std::string_view last_separator) {
  std::string list;
  for (int i = 0; i < kLanguageCount; ++i) {
    // Only the gap before the last language gets the special separator: three codes with " or "
    // read "a, b or c".
    if (i > 0) list += i + 1 == kLanguageCount ? last_separator : ", ";
    list += LanguageCode(static_cast<Language>(i));
  }
  return list;
}

// getopt_long keeps its place in globals.
std::mutex g_getopt_mutex;

std::string OptionName(int id) {
  for (const auto& option : kOptions) {
    if (option.id == id) return std::string("--") + option.name;
  }
  return std::string("-") + static_cast<char>(id);
}

// Starts from a fresh CommandLine, so options read before the problem do not travel with the
// error.
CommandLine Usage(std::string problem) {
  CommandLine line;
  line.action = CommandLine::Action::UsageError;
  line.problem = std::move(problem);
  return line;
}

// What getopt_long refused: `word` is the argument it stopped on.
std::string Unrecognised(int id, std::string_view word) {
  // For a long option given a value it does not take, as in --fullscreen=1, getopt_long leaves the
  // option's id in optopt. For an unknown short option it leaves the letter, and for an unknown or
  // ambiguous long name 0.
  if (id >= kScale) return OptionName(id) + " takes no value";
  if (id != 0) return std::string("unknown option '-") + static_cast<char>(id) + "'";
  const std::string_view name = word.substr(0, word.find('='));
  std::string candidates;
  for (const auto& option : kOptions) {
    // A bare "--" before the "=" leaves an empty prefix that every option would match, hence the
    // length test. For "--s=1" the name is "--s", and the candidates are --scale, --size,
    // --script, --snapshot and --state.
    if (name.size() > 2 && std::string_view(option.name).starts_with(name.substr(2))) {
      candidates += std::string(candidates.empty() ? "" : ", ") + "--" + option.name;
    }
  }
  if (!candidates.empty()) return "ambiguous option '" + std::string(name) + "': " + candidates;
  return "unknown option '" + std::string(name) + "'";
}

// Applies one option; returns a problem, or an empty string.
std::string Apply(int id, const std::string& value, CommandLine& line) {
  const auto bad = [&](const char* wanted) {
    return OptionName(id) + " takes " + wanted + ", not '" + value + "'";
  };
  switch (id) {
    case kScale: {
      const auto scale = WholeNumber(value, 1, 16);
      if (!scale) return bad("a whole number from 1 to 16");
      line.scale = *scale;
      break;
    }
    case kFullscreen:
      line.fullscreen = true;
      break;
    case kHost:
      if (value != "sdl" && value != "x11") return bad("sdl or x11");
      line.host = value;
      break;
    case kSize:
      if (value != "16" && value != "32" && value != "64") return bad("16, 32 or 64");
      // The range alone would let 20 through, so the three sizes are compared as text first; the
      // conversion then cannot fail.
      line.editor.size = WholeNumber(value, 16, 64);
      break;
    case kDrive:
      // The shortest value that passes has a letter, "=" and one character of path: "B=/" gives
      // drive 'B' and the path "/".
      if (value.size() < 3 || value[1] != '=' ||
          !std::isalpha(static_cast<unsigned char>(value[0]))) {
        return bad("LETTER=PATH (B=/media/floppy)");
      }
      // Each --drive adds an entry, whereas repeating an option with a single value keeps the last
      // one.
      line.editor.drives.emplace_back(value[0], value.substr(2));
      break;
    case kLang:
      // A locale name such as ja_JP.UTF-8 is refused here before the lookup sees it; only a bare
      // code is accepted.
      if (value.find_first_of("_.@") != std::string::npos || !LanguageOfCode(value)) {
        return bad(LanguageList(" or ").c_str());
      }
      line.editor.language = LanguageOfCode(value);
      break;
    case kHeadless:
      line.headless = true;
      break;
    case kScript:
      // An empty string in CommandLine means the option was not given, so an empty value must not
      // be stored.
      if (value.empty()) return OptionName(id) + " needs a file name";
      line.script = value;
      break;
    case kSnapshot:
      if (value.empty()) return OptionName(id) + " needs a file name";
      line.snapshot = value;
      break;
    case kState:
      if (value.empty()) return OptionName(id) + " needs a folder";
      line.state = value;
      break;
    default:
      break;
  }
  return {};
}

// Rules between options, once all are read.
std::string CheckTogether(const CommandLine& line) {
  // True when exactly one of the two was given.
  if (line.headless != !line.script.empty()) return "--headless and --script go together";
  if (!line.snapshot.empty() && !line.headless) return "--snapshot needs --headless";
  if (!line.state.empty() && !line.headless) return "--state needs --headless";
  if (!line.host.empty() && line.headless) return "--host and --headless exclude each other";
  if (line.editor.size && !line.editor.picture.empty()) {
    return "--size and a picture file exclude each other (a picture is edited at its own size)";
  }
  return {};
}

}  // namespace

CommandLine ParseCommandLine(std::span<const std::string> arguments) {
  std::vector<std::string> words{"bittiler"};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  // getopt_long wants a null-terminated array of writable pointers and reorders it as it goes. The
  // pointers lead into `words`, which must not grow or change from here on.
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  std::vector<option> long_options;
  for (const auto& o : kOptions) long_options.push_back({o.name, o.has_arg, nullptr, o.id});
  long_options.push_back({nullptr, 0, nullptr, 0});

  // Held to the end of the function, because optarg, optopt and optind are read after each call
  // and optind once more after the loop.
  const std::lock_guard lock(g_getopt_mutex);
  optind = 0;  // glibc: start afresh, whatever an earlier parse left
  opterr = 0;
  CommandLine line;
  const int argc = static_cast<int>(words.size());
  for (;;) {
    // The leading colon makes a missing value come back as ':' instead of '?', so the two get
    // different messages.
    const int id = getopt_long(argc, argv.data(), ":h", long_options.data(), nullptr);
    if (id == -1) break;
    if (id == ':') return Usage(OptionName(optopt) + " needs a value");
    // For a refused long option optind has already moved on, so the word is the one before it.
    if (id == '?') return Usage(Unrecognised(optopt, argv[optind - 1]));
    // Help and version end the parse at once: "--help --scale=99" shows the help, while
    // "--scale=99 --help" is a usage error.
    if (id == kHelp || id == kVersion) {
      line.action = id == kHelp ? CommandLine::Action::Help : CommandLine::Action::Version;
      return line;
    }
    if (std::string problem = Apply(id, optarg ? optarg : "", line); !problem.empty()) {
      return Usage(std::move(problem));
    }
  }
  // By default glibc moves the words that are not options to the end, so a picture named before an
  // option is found here too.
  if (argc - optind > 1) return Usage("only one picture file can be opened at a time");
  if (optind < argc) {
    line.editor.picture = argv[optind];
    // An empty picture name would otherwise pass for no picture at all.
    if (line.editor.picture.empty()) return Usage("the picture file name is empty");
  }
  if (std::string problem = CheckTogether(line); !problem.empty()) return Usage(std::move(problem));
  return line;
}

std::string HelpText() {
  std::string text =
      "usage: bittiler [OPTION]... [FILE.GRA]\n"
      "       bittiler --headless --script=FILE [--snapshot=OUT.png] [FILE.GRA]\n"
      "\n"
      "A 16-colour dot-picture editor for 16, 32 and 64 pixel square pictures, as on\n"
      "the NEC PC-9801. With FILE.GRA it edits that picture at its own size.\n"
      "\n"
      "Options (a value may follow as --opt=VALUE or --opt VALUE):\n";
  for (const auto& option : kOptions) {
    std::string left = option.id == kHelp ? "-h, --" : "    --";
    left += option.name;
    if (option.value) left += std::string("=") + option.value;
    // The meanings start in one column, and a longer left part would still keep two blanks: "
    // --scale=N" has 13 characters and is filled up to 26.
    left.resize(std::max<std::size_t>(left.size() + 2, 26), ' ');
    text += "  " + left + option.meaning;
    // The table's text for this option ends in a comma and a blank, and the list of languages
    // completes it at run time.
    if (option.id == kLang) text += LanguageList(" or ") + " (default: the locale's)";
    text += "\n";
  }
  text += "\nKeys and modifier clicks (F1 in the editor lists them too):\n";
  for (const HelpLine& line : HelpLines()) {
    std::string left(line.keys);
    left.resize(std::max<std::size_t>(left.size() + 2, 14), ' ');
    text += "  " + left + std::string(TextIn(Language::en, line.does)) + "\n";
  }
  text +=
      "\n"
      "Pictures are saved in the current directory, so start bittiler in your\n"
      "pictures folder: the name typed, the size and .GRA, as cat16.GRA. Drive A: is\n"
      "the root of the file system; --drive adds more.\n"
      "\n"
      "While a picture is unsaved, a copy of it is kept in\n"
      "$XDG_STATE_HOME/bittiler/recovery (~/.local/state/...) and offered at the next\n"
      "start if the editor was ended from outside or crashed. SIGTERM, SIGHUP and\n"
      "SIGINT end it at once with the copy up to date.\n"
      "\n"
      "Exit status: 0 when the editor ends normally or a script's expectations held,\n"
      "1 on a failure (no display, a failed expectation), 2 for a usage error,\n"
      "128 + the signal's number when a signal ended it.\n";
  return text;
}

}  // namespace bittiler
