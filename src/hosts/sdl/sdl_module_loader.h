// Loads bittiler-sdl.so, the SDL host and SDL's audio, when the program first wants one of
// them. Free of SDL: the front end links this, not SDL.
#pragma once

#include <memory>
#include <string>

#include "hosts/common/tone_device.h"
#include "hosts/sdl/sdl_module.h"
#include "platform/host.h"

namespace bittiler {

// The module, from beside the program (a build tree) or from the program's own library folder
// (an installed one); loaded once and kept. nullptr, with `error` set, when it cannot be.
const SdlModule* LoadSdlModule(std::string& error);

// The beeper through SDL's audio, with the module loaded at the first audible tone; silence,
// said once on stderr, when it cannot be.
class SdlModuleTones final : public ToneDevice {
 public:
  void Play(const Tone& tone, Micros now) override;
  Micros IdleDeadline() const override;
  void CloseIfIdle(Micros now) override;

 private:
  std::unique_ptr<ToneDevice> device_;
  bool unavailable_ = false;
};

}  // namespace bittiler
