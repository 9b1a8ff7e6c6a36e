// What is shown over the canvas that is not the picture: the selection's outline, the keyboard
// cursor and the cell under the pointer, each on the grid lines round its cells (in the tiled
// view round its pixels in every copy). They are outlines over the page, never in it, so the
// picture and the grid under them stay as they are. While the pointer is over the canvas the
// position display names the cell under it.
#pragma once

#include <optional>

#include "core/picture_point.h"

namespace bittiler {

inline constexpr int kHoverColour = 3;
inline constexpr int kKeyCursorColour = 6;
inline constexpr int kSelectionColour = 7;

// Draws the marks as they are now; the cell under the pointer from PointerX and PointerY.
void ShowMarks();
// Whether the pointer was last moved with no button down: the cell under it is outlined only
// then, so a click leaves the screen as it always did until the pointer moves on.
void FollowHover(bool hovering);
// Takes every mark away; the position display names the cell of the last click again. The main
// screen shows them only while it waits.
void HideMarks();
// The keyboard cursor, a picture point; shown from the first arrow key until Esc.
std::optional<PicturePoint> KeyCursor();
void SetKeyCursor(PicturePoint at);
void HideKeyCursor();
// Program start: nothing drawn, no cursor.
void ForgetMarks();

}  // namespace bittiler
