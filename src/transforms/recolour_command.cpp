/*
 * Takes two colours off the screen, shows each in its swatch and, on a yes, runs the copying pass
 * with the first colour read as the second. A no begins another round. The caller owns both
 * colours, so a pick skipped in one round or use keeps its earlier value.
 */
#include "transforms/recolour_command.h"

#include "core/editor_state.h"
#include "core/main_screen.h"
#include "core/yes_no_prompt.h"
#include "platform/catalogue.h"
#include "platform/display.h"
#include "platform/image_block.h"
#include "platform/input_pump.h"
#include "platform/text.h"
#include "platform/timing.h"
#include "transforms/transform_pass.h"

namespace bittiler {
namespace {

constexpr int kSwatchOutlineColour = 3;

struct Swatch {
  int left;
  int top;
  int seed_x;
  int seed_y;
};
constexpr Swatch kFromSwatch{420, 223, 425, 225};
constexpr Swatch kToSwatch{460, 223, 462, 225};

void DrawSentence() {
  for (const Swatch& s : {kFromSwatch, kToSwatch}) {
    DrawBox(s.left, s.top, s.left + 17, s.top + 17, kSwatchOutlineColour);
  }
  Locate(15, 56);
  PrintText(Tr(Msg::ColourChangeFrom));
  Locate(15, 61);
  PrintText(Tr(Msg::ColourChangeTo));
}

void EraseSentence() {
  Locate(15, 51);
  PrintBlanks(21);
  for (const Swatch& s : {kFromSwatch, kToSwatch}) {
    PasteBlock(s.left, s.top, Buffers().BlankSwatch, PasteMode::Copy);
  }
}

// Only a left click picks; any other click keeps the colour picked before.
void Pick(int& colour, const Swatch& swatch) {
  Pause(kChoicePanelPause);
  if (WaitClick() != ButtonCode::Left) return;
  const EditorState& e = Editor();
  colour = GetPixel(e.PointerX, e.PointerY);
  // The seed lies inside the box, and the fill stops at the outline's colour.
  FloodFill(swatch.seed_x, swatch.seed_y, colour, kSwatchOutlineColour);
}

}  // namespace

void RecolourCommand(int& replace_from, int& replace_to) {
  for (;;) {
    DrawSentence();
    Pick(replace_from, kFromSwatch);
    Pick(replace_to, kToSwatch);
    const bool yes = AskYesNo();
    // Erased before the answer is looked at, so every way out leaves the sentence and swatches
    // gone.
    EraseSentence();
    // A closing window abandons the cycle; the main loop takes the request.
    if (QuitRequested()) return;
    if (yes) {
      // The pass counts its own change; the count below is for a no.
      TransformPass(CopyEveryPixel, {replace_from, replace_to});
      return;
    }
    CountChange();
  }
}

}  // namespace bittiler
