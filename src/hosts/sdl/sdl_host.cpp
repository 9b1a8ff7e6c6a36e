#include "hosts/sdl/sdl_host.h"

#include <SDL.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdio>
#include <deque>
#include <mutex>
#include <string>
#include <system_error>
#include <utility>

#include "hosts/common/changed_area.h"
#include "hosts/common/dropped_paths.h"
#include "hosts/common/host_pointer.h"
#include "hosts/common/local_clock.h"
#include "hosts/common/screen_placement.h"
#include "hosts/sdl/sdl_keys.h"
#include "hosts/sdl/tone_output.h"
#include "platform/state_home.h"
#include "platform/termination_signals.h"

namespace bittiler {
namespace {

constexpr int kDefaultScale = 2;
constexpr int kLargestScale = 32;
// Long enough for the X server to report a warp, short enough that a warp the windowing system
// ignored does not swallow the user's moves for long.
constexpr Uint32 kWarpEchoMillis = 100;

#ifdef __linux__
bool HasRenderNode() {
  std::error_code error;
  std::filesystem::directory_iterator entry("/dev/dri", error);
  for (; !error && entry != std::filesystem::directory_iterator(); entry.increment(error)) {
    if (entry->path().filename().string().starts_with("renderD")) return true;
  }
  return false;
}
#endif

// SDL lists the renderers it was built with, not what the machine can do: Debian's always offers
// OpenGL. On Linux, OpenGL without a DRM render node is Mesa rasterising on the CPU, some 90 MB
// and a thread per core to do what SDL's software renderer does on one, so the node decides.
// A renderer named in SDL_RENDER_DRIVER is taken as asked.
bool AcceleratedRendererAvailable() {
  const char* asked = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  if (asked != nullptr && *asked != '\0') return SDL_strcasecmp(asked, "software") != 0;
  bool listed = false;
  for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
    SDL_RendererInfo info;
    if (SDL_GetRenderDriverInfo(i, &info) == 0 && (info.flags & SDL_RENDERER_ACCELERATED) != 0 &&
        SDL_strcmp(info.name, "software") != 0) {
      listed = true;
    }
  }
#ifdef __linux__
  return listed && HasRenderNode();
#else
  return listed;
#endif
}

// SDL falls back to its offscreen driver when it finds no display; nobody would see that window.
bool OnRealDisplay() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver == nullptr) return false;
  const bool invisible = SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0;
  const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
  return !invisible || (asked != nullptr && SDL_strcasecmp(asked, driver) == 0);
}

// The scale asked for, or 2, but never more than the display's usable area holds.
int ChooseScale(int requested) {
  const int wanted = requested > 0 ? std::min(requested, kLargestScale) : kDefaultScale;
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return wanted;
  const int fits = std::max(1, std::min(usable.w / kScreenWidth, usable.h / kScreenHeight));
  if (wanted <= fits) return wanted;
  if (requested > 0) {
    std::fprintf(stderr, "bittiler: --scale %d does not fit the display (%d x %d); using %d\n",
                 requested, usable.w, usable.h, fits);
  }
  return fits;
}

int TimeoutMillis(Micros span) {
  // Rounded up: a deadline under a millisecond away must not become a zero timeout, a busy poll.
  return static_cast<int>(std::min<Micros>((span + 999) / 1000, INT_MAX));
}

// A signal reaches the event queue from the watcher thread, and only while SDL is up.
std::mutex g_signal_mutex;
Uint32 g_terminate_event = 0;  // 0: no host to tell

void DeliverSignal(int signal) {
  std::lock_guard lock(g_signal_mutex);
  if (g_terminate_event == 0) return;
  SDL_Event event{};
  event.type = g_terminate_event;
  event.user.code = signal;
  SDL_PushEvent(&event);  // wakes the host's wait
}

struct SdlSession {
  SdlSession() = default;
  ~SdlSession() {
    {
      std::lock_guard lock(g_signal_mutex);
      g_terminate_event = 0;
    }
    SDL_Quit();
  }
  SdlSession(const SdlSession&) = delete;
  SdlSession& operator=(const SdlSession&) = delete;
};

}  // namespace

struct SdlHost::State {
  SdlSession session;  // first, so SDL goes down after everything made with it
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* texture = nullptr;
  ToneOutput tones;
  std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
  std::deque<InputEvent> queue;
  HostPointer pointer{queue};
  Frame shown;  // what the texture holds
  bool have_frame = false;
  bool render_due = true;
  ScreenPlacement placement;
  bool covering_display = false;  // full screen made by the host, without a window manager
  SDL_Rect windowed{};            // the window's place and size before that
  bool warp_pending = false;
  int warp_x = 0;
  int warp_y = 0;
  Uint32 warp_ticks = 0;

  State() = default;
  State(const State&) = delete;
  State& operator=(const State&) = delete;
  ~State() {
    if (texture != nullptr) SDL_DestroyTexture(texture);
    if (renderer != nullptr) SDL_DestroyRenderer(renderer);
    if (window != nullptr) SDL_DestroyWindow(window);
  }

  bool MakeTexture() {
    texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                kScreenWidth, kScreenHeight);
    if (texture == nullptr) return false;
    // Frames are opaque whatever their alpha says, and pixels stay square and sharp.
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
    return true;
  }

  void Upload(const Frame& frame, const ChangedArea& area) {
    const std::size_t first = static_cast<std::size_t>(area.y) * kScreenWidth;
    const std::size_t count = static_cast<std::size_t>(area.height) * kScreenWidth;
    const SDL_Rect rect{area.x, area.y, area.width, area.height};
    SDL_UpdateTexture(texture, &rect, frame.pixels.data() + first + area.x,
                      kScreenWidth * static_cast<int>(sizeof(std::uint32_t)));
    if (&frame != &shown) {
      std::copy_n(frame.pixels.begin() + static_cast<std::ptrdiff_t>(first), count,
                  shown.pixels.begin() + static_cast<std::ptrdiff_t>(first));
    }
  }

  void Layout() {
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(renderer, &width, &height);
    placement = PlaceScreen(width, height);
    render_due = true;
  }

  void Render() {
    render_due = false;
    const int scale = placement.scale;
    const SDL_Rect target{placement.left, placement.top, kScreenWidth * scale,
                          kScreenHeight * scale};
    // Clearing a window the screen covers would cost the software renderer a pass for nothing.
    if (!have_frame || !placement.covers_window) {
      SDL_SetRenderDrawColor(renderer, 0, 0, 0, SDL_ALPHA_OPAQUE);
      SDL_RenderClear(renderer);
    }
    if (have_frame) SDL_RenderCopy(renderer, texture, nullptr, &target);
    SDL_RenderPresent(renderer);
  }

  // SDL's full screen is a request to the window manager; with none running nobody answers.
  // Then the host covers the display with the window itself, and puts it back afterwards.
  void ToggleFullscreen() {
    if (covering_display) {
      covering_display = false;
      SDL_SetWindowBordered(window, SDL_TRUE);
      SDL_SetWindowSize(window, windowed.w, windowed.h);
      SDL_SetWindowPosition(window, windowed.x, windowed.y);
    } else if ((SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0) {
      SDL_SetWindowFullscreen(window, 0);
    } else if (HasWindowManager()) {
      SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP);
    } else {
      SDL_Rect display;
      if (SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window), &display) != 0) return;
      SDL_GetWindowPosition(window, &windowed.x, &windowed.y);
      SDL_GetWindowSize(window, &windowed.w, &windowed.h);
      covering_display = true;
      SDL_SetWindowBordered(window, SDL_FALSE);
      SDL_SetWindowPosition(window, display.x, display.y);
      SDL_SetWindowSize(window, display.w, display.h);
    }
    Layout();
  }

  // A window manager frames its windows and says how wide the frame is; a bare X server
  // (or a kiosk) does neither. Where SDL cannot tell, it is taken as managed.
  bool HasWindowManager() const {
    int top = 0, left = 0, bottom = 0, right = 0;
    if (SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right) != 0) return true;
    return top != 0 || left != 0 || bottom != 0 || right != 0;
  }

  // After a warp, moves made before it and the warp's own report are not news to the driver;
  // passing them on would drag the pointer back or, where the screen edge clamps the warp,
  // make the driver warp again for ever.
  bool IsWarpEcho(const SDL_MouseMotionEvent& motion) {
    if (!warp_pending) return false;
    if (motion.x == warp_x && motion.y == warp_y) {
      warp_pending = false;
      return true;
    }
    if (SDL_TICKS_PASSED(motion.timestamp, warp_ticks + kWarpEchoMillis)) {
      warp_pending = false;
      return false;
    }
    return true;
  }

  void PushPointer(int x, int y) { pointer.Moved(placement.ScreenX(x), placement.ScreenY(y)); }

  // A click carries its own position: a press, its release and a move handed over together
  // still land where the button went down.
  void PushButton(const SDL_MouseButtonEvent& event) {
    if (event.button != SDL_BUTTON_LEFT && event.button != SDL_BUTTON_RIGHT) return;
    pointer.Button(event.button == SDL_BUTTON_LEFT ? MouseButton::Left : MouseButton::Right,
                   event.type == SDL_MOUSEBUTTONDOWN, placement.ScreenX(event.x),
                   placement.ScreenY(event.y),
                   ShiftStatusForSdl(static_cast<Uint16>(SDL_GetModState())));
  }

  void PushKind(InputEvent::Kind kind) {
    InputEvent event;
    event.kind = kind;
    queue.push_back(std::move(event));
  }

  void Take(const SDL_Event& event) {
    if (event.type == g_terminate_event && g_terminate_event != 0) {
      InputEvent terminate;
      terminate.kind = InputEvent::Kind::Terminate;
      terminate.signal = event.user.code;
      queue.push_back(std::move(terminate));
      return;
    }
    switch (event.type) {
      case SDL_QUIT:
        PushKind(InputEvent::Kind::Quit);
        break;
      case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
          PushKind(InputEvent::Kind::Quit);
        } else if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
          Layout();
        } else if (event.window.event == SDL_WINDOWEVENT_EXPOSED) {
          render_due = true;
        } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
          pointer.FocusLost();  // no button stays stuck down after Alt+Tab
        }
        break;
      case SDL_MOUSEMOTION:
        if (!IsWarpEcho(event.motion)) PushPointer(event.motion.x, event.motion.y);
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        PushButton(event.button);
        break;
      case SDL_KEYDOWN:
        if (IsFullscreenToggle(event.key.keysym)) {
          if (event.key.repeat == 0) ToggleFullscreen();
        } else if (const auto word = KeyWordForSdlKey(event.key.keysym)) {
          InputEvent key;
          key.kind = InputEvent::Kind::Key;
          key.key_word = *word;
          key.shift = ShiftStatusForSdl(event.key.keysym.mod);
          queue.push_back(std::move(key));
        }
        break;
      case SDL_DROPFILE: {
        InputEvent drop;
        drop.kind = InputEvent::Kind::Drop;
        drop.text = event.drop.file;
        SDL_free(event.drop.file);
        queue.push_back(std::move(drop));
        break;
      }
      case SDL_DROPTEXT: {
        // Text dropped: file URIs of this computer (file://localhost/... among them, which SDL
        // does not turn into files) and anything else, for the editor to take or refuse by name.
        char host_name[256] = {};
        ::gethostname(host_name, sizeof host_name - 1);
        for (std::string& path : DroppedPaths(event.drop.file, host_name)) {
          InputEvent drop;
          drop.kind = InputEvent::Kind::Drop;
          drop.text = std::move(path);
          queue.push_back(std::move(drop));
        }
        SDL_free(event.drop.file);
        break;
      }
      case SDL_TEXTINPUT: {
        InputEvent text;
        text.kind = InputEvent::Kind::Text;
        text.text = event.text.text;
        queue.push_back(std::move(text));
        break;
      }
      case SDL_RENDER_TARGETS_RESET:
        render_due = true;
        break;
      case SDL_RENDER_DEVICE_RESET:
        // The device took the texture with it.
        SDL_DestroyTexture(texture);
        if (MakeTexture() && have_frame) Upload(shown, {0, 0, kScreenWidth, kScreenHeight});
        render_due = true;
        break;
      default:
        break;
    }
  }

  // Takes what SDL has now, without waiting for more.
  void TakePending() {
    SDL_PumpEvents();
    SDL_Event event;
    while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
      Take(event);
    }
    if (render_due) Render();
  }
};

std::unique_ptr<SdlHost> SdlHost::Open(const SdlHostOptions& options, std::string& error) {
  const bool accelerated = AcceleratedRendererAvailable();
  // Otherwise SDL's window surface opens an OpenGL context just to see whether it would be faster.
  if (!accelerated) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  // An editor left open should not keep the screen awake.
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  // Closing the window is a request the program may answer with a question, not an exit.
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
  // SDL would turn SIGTERM and SIGINT into a quit event, which asks the exit question; the
  // program ends on them without one (termination_signals.h).
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");

  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    error = std::string("no display: ") + SDL_GetError();
    SDL_Quit();
    return nullptr;
  }
  auto state = std::make_unique<State>();
  {
    static bool watching = false;
    std::lock_guard lock(g_signal_mutex);
    g_terminate_event = SDL_RegisterEvents(1);
    if (g_terminate_event == static_cast<Uint32>(-1)) g_terminate_event = 0;
    if (!watching) termination_signals::Watch(DeliverSignal);
    watching = true;
  }
  if (!OnRealDisplay()) {
    error = "no display: SDL found no X11 or Wayland display to open a window on";
    return nullptr;
  }

  const int scale = ChooseScale(options.scale);
  Uint32 flags = SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  state->window = SDL_CreateWindow("bittiler", SDL_WINDOWPOS_CENTERED_DISPLAY(0),
                                   SDL_WINDOWPOS_CENTERED_DISPLAY(0), kScreenWidth * scale,
                                   kScreenHeight * scale, flags);
  if (state->window == nullptr) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    return nullptr;
  }

  // No vsync: frames come only when something changed, and a present must not hold the program.
  if (accelerated) {
    state->renderer = SDL_CreateRenderer(state->window, -1, SDL_RENDERER_ACCELERATED);
  }
  if (state->renderer == nullptr) {
    state->renderer = SDL_CreateRenderer(state->window, -1, SDL_RENDERER_SOFTWARE);
  }
  if (state->renderer == nullptr || !state->MakeTexture()) {
    error = std::string("cannot draw in the window: ") + SDL_GetError();
    return nullptr;
  }

  // Smaller than one screen pixel per PC-98 pixel would lose pixels.
  SDL_SetWindowMinimumSize(state->window, kScreenWidth, kScreenHeight);
  // The platform draws the PC-98 pointer itself.
  SDL_ShowCursor(SDL_DISABLE);
  SDL_StartTextInput();
  state->Layout();
  state->Render();
  return std::unique_ptr<SdlHost>(new SdlHost(std::move(state)));
}

SdlHost::SdlHost(std::unique_ptr<State> state) : state_(std::move(state)) {}

SdlHost::~SdlHost() = default;

Micros SdlHost::Now() {
  const auto elapsed = std::chrono::steady_clock::now() - state_->start;
  return std::chrono::duration_cast<std::chrono::microseconds>(elapsed).count();
}

std::int32_t SdlHost::ClockHundredths() {
  return LocalClockHundredths();
}

bool SdlHost::Poll(InputEvent& event) {
  State& s = *state_;
  if (s.queue.empty()) s.TakePending();
  if (s.queue.empty()) return false;
  event = std::move(s.queue.front());
  s.queue.pop_front();
  return true;
}

void SdlHost::Wait(Micros until, WaitKind kind) {
  (void)kind;  // real time passes the same either way
  State& s = *state_;
  while (s.queue.empty()) {
    const Micros now = Now();
    s.tones.CloseIfIdle(now);
    if (now >= until) return;
    const Micros wake = std::min(until, s.tones.IdleDeadline());
    SDL_Event event;
    const int got = wake == kForever ? SDL_WaitEvent(&event)
                                     : SDL_WaitEventTimeout(&event, TimeoutMillis(wake - now));
    if (got == 0) {
      if (wake == kForever) return;  // SDL itself failed: better a spurious wake than a hang
      continue;
    }
    s.Take(event);
    s.TakePending();
  }
}

void SdlHost::Present(const Frame& frame, std::span<const ChangedArea> changed) {
  State& s = *state_;
  const ChangedArea area = s.have_frame ? FindChangedArea(s.shown, frame, changed) : kFullFrame;
  if (area.Empty()) {
    if (s.render_due) s.Render();
    return;
  }
  s.Upload(frame, area);
  s.have_frame = true;
  s.Render();
}

void SdlHost::Play(const Tone& tone) {
  state_->tones.Play(tone, Now());
}

void SdlHost::WarpPointer(int x, int y) {
  State& s = *state_;
  // Never snatch the pointer from another window.
  if (SDL_GetMouseFocus() != s.window) return;
  // The middle of the screen pixel, so the report of the warp divides back to it.
  s.warp_x = s.placement.WindowX(x);
  s.warp_y = s.placement.WindowY(y);
  s.warp_ticks = SDL_GetTicks();
  s.warp_pending = true;
  SDL_WarpMouseInWindow(s.window, s.warp_x, s.warp_y);
}

void SdlHost::SetTitle(std::string_view title) {
  SDL_SetWindowTitle(state_->window, std::string(title).c_str());
}

void SdlHost::SetIcon(std::span<const std::uint32_t> pixels, int width, int height) {
  // SDL only reads the pixels while making the icon.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<std::uint32_t*>(pixels.data()), width, height, 32,
      width * static_cast<int>(sizeof(std::uint32_t)), SDL_PIXELFORMAT_ARGB8888);
  if (surface == nullptr) return;
  SDL_SetWindowIcon(state_->window, surface);
  SDL_FreeSurface(surface);
}

std::optional<std::filesystem::path> SdlHost::StateHome() {
  return XdgStateHome();
}

std::filesystem::path SdlHost::WorkingDirectory() {
  std::error_code error;
  std::filesystem::path path = std::filesystem::current_path(error);
  return error ? std::filesystem::path(".") : path;
}

}  // namespace bittiler
