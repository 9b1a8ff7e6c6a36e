/*
 * Runs the program inside a browser page, taking input from the page and sending it pixels, tones,
 * the title and requests to store files. Poll serves events from queue_ and refills it through
 * TakeFromPage, which can turn one page event into none, one or two input events. Present keeps a
 * copy of what the canvas shows in shown_, so that later frames redraw only the area that differs.
 */
#include "hosts/web/web_host.h"

#include <emscripten.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <string>
#include <utility>

#include "hosts/common/changed_area.h"
#include "hosts/web/canvas_pixels.h"
#include "hosts/web/web_keys.h"
#include "platform/run_time_error.h"

// The page's half, in web_host.js.
extern "C" {
// Shared with the page's script, which fills it through a pointer, so field order and sizes must
// change on both sides together.
struct PageEvent {
  std::int32_t kind;    // PageEventKind
  std::int32_t x, y;    // screen pixels
  std::int32_t button;  // 0 left, 2 right, as the DOM numbers them
  std::int32_t shift, control;
  char key[32];   // KeyboardEvent.key, UTF-8
  char code[32];  // KeyboardEvent.code
};
int bittiler_page_take(PageEvent* event);
int bittiler_page_pending();
void bittiler_page_wait(double milliseconds);  // < 0: until an event
void bittiler_page_mount(const char* path);
void bittiler_page_draw(int x, int y, int width, int height, const std::uint8_t* rgba);
void bittiler_page_tone(int hz, double milliseconds);
int bittiler_page_store();
void bittiler_page_title(const char* title);
}

namespace bittiler {
namespace {

// These numbers cross into the page's script, which is why they are spelled out.
enum PageEventKind { kMove = 0, kDown = 1, kUp = 2, kKey = 3, kQuit = 4 };

InputEvent PointerEvent(InputEvent::Kind kind, const PageEvent& page) {
  InputEvent event;
  event.kind = kind;
  event.x = page.x;
  event.y = page.y;
  event.button = page.button == 2 ? MouseButton::Right : MouseButton::Left;
  return event;
}

}  // namespace

WebHost::WebHost() {
  // Emscripten starts with a umask of 0777, which would save pictures nobody may read back.
  ::umask(022);
  bittiler_page_mount(kWebDrive);
}

Micros WebHost::Now() {
  // The browser's clock is in fractional milliseconds; scaling before the cast keeps the part
  // below a millisecond.
  return static_cast<Micros>(emscripten_get_now() * 1000.0);
}

std::int32_t WebHost::ClockHundredths() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&seconds, &local);  // in the browser's time zone
  const auto millis =
      std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  const auto hundredths = static_cast<std::int32_t>(millis / 10);
  // A leap second must not run the day past its end.
  const int second = std::min(local.tm_sec, 59);
  // The largest result is 8639999, at 23:59:59.99; a second of 60 is held at 59 and cannot push
  // past it.
  return ((local.tm_hour * 60 + local.tm_min) * 60 + second) * 100 + hundredths;
}

// The result says whether the page had an event, not whether anything was queued: a middle button
// or an unknown kind is consumed and still returns true.
bool WebHost::TakeFromPage() {
  PageEvent page{};
  if (bittiler_page_take(&page) == 0) return false;
  switch (page.kind) {
    case kMove:
      queue_.push_back(PointerEvent(InputEvent::Kind::PointerMove, page));
      break;
    case kDown:
    case kUp:
      if (page.button == 0 || page.button == 2) {
        queue_.push_back(PointerEvent(
            page.kind == kDown ? InputEvent::Kind::ButtonDown : InputEvent::Kind::ButtonUp, page));
      }
      break;
    case kKey: {
      const DomKey key{page.key, page.code, page.shift != 0, page.control != 0};
      // As a keyboard does: the key, then the text it typed.
      if (const auto word = KeyWordForDomKey(key)) {
        InputEvent event;
        event.kind = InputEvent::Kind::Key;
        event.key_word = *word;
        queue_.push_back(std::move(event));
      }
      // Tested separately from the key word, so a key can queue a Key event, a Text event, both or
      // neither.
      if (std::string text = TextOfDomKey(key); !text.empty()) {
        InputEvent event;
        event.kind = InputEvent::Kind::Text;
        event.text = std::move(text);
        queue_.push_back(std::move(event));
      }
      break;
    }
    case kQuit: {
      InputEvent event;
      event.kind = InputEvent::Kind::Quit;
      queue_.push_back(std::move(event));
      break;
    }
    default:
      break;
  }
  return true;
}

bool WebHost::Poll(InputEvent& event) {
  // A loop rather than a single try, since an event taken from the page may queue nothing while
  // more are waiting behind it.
  while (queue_.empty()) {
    if (!TakeFromPage()) return false;
  }
  event = std::move(queue_.front());
  queue_.pop_front();
  return true;
}

void WebHost::Wait(Micros until, WaitKind kind) {
  (void)kind;  // real time passes the same either way
  // Both places must be checked: the second half of a key press may sit in queue_ when the page
  // itself has nothing pending.
  if (!queue_.empty() || bittiler_page_pending() != 0) return;
  const Micros now = Now();
  if (now >= until) return;
  // Microseconds become milliseconds, so 2500 left to wait is passed as 2.5; a negative value
  // waits with no time limit.
  bittiler_page_wait(until == kForever ? -1.0 : static_cast<double>(until - now) / 1000.0);
}

void WebHost::Present(const Frame& frame, std::span<const ChangedArea> changed) {
  // Until a first frame has been drawn there is nothing in shown_ to compare with, so the full
  // frame goes out.
  const ChangedArea area = have_frame_ ? FindChangedArea(shown_, frame, changed) : kFullFrame;
  if (area.Empty()) return;
  AreaAsRgba(frame, area, rgba_);
  bittiler_page_draw(area.x, area.y, area.width, area.height, rgba_.data());
  // Only the drawn rectangle is copied. shown_ has to keep matching the canvas, because the next
  // call compares against it to decide what to redraw.
  for (int y = area.y; y < area.y + area.height; ++y) {
    const auto first = static_cast<std::ptrdiff_t>(y) * kScreenWidth + area.x;
    std::copy_n(frame.pixels.begin() + first, area.width, shown_.pixels.begin() + first);
  }
  have_frame_ = true;
}

void WebHost::Play(const Tone& tone) {
  bittiler_page_tone(tone.hz, static_cast<double>(tone.duration) / 1000.0);
}

// A page cannot move the user's pointer, so the request is ignored.
void WebHost::WarpPointer(int x, int y) {
  (void)x;
  (void)y;
}

std::filesystem::path WebHost::WorkingDirectory() {
  return kWebDrive;
}

void WebHost::SetTitle(std::string_view title) {
  // A string_view need not end in a null, so it is copied into a string that does.
  bittiler_page_title(std::string(title).c_str());
}

void WebHost::KeepFile(std::string_view path) {
  (void)path;
  // The whole drive goes back: IDBFS writes what differs from the stored copy.
  if (bittiler_page_store() == 0) throw RunTimeError(ErrorCode::DiskFull);
}

}  // namespace bittiler
