#include "hosts/common/window_host_choice.h"

#include <string_view>

namespace bittiler {
namespace {

bool Set(const char* value) {
  return value != nullptr && *value != '\0';
}

}  // namespace

WindowHost ChooseWindowHost(WindowHost asked, const char* display, const char* wayland_display,
                            const char* sdl_video_driver) {
  if (asked != WindowHost::Automatic) return asked;
  // A Wayland session's X server is a compatibility layer; a driver asked of SDL is SDL's.
  if (Set(wayland_display)) return WindowHost::Sdl;
  if (Set(sdl_video_driver) && std::string_view(sdl_video_driver) != "x11") return WindowHost::Sdl;
  return Set(display) ? WindowHost::X11 : WindowHost::Sdl;
}

}  // namespace bittiler
