/*
 * Finds the SDL module on disk, loads it with dlopen and plays tones through it on demand.
 * LoadSdlModule keeps the outcome of its first call for the whole run, good or bad. SdlModuleTones
 * asks for the module at the first audible tone and from then on forwards its calls to the device
 * the module made.
 */
#include "hosts/sdl/sdl_module_loader.h"

#include <dlfcn.h>

#include <filesystem>
#include <iostream>
#include <vector>

#include "platform/tone_stream.h"

namespace bittiler {
namespace {

// Empty when the link to the running executable cannot be read, which Load reports with a message
// of its own.
std::vector<std::filesystem::path> ModuleCandidates() {
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return {};
  const std::filesystem::path folder = program.parent_path();
  return {folder / kSdlModuleFile, folder / BITTILER_SDL_MODULE_DIR / kSdlModuleFile};
}

const SdlModule* Load(std::string& error) {
  const std::vector<std::filesystem::path> candidates = ModuleCandidates();
  if (candidates.empty()) {
    error = "cannot find the program's own folder to load " + std::string(kSdlModuleFile);
    return nullptr;
  }
  // Holds the latest failure of a file that was there but unusable; still empty after the loop, it
  // means no candidate existed.
  std::string why;
  for (const std::filesystem::path& path : candidates) {
    std::error_code missing;
    if (!std::filesystem::exists(path, missing)) continue;
    void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr) {
      why = dlerror();
      continue;
    }
    using Entry = const SdlModule* (*)();
    const auto entry = reinterpret_cast<Entry>(dlsym(module, kSdlModuleEntry));
    // The module stays open on success, because the returned table and the functions it points to
    // live inside it.
    if (entry != nullptr) return entry();
    why = path.string() + " has no " + kSdlModuleEntry;
    dlclose(module);
  }
  error = "cannot load the SDL host (" + std::string(kSdlModuleFile) +
          "): " + (why.empty() ? "not installed beside the program" : why);
  return nullptr;
}

}  // namespace

const SdlModule* LoadSdlModule(std::string& error) {
  static std::string load_error;
  // Initialised on the first call only, so a failed load is not tried again and later callers get
  // the same saved message.
  static const SdlModule* const module = Load(load_error);
  if (module == nullptr) error = load_error;
  return module;
}

void SdlModuleTones::Play(const Tone& tone, Micros now) {
  if (!device_) {
    // Silence is not worth loading SDL for.
    if (unavailable_ || !Audible(tone.hz, kToneSampleRate) || tone.duration <= 0) return;
    std::string error;
    const SdlModule* module = LoadSdlModule(error);
    if (module == nullptr) {
      unavailable_ = true;
      std::cerr << "bittiler: no tones: " << error << "\n";
      return;
    }
    device_ = module->open_tones();
  }
  device_->Play(tone, now);
}

Micros SdlModuleTones::IdleDeadline() const {
  return device_ ? device_->IdleDeadline() : kForever;
}

void SdlModuleTones::CloseIfIdle(Micros now) {
  if (device_) device_->CloseIfIdle(now);
}

}  // namespace bittiler
