/*
 * Passes reads, checks and writes to disk_files and rethrows its RunTimeError as a GraError, with
 * Explain choosing the words from the error code. Other exceptions go through unchanged.
 */
#include "gra/file_io.h"

#include <algorithm>
#include <set>
#include <string>
#include <system_error>

#include "gra/error.h"
#include "platform/disk_files.h"
#include "platform/run_time_error.h"
#include "platform/save_temporaries.h"

namespace bittiler::gra {
namespace {

const char* Explain(ErrorCode code) {
  switch (code) {
    case ErrorCode::FileNotFound:
      return "no such file";
    case ErrorCode::PathNotFound:
      return "no such directory";
    case ErrorCode::PathAccess:
      return "permission denied, or not a plain file";
    case ErrorCode::WriteProtected:
      return "write-protected";
    case ErrorCode::DiskFull:
      return "no space left on the disk";
    case ErrorCode::DiskNotReady:
    case ErrorCode::DeviceUnavailable:
      return "input/output error";
    default:
      return "cannot be used";
  }
}

}  // namespace

std::vector<std::uint8_t> ReadInput(const std::filesystem::path& path, std::size_t limit) {
  // ReadFile sets aside `limit` bytes first; a generous limit should not cost every small file.
  std::error_code size_error;
  const std::uintmax_t size = std::filesystem::file_size(path, size_error);
  // The extra byte is added only when the size is known, since on failure file_size returns the
  // largest value and adding 1 would wrap to 0. With a limit of 4096, a 100-byte file asks for 101
  // bytes and a 5000-byte file for 4096.
  const std::size_t wanted =
      size_error ? limit : static_cast<std::size_t>(std::min<std::uintmax_t>(size + 1, limit));
  try {
    return disk_files::ReadFile(path, wanted);
  } catch (const RunTimeError& error) {
    throw GraError(std::string("cannot read: ") + Explain(error.code()));
  }
}

void CheckOutput(const std::filesystem::path& path) {
  try {
    disk_files::CheckReplaceable(path);
  } catch (const RunTimeError& error) {
    // The output path is named here because the error line itself starts with another file's name,
    // the input's.
    throw GraError("cannot write " + path.string() + ": " + Explain(error.code()));
  }
  // A run that was killed left its temporary file there, as a save of the editor would.
  static std::set<std::filesystem::path> cleared;
  // A bare file name has an empty parent path, so the current directory stands in for it.
  const std::filesystem::path folder =
      path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
  // insert reports true only the first time a folder is added, so each spelling of a folder is
  // cleared once per process, however many outputs go there.
  if (cleared.insert(folder).second) save_temporaries::RemoveStale(folder);
}

void WriteOutput(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
  try {
    disk_files::WriteFileReplacing(path, bytes);
  } catch (const RunTimeError& error) {
    throw GraError("cannot write " + path.string() + ": " + Explain(error.code()));
  }
}

}  // namespace bittiler::gra
