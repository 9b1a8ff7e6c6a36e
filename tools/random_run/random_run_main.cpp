// bittiler-random-run --seed N (--steps M | --seconds S): random user input on the headless
// editor with the invariants checked at every wait; prints the figures, and for a broken
// invariant the steps that reproduce it. Exit status 1 then.
#include <cstdlib>
#include <iostream>
#include <string>

#include "random_run/random_run.h"

int main(int argc, char** argv) {
  bittiler::reliability::RandomRunOptions options;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string name = argv[i], value = argv[i + 1];
    if (name == "--seed") {
      options.seed = std::stoull(value);
    } else if (name == "--steps") {
      options.steps = std::stol(value);
    } else if (name == "--seconds") {
      options.seconds = std::stod(value);
    } else {
      std::cerr << "usage: bittiler-random-run --seed N (--steps M | --seconds S)\n";
      return 2;
    }
  }
  if (argc % 2 == 0) {
    std::cerr << "usage: bittiler-random-run --seed N (--steps M | --seconds S)\n";
    return 2;
  }
  const auto figures = bittiler::reliability::RandomRun(options);
  bittiler::reliability::PrintFigures(options, figures, std::cout);
  return figures.failure.empty() ? EXIT_SUCCESS : EXIT_FAILURE;
}
