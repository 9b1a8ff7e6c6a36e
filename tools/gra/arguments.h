// The command line: a subcommand, its options and its files.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "gra/planar.h"

namespace bittiler::gra {

enum class Command {
  Info,
  ToPng,
  FromPng,
  Sheet,
  Thumbnail,
  Tile,
  ToMag,
  ToPi,
  FromMag,
  Slice,
  Planar
};

// Standing for standard input as an input, standard output as an output.
inline constexpr const char* kStandardStream = "-";

struct Options {
  Command command = Command::Info;
  std::vector<std::string> inputs;
  std::optional<std::string> output;     // -o, or the thumbnail's second file
  std::optional<std::string> directory;  // -d
  int scale = 1;
  int columns = 0;           // 0: the sheet chooses
  int thumbnail_size = 128;  // the thumbnail's largest side at most
  int repeat_columns = 3;    // tile --repeat C[xR]
  int repeat_rows = 3;
  bool json = false;
  bool nearest = false;
  int tile_size = 0;  // slice --size: 16, 32 or 64
  bool keep_blank = false;
  bool dedupe = false;
  std::optional<PlanarLayout> layout;  // planar --as
  bool mask = false;
};

struct ParsedArguments {
  enum class Outcome { Run, Help, Version, UsageError };
  Outcome outcome = Outcome::UsageError;
  Options options;
  std::optional<Command> topic;  // the subcommand a help or usage error is about, if any
  std::string problem;           // for a usage error
};

// `arguments` excludes the program name. Safe to call from any thread.
ParsedArguments ParseArguments(std::span<const std::string> arguments);

const char* CommandName(Command command);
std::string UsageLine(std::optional<Command> command);
std::string HelpText(std::optional<Command> command);

}  // namespace bittiler::gra
