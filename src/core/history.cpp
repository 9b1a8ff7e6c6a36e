/*
 * Keeps whole-picture snapshots in a queue, with an index for the present one, in one global
 * state. ResetHistory lays the first step; RecordStep then adds to it or joins the present step,
 * while UndoStep and RedoStep move the index and let Restore put that snapshot back on the screen.
 * A change is noticed by comparing ChangesCounted with the value last seen, so each of these takes
 * that value afresh. Watchers are called last, when the new state is complete.
 */
#include "core/history.h"

#include <algorithm>
#include <deque>
#include <vector>

#include "core/canvas.h"
#include "core/editor_state.h"
#include "core/main_screen.h"

namespace bittiler {
namespace {

struct FileNames {
  std::string current_name;
  std::string loaded_path;
  bool operator==(const FileNames&) const = default;
};

struct Step {
  std::uint64_t id = 0;
  std::string what;
  std::uint64_t merge_key = 0;
  PictureState picture;  // as the step left it
  FileNames names_before;
  FileNames names_after;
  int change_count = 0;  // ChangeCount as the step left it
};

struct HistoryState {
  std::deque<Step> steps;  // the oldest first; never empty once editing began
  std::size_t present = 0;
  // An id rather than an index, because dropping the oldest steps shifts the indices. Once the
  // saved step itself is dropped, no step matches.
  std::optional<std::uint64_t> saved_id;
  std::uint64_t next_id = 1;
  std::uint64_t changes_seen = 0;
  std::vector<PictureWatcher> watchers;
};

HistoryState g_history;

FileNames NamesNow() {
  const EditorState& e = Editor();
  return {e.CurrentName, e.LoadedPath};
}

// Needs at least one step; callers check for an empty history first.
Step& Present() {
  return g_history.steps[g_history.present];
}

void Notify() {
  const bool saved = PictureSaved();
  for (const PictureWatcher& watcher : g_history.watchers) watcher(saved);
}

// Shows the step the history now stands on, with these file names.
void Restore(const FileNames& names) {
  EditorState& e = Editor();
  const Step& step = Present();
  const bool renamed = names != NamesNow();
  const bool resized = step.picture.Size() != e.PictureSize;
  e.CurrentName = names.current_name;
  e.LoadedPath = names.loaded_path;
  ShowPicture(step.picture);
  if (renamed && !resized) DrawFileNameLine();
  ShowPosition(e.MarkerRow, e.MarkerCol);
  // A step saved earlier holds a count of 0 though another step may be the saved one now. Save,
  // draw, save, undo: the count becomes 1, not 0.
  e.ChangeCount = PictureSaved() ? 0 : std::max(1, step.change_count);
  // Without this the next RecordStep could take the restoring itself for a new change.
  g_history.changes_seen = ChangesCounted();
  Notify();
}

std::size_t StringBytes(const std::string& text) {
  // Short strings live inside the object.
  return text.capacity() > std::string().capacity() ? text.capacity() + 1 : 0;
}

}  // namespace

void ResetHistory() {
  HistoryState& h = g_history;
  Editor().ChangeCount = 0;
  h.steps.clear();
  h.steps.push_back({h.next_id++, "", 0, CapturePicture(), NamesNow(), NamesNow(), 0});
  h.present = 0;
  h.saved_id = h.steps.front().id;
  h.changes_seen = ChangesCounted();
  Notify();
}

void ForgetHistory() {
  g_history = HistoryState{};
}

bool RecordStep(std::string_view what, std::uint64_t merge_key) {
  HistoryState& h = g_history;
  if (h.steps.empty()) return false;
  EditorState& e = Editor();
  if (ChangesCounted() == h.changes_seen) return false;
  h.changes_seen = ChangesCounted();
  PictureState picture = CapturePicture();
  FileNames names = NamesNow();
  Step& top = Present();
  // The first step is never joined, as nothing could then be undone, nor is the saved one, so that
  // the saved picture stays within reach.
  const bool joins = merge_key != 0 && top.merge_key == merge_key && h.present > 0 &&
                     h.present + 1 == h.steps.size() && h.saved_id != top.id;
  if (joins) {
    top.picture = std::move(picture);
    top.names_after = std::move(names);
    top.change_count = e.ChangeCount;
  } else {
    // With five steps and present at 2, steps 3 and 4 go.
    h.steps.erase(h.steps.begin() + static_cast<std::ptrdiff_t>(h.present) + 1, h.steps.end());
    FileNames before = top.names_after;
    h.steps.push_back({h.next_id++, std::string(what), merge_key, std::move(picture),
                       std::move(before), std::move(names), e.ChangeCount});
    while (h.steps.size() > kUndoSteps + 1) h.steps.pop_front();
    // Set after the trimming above, which shifts the indices. At most 1001 steps stay: 1000 to
    // undo and the one they lead back to.
    h.present = h.steps.size() - 1;
  }
  Notify();
  return true;
}

void MarkSaved() {
  HistoryState& h = g_history;
  Editor().ChangeCount = 0;
  if (h.steps.empty()) return;
  Step& present = Present();
  // A save writes what the preview shows; the step holds exactly that.
  present.picture = CapturePicture();
  present.names_after = NamesNow();
  present.change_count = 0;
  h.saved_id = present.id;
  h.changes_seen = ChangesCounted();
  Notify();
}

std::optional<std::string> UndoStep() {
  HistoryState& h = g_history;
  // Covers an empty history too, where present is also 0.
  if (h.present == 0) return std::nullopt;
  const Step& undone = Present();
  --h.present;
  std::string what = undone.what;
  // Names go back only if this step changed them; otherwise the current ones stay.
  const bool renames = undone.names_before != undone.names_after;
  Restore(renames ? undone.names_before : NamesNow());
  return what;
}

std::optional<std::string> RedoStep() {
  HistoryState& h = g_history;
  if (h.present + 1 >= h.steps.size()) return std::nullopt;
  ++h.present;
  const Step& redone = Present();
  const bool renames = redone.names_before != redone.names_after;
  Restore(renames ? redone.names_after : NamesNow());
  return redone.what;
}

bool PictureSaved() {
  return !g_history.steps.empty() && g_history.saved_id == Present().id;
}

const PictureState& CurrentPicture() {
  return Present().picture;
}

void WatchPicture(PictureWatcher watcher) {
  g_history.watchers.push_back(std::move(watcher));
}

HistoryFigures MeasureHistory() {
  const HistoryState& h = g_history;
  HistoryFigures figures;
  figures.steps = h.steps.size();
  figures.undoable = h.present;
  // The sizes are unsigned, so an empty history would wrap round to a huge number.
  figures.redoable = h.steps.empty() ? 0 : h.steps.size() - 1 - h.present;
  for (const Step& step : h.steps) {
    figures.bytes += sizeof(Step) + step.picture.Bytes() + StringBytes(step.what);
    for (const FileNames* names : {&step.names_before, &step.names_after}) {
      figures.bytes += StringBytes(names->current_name) + StringBytes(names->loaded_path);
    }
  }
  return figures;
}

}  // namespace bittiler
