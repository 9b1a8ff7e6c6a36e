// Rotate, "回    転": a quarter turn clockwise.
#pragma once

namespace bittiler {

void RotateCommand();

}  // namespace bittiler
