/*
 * Draws the title screen and then runs the size selection, which sets the PictureSize the editor
 * works with. ChooseSize polls the pointer, shows a sample for the band it is in, and leaves its
 * loop when a left press picks a size. The title and the selection both load pictures into the one
 * SampleImage buffer, so its content lasts only until the next load.
 */
#include "program/startup.h"

#include <string>

#include "assets/program_pictures.h"
#include "core/canvas.h"
#include "core/editor_state.h"
#include "core/main_screen.h"
#include "exit/farewell.h"
#include "exit/mascot.h"
#include "platform/catalogue.h"
#include "platform/display.h"
#include "platform/image_block.h"
#include "platform/input_pump.h"
#include "platform/mouse.h"
#include "platform/run_time_error.h"
#include "platform/text.h"
#include "platform/timing.h"

namespace bittiler {
namespace {

constexpr int kSampleX = 200;
constexpr int kSampleY = 192;

// The pointer stays in the three size boxes for as long as this lives.
class SizeBoxConfinement {
 public:
  SizeBoxConfinement() {
    Mouse::MouseConfine(kSizeBoxes.top, kSizeBoxes.left, kSizeBoxes.bottom, kSizeBoxes.right);
  }
  // Runs on a thrown ProgramEnd too, so the pointer gets the whole screen back on that way out as
  // well.
  ~SizeBoxConfinement() {
    Mouse::MouseConfine(kWholeScreen.top, kWholeScreen.left, kWholeScreen.bottom,
                        kWholeScreen.right);
  }
  // A copy would lift the confinement when it died, while the first object still lived.
  SizeBoxConfinement(const SizeBoxConfinement&) = delete;
  SizeBoxConfinement& operator=(const SizeBoxConfinement&) = delete;
};

const char* SampleKey(int size) {
  switch (size) {
    case 16:
      return "1616";
    case 32:
      return "3232";
    default:
      return "6464";
  }
}

void PrintLine(int row, int colour, Msg text) {
  SetTextColour(colour);
  Locate(row, 53);
  PrintText(Tr(text), LineEnd::NewLine);
}

void DrawSizeBoxes() {
  // The three boxes share their top edge and grow by one height each, so the lower edges of the
  // smaller ones become the dividing lines.
  for (int k = 1; k <= 3; ++k)
    DrawBox(kSizeBoxLeft, kSizeBoxTop, kSizeBoxRight, kSizeBoxTop + kSizeBoxHeight * k, 3);
  PrintLine(11, 7, Msg::SizeSlogan16);
  PrintLine(12, 2, Msg::SizeName16);
  PrintLine(13, 7, Msg::SizeSlogan32);
  PrintLine(14, 1, Msg::SizeName32);
  PrintLine(15, 7, Msg::SizeSlogan64);
  PrintLine(16, 5, Msg::SizeName64);
  SetTextColour(7);
}

}  // namespace

TitlePlace TitlePlaceOf(int i) {
  // Within a word the letters stand 16 pixels apart, and the offset grows by 70 from word to word:
  // entry 10 lands at x 193, entry 11 at 279.
  if (i <= 1) return {20 + 195 * i, 50};
  if (i == 2) return {458, 50};
  if (i <= 10) return {16 * i + 33, 98};
  if (i <= 21) return {16 * i + 103, 98};
  if (i <= 25) return {16 * i + 173, 98};
  if (i == 26) return {40, 130};
  if (i <= 28) return {16 * i - 360, 146};
  if (i == 29) return {110, 130};
  if (i == 30) return {134, 146};
  return {32 * i - 848, 130};
}

int SizeForBand(int y) {
  // A y exactly on a dividing line belongs to the band below it, the larger size.
  if (y < kSizeBoxTop + kSizeBoxHeight) return 16;
  if (y < kSizeBoxTop + 2 * kSizeBoxHeight) return 32;
  return 64;
}

void ShowTitle() {
  FillBox(0, 0, 640, 400, 3);
  FillBox(3, 3, 637, 397, 8);
  SetTextColour(6);
  Locate(20, 10);
  PrintText(Tr(Msg::TitleThanks), LineEnd::NewLine);
  SetTextColour(7);
  std::vector<std::string_view> lines{Tr(Msg::CreditOriginal), Tr(Msg::CreditThisEdition)};
  for (const std::string_view line : ContactLines()) lines.push_back(line);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    Locate(21 + static_cast<int>(i), 10);
    PrintText(lines[i], LineEnd::NewLine);
  }
  PictureBuffer& image = Buffers().SampleImage;
  // The last entry is left out because it has no place in TitlePlaceOf; it goes to the mascot's
  // home position after the loop.
  for (int i = 0; i < kTitleEntries - 1; ++i) {
    assets::LoadProgramPicture(std::string(kTitleNames[i]) + ".GRA", image);
    const TitlePlace place = TitlePlaceOf(i);
    PasteBlock(place.x, place.y, image, PasteMode::Xor);
  }
  assets::LoadProgramPicture(std::string(kTitleNames[kTitleEntries - 1]) + ".gra", image);
  PasteBlock(kMascotHomeX, kMascotHomeY, image, PasteMode::Xor);
}

ClickMark ChooseSize() {
  EditorState& e = Editor();
  ClickMark choice;
  // Zero means nothing chosen yet and keeps the loop below running.
  e.PictureSize = 0;
  DrawSizeBoxes();
  {
    SizeBoxConfinement confinement;
    Pause(kChoicePanelPause);
    PictureBuffer backdrop{};
    CaptureBlock(kSampleX, 160, kSampleX + 65, 225, backdrop);
    Mouse::MouseShow();
    std::string key;
    bool sample_shown = false;
    IdlePoll poll;
    while (e.PictureSize == 0) {
      poll.Next();
      if (TakeQuitRequest()) throw ProgramEnd{0};
      bool left = false, right = false;
      Mouse::MouseState(e.PointerY, e.PointerX, left, right);
      const std::string band_key = SampleKey(SizeForBand(e.PointerY));
      // The sample is loaded again only when the pointer enters another band, not on each poll.
      if (band_key != key) {
        key = band_key;
        sample_shown = false;
      }
      if (!sample_shown) {
        // The pointer is hidden while the screen under it changes.
        Mouse::MouseHide();
        PictureBuffer& sample = Buffers().SampleImage;
        assets::LoadProgramPicture(key + ".gra", sample);
        PasteBlock(kSampleX, kSampleY, backdrop, PasteMode::Copy);
        PasteBlock(kSampleX, kSampleY, sample, PasteMode::Copy);
        sample_shown = true;
        Mouse::MouseShow();
      }
      // Left alone gives 2, right alone 1, both together 3.
      const auto code = static_cast<ButtonCode>(2 * left + right);
      if (code == ButtonCode::None) continue;
      Mouse::MouseHide();
      if (code == ButtonCode::Right) {
        BounceMascot();
        Mouse::MouseShow();
      } else if (code == ButtonCode::Left) {
        e.PictureSize = SizeForBand(e.PointerY);
        // The position is that of the press, while the time is taken after the release.
        choice.x = e.PointerX;
        choice.y = e.PointerY;
        // The choosing press must not go on to paint a cell of the new picture.
        WaitForRelease();
        choice.released = Now();
      } else {
        ShowFarewell();
      }
    }
  }
  ClearScreen();
  // Comes after ClearScreen, since the blank blocks are to be captured from an empty screen.
  CaptureBlankBlocks();
  return choice;
}

}  // namespace bittiler
