// What goes wrong with one input: the message follows the file name on the error line.
#pragma once

#include <stdexcept>
#include <string>

namespace bittiler::gra {

class GraError : public std::runtime_error {
 public:
  explicit GraError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace bittiler::gra
