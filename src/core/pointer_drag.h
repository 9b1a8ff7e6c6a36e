// Following a held button from its press to its release, for what is drawn by dragging.
#pragma once

#include <functional>

#include "platform/host.h"

namespace bittiler {

enum class DragEnd { Released, Cancelled };

// Waits with the pointer shown until `button` is let go (Released), or Esc, the other button or
// a close request ends the drag (Cancelled). `moved` runs, with the pointer hidden, whenever the
// pointer moved or Shift went down or up; PointerX and PointerY are where it is then. Other keys
// typed during the drag are dropped.
DragEnd FollowDrag(MouseButton button, const std::function<void()>& moved);

}  // namespace bittiler
