#include "gra/arguments.h"

#include <array>
#include <charconv>
#include <string_view>

#include "gra/conversion.h"

namespace bittiler::gra {
namespace {

struct CommandText {
  Command command;
  const char* name;
  const char* synopsis;
  const char* description;
};

constexpr std::array<CommandText, 4> kCommands = {{
    {Command::Info, "info", "info [--json] FILE.gra...",
     "Prints one line per picture file: its size, its header fields, its length and\n"
     "whether the editor would load it.\n"
     "  --json        a JSON array of objects instead\n"},
    {Command::ToPng, "to-png", "to-png [-o OUT.png | -d DIR] [--scale N] FILE.gra...",
     "Converts picture files to indexed PNG in the editor's default palette.\n"
     "  -o OUT.png    the output file (one input only)\n"
     "  -d DIR        write DIR/NAME.png for each input (DIR is created if need be)\n"
     "  --scale N     each pixel becomes N x N, N from 1 to 16 (default 1)\n"
     "Without -o or -d, NAME.png goes beside each input.\n"},
    {Command::FromPng, "from-png", "from-png [-o OUT.gra | -d DIR] [--nearest] FILE.png...",
     "Converts square 16, 32 or 64 pixel PNGs to picture files as the editor saves them.\n"
     "A fully transparent pixel becomes colour 0; other transparency is ignored.\n"
     "  -o OUT.gra    the output file (one input only)\n"
     "  -d DIR        write DIR/NAME.GRA for each input (DIR is created if need be)\n"
     "  --nearest     map colours outside the palette to the nearest one and count them\n"
     "Without -o or -d, NAME.GRA goes beside each input.\n"},
    {Command::Sheet, "sheet", "sheet -o SHEET.png [--scale N] [--columns C] DIR|FILE.gra...",
     "Draws every picture in one RGB PNG, in a grid, each labelled with its file name.\n"
     "A folder stands for its *.gra files (any case), sorted by name.\n"
     "  -o SHEET.png  the output file (required)\n"
     "  --scale N     each pixel becomes N x N, N from 1 to 16 (default 1)\n"
     "  --columns C   at most C pictures a row (default 8)\n"},
}};

const CommandText& TextOf(Command command) {
  for (const auto& text : kCommands) {
    if (text.command == command) return text;
  }
  return kCommands[0];
}

std::optional<Command> FindCommand(std::string_view name) {
  for (const auto& text : kCommands) {
    if (name == text.name) return text.command;
  }
  return std::nullopt;
}

std::optional<int> Number(std::string_view text, int low, int high) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value < low || value > high) {
    return std::nullopt;
  }
  return value;
}

// Which options a subcommand takes; anything else is a usage error.
bool Allows(Command command, std::string_view option) {
  if (option == "--help" || option == "-h") return true;
  switch (command) {
    case Command::Info:
      return option == "--json";
    case Command::ToPng:
      return option == "-o" || option == "-d" || option == "--scale";
    case Command::FromPng:
      return option == "-o" || option == "-d" || option == "--nearest";
    case Command::Sheet:
      return option == "-o" || option == "--scale" || option == "--columns";
  }
  return false;
}

bool TakesValue(std::string_view option) {
  return option == "-o" || option == "-d" || option == "--scale" || option == "--columns";
}

ParsedArguments Usage(std::optional<Command> topic, std::string problem) {
  ParsedArguments parsed;
  parsed.outcome = ParsedArguments::Outcome::UsageError;
  parsed.topic = topic;
  parsed.problem = std::move(problem);
  return parsed;
}

}  // namespace

const char* CommandName(Command command) {
  return TextOf(command).name;
}

std::string UsageLine(std::optional<Command> command) {
  if (!command) return "usage: bittiler-gra info|to-png|from-png|sheet [OPTIONS] FILE... (--help)";
  return std::string("usage: bittiler-gra ") + TextOf(*command).synopsis;
}

std::string HelpText(std::optional<Command> command) {
  if (command) {
    return UsageLine(command) + "\n\n" + TextOf(*command).description;
  }
  std::string text =
      "usage: bittiler-gra COMMAND [OPTIONS] FILE...\n\n"
      "Converts the editor's 16-colour picture files (.GRA) to and from PNG.\n\n";
  for (const auto& c : kCommands) text += std::string("  bittiler-gra ") + c.synopsis + "\n";
  text +=
      "\n'bittiler-gra COMMAND --help' describes a command. Exit status: 0 done, 1 some\n"
      "input could not be used (the others were still done), 2 a usage error.\n";
  return text;
}

ParsedArguments ParseArguments(std::span<const std::string> arguments) {
  ParsedArguments parsed;
  if (arguments.empty()) return Usage(std::nullopt, "no command given");
  const std::string& first = arguments[0];
  if (first == "--help" || first == "-h" || first == "help") {
    parsed.outcome = ParsedArguments::Outcome::Help;
    if (arguments.size() > 1) parsed.topic = FindCommand(arguments[1]);
    return parsed;
  }
  if (first == "--version") {
    parsed.outcome = ParsedArguments::Outcome::Version;
    return parsed;
  }
  const std::optional<Command> command = FindCommand(first);
  if (!command) return Usage(std::nullopt, "unknown command '" + first + "'");
  Options& options = parsed.options;
  options.command = *command;
  bool only_files = false;
  for (std::size_t i = 1; i < arguments.size(); ++i) {
    std::string argument = arguments[i];
    if (only_files || argument.size() < 2 || argument[0] != '-') {
      options.inputs.push_back(argument);
      continue;
    }
    if (argument == "--") {
      only_files = true;
      continue;
    }
    std::optional<std::string> value;
    if (const auto equals = argument.find('=');
        argument.starts_with("--") && equals != std::string::npos) {
      value = argument.substr(equals + 1);
      argument.resize(equals);
    }
    if (!Allows(*command, argument)) {
      return Usage(command, "unknown option '" + argument + "' for " + first);
    }
    if (argument == "--help" || argument == "-h") {
      parsed.outcome = ParsedArguments::Outcome::Help;
      parsed.topic = command;
      return parsed;
    }
    if (TakesValue(argument) && !value) {
      if (i + 1 == arguments.size()) return Usage(command, argument + " needs a value");
      value = arguments[++i];
    } else if (!TakesValue(argument) && value) {
      return Usage(command, argument + " takes no value");
    }
    if (argument == "-o") {
      options.output = *value;
    } else if (argument == "-d") {
      options.directory = *value;
    } else if (argument == "--scale") {
      const auto scale = Number(*value, 1, kLargestScale);
      if (!scale) return Usage(command, "--scale must be a whole number from 1 to 16");
      options.scale = *scale;
    } else if (argument == "--columns") {
      const auto columns = Number(*value, 1, 10000);
      if (!columns) return Usage(command, "--columns must be a whole number from 1 to 10000");
      options.columns = *columns;
    } else if (argument == "--json") {
      options.json = true;
    } else if (argument == "--nearest") {
      options.nearest = true;
    }
  }
  if (options.inputs.empty()) return Usage(command, "no input files");
  if (options.output && options.directory) return Usage(command, "-o and -d exclude each other");
  if (options.output && options.inputs.size() > 1 && *command != Command::Sheet) {
    return Usage(command, "-o takes one input; use -d for several");
  }
  if (options.output && options.output->empty()) return Usage(command, "-o needs a file name");
  if (options.directory && options.directory->empty()) return Usage(command, "-d needs a folder");
  if (*command == Command::Sheet && !options.output)
    return Usage(command, "sheet needs -o SHEET.png");
  parsed.outcome = ParsedArguments::Outcome::Run;
  return parsed;
}

}  // namespace bittiler::gra
