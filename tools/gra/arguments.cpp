/*
 * Turns the words after the program name into a command with its options, a request for help or
 * the version, or a usage error with its message. One table holds each command's name, getopt_long
 * options and help texts, so parsing, error messages and help draw on the same entries.
 * ParseArguments looks the command up, lets getopt_long walk the words, passes option values to
 * Apply, takes the remaining words as inputs and ends with CheckTogether. Those two report a fault
 * as a non-empty string, which Usage wraps with the command. getopt_long works on global
 * variables, so a mutex covers the whole walk.
 */
#include "gra/arguments.h"

#include <getopt.h>

#include <algorithm>
#include <array>
#include <mutex>
#include <string_view>
#include <vector>

#include "gra/conversion.h"
#include "gra/tile.h"
#include "platform/whole_number.h"

namespace bittiler::gra {
namespace {

// The values getopt_long returns. An option with a letter uses that letter's character code; those
// with a long name only start at 256, above any char value, so the two groups cannot collide.
// OptionName relies on this split: a new long-only option goes after kScale, and kScale stays the
// first of them.
enum OptionId : int {
  kOutput = 'o',
  kDirectory = 'd',
  kSize = 's',
  kHelp = 'h',
  kScale = 256,
  kColumns,
  kJson,
  kNearest,
  kRepeat,
  // The --size of slice has its own id, apart from the kSize of thumbnail, because it allows other
  // values and fills another field.
  kTileSize,
  kKeepBlank,
  kDedupe,
  kAs,
  kMask,
};

// Apply's message and the thumbnail help spell this number out, so all three change together.
inline constexpr int kLargestThumbnail = 1024;

// One command as the parser and the help see it. The entries in Commands() fill the pointers with
// string literals, so they hold for the whole run.
struct CommandText {
  Command command;
  const char* name;
  const char* short_options;  // for getopt_long, after ':'
  // The list has to end with kEnd: getopt_long is given no length and stops only at an entry of
  // zeros, so without it the search would run past the vector.
  std::vector<option> long_options;
  const char* synopsis;
  const char* description;
};

// The null third field makes getopt_long return the last field instead of storing it somewhere,
// which is how the loop in ParseArguments comes to see OptionId values.
const option kHelpOption = {"help", no_argument, nullptr, kHelp};
const option kScaleOption = {"scale", required_argument, nullptr, kScale};
const option kEnd = {nullptr, 0, nullptr, 0};

// Built on the first call and kept for the whole run, so references and pointers into it stay
// valid; C++ lets only one thread do the building. The order here is the order of the general
// help. A new command also needs its enumerator, the array length, the list in UsageLine and a
// case in RunGra.
const std::array<CommandText, 11>& Commands() {
  static const std::array<CommandText, 11> commands = {{
      {Command::Info,
       "info",
       "h",
       {kHelpOption, {"json", no_argument, nullptr, kJson}, kEnd},
       "info [--json] FILE.gra|FILE.mag|FILE.pi...",
       "Prints one line per picture file: its size, its header fields, its length and\n"
       "whether the editor would load it. For a MAG or Pi file: its size, texts and\n"
       "modes, and whether it can be read. FILE - reads standard input.\n"
       "  --json        a JSON array of objects instead\n"},
      {Command::ToPng,
       "to-png",
       "ho:d:",
       {kHelpOption, kScaleOption, kEnd},
       "to-png [-o OUT.png | -d DIR] [--scale N] FILE.gra...",
       "Converts picture files to indexed PNG in the editor's default palette.\n"
       "  -o OUT.png    the output file (one input only; - for standard output)\n"
       "  -d DIR        write DIR/NAME.png for each input (DIR is created if need be)\n"
       "  --scale N     each pixel becomes N x N, N from 1 to 16 (default 1)\n"
       "Without -o or -d, NAME.png goes beside each input; FILE - reads standard\n"
       "input and writes standard output.\n"},
      {Command::FromPng,
       "from-png",
       "ho:d:",
       {kHelpOption, {"nearest", no_argument, nullptr, kNearest}, kEnd},
       "from-png [-o OUT.gra | -d DIR] [--nearest] FILE.png...",
       "Converts square 16, 32 or 64 pixel PNGs to picture files as the editor saves them.\n"
       "Its colours, each taken to the nearest of the PC-98's 4096, become the picture's\n"
       "palette (at most 16), written to NAME.PAL beside it unless it is the default one.\n"
       "A fully transparent pixel becomes colour 0; other transparency is ignored.\n"
       "  -o OUT.gra    the output file (one input only; - for standard output)\n"
       "  -d DIR        write DIR/NAME.GRA for each input (DIR is created if need be)\n"
       "  --nearest     map every colour to the nearest default one and count the moves\n"
       "Without -o or -d, NAME.GRA goes beside each input; FILE - reads standard\n"
       "input and writes standard output.\n"},
      {Command::Sheet,
       "sheet",
       "ho:",
       {kHelpOption, kScaleOption, {"columns", required_argument, nullptr, kColumns}, kEnd},
       "sheet -o SHEET.png [--scale N] [--columns C] DIR|FILE.gra...",
       "Draws every picture in one RGB PNG, in a grid, each labelled with its file name.\n"
       "A folder stands for its *.gra files (any case), sorted by name.\n"
       "  -o SHEET.png  the output file (required; - for standard output)\n"
       "  --scale N     each pixel becomes N x N, N from 1 to 16 (default 1)\n"
       "  --columns C   at most C pictures a row (default 8)\n"},
      {Command::Thumbnail,
       "thumbnail",
       "hs:",
       {kHelpOption, {"size", required_argument, nullptr, kSize}, kEnd},
       "thumbnail [-s SIZE] IN.gra OUT.png",
       "Draws one picture as a PNG no larger than SIZE x SIZE, each pixel an equal\n"
       "square (or every Nth pixel when the picture is larger than SIZE), for file\n"
       "managers' thumbnails. A damaged picture writes nothing and exits 1.\n"
       "  -s, --size SIZE  the largest side, 1 to 1024 (default 128)\n"
       "IN - reads standard input; OUT - writes standard output.\n"},
      {Command::Tile,
       "tile",
       "ho:",
       {kHelpOption, kScaleOption, {"repeat", required_argument, nullptr, kRepeat}, kEnd},
       "tile FILE.gra -o OUT.png [--repeat C[xR]] [--scale N]",
       "Draws the picture repeated side by side, to see whether its edges meet without\n"
       "a seam, as an indexed PNG in the palette to-png uses.\n"
       "  -o OUT.png    the output file (required; - for standard output)\n"
       "  --repeat C[xR]  C copies across and R down, each 1 to 16 (default 3x3; C alone\n"
       "                is C x C)\n"
       "  --scale N     each pixel becomes N x N, N from 1 to 16 (default 1)\n"
       "FILE - reads standard input.\n"},
      {Command::ToMag,
       "to-mag",
       "ho:d:",
       {kHelpOption, kEnd},
       "to-mag [-o OUT.mag | -d DIR] FILE...",
       "Writes pictures as 16-colour MAG files (MAKI02) with their palette, and says how\n"
       "large each is beside the .GRA. FILE is a .GRA (with the palette file beside it,\n"
       "if any), a MAG or Pi file, or a 16, 32 or 64 pixel square PNG.\n"
       "  -o OUT.mag    the output file (one input only; - for standard output)\n"
       "  -d DIR        write DIR/NAME.mag for each input (DIR is created if need be)\n"
       "Without -o or -d, NAME.mag goes beside each input.\n"},
      {Command::ToPi,
       "to-pi",
       "ho:d:",
       {kHelpOption, kEnd},
       "to-pi [-o OUT.pi | -d DIR] FILE...",
       "Writes pictures as 16-colour Pi files with their palette, and says how large\n"
       "each is beside the .GRA. FILE is taken as to-mag takes it.\n"
       "  -o OUT.pi     the output file (one input only; - for standard output)\n"
       "  -d DIR        write DIR/NAME.pi for each input (DIR is created if need be)\n"
       "Without -o or -d, NAME.pi goes beside each input.\n"},
      {Command::FromMag,
       "from-mag",
       "ho:d:",
       {kHelpOption, kEnd},
       "from-mag [-o OUT.gra | -d DIR] FILE.mag|FILE.pi...",
       "Converts 16, 32 or 64 pixel square MAG or Pi pictures to picture files as the\n"
       "editor saves them; a palette other than the default goes into the palette file\n"
       "beside it. Larger pictures are cut into tiles by slice.\n"
       "  -o OUT.gra    the output file (one input only)\n"
       "  -d DIR        write DIR/NAME.GRA for each input (DIR is created if need be)\n"
       "Without -o or -d, NAME.GRA goes beside each input.\n"},
      {Command::Slice,
       "slice",
       "ho:",
       {kHelpOption,
        {"size", required_argument, nullptr, kTileSize},
        {"keep-blank", no_argument, nullptr, kKeepBlank},
        {"dedupe", no_argument, nullptr, kDedupe},
        {"nearest", no_argument, nullptr, kNearest},
        kEnd},
       "slice IN -o DIR --size 16|32|64 [--keep-blank] [--dedupe] [--nearest]",
       "Cuts a MAG, Pi or PNG picture of any size (MAG and Pi up to 640x400, PNG up to\n"
       "4096x4096) into pictures of SIZE x SIZE, written as DIR/NAME_rRR_cCC.GRA with\n"
       "their palette, and prints one line a tile: the file written, a blank tile left\n"
       "out, or the tile it repeats. Tiles over the right or bottom edge are filled out\n"
       "with colour 0.\n"
       "  -o DIR        the folder (required; created if need be)\n"
       "  --size N      the tiles' side: 16, 32 or 64 (required)\n"
       "  --keep-blank  write tiles of one colour too\n"
       "  --dedupe      write each distinct tile once; a tile equal to one written, or to\n"
       "                it flipped left-right, top-bottom or both, names that one\n"
       "  --nearest     a PNG of more than 16 colours takes the nearest default colours\n"},
      {Command::Planar,
       "planar",
       "ho:",
       {kHelpOption,
        {"as", required_argument, nullptr, kAs},
        {"mask", no_argument, nullptr, kMask},
        kEnd},
       "planar IN -o OUT --as c|asm|bin [--mask]",
       "Writes a picture as the PC-98's four graphics planes (blue, red, green,\n"
       "intensity; one bit a pixel, the leftmost pixel in the high bit, each line whole\n"
       "bytes) and its 16 palette entries as the palette ports take them (green, red,\n"
       "blue, 0-15 each). IN is taken as to-mag takes it, or a MAG or Pi picture of any\n"
       "size.\n"
       "  -o OUT        the output file (required; - for standard output)\n"
       "  --as c        a C header: arrays NAME_blue ... NAME_palette, NAME_WIDTH ...\n"
       "  --as asm      an assembler include of db lines under the same names\n"
       "  --as bin      raw bytes: the planes one after the other, then the palette\n"
       "  --mask        a mask plane after the four, a bit set where colour 0 (the\n"
       "                transparent colour of a sprite) lets the screen show\n"
       "NAME is OUT's name without its extension, as an identifier.\n"},
  }};
  return commands;
}

// Looks the entry up by enumerator, so the table's order need not follow the enum's.
const CommandText& TextOf(Command command) {
  for (const auto& text : Commands()) {
    if (text.command == command) return text;
  }
  // Reached only for a Command without an entry; the first one, info, stands in so that a
  // reference can be returned.
  return Commands()[0];
}

// The name must match exactly, case included. This is stricter than the long options, which
// getopt_long also accepts shortened as long as they stay unambiguous.
std::optional<Command> FindCommand(std::string_view name) {
  for (const auto& text : Commands()) {
    if (name == text.name) return text.command;
  }
  return std::nullopt;
}

// "C" or "CxR", each 1 to kLargestRepeat.
bool ParseRepeat(std::string_view text, Options& options) {
  // With "4x2", by is 1, so the columns come from "4" and the rows from "2". With "4" nothing is
  // found, substr takes the whole text and the rows copy the columns, giving 4 x 4.
  const std::size_t by = text.find_first_of("xX");
  const auto columns = WholeNumber(text.substr(0, by), 1, kLargestRepeat);
  const auto rows =
      by == std::string_view::npos ? columns : WholeNumber(text.substr(by + 1), 1, kLargestRepeat);
  // Both numbers are checked before either is stored, so a refused value leaves the options as
  // they were.
  if (!columns || !rows) return false;
  options.repeat_columns = *columns;
  options.repeat_rows = *rows;
  return true;
}

// The name an option goes by in a message. A long-only id gives its long name, so 256 becomes
// "--scale"; an id that is a letter gives the short form, so a missing thumbnail size is reported
// for "-s" even when "--size" was typed.
std::string OptionName(const CommandText& text, int id) {
  for (const option& o : text.long_options) {
    // The null test skips the closing kEnd entry, whose name cannot be appended to a string.
    if (o.name != nullptr && o.val == id && id >= kScale) return std::string("--") + o.name;
  }
  return std::string("-") + static_cast<char>(id);
}

// Starts from a fresh result, so options applied before the fault are dropped. The topic decides
// which usage line RunGra prints under the problem; with nullopt it is the general one.
ParsedArguments Usage(std::optional<Command> topic, std::string problem) {
  ParsedArguments parsed;
  parsed.outcome = ParsedArguments::Outcome::UsageError;
  parsed.topic = topic;
  parsed.problem = std::move(problem);
  return parsed;
}

// What getopt_long refused: `word` is the argument it stopped on.
std::string Refused(const CommandText& text, int id, std::string_view word) {
  // Only the part before '=' is shown, so a refused "--colour=2" is named as "--colour".
  const std::string_view name = word.substr(0, word.find('='));
  // getopt_long leaves optopt at 0 for a long name it does not know, but sets it to the option's
  // id when a known one was given a value it does not take. So "--json=1" for info ends here as
  // "--json takes no value".
  if (id != 0 && word.starts_with("--") && word.find('=') != std::string_view::npos) {
    return std::string(name) + " takes no value";
  }
  const std::string shown = id != 0 && !word.starts_with("--")
                                ? std::string("-") + static_cast<char>(id)
                                : std::string(name);
  return "unknown option '" + shown + "' for " + text.name;
}

// getopt_long keeps its place in globals.
std::mutex g_getopt_mutex;

// Applies one option; returns a problem, or an empty string.
std::string Apply(int id, const std::string& value, Options& options) {
  // Values that need checking are stored only after they pass. An option given twice simply
  // overwrites its field, so the last one counts.
  switch (id) {
    case kOutput:
      options.output = value;
      break;
    case kDirectory:
      options.directory = value;
      break;
    case kScale: {
      // The range comes from kLargestScale while the message and the help texts say 16, so a new
      // limit has to be written there as well.
      const auto scale = WholeNumber(value, 1, kLargestScale);
      if (!scale) return "--scale must be a whole number from 1 to 16";
      options.scale = *scale;
      break;
    }
    case kColumns: {
      // 0 is refused here because in Options it means that no --columns was given and the sheet
      // chooses for itself.
      const auto columns = WholeNumber(value, 1, 10000);
      if (!columns) return "--columns must be a whole number from 1 to 10000";
      options.columns = *columns;
      break;
    }
    case kSize: {
      const auto size = WholeNumber(value, 1, kLargestThumbnail);
      if (!size) return "-s must be a whole number from 1 to 1024, not '" + value + "'";
      options.thumbnail_size = *size;
      break;
    }
    case kJson:
      options.json = true;
      break;
    case kNearest:
      options.nearest = true;
      break;
    case kTileSize: {
      const auto size = WholeNumber(value, 16, 64);
      // The range alone would let 48 through; IsEditorSide narrows it to the sides a picture can
      // have. Since 0 is never accepted, CheckTogether can read a tile_size of 0 as "not given".
      if (!size || !IsEditorSide(*size)) return "--size must be 16, 32 or 64, not '" + value + "'";
      options.tile_size = *size;
      break;
    }
    case kKeepBlank:
      options.keep_blank = true;
      break;
    case kDedupe:
      options.dedupe = true;
      break;
    case kAs:
      // Compared exactly, so "C" is refused. The layout stays empty until one of the three
      // matches, which is how CheckTogether notices a missing --as.
      if (value == "c") {
        options.layout = PlanarLayout::C;
      } else if (value == "asm") {
        options.layout = PlanarLayout::Asm;
      } else if (value == "bin") {
        options.layout = PlanarLayout::Bin;
      } else {
        return "--as must be c, asm or bin, not '" + value + "'";
      }
      break;
    case kMask:
      options.mask = true;
      break;
    case kRepeat:
      if (!ParseRepeat(value, options)) {
        return "--repeat must be C or CxR, each a whole number from 1 to 16, not '" + value + "'";
      }
      break;
    // kHelp does not get here: ParseArguments returns at once when it meets it.
    default:
      break;
  }
  // An empty string means that the option was taken.
  return {};
}

// Rules between the options and the files, once all are read.
std::string CheckTogether(Command command, Options& options) {
  // thumbnail has no -o: its second file name becomes the output. For "a.gra a.png" the inputs
  // shrink to "a.gra" and output becomes "a.png", the same form the other commands leave behind.
  // It returns here, as the rules below are about -o, -d and lists of inputs.
  if (command == Command::Thumbnail) {
    if (options.inputs.size() != 2) return "thumbnail takes IN.gra and OUT.png";
    options.output = options.inputs[1];
    options.inputs.pop_back();
    return {};
  }
  // Comes before the rules for single commands, since the one for slice looks at inputs.front().
  if (options.inputs.empty()) return "no input files";
  if (options.output && options.directory) return "-o and -d exclude each other";
  // sheet is exempt because it gathers all its inputs in the one output file.
  if (options.output && options.inputs.size() > 1 && command != Command::Sheet) {
    return "-o takes one input; use -d for several";
  }
  if (options.output && options.output->empty()) return "-o needs a file name";
  if (options.directory && options.directory->empty()) return "-d needs a folder";
  // The Run functions of these commands dereference options.output without a test of their own, so
  // the checks from here on are what makes that valid.
  if (command == Command::Sheet && !options.output) return "sheet needs -o SHEET.png";
  if (command == Command::Tile && !options.output) return "tile needs -o OUT.png";
  if (command == Command::Slice) {
    if (!options.output) return "slice needs -o DIR";
    if (options.inputs.size() > 1) return "slice takes one picture";
    if (options.tile_size == 0) return "slice needs --size 16, 32 or 64";
    // RunSlice may read its input twice, first to learn the format and then to decode it, and
    // standard input can be read only once.
    if (options.inputs.front() == kStandardStream) return "slice reads a file, not standard input";
  }
  if (command == Command::Planar) {
    if (!options.output) return "planar needs -o OUT";
    if (!options.layout) return "planar needs --as c, asm or bin";
  }
  if (command == Command::FromMag && options.output &&
      *options.output == std::string(kStandardStream)) {
    return "from-mag writes a palette file beside its picture, so not to standard output";
  }
  const auto standard = std::count(options.inputs.begin(), options.inputs.end(), kStandardStream);
  // Standard input can be consumed only once and gives no file name, so it cannot be one of
  // several inputs, not even for info or sheet.
  if (standard > 0 && options.inputs.size() > 1) {
    return "- (standard input) must be the only input";
  }
  // An output in a folder takes its name from the input's, and standard input has none.
  if (standard > 0 && options.directory) return "- (standard input) goes to -o, not to -d";
  return {};
}

}  // namespace

// The pointer is to a literal of the table, so the caller neither frees nor copies it.
const char* CommandName(Command command) {
  return TextOf(command).name;
}

std::string UsageLine(std::optional<Command> command) {
  // This list of commands is written by hand, unlike the one in HelpText, and has to be kept in
  // step with Commands().
  if (!command) {
    return "usage: bittiler-gra "
           "info|to-png|from-png|sheet|thumbnail|tile|to-mag|to-pi|from-mag|slice|planar "
           "[OPTIONS] FILE... (--help)";
  }
  return std::string("usage: bittiler-gra ") + TextOf(*command).synopsis;
}

// With a command, its usage line and description; without one, the synopsis of every entry in the
// table between a fixed opening and the notes on option values and exit status.
std::string HelpText(std::optional<Command> command) {
  if (command) {
    return UsageLine(command) + "\n\n" + TextOf(*command).description;
  }
  std::string text =
      "usage: bittiler-gra COMMAND [OPTIONS] FILE...\n\n"
      "Converts the editor's 16-colour picture files (.GRA) to and from PNG, MAG and Pi,\n"
      "cuts big pictures into tiles and writes pictures as the PC-98's graphics planes.\n\n";
  for (const auto& c : Commands()) text += std::string("  bittiler-gra ") + c.synopsis + "\n";
  text +=
      "\n'bittiler-gra COMMAND --help' describes a command. A value may follow as\n"
      "--opt=VALUE or --opt VALUE; '--' ends the options. Exit status: 0 done, 1 some\n"
      "input could not be used (the others were still done), 2 a usage error.\n";
  return text;
}

// A fresh result says UsageError, so a path that ends well has to set its outcome: Help, Version
// or, once everything has passed, Run. Only with Run are the options meant to be used.
ParsedArguments ParseArguments(std::span<const std::string> arguments) {
  ParsedArguments parsed;
  if (arguments.empty()) return Usage(std::nullopt, "no command given");
  const std::string& first = arguments[0];
  if (first == "--help" || first == "-h" || first == "help") {
    parsed.outcome = ParsedArguments::Outcome::Help;
    // "help to-png" gives the help of to-png. An unknown name leaves the topic empty, which brings
    // up the general help instead of an error.
    if (arguments.size() > 1) parsed.topic = FindCommand(arguments[1]);
    return parsed;
  }
  if (first == "--version") {
    parsed.outcome = ParsedArguments::Outcome::Version;
    return parsed;
  }
  const std::optional<Command> command = FindCommand(first);
  if (!command) return Usage(std::nullopt, "unknown command '" + first + "'");
  const CommandText& text = TextOf(*command);
  Options& options = parsed.options;
  options.command = *command;

  // getopt_long takes pointers to non-const characters and reorders the pointer array, so it works
  // on copies. The vector must not grow after the pointers are taken, as its strings could move.
  // The command's name sits at index 0, where getopt_long expects the program's name and does not
  // look for options.
  std::vector<std::string> words(arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  // Closes the array as a real argv is closed; argc does not count it.
  argv.push_back(nullptr);
  const int argc = static_cast<int>(words.size());
  // The leading ':' makes getopt_long answer ':' for a missing value, which would otherwise come
  // back as '?' like an unknown option.
  const std::string short_options = std::string(":") + text.short_options;

  // Held to the end of the function, because optarg, optopt and optind are globals too and are
  // read after each call, optind even after the loop.
  const std::lock_guard lock(g_getopt_mutex);
  optind = 0;  // glibc: start afresh, whatever an earlier parse left
  // Keeps getopt_long from printing messages of its own; the caller gets the text in problem.
  opterr = 0;
  for (;;) {
    const int id =
        getopt_long(argc, argv.data(), short_options.c_str(), text.long_options.data(), nullptr);
    if (id == -1) break;
    // optopt holds the id of the option whose value is missing, so "to-png --scale" gives 256 and
    // the message "--scale needs a value".
    if (id == ':') return Usage(command, OptionName(text, optopt) + " needs a value");
    if (id == '?') return Usage(command, Refused(text, optopt, argv[optind - 1]));
    // Help wins as soon as it is met: later words are not looked at and missing files do not
    // matter, but a faulty option before it is still reported.
    if (id == kHelp) {
      parsed.outcome = ParsedArguments::Outcome::Help;
      parsed.topic = command;
      return parsed;
    }
    // optarg is null for an option that takes no value, and a std::string cannot be made from a
    // null pointer.
    if (std::string problem = Apply(id, optarg ? optarg : "", options); !problem.empty()) {
      return Usage(command, std::move(problem));
    }
  }
  // glibc moves the words that are not options to the end while it walks, so options may follow
  // files: "to-png a.gra --scale 2" becomes "to-png --scale 2 a.gra" with optind 3, and a.gra is
  // the only input.
  for (int i = optind; i < argc; ++i) options.inputs.emplace_back(argv[i]);
  if (std::string problem = CheckTogether(*command, options); !problem.empty()) {
    return Usage(command, std::move(problem));
  }
  parsed.outcome = ParsedArguments::Outcome::Run;
  return parsed;
}

}  // namespace bittiler::gra
