// Widen, "横 拡 大": the top-left quarter doubled in width over the top half.
#pragma once

namespace bittiler {

void WidenCommand();

}  // namespace bittiler
