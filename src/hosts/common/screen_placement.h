// Where the 640 x 400 screen sits in a host window of any size: the largest whole scale that
// fits, centred, and the way back from a window position to a screen pixel. Shared by the
// hosts that have a window.
#pragma once

namespace bittiler {

struct ScreenPlacement {
  int scale = 1;
  int left = 0;  // window pixels
  int top = 0;
  bool covers_window = false;  // no border to clear around the screen

  // The screen pixel under window position (x, y); outside the screen it lies beyond the edges.
  int ScreenX(int x) const;
  int ScreenY(int y) const;
  // The window position at the middle of screen pixel (x, y).
  int WindowX(int x) const { return left + x * scale + scale / 2; }
  int WindowY(int y) const { return top + y * scale + scale / 2; }
};

ScreenPlacement PlaceScreen(int window_width, int window_height);

}  // namespace bittiler
