// The help page of F1 and ?: every key and modifier click of the main screen, on the text layer
// over a blank page, from the key table. Any key or click closes it and the main screen is back
// exactly as it was.
#pragma once

namespace bittiler {

void ShowHelpPage();

}  // namespace bittiler
