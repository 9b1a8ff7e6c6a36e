// The one entry of bittiler-sdl.so.
#include "hosts/sdl/sdl_module.h"

#include "hosts/sdl/tone_output.h"

namespace bittiler {
namespace {

std::unique_ptr<Host> OpenHost(const SdlHostOptions& options, std::span<const std::uint32_t> icon,
                               int edge, std::string& error) {
  std::unique_ptr<SdlHost> host = SdlHost::Open(options, error);
  // A null host passes straight through with the error that Open set. The icon is square, so edge
  // serves as both width and height.
  if (host) host->SetIcon(icon, edge, edge);
  return host;
}

std::unique_ptr<ToneDevice> OpenTones() {
  return std::make_unique<ToneOutput>();
}

constexpr SdlModule kModule{OpenHost, OpenTones};

}  // namespace
}  // namespace bittiler

// C linkage keeps the symbol unmangled, so dlsym can find it by the string in kSdlModuleEntry.
extern "C" const bittiler::SdlModule* BittilerSdlModule() {
  return &bittiler::kModule;
}
