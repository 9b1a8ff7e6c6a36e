#include "platform/save_temporaries.h"

#include <dirent.h>
#include <fcntl.h>
#include <sched.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <string_view>

namespace bittiler::save_temporaries {
namespace {

constexpr std::string_view kSuffix = ".bittiler-save";
constexpr std::time_t kUnlockableAge = 60;
constexpr int kAttempts = 100;

bool SameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

}  // namespace

std::string NameFor(const std::string& target_name) {
  return "." + target_name + std::string(kSuffix);
}

bool IsTemporary(const std::string& name) {
  return name.size() > kSuffix.size() + 1 && name[0] == '.' && name.ends_with(kSuffix);
}

int OpenLocked(int directory_fd, const char* name) {
  // A clean-up holds the lock for a moment, and may unlink the file between our open and our
  // lock: then we open anew. A save of the same target by another process is refused.
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    if (attempt > 0) ::sched_yield();
    const int fd =
        ::openat(directory_fd, name,
                 O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    if (fd < 0) {
      if (errno != EEXIST) return -1;
      // Left by a save that died, or planted: the name is taken away, never written through.
      // One a running save holds stays, and so does what is neither a file nor a link.
      struct stat planted {};
      if (::fstatat(directory_fd, name, &planted, AT_SYMLINK_NOFOLLOW) == 0 &&
          S_ISLNK(planted.st_mode)) {
        ::unlinkat(directory_fd, name, 0);
      } else {
        RemoveIfStale(directory_fd, name);
      }
      continue;
    }
    struct stat held {
    }, named{};
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
      ::close(fd);
      continue;
    }
    if (::fstat(fd, &held) == 0 &&
        ::fstatat(directory_fd, name, &named, AT_SYMLINK_NOFOLLOW) == 0 && SameFile(held, named))
      return fd;
    ::close(fd);
  }
  errno = EWOULDBLOCK;
  return -1;
}

void RemoveIfStale(int directory_fd, const char* name) {
  struct stat info {};
  if (!IsTemporary(name) || ::fstatat(directory_fd, name, &info, AT_SYMLINK_NOFOLLOW) != 0 ||
      !S_ISREG(info.st_mode))
    return;
  // The lock is held across the removal; a save that opened the file meanwhile sees it gone.
  const bool old = std::time(nullptr) - info.st_mtime > kUnlockableAge;
  const int fd = ::openat(directory_fd, name, O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    if (old) ::unlinkat(directory_fd, name, 0);
    return;
  }
  struct stat held {
  }, named{};
  if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
    // The name may have been renamed onto its target and taken by a new save meanwhile.
    if (::fstat(fd, &held) == 0 && SameFile(held, info) &&
        ::fstatat(directory_fd, name, &named, AT_SYMLINK_NOFOLLOW) == 0 && SameFile(held, named))
      ::unlinkat(directory_fd, name, 0);
  } else if (errno != EWOULDBLOCK && old) {
    ::unlinkat(directory_fd, name, 0);  // no locks on this file system: age must tell
  }
  ::close(fd);
}

void RemoveStale(const std::filesystem::path& directory) {
  DIR* stream = ::opendir(directory.c_str());
  if (stream == nullptr) return;
  const int directory_fd = ::dirfd(stream);
  while (const dirent* entry = ::readdir(stream)) RemoveIfStale(directory_fd, entry->d_name);
  ::closedir(stream);
}

}  // namespace bittiler::save_temporaries
