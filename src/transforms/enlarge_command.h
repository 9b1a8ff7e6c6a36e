// Enlarge, "拡    大": the top-left quarter doubled both ways over the whole picture.
#pragma once

namespace bittiler {

void EnlargeCommand();

}  // namespace bittiler
