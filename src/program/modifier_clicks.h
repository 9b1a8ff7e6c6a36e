// Ctrl+click, which a held Ctrl turns into a colour pick on the canvas and the picture, and
// Shift+click on a swatch, the palette editor. (The Shift+click line is a stroke of the main
// loop's.)
#pragma once

namespace bittiler {

// Ctrl+click: the colour of the cell under the pointer, or of the picture pixel, becomes the pen
// colour, as a click in the palette does. False, and nothing done, elsewhere on the screen.
bool PickColourAtPointer();
// Shift+click on a palette swatch: the palette editor at that entry. False elsewhere.
bool EditSwatchAtPointer();

}  // namespace bittiler
