#include "platform/disk_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <map>
#include <string>

#include "platform/save_temporaries.h"

namespace bittiler::disk_files {
namespace {

struct Fault {
  ErrorCode code;
  int system_error;
};

std::map<Operation, Fault>& Faults() {
  static std::map<Operation, Fault> faults;
  return faults;
}

[[noreturn]] void Fail(int error_number, ErrorCode otherwise) {
  throw RunTimeError(ErrorForErrno(error_number, otherwise), error_number);
}

bool ReadOnlyMode(const struct stat& info) {
  return (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

// The mode the replacement gets: the target's own, or a new file's. Throws for a target that
// must not be replaced.
mode_t ReplaceableMode(int directory_fd, const std::string& name) {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  struct stat info {};
  if (::fstatat(directory_fd, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) return 0666 & ~mask;
  // A rename would replace a symlink, a device node or a FIFO with a plain file.
  if (!S_ISREG(info.st_mode)) throw RunTimeError(ErrorCode::PathAccess);
  // A rename would replace a protected file regardless of its mode; DOS would refuse.
  if (ReadOnlyMode(info)) throw RunTimeError(ErrorCode::WriteProtected);
  return info.st_mode & 07777;
}

}  // namespace

bool WriteAll(int fd, std::span<const std::uint8_t> bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

ErrorCode ErrorForErrno(int error_number, ErrorCode otherwise) {
  switch (error_number) {
    case ENOENT:
      return ErrorCode::FileNotFound;
    case ENOTDIR:
      return ErrorCode::PathNotFound;
    case EACCES:
    case EPERM:
    case EISDIR:
    case ENAMETOOLONG:
    case EINVAL:
      return ErrorCode::PathAccess;
    case EROFS:
      return ErrorCode::WriteProtected;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return ErrorCode::DiskFull;
    case EIO:
    case ENXIO:
    case ENODEV:
    case ENOMEDIUM:
      return ErrorCode::DiskNotReady;
    default:
      return otherwise;
  }
}

void InjectFault(Operation operation, ErrorCode code, int system_error) {
  Faults()[operation] = {code, system_error};
}
void ClearFaults() {
  Faults().clear();
}

void RaiseInjectedFault(Operation operation) {
  auto& faults = Faults();
  const auto found = faults.find(operation);
  if (found == faults.end()) return;
  const Fault fault = found->second;
  faults.erase(found);
  throw RunTimeError(fault.code, fault.system_error);
}

int TakeInjectedSystemError(Operation operation) {
  auto& faults = Faults();
  const auto found = faults.find(operation);
  if (found == faults.end()) return 0;
  const int system_error = found->second.system_error;
  faults.erase(found);
  return system_error;
}

std::vector<std::uint8_t> ReadFile(const std::filesystem::path& path, std::size_t limit) {
  RaiseInjectedFault(Operation::Read);
  // Without O_NONBLOCK, opening a FIFO waits for a writer that may never come.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) Fail(errno, ErrorCode::FileNotFound);
  struct stat info {};
  // Only a regular file holds a picture: a FIFO, a device or a directory is refused at once.
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    throw RunTimeError(ErrorCode::PathAccess);
  }
  std::vector<std::uint8_t> bytes(limit);
  std::size_t done = 0;
  while (done < limit) {
    const ssize_t n = ::read(fd, bytes.data() + done, limit - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      const int error_number = errno;
      ::close(fd);
      Fail(error_number, ErrorCode::DiskNotReady);
    }
    if (n == 0) break;
    done += static_cast<std::size_t>(n);
  }
  ::close(fd);
  bytes.resize(done);
  return bytes;
}

void WriteFileReplacing(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                        int directory_fd) {
  if (directory_fd >= 0) {
    WriteFileReplacingIn(directory_fd, path.filename().string(), bytes);
    return;
  }
  const std::filesystem::path directory =
      path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
  const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) Fail(errno, ErrorCode::PathNotFound);
  try {
    WriteFileReplacingIn(fd, path.filename().string(), bytes);
  } catch (...) {
    ::close(fd);
    throw;
  }
  ::close(fd);
}

void WriteFileReplacingIn(int directory_fd, const std::string& name,
                          std::span<const std::uint8_t> bytes) {
  RaiseInjectedFault(Operation::Write);
  const mode_t mode = ReplaceableMode(directory_fd, name);
  const std::string temporary = save_temporaries::NameFor(name);
  const int fd = save_temporaries::OpenLocked(directory_fd, temporary.c_str());
  if (fd < 0) Fail(errno, ErrorCode::PathAccess);
  // The lock is held until the rename, so no clean-up takes the file from under the save.
  const auto give_up = [&](ErrorCode otherwise) {
    const int error_number = errno;
    ::unlinkat(directory_fd, temporary.c_str(), 0);
    ::close(fd);
    Fail(error_number, otherwise);
  };
  if (!WriteAll(fd, bytes) || ::fsync(fd) != 0) give_up(ErrorCode::DiskFull);
  if (::fchmod(fd, mode) != 0 ||
      ::renameat(directory_fd, temporary.c_str(), directory_fd, name.c_str()) != 0)
    give_up(ErrorCode::PathAccess);
  if (::close(fd) != 0) Fail(errno, ErrorCode::DiskFull);
  // The new name is only on disk once the folder is: until then a power cut could leave the old
  // picture, or none, while the caller goes on to remove its recovery copy.
  if (const int injected = TakeInjectedSystemError(Operation::SyncFolder); injected != 0) {
    errno = injected;
  } else if (::fsync(directory_fd) == 0 || errno == EINVAL) {
    return;
  }
  Fail(errno, ErrorCode::DiskNotReady);
}

void CheckReplaceable(const std::filesystem::path& path) {
  const std::filesystem::path directory =
      path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
  const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) Fail(errno, ErrorCode::PathNotFound);
  try {
    ReplaceableMode(fd, path.filename().string());
  } catch (...) {
    ::close(fd);
    throw;
  }
  const bool writable = ::faccessat(fd, ".", W_OK, AT_EACCESS) == 0;
  const int error_number = errno;
  ::close(fd);
  if (!writable) Fail(error_number, ErrorCode::PathAccess);
}

void DeleteFile(const std::filesystem::path& path, int directory_fd) {
  RaiseInjectedFault(Operation::Delete);
  const int folder = directory_fd >= 0 ? directory_fd : AT_FDCWD;
  const std::string name = directory_fd >= 0 ? path.filename().string() : path.string();
  struct stat info {};
  if (::fstatat(folder, name.c_str(), &info, 0) != 0) Fail(errno, ErrorCode::FileNotFound);
  if (S_ISDIR(info.st_mode) || ReadOnlyMode(info)) throw RunTimeError(ErrorCode::PathAccess);
  if (::unlinkat(folder, name.c_str(), 0) != 0) Fail(errno, ErrorCode::PathAccess);
}

bool Exists(const std::filesystem::path& path, int directory_fd) {
  const int folder = directory_fd >= 0 ? directory_fd : AT_FDCWD;
  const std::string name = directory_fd >= 0 ? path.filename().string() : path.string();
  struct stat info {};
  return ::fstatat(folder, name.c_str(), &info, 0) == 0;
}

}  // namespace bittiler::disk_files
