// Whole-file reads and writes on the host, with host errors turned into the DOS error numbers.
// Tests may inject a fault that a root-run test cannot provoke on a real disk.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/run_time_error.h"

namespace bittiler::disk_files {

// At most `limit` bytes: a reader never takes in more than its buffer holds.
std::vector<std::uint8_t> ReadFile(const std::filesystem::path& path, std::size_t limit);
// Through a temporary file beside the target and a rename over it, and the folder synced after
// the rename. The folder is `directory_fd` where the caller holds it open (and then only the
// file name of `path` counts), else the one `path` names.
void WriteFileReplacing(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                        int directory_fd = -1);
void WriteFileReplacingIn(int directory_fd, const std::string& name,
                          std::span<const std::uint8_t> bytes);
// Throws what WriteFileReplacing would for `path` before it writes a byte: a target that is not
// a regular file or is read-only, a folder that is missing or cannot be written.
void CheckReplaceable(const std::filesystem::path& path);
// As for WriteFileReplacing, in `directory_fd` when the caller holds the folder open.
void DeleteFile(const std::filesystem::path& path, int directory_fd = -1);
// Whether a file stands under the name (a link that leads nowhere is none).
bool Exists(const std::filesystem::path& path, int directory_fd = -1);

ErrorCode ErrorForErrno(int error_number, ErrorCode otherwise);
// All of `bytes` to the descriptor, through interrupted and short writes; false with errno set.
bool WriteAll(int fd, std::span<const std::uint8_t> bytes);

// KeepCopy: a write of the recovery copy, which reports the system's error rather than a number.
// SyncFolder: the sync of a save's folder after its rename.
enum class Operation { Read, Write, Delete, List, ChangeDirectory, KeepCopy, SyncFolder };
// The next operation of this kind fails with `code` (once), as the system's `system_error`.
void InjectFault(Operation operation, ErrorCode code, int system_error = 0);
void ClearFaults();
// Throws the injected fault for `operation`, if any.
void RaiseInjectedFault(Operation operation);
// The injected fault's system error for `operation`, taken; 0 when none was injected.
int TakeInjectedSystemError(Operation operation);

}  // namespace bittiler::disk_files
