/*
 * Edits the 16-colour palette on the dialog page while the main screen waits on the other one.
 * PaletteEditorAt captures the preview, saves the text layer and loops over keys and clicks, which
 * move the choice through Choose or alter a level through SetLevel. Each alteration goes through
 * Change, which sets the palette, counts the change, records a history step and redraws. Levels
 * are not kept in Session but read back from CurrentPalette(), so there is no second copy to keep
 * in step.
 */
#include "transforms/palette_editor.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/editor_state.h"
#include "core/history.h"
#include "core/main_screen.h"
#include "core/readable_lines.h"
#include "core/screen_layout.h"
#include "platform/catalogue.h"
#include "platform/encoding.h"
#include "platform/image_block.h"
#include "platform/input_pump.h"
#include "platform/keyboard.h"
#include "platform/text.h"
#include "platform/text_box.h"

namespace bittiler {
namespace {

// The 16 entries across the top, 40 pixels apart.
constexpr int kEntryPitch = 40;
constexpr int kEntryTop = 48;
constexpr int kEntryBottom = 79;
constexpr int kEntryWidth = 32;
constexpr int kEntryNumberRow = 7;
// A row of 16 level boxes for each channel.
constexpr int kLevelLeft = 96;
constexpr int kLevelPitch = 32;
// Narrower than the pitch: the 4 pixels left between boxes answer no click.
constexpr int kLevelWidth = 28;
constexpr int kChannelTop = 140;
constexpr int kChannelPitch = 64;
constexpr int kLevelHeight = 24;
constexpr int kChannelTextRow = 10;
// Four text rows go with the 64 pixels of kChannelPitch; change both together, or the labels drift
// away from their boxes.
constexpr int kChannelTextPitch = 4;
constexpr int kChannelLabelColumn = 3;
constexpr int kChannelLabelCells = 6;
constexpr int kChannelValueColumn = 9;
// The picture as it is, and magnified, bottom left.
constexpr int kPictureLeft = 24;
constexpr int kPictureTop = 312;
constexpr int kMagnifiedLeft = 104;
constexpr int kMagnifiedEdge = 64;
constexpr int kTitleRow = 2;
constexpr int kTitleColumn = 4;
constexpr int kKeysColumn = 24;
constexpr int kKeysRow = 21;
constexpr int kWarningRow = 25;
constexpr int kTextColour = 7;
// Brightness in levels weighted as the eye sees them (green 6, red 3, blue 1; white is 150):
// above this, white text no longer reads on the background.
constexpr int kLightBackground = 96;
constexpr int kChosenTextColour = 7 + 8;  // reversed
// Merge keys of palette steps stay clear of the strokes', which count presses.
constexpr std::uint64_t kPaletteStepKey = std::uint64_t{1} << 40;

// Indexed by PaletteChannel, like kChannelLabel below, so the order of the enum fixes the order of
// both tables.
constexpr int kShiftOf[] = {8, 4, 0};
constexpr Msg kChannelLabel[] = {Msg::PaletteGreen, Msg::PaletteRed, Msg::PaletteBlue};

// The state of one visit. The picture is captured once on entry, as the editor changes colours and
// not pixels; visit keeps the merge keys of separate visits apart.
struct Session {
  int entry = 0;
  PaletteChannel channel = PaletteChannel::Green;
  std::uint64_t visit = 0;
  PictureBuffer picture{};
};

std::uint64_t g_visits = 0;

int EntryLeft(int entry) {
  return kEntryPitch * entry + 4;
}

int ChannelTop(PaletteChannel channel) {
  return kChannelTop + kChannelPitch * static_cast<int>(channel);
}

int LevelLeft(int level) {
  return kLevelLeft + kLevelPitch * level;
}

// Two outlines for the chosen one, one for the rest.
void Outline(int left, int top, int right, int bottom, bool chosen, int line) {
  DrawBox(left - 1, top - 1, right + 1, bottom + 1, line);
  // The outer box is drawn for the rest as well, in entry 0, to wipe the ring left by an earlier
  // choice.
  DrawBox(left - 3, top - 3, right + 3, bottom + 3, chosen ? line : 0);
}

void DrawEntries(const Session& s, int line) {
  for (int i = 0; i < kPaletteSize; ++i) {
    const int left = EntryLeft(i);
    FillBox(left, kEntryTop, left + kEntryWidth - 1, kEntryBottom, i);
    Outline(left, kEntryTop, left + kEntryWidth - 1, kEntryBottom, i == s.entry, line);
    Locate(kEntryNumberRow, left / 8 + 2);
    SetTextColour(i == s.entry ? kChosenTextColour : kTextColour);
    PrintText((i < 10 ? " " : "") + std::to_string(i));
  }
}

void DrawChannels(const Session& s, int line) {
  const std::uint16_t entry = CurrentPalette()[static_cast<std::size_t>(s.entry)];
  for (int c = 0; c < 3; ++c) {
    const auto channel = static_cast<PaletteChannel>(c);
    const int top = ChannelTop(channel);
    const int level = ChannelLevel(entry, channel);
    const int row = kChannelTextRow + kChannelTextPitch * c;
    Locate(row, kChannelLabelColumn);
    SetTextColour(channel == s.channel ? kChosenTextColour : kTextColour);
    PrintText(CutToCells(Tr(kChannelLabel[c]), kChannelLabelCells));
    SetTextColour(kTextColour);
    Locate(row, kChannelValueColumn);
    PrintText((level < 10 ? " " : "") + std::to_string(level));
    for (int l = 0; l < kPaletteLevels; ++l) {
      const int left = LevelLeft(l);
      Outline(left, top, left + kLevelWidth - 1, top + kLevelHeight - 1, l == level, line);
      Locate(row, left / 8 + 2);
      PrintText((l < 10 ? " " : "") + std::to_string(l));
    }
  }
}

// Called once per visit: the pixels are colour numbers, so a changed palette recolours them
// without a redraw. The paste must come first, because the magnified copy reads its pixels back
// from the screen.
void DrawPicture(const Session& s) {
  const int n = Editor().PictureSize;
  PasteBlock(kPictureLeft, kPictureTop, s.picture, PasteMode::Copy);
  // 64 / 16 gives squares of 4 pixels, 64 / 64 gives 1.
  const int scale = std::max(1, kMagnifiedEdge / n);
  for (int y = 0; y < n; ++y) {
    for (int x = 0; x < n; ++x) {
      const int left = kMagnifiedLeft + x * scale;
      const int top = kPictureTop + y * scale;
      FillBox(left, top, left + scale - 1, top + scale - 1,
              GetPixel(kPictureLeft + x, kPictureTop + y));
    }
  }
}

// The text layer's colours are fixed and lie over entry 0: a light background hides the white
// text, so the editor says so, in reverse video, which brings its own background.
void DrawWarning() {
  Locate(kWarningRow, kKeysColumn);
  const std::uint16_t background = CurrentPalette()[0];
  const int brightness = 6 * ChannelLevel(background, PaletteChannel::Green) +
                         3 * ChannelLevel(background, PaletteChannel::Red) +
                         ChannelLevel(background, PaletteChannel::Blue);
  // Green 15 with red 2 makes 90 + 6 = 96 and passes; red 3 makes 99 and brings the warning.
  if (brightness > kLightBackground) {
    SetTextColour(kChosenTextColour);
    PrintText(
        CutToCells(Tr(Msg::PaletteLightBackground), MessageCells(Msg::PaletteLightBackground)));
  } else {
    // As wide as the message, so a warning shown before is wiped completely.
    PrintBlanks(MessageCells(Msg::PaletteLightBackground));
  }
}

void Draw(const Session& s) {
  // Worked out anew at each draw, since the palette may just have changed under the lines.
  const int line = ReadableColour(CurrentPalette(), kMenuLineColour);
  DrawEntries(s, line);
  DrawChannels(s, line);
  DrawWarning();
  SetTextColour(kTextColour);
}

void DrawPage(const Session& s) {
  ClearScreen();
  SetTextColour(kTextColour);
  Locate(kTitleRow, kTitleColumn);
  PrintText(CutToCells(Tr(Msg::PaletteTitle), MessageCells(Msg::PaletteTitle)));
  Locate(kKeysRow, kKeysColumn);
  PrintText(CutToCells(Tr(Msg::PaletteKeysChoose), MessageCells(Msg::PaletteKeysChoose)));
  Locate(kKeysRow + 2, kKeysColumn);
  PrintText(CutToCells(Tr(Msg::PaletteKeysDone), MessageCells(Msg::PaletteKeysDone)));
  DrawPicture(s);
  Draw(s);
}

// The palette becomes `palette`, one step of the history (joined to the last one while the
// same entry changes in this visit).
void Change(Session& s, const Palette& palette, std::uint64_t merge_key) {
  // A level pushed past its end, such as Up at 15, arrives here unchanged and must not count as a
  // change or add a history step.
  if (palette == CurrentPalette()) return;
  // The main screen, hidden meanwhile, gets lines that stand out once the editor is left.
  SetPalette(palette);
  CountChange();
  // The history takes the picture from the main screen's page.
  const int shown = ShownPage();
  // Only the active page changes; the shown one stays, so the user sees no switch.
  SetPages(1, shown);
  RecordStep(Tr(Msg::StepPalette), merge_key);
  // Page 0 has to be active again before Draw, or the editor would be painted over the main
  // screen.
  SetPages(0, shown);
  Draw(s);
}

void SetLevel(Session& s, int level) {
  Palette palette = CurrentPalette();
  auto& entry = palette[static_cast<std::size_t>(s.entry)];
  // The clamp matters because WithChannelLevel keeps just the low 4 bits: 16 would turn into 0,
  // and -1 into 15.
  entry = WithChannelLevel(entry, s.channel, std::clamp(level, 0, kPaletteLevels - 1));
  // The entry takes the low 4 bits and the visit those above: visit 2, entry 5 gives 2 * 16 + 5 =
  // 37, plus the marker bit. The channel is left out, so changes to all three channels of an entry
  // can join.
  Change(s, palette, kPaletteStepKey | s.visit << 4 | static_cast<std::uint64_t>(s.entry));
}

int Level(const Session& s) {
  return ChannelLevel(CurrentPalette()[static_cast<std::size_t>(s.entry)], s.channel);
}

void Choose(Session& s, int entry, PaletteChannel channel) {
  // Wraps at both ends: -1 becomes 15 and 16 becomes 0. Adding the size first keeps the remainder
  // from going negative.
  s.entry = (entry + kPaletteSize) % kPaletteSize;
  s.channel = channel;
  Draw(s);
}

enum class Outcome { Stay, Leave };

Outcome TakeKey(Session& s, const KeyPress& key) {
  const auto scan = static_cast<std::uint8_t>(key.key_word >> 8);
  // Compares the high byte alone, so a letter key matches whatever the low byte holds; a legend
  // without a key word matches nothing.
  const auto is = [scan](char legend) {
    const auto word = KeyWordForLegend(legend);
    return word && scan == (*word >> 8);
  };
  if (scan == kScanEsc || scan == kScanReturn) return Outcome::Leave;
  if (scan == kScanLeft) Choose(s, s.entry - 1, s.channel);
  if (scan == kScanRight) Choose(s, s.entry + 1, s.channel);
  if (scan == kScanUp) SetLevel(s, Level(s) + 1);
  if (scan == kScanDown) SetLevel(s, Level(s) - 1);
  if (scan == kScanTab)
    Choose(s, s.entry, static_cast<PaletteChannel>((static_cast<int>(s.channel) + 1) % 3));
  if (is('G')) Choose(s, s.entry, PaletteChannel::Green);
  if (is('R')) Choose(s, s.entry, PaletteChannel::Red);
  if (is('B')) Choose(s, s.entry, PaletteChannel::Blue);
  // Key 0 differs from every entry's key, which carries the marker bit, so the reset does not join
  // an entry's step.
  if (is('D')) Change(s, kDefaultPalette, 0);
  return Outcome::Stay;
}

void TakeClick(Session& s, int x, int y) {
  if (y >= kEntryTop && y <= kEntryBottom) {
    const int entry = x / kEntryPitch;
    // The division also counts the gap as part of an entry: x = 38 gives entry 0, which ends at
    // 35, so the click is ignored.
    if (x >= EntryLeft(entry) && x < EntryLeft(entry) + kEntryWidth) Choose(s, entry, s.channel);
    return;
  }
  for (int c = 0; c < 3; ++c) {
    const auto channel = static_cast<PaletteChannel>(c);
    const int top = ChannelTop(channel);
    if (y < top || y >= top + kLevelHeight) continue;
    // A click on the label side chooses the channel and leaves its level alone.
    if (x < kLevelLeft) {
      Choose(s, s.entry, channel);
      return;
    }
    const int level = (x - kLevelLeft) / kLevelPitch;
    // x = 200 gives level 3, whose box runs from 192 to 219; x = 222 also gives 3 but lies in the
    // gap and is ignored.
    if (level >= kPaletteLevels || x >= LevelLeft(level) + kLevelWidth) return;
    // SetLevel works on the chosen channel, so the switch comes first. Its redraw is needed too
    // when the level clicked is already set, as Change then returns early.
    if (channel != s.channel) Choose(s, s.entry, channel);
    SetLevel(s, level);
    return;
  }
}

}  // namespace

// For entry 0x4A7 green is 4, red 10 and blue 7.
int ChannelLevel(std::uint16_t entry, PaletteChannel channel) {
  return entry >> kShiftOf[static_cast<int>(channel)] & 0x0F;
}

// Clears the channel's 4 bits and puts the level in: 0x4A7 with red 12 becomes 0x4C7.
std::uint16_t WithChannelLevel(std::uint16_t entry, PaletteChannel channel, int level) {
  const int shift = kShiftOf[static_cast<int>(channel)];
  return static_cast<std::uint16_t>((entry & ~(0x0F << shift)) | (level & 0x0F) << shift);
}

void PaletteEditor() {
  PaletteEditorAt(Editor().PenColour);
}

void PaletteEditorAt(int entry) {
  EditorState& e = Editor();
  // The press that opened it, if a click did, must not choose anything in it.
  WaitForRelease();
  Session s;
  s.entry = std::clamp(entry, 0, kPaletteSize - 1);
  s.visit = ++g_visits;
  const int n = e.PictureSize;
  // Must precede the page switch below, while the main screen with its preview is still the active
  // page.
  CaptureBlock(kPreviewX, kPreviewY, kPreviewX + n - 1, kPreviewY + n - 1, s.picture);
  Util::TextRect layer;
  Util::MakeRect(layer, 2, 1, kTextColumns - 1, kTextRows);
  std::vector<std::uint16_t> saved(Util::RectBufSize(layer));
  Util::SaveText(layer, saved);
  const int colour = TextColour();
  SetPages(0, 0);
  DrawPage(s);
  // Keys typed before the page appeared must not act on the palette.
  DropKeys();
  for (;;) {
    const ButtonCode code = WaitClick(ClickWake::ButtonCloseDropOrKey);
    // Tested before the key, so a closing window or a dropped file ends the editor even with a key
    // waiting.
    if (QuitRequested() || FileDropped()) break;
    if (const auto key = TakeKeyPress()) {
      if (TakeKey(s, *key) == Outcome::Leave) break;
      continue;
    }
    if (code == ButtonCode::None) continue;
    WaitForRelease();
    if (code != ButtonCode::Left) break;
    TakeClick(s, e.PointerX, e.PointerY);
  }
  // Clears the dialog page while it is still active; after the switch the same call would wipe the
  // main screen.
  ClearScreen();
  SetPages(1, 1);
  KeepLinesReadable();
  Util::RestoreText(layer, saved);
  SetTextColour(colour);
}

}  // namespace bittiler
