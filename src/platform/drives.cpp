/*
 * Maps DOS drive letters to host folders and translates paths both ways. One table holds each
 * drive's root, its current folder and an open descriptor of that folder. Paths are split by
 * Components and put back on the root by Join, purely as text, which keeps ".." from climbing
 * above the root. Reset empties the table before it sets up A, so MapDrive calls belong after it.
 */
#include "platform/drives.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cctype>
#include <optional>
#include <utility>
#include <vector>

#include "platform/run_time_error.h"

namespace bittiler::drives {
namespace {

constexpr int kLetters = 26;

// A folder held open: saves go into the folder the user chose, by its descriptor, even when its
// name is later made to lead elsewhere (renamed away, a symlink put in its place).
class KeptFolder {
 public:
  KeptFolder() = default;
  // A folder that cannot be opened leaves fd_ at -1 and raises no error; KeptFolderOf then answers
  // as if none were held.
  explicit KeptFolder(const std::filesystem::path& folder)
      : fd_(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {}
  ~KeptFolder() {
    if (fd_ >= 0) ::close(fd_);
  }
  // The source is left with -1, so the descriptor is closed only once.
  KeptFolder(KeptFolder&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  KeptFolder& operator=(KeptFolder&& other) noexcept {
    // The old descriptor passes to the other object and is closed when that one is destroyed, at
    // once for a temporary.
    std::swap(fd_, other.fd_);
    return *this;
  }
  int fd() const { return fd_; }

 private:
  int fd_ = -1;
};

struct Drive {
  std::filesystem::path root;
  std::filesystem::path current;  // always inside root
  KeptFolder kept;                // `current`, open
};

struct Table {
  std::array<std::optional<Drive>, kLetters> drives;
  int current = 0;
};

Table& TheTable() {
  static Table table;
  return table;
}

Drive& DriveOrFail(int drive) {
  // The range is tested first, as drive indexes the array.
  if (drive < 0 || drive >= kLetters || !TheTable().drives[drive]) {
    throw RunTimeError(ErrorCode::PathNotFound);
  }
  return *TheTable().drives[drive];
}

// DOS components relative to the drive root, with "." and ".." resolved; ".." at the root stays
// at the root, as on DOS.
std::vector<std::string> Components(const std::filesystem::path& relative) {
  std::vector<std::string> parts;
  for (const auto& part : relative) {
    const std::string name = part.string();
    // A trailing slash yields an empty part and an absolute path a "/" part; neither is a name.
    if (name.empty() || name == "." || name == "/") continue;
    if (name == "..") {
      // "A/../../B" pushes A, drops it, finds nothing more to drop and ends as just B.
      if (!parts.empty()) parts.pop_back();
    } else {
      parts.push_back(name);
    }
  }
  return parts;
}

std::filesystem::path Join(const std::filesystem::path& root,
                           const std::vector<std::string>& parts) {
  std::filesystem::path path = root;
  for (const auto& part : parts) path /= part;
  return path;
}

}  // namespace

void Reset(const std::filesystem::path& working_directory) {
  Table& table = TheTable();
  // Unmaps all the drives, which also closes their kept folders.
  table = Table{};
  const std::filesystem::path root = "/";
  // "/home/x" becomes "home/x" and is joined to the root again. A relative working_directory has
  // no path relative to "/", so the drive then starts at its root.
  const std::filesystem::path current =
      Join(root, Components(working_directory.lexically_relative(root)));
  table.drives[0] = Drive{root, current, KeptFolder(current)};
  table.current = 0;
}

void MapDrive(char letter, const std::filesystem::path& root) {
  // Upper and lower case are the same drive, so 'c' gives 2. Anything but a letter is ignored
  // silently.
  const int drive = std::toupper(static_cast<unsigned char>(letter)) - 'A';
  if (drive < 0 || drive >= kLetters) return;
  TheTable().drives[drive] = Drive{root, root, KeptFolder(root)};
}

int Count() {
  int count = 0;
  for (int d = 0; d < kLetters; ++d) {
    // This is the highest mapped letter plus one, not the number of drives: A and C alone give 3,
    // so a loop up to it still needs Exists.
    if (TheTable().drives[d]) count = d + 1;
  }
  return count;
}

bool Exists(int drive) {
  return drive >= 0 && drive < kLetters && TheTable().drives[drive];
}
int Current() {
  return TheTable().current;
}

std::filesystem::path Root(int drive) {
  return DriveOrFail(drive).root;
}
std::filesystem::path CurrentHostDirectory(int drive) {
  return DriveOrFail(drive).current;
}

void SetCurrentHostDirectory(int drive, const std::filesystem::path& directory) {
  Drive& d = DriveOrFail(drive);
  // Leading ".." parts are dropped, so current stays inside root even for a directory elsewhere.
  d.current = Join(d.root, Components(directory.lexically_relative(d.root)));
  // Reopened after each change, because KeptFolderOf matches on current but hands out this
  // descriptor.
  d.kept = KeptFolder(d.current);
}

int KeptFolderOf(const std::filesystem::path& host_path) {
  const std::filesystem::path folder = host_path.parent_path();
  // Compared as text; where two drives share a current folder, the lower letter answers. The
  // descriptor still belongs to the table, so the caller must not close it.
  for (const auto& d : TheTable().drives) {
    if (d && d->current == folder) return d->kept.fd();
  }
  return -1;
}

std::string DosPathOf(int drive, const std::filesystem::path& host_directory) {
  const Drive& d = DriveOrFail(drive);
  std::string text(1, static_cast<char>('A' + drive));
  text += ":\\";
  // Each part is followed by a backslash: "/home/x" on drive 0 with root "/" gives "A:\home\x\",
  // and the root itself gives "A:\".
  for (const auto& part : Components(host_directory.lexically_relative(d.root))) {
    text += part;
    text += '\\';
  }
  return text;
}

std::string FullDosPath(const std::string& dos_path) {
  int drive = TheTable().current;
  if (dos_path.size() >= 2 && dos_path[1] == ':' &&
      std::isalpha(static_cast<unsigned char>(dos_path[0]))) {
    drive = std::toupper(static_cast<unsigned char>(dos_path[0])) - 'A';
  }
  // Tested first so that an unmapped drive gives an empty string; ToHostPath would throw.
  if (!Exists(drive)) return "";
  const std::filesystem::path host = ToHostPath(dos_path);
  return DosPathOf(drive, host.parent_path()) + host.filename().string();
}

std::filesystem::path ToHostPath(const std::string& dos_path) {
  std::string rest = dos_path;
  int drive = TheTable().current;
  if (rest.size() >= 2 && rest[1] == ':' && std::isalpha(static_cast<unsigned char>(rest[0]))) {
    drive = std::toupper(static_cast<unsigned char>(rest[0])) - 'A';
    // Without the letter, "B:pic" leaves a relative name, taken from B's current folder, while
    // "B:\pic" starts at B's root.
    rest = rest.substr(2);
  }
  const Drive& d = DriveOrFail(drive);
  for (char& c : rest) {
    if (c == '\\') c = '/';
  }
  // Relative names start from the drive's current directory; ".." never climbs above its root.
  const std::filesystem::path start = rest.empty() || rest[0] != '/'
                                          ? d.current.lexically_relative(d.root)
                                          : std::filesystem::path();
  // With root "/r" and current folder "/r/pics", "..\a" becomes "pics/../a", then just "a", and
  // the result is "/r/a".
  const std::vector<std::string> parts =
      Components(start / std::filesystem::path(rest).relative_path());
  return Join(d.root, parts);
}

}  // namespace bittiler::drives
