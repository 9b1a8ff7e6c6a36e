#pragma once

namespace bittiler {

// Completes the caller's question with "します？" on text row 16 and offers "は ー い" / "やめます"
// in the choice panel. One left press answers: true for yes. Everything the prompt drew is
// removed again; the pointer is hidden and free on return.
bool AskYesNo();

}  // namespace bittiler
