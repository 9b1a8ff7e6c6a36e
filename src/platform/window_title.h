// The host window's title, handed to the host only when it changes.
#pragma once

#include <string_view>

namespace bittiler {

void SetWindowTitle(std::string_view title);

}  // namespace bittiler
