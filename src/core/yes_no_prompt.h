#pragma once

#include "core/choice_panel.h"

namespace bittiler {

// Completes the caller's question with "します？" on text row 16 and offers "は ー い" / "やめます"
// in the choice panel. One left press answers: true for yes. Everything the prompt drew is
// removed again; the pointer is hidden and free on return. A question whose yes or no throws
// work away takes only an aimed press (PanelAim::AimedPress).
bool AskYesNo(PanelAim aim = PanelAim::AnyPress);

}  // namespace bittiler
