#include "files/file_select.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "core/main_screen.h"
#include "files/dlog_lists.h"
#include "platform/catalogue.h"
#include "platform/encoding.h"
#include "platform/fitted_text.h"
#include "platform/input_pump.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "platform/run_time_error.h"
#include "platform/sound.h"
#include "platform/text.h"
#include "platform/text_box.h"
#include "platform/timing.h"
#include "platform/util_files.h"
#include "platform/util_keys.h"

namespace bittiler::DlogMgr {
namespace {

constexpr int kPanelColour = 15;
constexpr int kHighlightColour = 7;
constexpr int kPressedColour = 14;
constexpr std::uint16_t kReturnKey = 0x1C0D;
constexpr std::uint16_t kEscapeKey = 0x001B;

struct ModuleState {
  std::string browse_path;
  int shown_file = 0;
  int shown_dir = 0;
  int button_row = -1;
  int button_col = 0;
};

ModuleState& Module() {
  static ModuleState state;
  return state;
}

enum class Focus { Files, Directories };

struct Dialog {
  std::string pattern;
  int file_index = 0;
  int dir_index = 0;
  Focus focus = Focus::Files;
  int first_column = 0;
  int first_row = 0;
  // When the left button was last let go; none right after opening and after every key, so a
  // lone press on the highlighted entry is never taken for a double click.
  std::optional<Micros> released;
  // A press that was already down when the loop came to its top (the one that opened the
  // dialog, or that entered a directory) belongs to what it did, not to the dialog.
  std::uint32_t stale_press = 0;
  bool stale = false;
  std::uint32_t beeped_press = 0;
  bool beeped = false;
};

Util::TextRect DialogArea() {
  Util::TextRect rect;
  Util::MakeRect(rect, kDialogLeft, kDialogTop, kDialogRight, kDialogBottom);
  return rect;
}

Util::TextRect FileBox() {
  Util::TextRect rect;
  Util::MakeRect(rect, kFileBoxLeft, kFileBoxTop, kFileBoxRight, kFileBoxBottom);
  return rect;
}

Util::TextRect DirBox() {
  Util::TextRect rect;
  Util::MakeRect(rect, kDirBoxLeft, kFileBoxTop, kDirBoxRight, kFileBoxBottom);
  return rect;
}

// Every drawing step hides the pointer while it draws.
class PointerHidden {
 public:
  PointerHidden() { Mouse::MouseHide(); }
  ~PointerHidden() { Mouse::MouseShow(); }
  PointerHidden(const PointerHidden&) = delete;
  PointerHidden& operator=(const PointerHidden&) = delete;
};

// `utf8` shortened from the left to `cells` text cells and padded with blanks; a double-width
// character is never cut in half.
void PrintFitted(const std::string& utf8, int cells) {
  const std::string fitted = ShortenFromLeft(utf8, cells);
  PrintShiftJis(Utf8ToShiftJis(fitted) +
                std::string(static_cast<std::size_t>(cells - ShiftJisLength(fitted)), ' '));
}

void DrawFileEntry(const Dialog& d, int i, int colour) {
  const DialogLists& lists = Lists();
  if (i < 0 || i > lists.LastFile) return;
  const int column = i / kEntryRows;
  if (column < d.first_column || column > d.first_column + 2) return;
  Locate(kFirstEntryRow + i % kEntryRows, kFileColumn + kEntryWidth * (column - d.first_column));
  SetTextColour(colour);
  // One blank always stands between two columns of names.
  PrintFitted(ShortenFromLeft(lists.FileList[static_cast<std::size_t>(i)], kEntryWidth - 1),
              kEntryWidth);
}

void DrawDirEntry(const Dialog& d, int j, int colour) {
  const DialogLists& lists = Lists();
  if (j < 0 || j > lists.LastDir) return;
  if (j < d.first_row || j > d.first_row + kEntryRows - 1) return;
  Locate(kFirstEntryRow + j - d.first_row, kDirColumn);
  SetTextColour(colour);
  PrintFitted(lists.DirList[static_cast<std::size_t>(j)], kEntryWidth);
}

void RedrawFileBox(const Dialog& d) {
  SetTextColour(kPanelColour);
  Util::DrawRuledBox(FileBox());
  // Only the shown list columns can appear; a long list costs no more than a short one.
  const int first = d.first_column * kEntryRows;
  for (int i = first; i < first + 3 * kEntryRows; ++i) DrawFileEntry(d, i, kPanelColour);
}

void RedrawDirBox(const Dialog& d) {
  SetTextColour(kPanelColour);
  Util::DrawRuledBox(DirBox());
  for (int j = d.first_row; j < d.first_row + kEntryRows; ++j) DrawDirEntry(d, j, kPanelColour);
}

bool IsDriveEntry(const std::string& entry) {
  return !entry.empty() && entry[0] == '[';
}

void ShowSelection(Dialog& d) {
  PointerHidden hidden;
  ModuleState& m = Module();
  const DialogLists& lists = Lists();
  SetTextColour(kPanelColour);
  Locate(kPathRow, kLineColumn);
  if (d.focus == Focus::Files) {
    PrintFitted(m.browse_path + lists.FileList[static_cast<std::size_t>(d.file_index)], kLineWidth);
    DrawDirEntry(d, d.dir_index, kPanelColour);
    DrawFileEntry(d, d.file_index, kHighlightColour);
    m.shown_file = d.file_index;
  } else {
    const std::string& entry = lists.DirList[static_cast<std::size_t>(d.dir_index)];
    PrintFitted(IsDriveEntry(entry) ? entry.substr(2, 1) + ":" : m.browse_path + entry + "\\",
                kLineWidth);
    DrawFileEntry(d, d.file_index, kPanelColour);
    DrawDirEntry(d, d.dir_index, kHighlightColour);
    m.shown_dir = d.dir_index;
  }
}

void KeepFileInView(Dialog& d) {
  const int last = Lists().LastFile;
  d.file_index = last < 0 ? 0 : std::clamp(d.file_index, 0, last);
  const int column = d.file_index / kEntryRows;
  if (column < d.first_column) {
    d.first_column = column;
  } else if (column > d.first_column + 2) {
    d.first_column = column - 2;
  } else {
    return;
  }
  PointerHidden hidden;
  RedrawFileBox(d);
}

void KeepDirInView(Dialog& d) {
  d.dir_index = std::clamp(d.dir_index, 0, Lists().LastDir);
  if (d.dir_index < d.first_row) {
    d.first_row = d.dir_index;
  } else if (d.dir_index >= d.first_row + kEntryRows) {
    d.first_row = d.dir_index - (kEntryRows - 1);
  } else {
    return;
  }
  PointerHidden hidden;
  RedrawDirBox(d);
}

// Reads `path` and makes it the browsed directory only once that worked, so a directory that
// cannot be read leaves the dialog where it was.
void ReadDirectory(Dialog& d, const std::string& path) {
  BuildLists(path, d.pattern);
  Module().browse_path = path;
  d.first_column = d.first_row = 0;
  PointerHidden hidden;
  RedrawFileBox(d);
  RedrawDirBox(d);
}

void DrawButtons(int confirm_colour, int cancel_colour) {
  const ModuleState& m = Module();
  Locate(m.button_row, m.button_col);
  SetTextColour(kPressedColour);
  PrintText("<");
  SetTextColour(confirm_colour);
  PrintText(Tr(Msg::SelectConfirm));
  SetTextColour(kPressedColour);
  PrintText(">", LineEnd::NewLine);
  Locate(m.button_row, m.button_col + 10);
  SetTextColour(cancel_colour);
  PrintText(Tr(Msg::SelectCancel), LineEnd::NewLine);
}

int DriveOf(const std::string& dos_path) {
  return std::toupper(static_cast<unsigned char>(dos_path[0])) - 'A';
}

void EnterDirEntry(Dialog& d) {
  const std::string entry = Lists().DirList[static_cast<std::size_t>(d.dir_index)];
  const std::string& browse = Module().browse_path;
  std::string path;
  if (IsDriveEntry(entry)) {
    const char letter = entry[2];
    // "X:." names the drive's own current directory: nothing moves, but the drive must answer.
    Util::ChangeDir(std::string(1, letter) + ":.");
    path = Util::CurDir(letter - 'A');
  } else if (entry == "..") {
    Util::ChangeDir(browse + "..");
    path = Util::CurDir(DriveOf(browse));
  } else {
    path = browse + entry + "\\";
  }
  d.file_index = d.dir_index = 0;
  ReadDirectory(d, path);
  PointerHidden hidden;
  DialogButtons(-1, -1);
}

bool SameInitial(const std::string& name, const std::string& letter) {
  return !name.empty() && std::toupper(static_cast<unsigned char>(name[0])) ==
                              std::toupper(static_cast<unsigned char>(letter[0]));
}

// The first entry after `current`, wrapping, whose initial is `letter`; `current` itself is
// never tested.
void JumpByInitial(int& current, const std::vector<std::string>& list, int last,
                   const std::string& letter) {
  if (letter.empty() || last < 0) return;
  for (int step = 1; step <= last; ++step) {
    const int i = (current + step) % (last + 1);
    if (SameInitial(list[static_cast<std::size_t>(i)], letter)) {
      current = i;
      return;
    }
  }
}

enum class Closing { Stay, Cancel, Accept };

Closing ActOnKey(Dialog& d, std::uint16_t key) {
  const int scan = key >> 8;
  DialogLists& lists = Lists();
  const bool files = d.focus == Focus::Files;
  {
    PointerHidden hidden;
    DrawFileEntry(d, d.file_index, kPanelColour);
    DrawDirEntry(d, d.dir_index, kPanelColour);
  }
  switch (scan) {
    case kScanEsc:
      return Closing::Cancel;
    case kScanTab:
      if (files) {
        d.focus = Focus::Directories;
      } else if (lists.LastFile >= 0) {
        d.focus = Focus::Files;
      }
      break;
    case kScanReturn:
    case kScanSpace:
      if (files) return lists.LastFile >= 0 ? Closing::Accept : Closing::Stay;
      EnterDirEntry(d);
      break;
    case kScanUp:
      (files ? d.file_index : d.dir_index) -= 1;
      break;
    case kScanDown:
      (files ? d.file_index : d.dir_index) += 1;
      break;
    case kScanLeft:
      if (files) d.file_index -= kEntryRows;
      break;
    case kScanRight:
      if (files) d.file_index += kEntryRows;
      break;
    default:
      if (files) {
        JumpByInitial(d.file_index, lists.FileList, lists.LastFile, Util::KeyChar(scan));
      } else {
        JumpByInitial(d.dir_index, lists.DirList, lists.LastDir, Util::KeyChar(scan));
      }
      break;
  }
  KeepFileInView(d);
  KeepDirInView(d);
  ShowSelection(d);
  return Closing::Stay;
}

bool IsBorder(int row, int col, const Util::TextRect& box) {
  return col <= box.Left + 1 || col >= box.Right - 1 || row <= box.Top || row >= box.Bottom;
}

bool DoubleClick(const Dialog& d) {
  return d.released && Now() - *d.released < kDoubleClickWindow;
}

// A press in one of the boxes: the selection follows the pointer while the button is held; on a
// border, or dragged beyond it, it steps at the held-button rate. Returns RETURN for a double
// click, else 0.
std::uint16_t TrackBoxPress(Dialog& d, Focus box) {
  const bool files = box == Focus::Files;
  d.focus = box;
  IdlePoll poll;
  Micros next_step = 0;
  for (;;) {
    int row = 0, col = 0;
    bool left = false, right = false;
    MousePosText(row, col, left, right);
    int& index = files ? d.file_index : d.dir_index;
    int& shown = files ? Module().shown_file : Module().shown_dir;
    const bool border =
        files ? IsBorder(row, col, FileBox()) : (row <= kFileBoxTop || row >= kFileBoxBottom);
    bool waiting = false;
    if (border) {
      if (Now() >= next_step) {
        if (files && col <= kFileBoxLeft + 1) {
          index -= kEntryRows;
        } else if (files && col >= kFileBoxRight - 1) {
          index += kEntryRows;
        } else if (row <= kFileBoxTop) {
          index -= 1;
        } else {
          index += 1;
        }
        next_step = Now() + kHeldButtonRepeat;
      } else {
        waiting = true;
      }
    } else {
      next_step = 0;
      index = files ? ((col - kFileColumn) / kEntryWidth + d.first_column) * kEntryRows +
                          (row - kFirstEntryRow)
                    : row - kFirstEntryRow + d.first_row;
    }
    if (!waiting) {
      if (files) {
        KeepFileInView(d);
      } else {
        KeepDirInView(d);
      }
      if (index != shown) {
        PointerHidden hidden;
        if (files) {
          DrawFileEntry(d, shown, kPanelColour);
          DrawDirEntry(d, d.dir_index, kPanelColour);
        } else {
          DrawDirEntry(d, shown, kPanelColour);
          DrawFileEntry(d, d.file_index, kPanelColour);
        }
        d.released.reset();
      } else if (DoubleClick(d)) {
        return kReturnKey;
      }
      ShowSelection(d);
    }
    if (!left || QuitRequested()) return 0;
    const PollDeadline deadline(border ? next_step : kForever);
    poll.Next();
  }
}

std::uint16_t HandlePress(Dialog& d, int row, int col) {
  const DialogLists& lists = Lists();
  const ModuleState& m = Module();
  if (lists.LastFile >= 0 && Util::InRect(col, row, FileBox()))
    return TrackBoxPress(d, Focus::Files);
  if (Util::InRect(col, row, DirBox())) return TrackBoxPress(d, Focus::Directories);
  if (row == m.button_row) {
    const int r = DialogButtons(col, row);
    if (r == 1) return kReturnKey;
    if (r == 2) return kEscapeKey;
    return 0;
  }
  // Once per press, not once per poll while it is held.
  if (!d.beeped || d.beeped_press != PressCount()) {
    Beep();
    d.beeped = true;
    d.beeped_press = PressCount();
  }
  return 0;
}

// Polls keys and pointer until a key, or a press that acts as one, arrives.
std::uint16_t AwaitKey(Dialog& d) {
  while (Util::KeyRead() != 0) {
  }
  d.released.reset();
  {
    int row = 0, col = 0;
    bool left = false, right = false;
    MousePosText(row, col, left, right);
    d.stale = left;
    d.stale_press = PressCount();
  }
  IdlePoll poll;
  for (;;) {
    poll.Next();
    std::uint16_t key = Util::KeyRead();
    int row = 0, col = 0;
    bool left = false, right = false;
    MousePosText(row, col, left, right);
    if (left && d.stale && PressCount() == d.stale_press) left = false;
    if (left) {
      if (const std::uint16_t pressed = HandlePress(d, row, col)) key = pressed;
      int y = 0, x = 0;
      Mouse::MouseState(y, x, left, right);
      if (!left) d.released = Now();
    }
    // Closing the window leaves the dialog as ESC does; the main loop then sees the request.
    if (key == 0 && QuitRequested()) key = kEscapeKey;
    if (key != 0) return key;
  }
}

// Puts back what the dialog changed, however it ends.
class DialogScope {
 public:
  explicit DialogScope(std::string start_dir)
      : start_dir_(std::move(start_dir)), area_(DialogArea()), saved_(Util::RectBufSize(area_)) {
    Mouse::MouseHide();
    Util::SaveText(area_, saved_);
  }
  ~DialogScope() {
    if (open_) {
      try {
        Close();
      } catch (const RunTimeError&) {
        // The error that is leaving the dialog is the one the user gets to see.
      }
    }
  }
  DialogScope(const DialogScope&) = delete;
  DialogScope& operator=(const DialogScope&) = delete;

  void Close() {
    open_ = false;
    Mouse::MouseHide();
    Util::RestoreText(area_, saved_);
    Mouse::MouseShow();
    ReleaseLists();
    SetTextColour(7);
    Util::ChangeDir(start_dir_.size() == 3 ? start_dir_
                                           : start_dir_.substr(0, start_dir_.size() - 1));
  }

 private:
  std::string start_dir_;
  Util::TextRect area_;
  std::vector<std::uint16_t> saved_;
  bool open_ = true;
};

}  // namespace

void MousePosText(int& row, int& col, bool& left, bool& right) {
  int y = 0, x = 0;
  Mouse::MouseState(y, x, left, right);
  row = y / 16 + 1;
  col = x / 8 + 1;
}

void PrepareDialog() {
  Util::MakeKeyTable();
  Mouse::MouseReset();
  Mouse::MouseTextMode(true);
  Mouse::MouseShow();
  Module().button_row = -1;
}

void SetButtons(int col, int row) {
  Module().button_col = col;
  Module().button_row = row;
  DialogButtons(-1, -1);
}

int DialogButtons(int col, int row) {
  (void)row;  // the pointer is read afresh
  if (col < 0) {
    DrawButtons(kPanelColour, kPanelColour);
    return 0;
  }
  const ModuleState& m = Module();
  int previous = 0;
  IdlePoll poll;
  for (;;) {
    int r = 0, c = 0;
    bool left = false, right = false;
    MousePosText(r, c, left, right);
    int hit = 0;
    if (r == m.button_row) {
      if (c >= m.button_col && c <= m.button_col + 7) hit = 1;
      if (c >= m.button_col + 10 && c <= m.button_col + 17) hit = 2;
    }
    if (hit != previous) {
      PointerHidden hidden;
      DrawButtons(kPanelColour, kPanelColour);
      if (hit == 1) DrawButtons(kPressedColour, kPanelColour);
      if (hit == 2) DrawButtons(kPanelColour, kPressedColour);
      previous = hit;
    }
    if (!left || QuitRequested()) return left ? 0 : hit;
    poll.Next();
  }
}

std::string FileSelect(const std::string& pattern, const std::string& prompt) {
  ModuleState& m = Module();
  const std::string start_dir = Util::CurDir(Util::CurDrive());
  DialogScope scope(start_dir);
  const Util::TextRect area = DialogArea();
  SetTextColour(kPanelColour);
  Util::DrawRuledBox(area);
  Locate(kPromptRow, kLineColumn);
  PrintFitted(prompt, kLineWidth);
  SetButtons(area.Right - 20, area.Bottom - 1);
  if (m.browse_path.empty()) m.browse_path = start_dir;

  Dialog d;
  d.pattern = pattern;
  try {
    ReadDirectory(d, m.browse_path);
  } catch (const RunTimeError&) {
    // A remembered directory on a drive that stopped answering would fail every later call.
    m.browse_path.clear();
    throw;
  }
  Mouse::MouseShow();
  d.focus = Lists().LastFile < 0 ? Focus::Directories : Focus::Files;
  ShowSelection(d);

  std::string result;
  for (;;) {
    const std::uint16_t key = AwaitKey(d);
    const Closing closing = ActOnKey(d, key);
    if (closing == Closing::Cancel) break;
    if (closing == Closing::Accept) {
      result = m.browse_path + Lists().FileList[static_cast<std::size_t>(d.file_index)];
      break;
    }
  }
  // A dialog closed by a press returns once it is let go: it must not paint on the editor.
  WaitForRelease();
  scope.Close();
  return result;
}

const std::string& BrowsePath() {
  return Module().browse_path;
}

void ResetModule() {
  Module() = ModuleState{};
}

}  // namespace bittiler::DlogMgr
