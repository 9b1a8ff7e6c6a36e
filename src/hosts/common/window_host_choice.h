// Which window host a desktop start uses: the X11 host on an X display, SDL on Wayland and
// everything else, or the one the user named.
#pragma once

namespace bittiler {

enum class WindowHost { Automatic, Sdl, X11 };

// `display`, `wayland_display`, `sdl_video_driver`: the environment's DISPLAY,
// WAYLAND_DISPLAY and SDL_VIDEODRIVER, nullptr when unset.
WindowHost ChooseWindowHost(WindowHost asked, const char* display, const char* wayland_display,
                            const char* sdl_video_driver);

}  // namespace bittiler
