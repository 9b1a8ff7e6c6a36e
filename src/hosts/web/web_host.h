/* The browser host: the PC-98 screen in a canvas of the page, for the editor compiled to
 * WebAssembly. The page (index.html, page.js) turns mouse and key events into a queue and draws
 * what Present sends; this class is the editor's side of that.
 *
 * Waiting: the program blocks in its waits as on the desktop; ASYNCIFY turns each wait into a
 * return to the browser, which calls back in when an event or the deadline comes. No timer runs
 * without a deadline, so an idle editor costs nothing. Pointer warps cannot be done in a browser
 * (pages may not move the pointer); the driver's confinement holds its own pointer all the same.
 *
 * Drive A: is MountedDrive(), a folder the browser keeps in IndexedDB; it is read in before the
 * editor starts and written back after every save and delete.
 */
#pragma once

#include <deque>
#include <filesystem>
#include <span>
#include <vector>

#include "platform/host.h"

namespace bittiler {

inline constexpr const char* kWebDrive = "/drive-a";

class WebHost final : public Host {
 public:
  // Reads drive A: in from the browser's storage; blocks until it has.
  WebHost();

  Micros Now() override;
  std::int32_t ClockHundredths() override;
  bool Poll(InputEvent& event) override;
  void Wait(Micros until, WaitKind kind) override;
  void Present(const Frame& frame, std::span<const ChangedArea> changed) override;
  void Play(const Tone& tone) override;
  void WarpPointer(int x, int y) override;
  std::filesystem::path WorkingDirectory() override;
  void SetTitle(std::string_view title) override;
  // Blocks until drive A: is in the browser's storage; a storage that refuses is a full disk.
  void KeepFile(std::string_view path) override;

 private:
  // Takes the page's next event into queue_; false when the page has none.
  bool TakeFromPage();

  std::deque<InputEvent> queue_;
  Frame shown_;  // what the canvas holds
  bool have_frame_ = false;
  std::vector<std::uint8_t> rgba_;
};

}  // namespace bittiler
