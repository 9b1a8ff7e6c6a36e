// At start, before the title: a picture left by an editor that ended without saving it is
// offered back, one question per copy, newest first.
#pragma once

namespace bittiler {

// True when a picture was taken back: the editor is then on its main screen at that picture's
// size, with the picture unsaved under its old name. Closing the window at the question ends
// the program and keeps the copy for the next start.
bool OfferLeftovers();

}  // namespace bittiler
