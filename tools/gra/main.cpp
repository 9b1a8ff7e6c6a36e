#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "gra/commands.h"

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  try {
    return bittiler::gra::RunGra(arguments, std::cout, std::cerr);
  } catch (const std::exception& error) {
    // Only a fault of the tool itself gets here; inputs are reported where they are read.
    std::cerr << "bittiler-gra: " << error.what() << '\n';
    return 1;
  }
}
