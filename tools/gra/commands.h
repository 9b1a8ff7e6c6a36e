// The subcommands: each takes every input in turn, reports a bad one in one line on `err` and
// goes on with the rest. They return the exit status: 0, or 1 if any input could not be used.
#pragma once

#include <ostream>
#include <span>
#include <string>

#include "gra/arguments.h"

namespace bittiler::gra {

int RunInfo(const Options& options, std::ostream& out, std::ostream& err);
int RunToPng(const Options& options, std::ostream& out, std::ostream& err);
int RunFromPng(const Options& options, std::ostream& out, std::ostream& err);
int RunSheet(const Options& options, std::ostream& out, std::ostream& err);
int RunThumbnail(const Options& options, std::ostream& out, std::ostream& err);
int RunTile(const Options& options, std::ostream& out, std::ostream& err);
int RunToMag(const Options& options, std::ostream& out, std::ostream& err);
int RunToPi(const Options& options, std::ostream& out, std::ostream& err);
int RunFromMag(const Options& options, std::ostream& out, std::ostream& err);
int RunSlice(const Options& options, std::ostream& out, std::ostream& err);
int RunPlanar(const Options& options, std::ostream& out, std::ostream& err);

// The whole program: arguments without the program name; 2 for a usage error.
int RunGra(std::span<const std::string> arguments, std::ostream& out, std::ostream& err);

}  // namespace bittiler::gra
