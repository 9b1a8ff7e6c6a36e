/*
 * Gives each run-time error two wordings. ErrorText and ErrorMessage use the catalogue for the
 * user; EnglishDescription builds an English line from the error's subject, system error and code,
 * which ReportToHost passes to the host.
 */
#include "platform/run_time_error.h"

#include <cstring>
#include <utility>

#include "platform/catalogue.h"
#include "platform/host.h"
#include "platform/machine.h"

namespace bittiler {

std::string_view ErrorText(ErrorCode code) {
  switch (code) {
    case ErrorCode::IllegalFunctionCall:
      return Tr(Msg::ErrorIllegalFunctionCall);
    case ErrorCode::FileNotFound:
      return Tr(Msg::ErrorFileNotFound);
    case ErrorCode::BadFileMode:
      return Tr(Msg::ErrorBadFileMode);
    case ErrorCode::DiskFull:
      return Tr(Msg::ErrorDiskFull);
    case ErrorCode::DeviceUnavailable:
      return Tr(Msg::ErrorDeviceUnavailable);
    case ErrorCode::WriteProtected:
      return Tr(Msg::ErrorWriteProtected);
    case ErrorCode::DiskNotReady:
      return Tr(Msg::ErrorDiskNotReady);
    case ErrorCode::PathAccess:
      return Tr(Msg::ErrorPathAccess);
    case ErrorCode::PathNotFound:
      return Tr(Msg::ErrorPathNotFound);
  }
  // Reached by a value with no case above, so an unlisted code still gets a text, and ErrorMessage
  // adds its number.
  return Tr(Msg::ErrorOther);
}

std::string ErrorMessage(ErrorCode code) {
  return std::string(ErrorText(code)) + "(ERR=" + std::to_string(static_cast<int>(code)) + ")";
}

namespace {

const char* EnglishMeaning(ErrorCode code) {
  switch (code) {
    case ErrorCode::IllegalFunctionCall:
      return "illegal function call";
    case ErrorCode::FileNotFound:
      return "No such file";
    case ErrorCode::BadFileMode:
      return "not a picture file of this program, or damaged";
    case ErrorCode::DiskFull:
      return "No space left on device";
    case ErrorCode::DeviceUnavailable:
      return "no pointer driver (mouse) present";
    case ErrorCode::WriteProtected:
      return "the file is write-protected";
    case ErrorCode::DiskNotReady:
      return "the drive is not ready";
    case ErrorCode::PathAccess:
      return "access to the path refused";
    case ErrorCode::PathNotFound:
      return "No such folder";
  }
  return "error";
}

}  // namespace

// The message is composed here, so what() keeps the language in force when the error was made.
RunTimeError::RunTimeError(ErrorCode code, int system_error)
    : std::runtime_error(ErrorMessage(code)), code_(code), system_error_(system_error) {}

void RunTimeError::SetSubject(ErrorSubject subject) {
  // The first subject with an action stays; later calls change nothing. Code nearest the failure
  // can thus name it, and callers further out may offer a broader subject without overwriting it.
  if (subject_.action.empty()) subject_ = std::move(subject);
}

std::string EnglishDescription(const RunTimeError& error) {
  const ErrorSubject& subject = error.subject();
  // The most specific reason wins: the subject's own, then the system's text for a non-zero error
  // number, then the general meaning of the code.
  const std::string reason = !subject.reason.empty()     ? subject.reason
                             : error.system_error() != 0 ? std::strerror(error.system_error())
                                                         : EnglishMeaning(error.code());
  // Action "write", host path "/a/b.png" and DiskFull without a system error give "cannot write
  // /a/b.png: No space left on device". With neither action nor path, the reason stands alone.
  std::string line = subject.action.empty() ? "" : "cannot " + subject.action;
  if (!subject.host_path.empty()) line += " " + subject.host_path.string();
  return (line.empty() ? "" : line + ": ") + reason;
}

void ReportToHost(const RunTimeError& error) {
  TheHost().ReportProblem(EnglishDescription(error));
}

}  // namespace bittiler
