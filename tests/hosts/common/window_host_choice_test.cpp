/*
 * Checks which window host is chosen from the one asked for and three display settings. The
 * settings are passed as plain arguments, so the cases run without touching the environment.
 */
#include "hosts/common/window_host_choice.h"

#include <gtest/gtest.h>

namespace bittiler {
namespace {

TEST(WindowHostChoiceTest, AnXDisplayGetsTheX11HostAndEverythingElseSdl) {
  // A null setting is one that is not set, and an empty one must count the same: an empty display
  // gives SDL. An explicit request wins over the settings, even X11 with no display.
  const struct {
    WindowHost asked;
    const char* display;
    const char* wayland;
    const char* sdl_driver;
    WindowHost chosen;
  } cases[] = {
      {WindowHost::Automatic, ":0", nullptr, nullptr, WindowHost::X11},
      {WindowHost::Automatic, ":0", "", "", WindowHost::X11},
      {WindowHost::Automatic, ":0", nullptr, "x11", WindowHost::X11},
      {WindowHost::Automatic, ":0", "wayland-0", nullptr, WindowHost::Sdl},
      {WindowHost::Automatic, ":0", nullptr, "wayland", WindowHost::Sdl},
      {WindowHost::Automatic, nullptr, nullptr, nullptr, WindowHost::Sdl},
      {WindowHost::Automatic, "", nullptr, nullptr, WindowHost::Sdl},
      {WindowHost::Sdl, ":0", nullptr, nullptr, WindowHost::Sdl},
      {WindowHost::X11, ":0", "wayland-0", "wayland", WindowHost::X11},
      {WindowHost::X11, nullptr, nullptr, nullptr, WindowHost::X11},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ChooseWindowHost(c.asked, c.display, c.wayland, c.sdl_driver), c.chosen)
        << static_cast<int>(c.asked) << " " << (c.display ? c.display : "-") << " "
        << (c.wayland ? c.wayland : "-") << " " << (c.sdl_driver ? c.sdl_driver : "-");
  }
}

}  // namespace
}  // namespace bittiler
