// The SDL host and SDL's audio as a module of their own (bittiler-sdl.so), which the front end
// loads only when one of them is wanted: a run on the X11 host that plays no tone maps none of
// SDL's libraries (PulseAudio, Wayland, D-Bus and the rest). This header stays free of SDL.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "hosts/common/tone_device.h"
#include "hosts/sdl/sdl_host.h"
#include "platform/host.h"

namespace bittiler {

struct SdlModule {
  // The SDL host showing `icon` (0xAARRGGBB, edge x edge), or nullptr with `error` set.
  std::unique_ptr<Host> (*open_host)(const SdlHostOptions& options,
                                     std::span<const std::uint32_t> icon, int edge,
                                     std::string& error);
  // The beeper through SDL's audio.
  std::unique_ptr<ToneDevice> (*open_tones)();
};

inline constexpr char kSdlModuleFile[] = "bittiler-sdl.so";
inline constexpr char kSdlModuleEntry[] = "BittilerSdlModule";

}  // namespace bittiler

extern "C" const bittiler::SdlModule* BittilerSdlModule();
