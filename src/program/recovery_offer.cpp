/*
 * Claims leftover pictures one at a time, shows each with its name, size and time, and asks
 * whether to restore it. Yes rebuilds the editor around the record, no discards the copy and goes
 * on to the next, and a closed window releases the copy and ends the program. Damaged copies found
 * on the way are reported before the question.
 */
#include "program/recovery_offer.h"

#include <ctime>
#include <string>
#include <vector>

#include "core/canvas.h"
#include "core/choice_panel.h"
#include "core/editor_state.h"
#include "core/error_display.h"
#include "core/history.h"
#include "core/main_screen.h"
#include "core/recovery.h"
#include "core/yes_no_prompt.h"
#include "formats/picture_file.h"
#include "platform/catalogue.h"
#include "platform/display.h"
#include "platform/fitted_text.h"
#include "platform/image_block.h"
#include "platform/input_pump.h"
#include "platform/run_time_error.h"
#include "platform/text.h"
#include "program/main_loop.h"

namespace bittiler {
namespace {

constexpr int kLineColumn = 51;
// Columns 51 to 80 inclusive, so 30 characters; longer names are shortened from the left to fit.
constexpr int kLineWidth = 80 - kLineColumn + 1;
constexpr int kFoundColour = 4;
constexpr int kFrameColour = 3;
constexpr int kShownX = 408;
constexpr int kShownY = 48;

// The saved name comes first, then the loaded path, then a catalogue text. The size goes in as its
// remainder by 100: 32 gives "32", 128 gives "28".
std::string NameOf(const recovery::Record& record) {
  if (!record.saved_name.empty()) {
    return record.saved_name + std::to_string(record.size % 100) + ".GRA";
  }
  if (!record.loaded_path.empty()) return record.loaded_path;
  return std::string(Tr(Msg::RecoveryNoName));
}

// The year is shown only when it differs from the present one in local time.
std::string WhenChanged(std::time_t changed) {
  std::tm local{}, today{};
  const std::time_t now = std::time(nullptr);
  localtime_r(&changed, &local);
  localtime_r(&now, &today);
  char text[32];
  std::strftime(text, sizeof text,
                local.tm_year == today.tm_year ? "%m/%d %H:%M" : "%Y/%m/%d %H:%M", &local);
  return text;
}

void LoadBlock(const recovery::Record& record, PictureBuffer& block) {
  // Cleared first, so a record shorter than the block leaves zeros instead of the buffer's earlier
  // contents; one with no bytes past the header gives an all-zero block.
  block.fill(0);
  for (std::size_t i = kPictureHeaderBytes; i < record.picture.size(); ++i) {
    SetBlockByte(block, i - kPictureHeaderBytes, record.picture[i]);
  }
}

void Line(int row, int colour, const std::string& text) {
  SetTextColour(colour);
  Locate(row, kLineColumn);
  PrintText(text);
  SetTextColour(7);
}

// Yes, no, or no answer (the window was closed).
PanelAnswer Ask(const recovery::Leftover& leftover) {
  const recovery::Record& record = leftover.record;
  ClearScreen();
  PictureBuffer& block = Buffers().SampleImage;
  LoadBlock(record, block);
  // Leaves two pixels between frame and picture: at size 32 the picture spans x 408 to 439 and the
  // frame stands at 405 and 442.
  DrawBox(kShownX - 3, kShownY - 3, kShownX + record.size + 2, kShownY + record.size + 2,
          kFrameColour);
  PasteBlock(kShownX, kShownY, block, PasteMode::Copy);
  const std::string size = std::to_string(record.size);
  Line(9, kFoundColour, std::string(Tr(Msg::RecoveryFound)));
  Line(10, 7, ShortenFromLeft(NameOf(record), kLineWidth));
  Line(11, 7, TrWith(Msg::RecoverySize, size + " X " + size));
  Line(12, 7, TrWith(Msg::RecoveryChanged, WhenChanged(leftover.changed)));
  Locate(15, 54);
  PrintText(Tr(Msg::AskRestore));
  if (AskYesNo(PanelAim::AimedPress)) return PanelAnswer::Upper;
  // AskYesNo returns false both for no and for a closed window; the pending quit request tells
  // them apart, and is taken here.
  return TakeQuitRequest() ? PanelAnswer::None : PanelAnswer::Lower;
}

void Restore(const recovery::Record& record) {
  EditorState& e = Editor();
  ClearScreen();
  e.PictureSize = record.size;
  CaptureBlankBlocks();
  // StartEditing resets the palette, pen colour and change count, so the record's own values go in
  // after it and the main screen is built again with them.
  StartEditing();
  e.PenColour = record.pen_colour;
  e.CurrentName = record.saved_name;
  e.LoadedPath = record.loaded_path;
  SetPalette(record.palette);
  BuildMainScreen(e.PenColour, 15);
  PictureBuffer& block = Buffers().PictureImage;
  LoadBlock(record, block);
  PasteBlock(kPreviewX, kPreviewY, block, PasteMode::Copy);
  for (int x = 0; x < e.PictureSize; ++x) {
    // The enlarged cells are filled from pixels read back off the preview, so the block must be
    // pasted there first.
    for (int y = 0; y < e.PictureSize; ++y) FillCell(y, x, GetPixel(kPreviewX + x, kPreviewY + y));
  }
  // One step after the blank start, which counts as saved: the picture is unsaved, as it was.
  CountChange();
  RecordStep(Tr(Msg::StepRestore));
}

void ReportDamaged(const std::vector<std::string>& damaged) {
  if (damaged.empty()) return;
  ClearScreen();
  Line(12, kFoundColour, std::string(Tr(Msg::RecoveryDamaged)));
  Line(13, 7, std::string(Tr(Msg::RecoveryKeptAside)));
  WaitForAcknowledgement();
  ClearScreen();
}

}  // namespace

bool OfferLeftovers() {
  std::vector<std::string> damaged;
  for (;;) {
    const auto leftover = ClaimLeftover(damaged);
    // Reported before the empty check, so damage is told even when there is nothing to offer; the
    // list is then cleared so no copy is reported twice.
    ReportDamaged(damaged);
    damaged.clear();
    if (!leftover) return false;
    switch (Ask(*leftover)) {
      case PanelAnswer::Upper:
        // The press that answered must be let go first, or it could still be down when the main
        // screen or the next question appears.
        WaitForRelease();
        Restore(leftover->record);
        // Adopted only after Restore has returned, when the picture is already in the editor.
        AdoptLeftover(*leftover);
        return true;
      case PanelAnswer::Lower:
        WaitForRelease();
        DiscardLeftover(*leftover);
        ClearScreen();
        break;
      case PanelAnswer::None:
        ReleaseLeftover(*leftover);
        ClearScreen();
        throw ProgramEnd{0};
    }
  }
}

}  // namespace bittiler
