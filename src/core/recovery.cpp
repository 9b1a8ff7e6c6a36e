#include "core/recovery.h"

#include <iostream>
#include <memory>

#include "core/canvas.h"
#include "core/editor_state.h"
#include "core/history.h"
#include "core/keyboard_drawing.h"
#include "formats/picture_file.h"
#include "platform/display.h"
#include "platform/due_work.h"
#include "platform/image_block.h"
#include "platform/state_home.h"
#include "platform/timing.h"

namespace bittiler {
namespace {

struct RecoveryState {
  std::unique_ptr<recovery::Store> store;
  std::optional<recovery::Record> written;  // what the copy on disk holds
  std::optional<recovery::Record> pending;  // the picture since, to be written
  bool write_due = false;
  bool discarded = false;
  bool reported = false;
};

RecoveryState g_recovery;

// The one question of what counts as unsaved: undo back to the saved step counts as saved.
bool HasUnsavedChanges() {
  return !PictureSaved();
}

void ReportOnce(const std::string& what) {
  if (g_recovery.reported) return;
  g_recovery.reported = true;
  std::cerr << "bittiler: cannot keep a recovery copy (" << what << "); going on without one\n";
}

recovery::Record Snapshot() {
  const EditorState& e = Editor();
  const int n = e.PictureSize;
  PictureBuffer block{};
  CaptureBlock(kPreviewX, kPreviewY, kPreviewX + n - 1, kPreviewY + n - 1, block);
  // A shape begun by Space or Backspace is not yet the picture's: the copy, as a save, holds the
  // picture under it.
  if (const auto under = PictureUnderKeyShape()) {
    for (int row = 0; row < n; ++row) {
      for (int col = 0; col < n; ++col) SetBlockPixel(block, col, row, under->Colour(col, row));
    }
  }
  recovery::Record record;
  record.size = n;
  record.pen_colour = e.PenColour;
  record.saved_name = e.CurrentName;
  record.loaded_path = e.LoadedPath;
  record.palette = CurrentPalette();
  record.picture = EncodePictureFile(block);
  return record;
}

void WritePending() {
  RecoveryState& r = g_recovery;
  r.write_due = false;
  if (!r.store || !r.pending) return;
  std::string error;
  if (!r.store->Write(*r.pending, error)) {
    ReportOnce(error);
    return;  // tried again after the next change
  }
  r.written = std::move(r.pending);
  r.pending.reset();
}

void RemoveCopy() {
  RecoveryState& r = g_recovery;
  if (r.write_due) CancelWork();
  r.write_due = false;
  r.pending.reset();
  r.written.reset();
  if (r.store) r.store->Remove();
}

}  // namespace

void StartRecovery() {
  RecoveryState& r = g_recovery;
  // A store left by an earlier run in this process (a test's killed editor) dies with it.
  if (r.store) r.store->Abandon();
  r = RecoveryState{};
  const auto home = StateHome();
  if (!home) return;
  std::string error;
  r.store = recovery::Store::Open(recovery::FolderUnder(*home), error);
  if (!r.store) ReportOnce(error);
}

void FollowPicture() {
  RecoveryState& r = g_recovery;
  if (!r.store) return;
  r.discarded = false;
  if (!HasUnsavedChanges()) {
    if (r.written || r.pending || r.store->HasCopy()) RemoveCopy();
    return;
  }
  recovery::Record now = Snapshot();
  if (r.written && *r.written == now) {
    r.pending.reset();
    return;
  }
  if (r.pending && *r.pending == now) return;
  r.pending = std::move(now);
  if (r.write_due) return;
  r.write_due = true;
  ScheduleWork(Now() + kRecoveryDelay, WritePending);
}

void DiscardRecoveryCopy() {
  RemoveCopy();
  g_recovery.discarded = true;
}

void EndRecovery() {
  RecoveryState& r = g_recovery;
  if (!r.store) return;
  if (r.write_due) CancelWork();
  if (!r.discarded && r.pending) WritePending();
  r.store.reset();
  r = RecoveryState{};
}

bool RecoveryWriteDue() {
  return g_recovery.write_due;
}

int RecoveryWrites() {
  return g_recovery.store ? g_recovery.store->Writes() : 0;
}

std::optional<recovery::Leftover> ClaimLeftover(std::vector<std::string>& damaged) {
  if (!g_recovery.store) return std::nullopt;
  const std::size_t before = damaged.size();
  auto leftover = g_recovery.store->ClaimLeftover(damaged);
  for (std::size_t i = before; i < damaged.size(); ++i) {
    std::cerr << "bittiler: the recovery copy " << damaged[i] << "\n";
  }
  return leftover;
}

void AdoptLeftover(const recovery::Leftover& leftover) {
  RecoveryState& r = g_recovery;
  if (!r.store) return;
  std::string error;
  if (r.store->Adopt(leftover, error)) {
    r.written = leftover.record;
  } else {
    // Its picture is on the screen now; the next wait of the main loop writes a copy of it.
    ReportOnce(error);
    r.store->Release(leftover);
  }
}

void DiscardLeftover(const recovery::Leftover& leftover) {
  if (!g_recovery.store) return;
  if (const auto aside = g_recovery.store->Discard(leftover)) {
    std::cerr << "bittiler: the picture not restored is kept as " << aside->string() << " for "
              << recovery::kDiscardedDays << " days\n";
  }
}

void ReleaseLeftover(const recovery::Leftover& leftover) {
  if (g_recovery.store) g_recovery.store->Release(leftover);
}

}  // namespace bittiler
