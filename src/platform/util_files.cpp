#include "platform/util_files.h"

#include <dirent.h>
#include <fnmatch.h>
#include <sys/stat.h>

#include <cctype>
#include <cerrno>
#include <filesystem>
#include <vector>

#include "platform/disk_files.h"
#include "platform/drives.h"
#include "platform/encoding.h"
#include "platform/machine.h"
#include "platform/run_time_error.h"
#include "platform/save_temporaries.h"

namespace bittiler::Util {
namespace {

struct Entry {
  std::string name;
  std::uint8_t attribute = 0;
};

// The search record: the entries of one search, taken one at a time.
struct Search {
  std::vector<Entry> entries;
  std::size_t next = 0;
};

Search& TheSearch() {
  static Search search;
  return search;
}

int DriveOfPath(const std::string& dos_path) {
  if (dos_path.size() >= 2 && dos_path[1] == ':' &&
      std::isalpha(static_cast<unsigned char>(dos_path[0]))) {
    return std::toupper(static_cast<unsigned char>(dos_path[0])) - 'A';
  }
  return drives::Current();
}

// A drive letter with nothing behind it is 76; a drive whose folder is gone has no disk in it.
void RequireDriveReady(int drive) {
  if (!drives::Exists(drive)) throw RunTimeError(ErrorCode::PathNotFound);
  struct stat info {};
  if (::stat(drives::Root(drive).c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
    throw RunTimeError(ErrorCode::DiskNotReady);
  }
}

std::uint8_t AttributeOf(int directory_fd, const dirent& entry) {
  unsigned char type = entry.d_type;
  if (type == DT_UNKNOWN || type == DT_LNK) {
    struct stat info {};
    if (::fstatat(directory_fd, entry.d_name, &info, 0) != 0) return 0;
    if (S_ISDIR(info.st_mode)) return kDirectoryAttribute;
    return S_ISREG(info.st_mode) ? kFileAttribute : 0;
  }
  if (type == DT_DIR) return kDirectoryAttribute;
  return type == DT_REG ? kFileAttribute : 0;
}

std::vector<Entry> ListDirectory(int drive, const std::filesystem::path& directory,
                                 const std::string& pattern) {
  TheHost().NoteFileOperation("list", directory.string());
  disk_files::RaiseInjectedFault(disk_files::Operation::List);
  std::vector<Entry> entries;
  DIR* stream = ::opendir(directory.c_str());
  if (stream == nullptr) {
    if (errno == ENOENT || errno == ENOTDIR) return entries;
    throw RunTimeError(disk_files::ErrorForErrno(errno, ErrorCode::DiskNotReady));
  }
  // DOS lists "." and ".." in every directory but a root.
  if (directory != drives::Root(drive)) {
    for (const char* name : {".", ".."}) {
      if (MatchesPattern(name, pattern)) entries.push_back({name, kDirectoryAttribute});
    }
  }
  // Only readdir's own errno tells a read error: the name conversion and the stat of a
  // dangling or looping link set it too, for names that are merely left out.
  int read_error = 0;
  for (;;) {
    errno = 0;
    const dirent* entry = ::readdir(stream);
    if (entry == nullptr) {
      read_error = errno;
      break;
    }
    const std::string name = entry->d_name;
    // Names beginning with "." are hidden on the host; "." and ".." were given above. A save
    // that died left its hidden temporary file: the listing clears it.
    if (name.empty() || name[0] == '.') {
      save_temporaries::RemoveIfStale(::dirfd(stream), entry->d_name);
      continue;
    }
    if (!MatchesPattern(name, pattern) || !ShowableName(name)) continue;
    const std::uint8_t attribute = AttributeOf(::dirfd(stream), *entry);
    if (attribute != 0) entries.push_back({name, attribute});
  }
  ::closedir(stream);
  if (read_error != 0)
    throw RunTimeError(disk_files::ErrorForErrno(read_error, ErrorCode::DiskNotReady));
  return entries;
}

std::string Take(std::uint8_t& attribute) {
  Search& search = TheSearch();
  if (search.next >= search.entries.size()) return "";
  const Entry& entry = search.entries[search.next++];
  attribute = entry.attribute;
  return entry.name;
}

}  // namespace

bool ShowableName(const std::string& name) {
  bool plain = true;
  for (const char c : name) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F || c == '\\') return false;
    if (byte >= 0x80) plain = false;
  }
  return plain || ShiftJisToUtf8(Utf8ToShiftJis(name)) == name;
}

bool MatchesPattern(const std::string& name, const std::string& pattern) {
  // DOS's "*.*" also takes names without a dot. A pattern's "\\" is a path separator, never an
  // escape; the byte-wise match of the C locale is what DOS did.
  return pattern == "*.*" ||
         ::fnmatch(pattern.c_str(), name.c_str(), FNM_CASEFOLD | FNM_NOESCAPE) == 0;
}

std::string FindFirst(const std::string& pattern, std::uint8_t& attribute) {
  Search& search = TheSearch();
  search = Search{};
  const auto cut = pattern.find_last_of("\\:");
  const std::string directory = cut == std::string::npos ? "" : pattern.substr(0, cut + 1);
  const std::string name_pattern = cut == std::string::npos ? pattern : pattern.substr(cut + 1);
  const int drive = DriveOfPath(pattern);
  RequireDriveReady(drive);
  const std::filesystem::path host_directory = drives::ToHostPath(directory);
  try {
    search.entries = ListDirectory(drive, host_directory, name_pattern);
  } catch (RunTimeError& error) {
    error.SetSubject({"read the folder", host_directory, drives::DosPathOf(drive, host_directory)});
    throw;
  }
  return Take(attribute);
}

std::string FindNext(std::uint8_t& attribute) {
  return Take(attribute);
}

int CurDrive() {
  return drives::Current();
}

int DriveCount() {
  return drives::Count();
}

std::string CurDir(int drive) {
  RequireDriveReady(drive);
  return drives::DosPathOf(drive, drives::CurrentHostDirectory(drive));
}

void ChangeDir(const std::string& path) {
  const int drive = DriveOfPath(path);
  RequireDriveReady(drive);
  const std::filesystem::path directory = drives::ToHostPath(path);
  TheHost().NoteFileOperation("chdir", directory.string());
  disk_files::RaiseInjectedFault(disk_files::Operation::ChangeDirectory);
  const ErrorSubject subject{"open the folder", directory, drives::DosPathOf(drive, directory)};
  struct stat info {};
  if (::stat(directory.c_str(), &info) != 0) {
    RunTimeError error(errno == EACCES ? ErrorCode::PathAccess : ErrorCode::PathNotFound, errno);
    error.SetSubject(subject);
    throw error;
  }
  if (!S_ISDIR(info.st_mode)) {
    RunTimeError error(ErrorCode::PathNotFound, ENOTDIR);
    error.SetSubject(subject);
    throw error;
  }
  drives::SetCurrentHostDirectory(drive, directory);
}

bool NameTaken(const std::string& path) {
  RequireDriveReady(DriveOfPath(path));
  struct stat info {};
  return ::lstat(drives::ToHostPath(path).c_str(), &info) == 0;
}

void DeleteFile(const std::string& path) {
  RequireDriveReady(DriveOfPath(path));
  const std::filesystem::path file = drives::ToHostPath(path);
  TheHost().NoteFileOperation("delete", file.string());
  try {
    disk_files::DeleteFile(file);
    TheHost().KeepFile(file.string());
  } catch (RunTimeError& error) {
    error.SetSubject({"delete", file, drives::FullDosPath(path)});
    throw;
  }
}

}  // namespace bittiler::Util
