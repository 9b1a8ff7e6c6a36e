// The temporary file a save writes before renaming it over its target. It sits beside the
// target, hidden by its leading ".", named after the target only (".cat16.GRA.bittiler-save").
// Each save creates it afresh, exclusively: whatever stands under that name is never written
// through. The writer holds a lock on it while it writes: a temporary file nobody has locked was
// left by a save that died, and is removed.
#pragma once

#include <filesystem>
#include <string>

namespace bittiler::save_temporaries {

std::string NameFor(const std::string& target_name);
bool IsTemporary(const std::string& name);
// Creates the temporary file `name` in the open directory, new and locked, for writing; one a
// dead save left there is removed first. -1 with errno set (EWOULDBLOCK: another process is
// saving the same target now, or something that is no save's file stands under the name).
int OpenLocked(int directory_fd, const char* name);
// Removes `name`, in the open directory, if it is a temporary file that no running save holds.
void RemoveIfStale(int directory_fd, const char* name);
// Removes the temporary files in `directory` that no running save holds. Where the file system
// cannot lock, those last written more than a minute ago. Best effort: what cannot be removed
// is left for the next time.
void RemoveStale(const std::filesystem::path& directory);

}  // namespace bittiler::save_temporaries
