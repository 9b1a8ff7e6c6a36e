// The numbered run-time errors of the original, in its message form "text(ERR=n)". They never
// end the program: the command that raised one is abandoned and the picture kept.
#pragma once

#include <stdexcept>
#include <string>

namespace bittiler {

enum class ErrorCode : int {
  IllegalFunctionCall = 5,
  FileNotFound = 53,
  BadFileMode = 54,
  DiskFull = 61,
  DeviceUnavailable = 68,
  WriteProtected = 70,
  DiskNotReady = 71,
  PathAccess = 75,
  PathNotFound = 76,
};

const char* ErrorText(ErrorCode code);
std::string ErrorMessage(ErrorCode code);  // "text(ERR=n)"

class RunTimeError : public std::runtime_error {
 public:
  explicit RunTimeError(ErrorCode code);
  ErrorCode code() const { return code_; }

 private:
  ErrorCode code_;
};

// Thrown out of a command that waits for typed input when the window is asked to close: the
// command is abandoned as if cancelled, and the request stays for the main loop to answer.
struct InputInterrupted {};

// Thrown to end the program from wherever it stands (both buttons, the farewell screen).
struct ProgramEnd {
  int exit_status = 0;
};

}  // namespace bittiler
