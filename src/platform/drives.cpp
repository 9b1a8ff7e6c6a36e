#include "platform/drives.h"

#include <array>
#include <cctype>
#include <optional>
#include <vector>

#include "platform/run_time_error.h"

namespace bittiler::drives {
namespace {

constexpr int kLetters = 26;

struct Drive {
  std::filesystem::path root;
  std::filesystem::path current;  // always inside root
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
    if (name.empty() || name == "." || name == "/") continue;
    if (name == "..") {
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
  table = Table{};
  const std::filesystem::path root = "/";
  table.drives[0] = Drive{root, root};
  table.drives[0]->current = Join(root, Components(working_directory.lexically_relative(root)));
  table.current = 0;
}

void MapDrive(char letter, const std::filesystem::path& root) {
  const int drive = std::toupper(static_cast<unsigned char>(letter)) - 'A';
  if (drive < 0 || drive >= kLetters) return;
  TheTable().drives[drive] = Drive{root, root};
}

int Count() {
  int count = 0;
  for (int d = 0; d < kLetters; ++d) {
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
  d.current = Join(d.root, Components(directory.lexically_relative(d.root)));
}

std::string DosPathOf(int drive, const std::filesystem::path& host_directory) {
  const Drive& d = DriveOrFail(drive);
  std::string text(1, static_cast<char>('A' + drive));
  text += ":\\";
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
  if (!Exists(drive)) return "";
  const std::filesystem::path host = ToHostPath(dos_path);
  return DosPathOf(drive, host.parent_path()) + host.filename().string();
}

std::filesystem::path ToHostPath(const std::string& dos_path) {
  std::string rest = dos_path;
  int drive = TheTable().current;
  if (rest.size() >= 2 && rest[1] == ':' && std::isalpha(static_cast<unsigned char>(rest[0]))) {
    drive = std::toupper(static_cast<unsigned char>(rest[0])) - 'A';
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
  const std::vector<std::string> parts =
      Components(start / std::filesystem::path(rest).relative_path());
  return Join(d.root, parts);
}

}  // namespace bittiler::drives
