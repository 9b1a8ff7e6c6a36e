// The recovery folder on the host: each running editor keeps at most one copy there, beside a
// lock it holds for as long as it runs (the kernel lets go of it however the process ends).
//   ID.lock   held by the editor ID while it runs
//   ID.copy   its copy (recovery_record.h), replaced atomically: ID.tmp, fsync, rename
//   ID.damaged  a copy that could not be read, kept aside for a person to look at (ID.damaged.2
//               and on when an earlier one is there)
//   ID.new    a lock being made (locked first, then named)
//   ID.discarded  a copy declined at the question, kept for kDiscardedDays in case the no was a
//                 slip of the hand, then removed by a later start
// A copy whose lock nobody holds was left by an editor that is no longer running. No name in
// the folder is followed as a link, and only regular files are read.
#pragma once

#include <ctime>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "store/recovery_record.h"

namespace bittiler::recovery {

// How long a declined copy is kept aside.
inline constexpr int kDiscardedDays = 7;

// STATE_HOME/bittiler/recovery.
std::filesystem::path FolderUnder(const std::filesystem::path& state_home);

// A copy left by an editor that is no longer running, claimed by this one: while it is held no
// other editor offers it.
struct Leftover {
  std::string id;
  Record record;
  std::time_t changed = 0;  // when the copy was last written
};

class Store {
 public:
  // Makes the folder and takes this editor's lock; nullptr and `error` when it cannot.
  static std::unique_ptr<Store> Open(const std::filesystem::path& folder, std::string& error);
  // Lets go of the lock. A copy still kept stays for the next start to offer.
  ~Store();
  Store(const Store&) = delete;
  Store& operator=(const Store&) = delete;

  // Replaces this editor's copy; false, with `error`, when it cannot be written.
  bool Write(const Record& record, std::string& error);
  void Remove();
  bool HasCopy() const { return has_copy_; }
  // Copies written so far, for figures and tests.
  int Writes() const { return writes_; }
  // As a process that dies: lets go of every lock and touches no file.
  void Abandon();

  // The newest leftover not yet passed over, claimed. A damaged one is renamed aside and
  // described in `damaged`; stale locks and temporary files of dead editors are removed.
  std::optional<Leftover> ClaimLeftover(std::vector<std::string>& damaged);
  // The claimed copy becomes this editor's own.
  bool Adopt(const Leftover& leftover, std::string& error);
  // The claimed copy is declined: it is no longer offered, but kept aside for some days; the
  // name it is kept under, or nothing when it could not be kept and is gone.
  std::optional<std::filesystem::path> Discard(const Leftover& leftover);
  // Lets go of the claim and keeps the copy for a later start.
  void Release(const Leftover& leftover);

  const std::string& Id() const { return id_; }
  const std::filesystem::path& Folder() const { return folder_; }

 private:
  Store(std::filesystem::path folder, std::string id, int lock);
  std::filesystem::path PathOf(const std::string& id, const char* kind) const;
  // A lock fd on ID.lock if nobody else holds it, else -1.
  int TryLock(const std::string& id) const;
  void LetGo(const std::string& id);

  std::filesystem::path folder_;
  std::string id_;
  int lock_ = -1;
  bool has_copy_ = false;
  int writes_ = 0;
  std::vector<std::pair<std::string, int>> claims_;  // leftover id, its lock
  std::vector<std::string> passed_;                  // offered once this run
};

}  // namespace bittiler::recovery
