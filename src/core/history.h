// The history of the picture: every change is one whole-picture step that can be undone and
// redone, and one step is the saved one, the picture as last saved, loaded or begun. ChangeCount
// is 0 exactly when the history stands on the saved step.
//
// A command that changes the picture counts the change, as every command always did, and its
// step is added with one call, RecordStep, once it is done: the command records' run path does
// that for every command whose record asks for it, the main loop for every stroke and line, the
// load, New and the restored picture for themselves. Watchers hear of every change of
// the picture or of its saved state.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/picture_state.h"

namespace bittiler {

// Steps that can be undone; the oldest are forgotten beyond this.
inline constexpr std::size_t kUndoSteps = 1000;

// The picture on the screen, as it is now, is the only step and the saved one.
void ResetHistory();
// Program start: no steps and no watchers.
void ForgetHistory();

// After a command: when it counted a change (CountChange), a step named `what` is added with the
// picture and file names as they are now, and the steps that could be redone are dropped; a
// command that counted nothing made no step. A step with the same
// non-zero `merge_key` as the one before, with nothing undone in between, joins it instead: the
// passes of one stroke are one step. True when a step was added or joined.
bool RecordStep(std::string_view what, std::uint64_t merge_key = 0);

// The picture as it is now was saved or loaded: ChangeCount becomes 0 and this step the saved one.
void MarkSaved();

// Back one step, or forward again: the main screen shows the picture of that step, the file names
// are as that step left them, ChangeCount is 0 exactly on the saved step. The name of the step
// undone or redone; nothing when there is none.
std::optional<std::string> UndoStep();
std::optional<std::string> RedoStep();

bool PictureSaved();
const PictureState& CurrentPicture();

// Called after every step added, joined, undone or redone, and after every save or load, with
// whether the picture now counts as saved. Kept until ForgetHistory (ResetEditor).
using PictureWatcher = std::function<void(bool saved)>;
void WatchPicture(PictureWatcher watcher);

struct HistoryFigures {
  std::size_t steps = 0;     // kept, the present one included
  std::size_t undoable = 0;  // steps back from the present one
  std::size_t redoable = 0;
  std::size_t bytes = 0;  // what the kept steps take in memory
};
HistoryFigures MeasureHistory();

}  // namespace bittiler
