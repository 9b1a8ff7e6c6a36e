/*
 * Maps the panel's upper and lower answers to the two flips; with no answer no pass runs and the
 * picture stays.
 */
#include "transforms/flip_command.h"

#include "core/choice_panel.h"
#include "platform/catalogue.h"
#include "transforms/flip.h"

namespace bittiler {

void FlipCommand() {
  switch (AskPanel(Tr(Msg::PanelFlipUpDown), Tr(Msg::PanelFlipLeftRight))) {
    case PanelAnswer::Upper:
      FlipVertical();
      break;
    case PanelAnswer::Lower:
      FlipHorizontal();
      break;
    case PanelAnswer::None:
      break;
  }
}

}  // namespace bittiler
