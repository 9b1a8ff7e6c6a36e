// The recovery copy. While the picture has unsaved changes a copy of it is kept on disk, so that
// an editor ended from outside (a signal, a crash, a power cut) loses nothing; the next start
// offers it. Writes come from the host's wait through due work, within a second of a change and
// no more often than once a second, so an idle editor never wakes for them.
#pragma once

#include <optional>
#include <vector>

#include "platform/host.h"
#include "store/recovery_store.h"

namespace bittiler {

inline constexpr Micros kRecoveryDelay = kMicrosPerSecond;

// Program start: a store under the host's state home, if it has one. A folder that cannot be
// written is reported once on stderr and the editor goes on without recovery.
void StartRecovery();
// At each wait of the main loop, where the picture is whole: notices a change and has the copy
// written; removes it at once when nothing is unsaved.
void FollowPicture();
// Unsaved changes thrown away on purpose (a warning answered yes): no copy is kept.
void DiscardRecoveryCopy();
// The program ends: the copy is brought up to date (unless discarded) and the lock let go of.
// A copy kept then is offered at the next start.
void EndRecovery();
// Whether a write of the copy is due, and how many were made this run; for tests and figures.
bool RecoveryWriteDue();
int RecoveryWrites();

// Copies left by editors that are no longer running, one at a time, newest first; damaged ones
// are reported on stderr and renamed aside.
std::optional<recovery::Leftover> ClaimLeftover(std::vector<std::string>& damaged);
// The restored leftover becomes this editor's copy.
void AdoptLeftover(const recovery::Leftover& leftover);
// Declined: kept aside for some days, named on stderr, never offered again.
void DiscardLeftover(const recovery::Leftover& leftover);
void ReleaseLeftover(const recovery::Leftover& leftover);

}  // namespace bittiler
