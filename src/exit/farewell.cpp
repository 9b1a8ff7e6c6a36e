/*
 * Draws the farewell card in the current language, starts the mascot over it and ends the program
 * by throwing ProgramEnd. The contact lines are built separately so that other screens can print
 * them too.
 */
#include "exit/farewell.h"

#include "assets/program_pictures.h"
#include "core/editor_state.h"
#include "exit/mascot.h"
#include "platform/catalogue.h"
#include "platform/display.h"
#include "platform/image_block.h"
#include "platform/run_time_error.h"
#include "platform/text.h"

namespace bittiler {

std::vector<std::string_view> ContactLines() {
  // The lines are views, not copies: the catalogue's text must outlive the returned vector.
  std::vector<std::string_view> lines{Tr(Msg::ContactLine)};
  // With English chosen there is one line; any other language gives two, its own first.
  if (CurrentLanguage() != Language::en) lines.push_back(TextIn(Language::en, Msg::ContactLine));
  return lines;
}

void ShowFarewell() {
  ClearScreen();
  FillBox(0, 0, 640, 400, 6);
  FillBox(4, 4, 636, 396, 8);
  Locate(10, 22);
  SetTextColour(5);
  PrintText(Tr(Msg::FarewellThanks));
  SetTextColour(6);
  PrintText(Tr(Msg::FarewellByeBye));
  SetTextColour(4);
  PrintText(Tr(Msg::FarewellGoodbye));
  SetTextColour(3);
  PrintText(Tr(Msg::FarewellComeBack), LineEnd::NewLine);
  SetTextColour(2);
  Locate(12, 7);
  for (int i = 0; i < 17; ++i) PrintText("^Q^ ");
  SetTextColour(7);
  Locate(18, 20);
  PrintText(Tr(Msg::FarewellFeedback), LineEnd::NewLine);
  const std::vector<std::string_view> contact = ContactLines();
  for (std::size_t i = 0; i < contact.size(); ++i) {
    // The lines take text rows 20 and, if there is a second, 21.
    Locate(20 + static_cast<int>(i), 20);
    PrintText(contact[i], LineEnd::NewLine);
  }
  // The shared SampleImage buffer is overwritten with the mascot.
  PictureBuffer& image = Buffers().SampleImage;
  assets::LoadProgramPicture(kMascotFile, image);
  MascotState& m = Mascot();
  if (m.MascotRuns == 0) {
    m.MascotX = kMascotHomeX;
    m.MascotY = kMascotHomeY;
  }
  // Pasted with Xor, so pasting the same block again at the same place would bring the card's
  // pixels back.
  PasteBlock(m.MascotX, m.MascotY, image, PasteMode::Xor);
  BounceMascot();
  // Must precede the throw, which ends this function.
  ResetPalette();
  throw ProgramEnd{0};
}

}  // namespace bittiler
