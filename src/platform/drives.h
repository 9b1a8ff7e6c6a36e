// DOS drives on the host file system. Drive A: is the file-system root; more drives may be
// mapped to host folders. Each drive keeps its own current directory, as DOS does; the
// process's own working directory is never changed.
#pragma once

#include <filesystem>
#include <string>

namespace bittiler::drives {

// Drive A: only, its current directory the given host directory, A: current.
void Reset(const std::filesystem::path& working_directory);
void MapDrive(char letter, const std::filesystem::path& root);
int Count();  // drive letters offered: A up to the highest mapped
bool Exists(int drive);
int Current();
std::filesystem::path Root(int drive);
// The current directory of a drive as a host path.
std::filesystem::path CurrentHostDirectory(int drive);
void SetCurrentHostDirectory(int drive, const std::filesystem::path& directory);
// The descriptor of the folder `host_path` lies in when that folder is the current directory of
// a drive, held open since it became current; -1 for any other folder.
int KeptFolderOf(const std::filesystem::path& host_path);
// "A:\PICS\" style name of a host directory on a drive.
std::string DosPathOf(int drive, const std::filesystem::path& host_directory);
// The whole DOS path ("A:\\PICS\\CAT16.GRA") of a name as given ("CAT16.GRA", "B:X.GRA").
// Nothing where the name's drive has nothing behind it.
std::string FullDosPath(const std::string& dos_path);
// A DOS path ("CAT16.GRA", "A:\PICS\CAT16.GRA", "B:CAT.GRA", "..\X") to the host path it names.
// Error 76 for a drive letter with nothing behind it.
std::filesystem::path ToHostPath(const std::string& dos_path);

}  // namespace bittiler::drives
