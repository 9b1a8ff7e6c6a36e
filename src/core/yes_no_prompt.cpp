/*
 * Prints the question, waits for the choice panel's answer and blanks the question's eight cells
 * again.
 */
#include "core/yes_no_prompt.h"

#include "core/choice_panel.h"
#include "platform/catalogue.h"
#include "platform/text.h"

namespace bittiler {

bool AskYesNo(PanelAim aim) {
  Locate(16, 54);
  PrintText(Tr(Msg::AskConfirm), LineEnd::NewLine);
  const PanelAnswer choice = AskPanel(Tr(Msg::PanelYes), Tr(Msg::PanelCancel), aim);
  Locate(16, 54);
  PrintBlanks(8);
  // Any answer other than Upper counts as no.
  return choice == PanelAnswer::Upper;
}

}  // namespace bittiler
