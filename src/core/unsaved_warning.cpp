/*
 * Sounds two tones, prints the warning and the command's name, leaves the decision to AskYesNo,
 * then blanks both rows.
 */
#include "core/unsaved_warning.h"

#include "core/yes_no_prompt.h"
#include "platform/catalogue.h"
#include "platform/sound.h"
#include "platform/text.h"

namespace bittiler {
namespace {

constexpr int kWarningColour = 4;

}  // namespace

bool AskDiscardUnsaved(std::string_view command_name) {
  PlayTone(800, 2);
  PlayTone(400, 1);
  SetTextColour(kWarningColour);
  Locate(14, 51);
  PrintText(Tr(Msg::UnsavedWarning));
  SetTextColour(7);
  Locate(15, 54);
  PrintText(command_name);
  const bool yes = AskYesNo(PanelAim::AimedPress);
  Locate(14, 51);
  PrintBlanks(MessageCells(Msg::UnsavedWarning));
  Locate(15, 54);
  // Eight cells are blanked, so command_name should be no wider than that.
  PrintBlanks(8);
  return yes;
}

}  // namespace bittiler
