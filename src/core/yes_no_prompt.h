#pragma once

namespace bittiler {

// Completes the caller's question with "します？" on text row 16 and offers "は ー い" / "やめます"
// in the choice panel. One left press answers: answer is 1 for yes, 0 for no. Everything the
// prompt drew is removed again; the pointer is hidden and free on return.
void AskYesNo(int& answer);

}  // namespace bittiler
