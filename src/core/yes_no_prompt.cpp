#include "core/yes_no_prompt.h"

#include "core/choice_panel.h"
#include "platform/catalogue.h"
#include "platform/text.h"

namespace bittiler {

void AskYesNo(int& answer) {
  answer = 0;
  Locate(16, 54);
  PrintText(Tr(Msg::AskConfirm), LineEnd::NewLine);
  const PanelAnswer choice = AskPanel(Tr(Msg::PanelYes), Tr(Msg::PanelCancel));
  Locate(16, 54);
  PrintBlanks(8);
  if (choice == PanelAnswer::Upper) answer = 1;
}

}  // namespace bittiler
