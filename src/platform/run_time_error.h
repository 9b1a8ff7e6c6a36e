// The numbered run-time errors of the original, in its message form "text(ERR=n)". They never
// end the program: the command that raised one is abandoned and the picture kept.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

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

std::string_view ErrorText(ErrorCode code);  // in the chosen language
std::string ErrorMessage(ErrorCode code);    // "text(ERR=n)"

// What a user needs besides the number: what the program was doing, to which file, and why the
// system refused. Filled in where it is known, as the error passes up.
struct ErrorSubject {
  std::string action;               // "save", "load", "delete", "read the folder"
  std::filesystem::path host_path;  // for the terminal
  std::string dos_path;             // for the screen: "A:\PICS\CAT16.GRA"
  std::string reason = {};          // said instead of the system's or the number's meaning
};

class RunTimeError : public std::runtime_error {
 public:
  explicit RunTimeError(ErrorCode code, int system_error = 0);
  ErrorCode code() const { return code_; }
  // The errno behind the error, 0 where the program itself refused.
  int system_error() const { return system_error_; }
  const ErrorSubject& subject() const { return subject_; }
  // Names what the error concerns, unless something nearer the cause already did.
  void SetSubject(ErrorSubject subject);

 private:
  ErrorCode code_;
  int system_error_;
  ErrorSubject subject_;
};

// The error in plain English for the terminal: "cannot save /home/u/pics/cat16.GRA: Read-only
// file system", or the meaning of its number where no file is concerned.
std::string EnglishDescription(const RunTimeError& error);
// Tells the host about the error, in English, for the terminal or the browser's console.
void ReportToHost(const RunTimeError& error);

// Thrown out of a command that waits for typed input when the window is asked to close: the
// command is abandoned as if cancelled, and the request stays for the main loop to answer.
struct InputInterrupted {};

// Thrown to end the program from wherever it stands (both buttons, the farewell screen).
struct ProgramEnd {
  int exit_status = 0;
};

}  // namespace bittiler
