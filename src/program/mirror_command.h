// Mirror, "対称描画": the switch between the plain pen and the two mirrored pens. The menu
// label's text colour shows which is on.
#pragma once

namespace bittiler {

// Plain pen on: offers the two mirrored pens. A mirrored pen on: back to the plain pen.
void MirrorCommand();

}  // namespace bittiler
