#include "store/recovery_store.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <random>
#include <set>

#include "platform/disk_files.h"

namespace bittiler::recovery {
namespace {

namespace fs = std::filesystem;

std::string Describe(const fs::path& path, int error_number) {
  return path.string() + ": " + std::strerror(error_number);
}

// What reading a copy found: its bytes, or why there are none.
struct CopyBytes {
  std::optional<std::vector<std::uint8_t>> bytes;
  bool gone = false;  // removed since the folder was listed
  std::string fault;
};

// Only a regular file is a copy. Another node under its name would block the open (a FIFO),
// never end (a device) or lead anywhere (a symlink): each is refused at once, as damaged.
CopyBytes ReadCopy(const fs::path& path) {
  CopyBytes read;
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    read.gone = errno == ENOENT;
    read.fault = errno == ELOOP ? "a symbolic link, not a file" : std::strerror(errno);
    return read;
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    read.fault = "not a regular file";
    ::close(fd);
    return read;
  }
  std::vector<std::uint8_t> bytes(kLargestRecordBytes + 1);
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      read.fault = std::strerror(errno);
      ::close(fd);
      return read;
    }
    if (n == 0) break;
    done += static_cast<std::size_t>(n);
  }
  ::close(fd);
  bytes.resize(done);
  read.bytes = std::move(bytes);
  return read;
}

// `from` under the first of NAME, NAME.2, NAME.3 ... that is free: an earlier copy kept aside
// is never overwritten. A hard link cannot replace a name; where the file system makes none, a
// name seen free is taken. The name it got, or nothing.
std::optional<fs::path> RenameAside(const fs::path& from, const fs::path& name) {
  constexpr int kTries = 100;
  for (int n = 1; n <= kTries; ++n) {
    const fs::path aside = n == 1 ? name : fs::path(name.string() + "." + std::to_string(n));
    if (::link(from.c_str(), aside.c_str()) == 0) {
      ::unlink(from.c_str());
      return aside;
    }
    if (errno == EEXIST) continue;
    struct stat info {};
    if (::lstat(aside.c_str(), &info) == 0) continue;
    if (::rename(from.c_str(), aside.c_str()) == 0) return aside;
    return std::nullopt;
  }
  return std::nullopt;
}

// A rename is only kept across a power cut once the folder itself is on disk.
void SyncFolder(const fs::path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

std::string NewId() {
  std::random_device device;
  char tail[9];
  std::snprintf(tail, sizeof tail, "%08x", static_cast<unsigned>(device()));
  return std::to_string(::getpid()) + "-" + tail;
}

bool SameFile(int fd, const fs::path& path) {
  struct stat held {
  }, named{};
  return ::fstat(fd, &held) == 0 && ::lstat(path.c_str(), &named) == 0 &&
         held.st_dev == named.st_dev && held.st_ino == named.st_ino;
}

}  // namespace

fs::path FolderUnder(const fs::path& state_home) {
  return state_home / "bittiler" / "recovery";
}

Store::Store(fs::path folder, std::string id, int lock)
    : folder_(std::move(folder)), id_(std::move(id)), lock_(lock) {}

std::unique_ptr<Store> Store::Open(const fs::path& folder, std::string& error) {
  std::error_code made;
  fs::create_directories(folder, made);
  if (made) {
    error = folder.string() + ": " + made.message();
    return nullptr;
  }
  for (int attempt = 0; attempt < 8; ++attempt) {
    const std::string id = NewId();
    // Locked before it gets its name, so that no other editor ever sees it unheld.
    const fs::path fresh = folder / (id + ".new");
    const int fd = ::open(fresh.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      error = Describe(fresh, errno);
      return nullptr;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0 ||
        ::rename(fresh.c_str(), (folder / (id + ".lock")).c_str()) != 0) {
      error = Describe(fresh, errno);
      ::unlink(fresh.c_str());
      ::close(fd);
      return nullptr;
    }
    return std::unique_ptr<Store>(new Store(folder, id, fd));
  }
  error = folder.string() + ": no free name for a lock";
  return nullptr;
}

Store::~Store() {
  for (const auto& [id, fd] : claims_) ::close(fd);
  if (lock_ < 0) return;
  if (!has_copy_) ::unlink(PathOf(id_, "lock").c_str());
  ::close(lock_);
}

void Store::Abandon() {
  for (const auto& [id, fd] : claims_) ::close(fd);
  claims_.clear();
  if (lock_ >= 0) ::close(lock_);
  lock_ = -1;
}

fs::path Store::PathOf(const std::string& id, const char* kind) const {
  return folder_ / (id + "." + kind);
}

bool Store::Write(const Record& record, std::string& error) {
  const fs::path temporary = PathOf(id_, "tmp");
  const fs::path copy = PathOf(id_, "copy");
  // Made afresh: whatever stands under its name (a link planted there, a half-written copy) is
  // removed, never written through.
  ::unlink(temporary.c_str());
  const int fd =
      ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) {
    error = Describe(temporary, errno);
    return false;
  }
  const int injected = disk_files::TakeInjectedSystemError(disk_files::Operation::KeepCopy);
  if (injected != 0) errno = injected;
  const bool written =
      injected == 0 && disk_files::WriteAll(fd, EncodeRecord(record)) && ::fsync(fd) == 0;
  const int write_errno = errno;
  if (::close(fd) != 0 || !written) {
    error = Describe(temporary, written ? errno : write_errno);
    ::unlink(temporary.c_str());
    return false;
  }
  if (::rename(temporary.c_str(), copy.c_str()) != 0) {
    error = Describe(copy, errno);
    ::unlink(temporary.c_str());
    return false;
  }
  SyncFolder(folder_);
  has_copy_ = true;
  ++writes_;
  return true;
}

void Store::Remove() {
  if (!has_copy_) return;
  ::unlink(PathOf(id_, "copy").c_str());
  has_copy_ = false;
}

int Store::TryLock(const std::string& id) const {
  const fs::path lock = PathOf(id, "lock");
  // A symlink under a lock's name is no lock: following it would create its target anywhere.
  const int fd = ::open(lock.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
  if (fd < 0) return -1;
  // Another editor may have finished with it and removed it between our open and our lock.
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || !SameFile(fd, lock)) {
    ::close(fd);
    return -1;
  }
  return fd;
}

std::optional<Leftover> Store::ClaimLeftover(std::vector<std::string>& damaged) {
  std::error_code error;
  std::set<std::string> copies, others;
  for (fs::directory_iterator entry(folder_, error), end; !error && entry != end;
       entry.increment(error)) {
    const fs::path name = entry->path().filename();
    const std::string id = name.stem().string();
    if (id == id_ || id.empty() || id[0] == '.') continue;
    if (std::find(passed_.begin(), passed_.end(), id) != passed_.end()) continue;
    const std::string kind = name.extension().string();
    // A lock not yet named: its editor died while starting, or it is starting just now.
    if (kind == ".new" && entry->last_write_time(error) <
                              fs::file_time_type::clock::now() - std::chrono::minutes(1)) {
      fs::remove(entry->path(), error);
    }
    // Declined long enough ago ("ID.discarded", "ID.discarded.2" ...).
    std::error_code aside_error;
    if (name.string().find(".discarded") != std::string::npos &&
        entry->symlink_status(aside_error).type() == fs::file_type::regular &&
        entry->last_write_time(aside_error) <
            fs::file_time_type::clock::now() - std::chrono::hours(24 * kDiscardedDays)) {
      fs::remove(entry->path(), aside_error);
    }
    if (kind == ".copy") copies.insert(id);
    if (kind == ".lock" || kind == ".tmp") others.insert(id);
  }
  for (const std::string& id : others) {
    if (copies.count(id) != 0) continue;
    const int fd = TryLock(id);
    if (fd < 0) continue;
    ::unlink(PathOf(id, "tmp").c_str());
    ::unlink(PathOf(id, "lock").c_str());
    ::close(fd);
  }
  std::vector<std::pair<fs::file_time_type, std::string>> newest_first;
  for (const std::string& id : copies) {
    newest_first.emplace_back(fs::last_write_time(PathOf(id, "copy"), error), id);
  }
  std::sort(newest_first.rbegin(), newest_first.rend());
  for (const auto& [time, id] : newest_first) {
    const int fd = TryLock(id);
    if (fd < 0) continue;  // its editor is running
    const fs::path copy = PathOf(id, "copy");
    CopyBytes read = ReadCopy(copy);
    if (read.gone) {  // another editor dealt with it just now
      ::unlink(PathOf(id, "lock").c_str());
      ::close(fd);
      continue;
    }
    Leftover leftover;
    std::string fault = std::move(read.fault);
    if (read.bytes && read.bytes->size() > kLargestRecordBytes) fault = "larger than any copy";
    if (fault.empty()) DecodeRecord(*read.bytes, leftover.record, fault);
    if (!fault.empty()) {
      const auto aside = RenameAside(copy, PathOf(id, "damaged"));
      damaged.push_back(copy.string() + " cannot be read (" + fault + "); " +
                        (aside ? "kept as " + aside->string() : "left where it is"));
      if (aside) ::unlink(PathOf(id, "lock").c_str());
      passed_.push_back(id);
      ::close(fd);
      continue;
    }
    struct stat info {};
    ::unlink(PathOf(id, "tmp").c_str());
    leftover.id = id;
    leftover.changed = ::stat(copy.c_str(), &info) == 0 ? info.st_mtime : 0;
    claims_.emplace_back(id, fd);
    passed_.push_back(id);
    return leftover;
  }
  return std::nullopt;
}

void Store::LetGo(const std::string& id) {
  const auto claim = std::find_if(claims_.begin(), claims_.end(),
                                  [&id](const auto& entry) { return entry.first == id; });
  if (claim == claims_.end()) return;
  ::close(claim->second);
  claims_.erase(claim);
}

bool Store::Adopt(const Leftover& leftover, std::string& error) {
  const fs::path copy = PathOf(leftover.id, "copy");
  if (::rename(copy.c_str(), PathOf(id_, "copy").c_str()) != 0) {
    error = Describe(copy, errno);
    return false;
  }
  SyncFolder(folder_);
  has_copy_ = true;
  ::unlink(PathOf(leftover.id, "lock").c_str());
  LetGo(leftover.id);
  return true;
}

std::optional<fs::path> Store::Discard(const Leftover& leftover) {
  const fs::path copy = PathOf(leftover.id, "copy");
  auto aside = RenameAside(copy, PathOf(leftover.id, "discarded"));
  // Its days are counted from now, not from its last change.
  if (aside) ::utimensat(AT_FDCWD, aside->c_str(), nullptr, AT_SYMLINK_NOFOLLOW);
  if (!aside) ::unlink(copy.c_str());
  ::unlink(PathOf(leftover.id, "lock").c_str());
  LetGo(leftover.id);
  return aside;
}

void Store::Release(const Leftover& leftover) {
  LetGo(leftover.id);
}

}  // namespace bittiler::recovery
