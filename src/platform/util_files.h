// Module Util, its disk half: DOS-like directory searches, drives and current directories on the
// host file system. Names are shown as the host holds them (case kept) and matched
// case-insensitively; every failure is a RunTimeError with the DOS error number.
#pragma once

#include <cstdint>
#include <string>

namespace bittiler::Util {

inline constexpr std::uint8_t kDirectoryAttribute = 0x10;
inline constexpr std::uint8_t kFileAttribute = 0x20;

// `pattern` is a DOS path whose last part may hold "*" and "?" ("A:\PICS\*.GRA"). Returns the
// first matching name, or "" with `attribute` untouched when nothing matches. A directory that
// does not exist matches nothing; one that cannot be read is error 75, a drive whose folder is
// gone error 71, a drive letter with nothing behind it error 76.
std::string FindFirst(const std::string& pattern, std::uint8_t& attribute);
// The next name of the search FindFirst began; "" when there is none.
std::string FindNext(std::uint8_t& attribute);

// Whether a host name can stand in a DOS list: Shift-JIS can show it, and it holds neither "\"
// nor control characters.
bool ShowableName(const std::string& name);
// DOS wildcard match ("*" and "?", a byte each), ignoring ASCII case; "*.*" matches every name.
// "[" opens a set of characters, as for fnmatch: the program's own patterns hold none.
bool MatchesPattern(const std::string& name, const std::string& pattern);

int CurDrive();
int DriveCount();
// "A:\" for a root, "A:\PICS\CATS\" below it.
std::string CurDir(int drive);
// Makes `path` the current directory of its drive ("B:." names the drive's own); the current
// drive stays. Error 76 for a path or drive that does not exist, 75 when access is refused.
void ChangeDir(const std::string& path);
// Whether anything (a file, a folder) stands at the path, spelled exactly as a save would write it.
bool NameTaken(const std::string& path);
// Deletes the named file. Error 75 for a directory or a read-only file.
void DeleteFile(const std::string& path);

}  // namespace bittiler::Util
