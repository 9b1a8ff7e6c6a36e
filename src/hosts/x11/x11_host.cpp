/*
 * Shows the editor's screen in an X11 window and turns X events into the host's input events.
 * State holds the connection, the window, the keyboard maps, the image band and one event queue,
 * and the X11Host methods work on it. Poll and Wait call TakePending, which reads signals and X
 * events, passes the events to Take and then repaints if something asked for it. Present compares
 * a new frame with the copy in `shown` and sends the changed areas through Draw. Open interns the
 * atoms before it uses properties, and makes the window before the input method that needs it.
 */
#include "hosts/x11/x11_host.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <unistd.h>
#include <xcb/shm.h>
#include <xcb/xcb.h>
// The XKB protocol header names a field `explicit`, which C++ reserves.
#if defined(__clang__)
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wkeyword-macro"
#endif
#define explicit explicit_components
#include <xcb/xkb.h>
#undef explicit
#if defined(__clang__)
#pragma clang diagnostic pop
#endif
#include <xkbcommon/xkbcommon-x11.h>
#include <xkbcommon/xkbcommon.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cerrno>
#include <chrono>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "hosts/common/changed_area.h"
#include "hosts/common/dropped_paths.h"
#include "hosts/common/host_pointer.h"
#include "hosts/common/local_clock.h"
#include "hosts/common/screen_placement.h"
#include "hosts/x11/input_method.h"
#include "hosts/x11/scaled_area.h"
#include "hosts/x11/window_text.h"
#include "hosts/x11/x11_keys.h"
#include "platform/state_home.h"
#include "platform/termination_signals.h"

namespace bittiler {
namespace {

constexpr int kDefaultScale = 2;
constexpr int kLargestScale = 32;
// Long enough for the server to report a warp, short enough that a warp it ignored does not
// swallow the user's moves for long.
constexpr Micros kWarpEchoMicros = 100'000;
// The memory the scaled images go out through. The changed parts of a frame take their turns
// in it, each handed to the server at once; only a whole screen at a large scale fills it and
// waits for the server to read what it holds.
constexpr std::size_t kBandBytes = 256 * 1024;
constexpr std::uint32_t kXdndVersion = 5;
constexpr std::uint32_t kWmStateToggle = 2;
constexpr std::uint32_t kSourceIsApplication = 1;

// Indexes into State::atoms and kAtomNames. A new entry goes before kAtomCount, with its name at
// the same place in kAtomNames; a different order would silently swap two protocol names.
enum Atom : std::size_t {
  kWmProtocols,
  kWmDeleteWindow,
  kNetWmPing,
  kNetWmPid,
  kNetWmName,
  kUtf8String,
  kNetWmIcon,
  kNetWmState,
  kNetWmStateFullscreen,
  kNetSupportingWmCheck,
  kNetWorkarea,
  kXdndAware,
  kXdndEnter,
  kXdndPosition,
  kXdndStatus,
  kXdndLeave,
  kXdndDrop,
  kXdndFinished,
  kXdndSelection,
  kXdndTypeList,
  kXdndActionCopy,
  kUriList,
  kDropProperty,
  kAtomCount
};

// A name left out would leave a null pointer at the end of the array, which InternAtoms passes to
// strlen.
constexpr std::array<const char*, kAtomCount> kAtomNames = {
    "WM_PROTOCOLS",
    "WM_DELETE_WINDOW",
    "_NET_WM_PING",
    "_NET_WM_PID",
    "_NET_WM_NAME",
    "UTF8_STRING",
    "_NET_WM_ICON",
    "_NET_WM_STATE",
    "_NET_WM_STATE_FULLSCREEN",
    "_NET_SUPPORTING_WM_CHECK",
    "_NET_WORKAREA",
    "XdndAware",
    "XdndEnter",
    "XdndPosition",
    "XdndStatus",
    "XdndLeave",
    "XdndDrop",
    "XdndFinished",
    "XdndSelection",
    "XdndTypeList",
    "XdndActionCopy",
    "text/uri-list",
    "BITTILER_DROP",
};

// XCB returns replies in malloc memory that the caller owns, so they are released with free, not
// delete. A failed request gives a null ReplyPtr, which releases nothing.
template <typename Reply>
struct FreeReply {
  void operator()(Reply* reply) const { std::free(reply); }
};
template <typename Reply>
using ReplyPtr = std::unique_ptr<Reply, FreeReply<Reply>>;

// The termination signals reach the wait through a pipe, from the watcher thread.
int g_signal_pipe[2] = {-1, -1};

// Runs outside the program's thread, so it only writes to the pipe and leaves the queue to
// TakeSignals. A pipe write as small as an int is atomic, so the reader never gets half a number.
void DeliverSignal(int signal) {
  if (g_signal_pipe[1] < 0) return;
  const ssize_t written = write(g_signal_pipe[1], &signal, sizeof signal);
  (void)written;  // a full pipe already holds a signal that ends the program
}

// The pipe belongs to the process, not to a State: a second Open finds it and starts no second
// watch. Both ends are non-blocking, so a full pipe does not hold up the writer and TakeSignals
// can read until nothing is left.
bool OpenSignalPipe() {
  if (g_signal_pipe[0] >= 0) return true;
  if (pipe2(g_signal_pipe, O_CLOEXEC | O_NONBLOCK) != 0) return false;
  // Only once the pipe exists, so that a signal caught at once has somewhere to go.
  termination_signals::Watch(DeliverSignal);
  return true;
}

// Turns microseconds into poll's milliseconds: 1 gives (1 + 999) / 1000 = 1, 1000 gives 1 and 1001
// gives 2. A span too long for an int is cut to INT_MAX; Wait's loop then polls again.
int TimeoutMillis(Micros span) {
  // Rounded up: a deadline under a millisecond away must not become a zero timeout, a busy poll.
  return static_cast<int>(std::min<Micros>((span + 999) / 1000, INT_MAX));
}

std::string HostName() {
  // The array starts zeroed and its last byte is held back, so a name cut short still ends in a
  // zero.
  std::array<char, 256> name{};
  if (gethostname(name.data(), name.size() - 1) != 0) return {};
  return name.data();
}

// The screens of 24-bit TrueColor with 32-bit pixels in the client's byte order take the frame's
// 0xAARRGGBB words as they are.
bool TakesFramePixels(const xcb_setup_t* setup, const xcb_screen_t* screen) {
  const bool client_lsb = std::endian::native == std::endian::little;
  // ScaleArea copies the frame's words unchanged, so nothing would swap their bytes for a server
  // of the other order.
  if ((setup->image_byte_order == XCB_IMAGE_ORDER_LSB_FIRST) != client_lsb) return false;
  if (screen->root_depth != 24) return false;
  bool pixels_of_32 = false;
  for (auto format = xcb_setup_pixmap_formats_iterator(setup); format.rem != 0;
       xcb_format_next(&format)) {
    if (format.data->depth == 24) pixels_of_32 = format.data->bits_per_pixel == 32;
  }
  if (!pixels_of_32) return false;
  for (auto depth = xcb_screen_allowed_depths_iterator(screen); depth.rem != 0;
       xcb_depth_next(&depth)) {
    for (auto visual = xcb_depth_visuals_iterator(depth.data); visual.rem != 0;
         xcb_visualtype_next(&visual)) {
      // MakeWindow gives the window the root's visual, so this one alone decides.
      if (visual.data->visual_id != screen->root_visual) continue;
      return visual.data->_class == XCB_VISUAL_CLASS_TRUE_COLOR &&
             visual.data->red_mask == 0xFF0000 && visual.data->green_mask == 0xFF00 &&
             visual.data->blue_mask == 0xFF;
    }
  }
  return false;
}

}  // namespace

struct X11Host::State {
  xcb_connection_t* connection = nullptr;
  xcb_screen_t* screen = nullptr;
  xcb_window_t window = XCB_NONE;
  xcb_gcontext_t gc = XCB_NONE;
  std::array<xcb_atom_t, kAtomCount> atoms{};
  std::string host_name = HostName();

  xkb_context* xkb = nullptr;
  xkb_keymap* keymap = nullptr;
  xkb_state* keys = nullptr;
  std::int32_t keyboard = -1;
  std::uint8_t xkb_event = 0;
  std::set<xcb_keycode_t> keys_down;          // to tell a held key's repeats from new presses
  std::unique_ptr<InputMethod> input_method;  // where the user chose one

  // The band the scaled images go out through: shared with the server, or plain memory.
  std::uint8_t shm_event = 0;
  xcb_shm_seg_t segment = XCB_NONE;
  std::uint32_t* shared = nullptr;
  std::size_t shared_used = 0;  // pixels handed over since the server last read them all
  int puts_unread = 0;          // images in the segment the server has not read yet
  bool plain_only = false;      // the server cannot share memory with this program
  std::vector<std::uint32_t> plain;
  std::size_t band_pixels = 0;  // what the segment or the plain buffer holds

  std::unique_ptr<ToneDevice> tones;
  // Now counts from here on the steady clock, so setting the system's time does not disturb
  // deadlines.
  std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
  std::deque<InputEvent> queue;
  // Built with `queue`, which must therefore be declared before it.
  HostPointer pointer{queue};
  // The picture last presented: Present compares new frames with it, and Redraw paints from it
  // without asking the editor.
  Frame shown;
  bool have_frame = false;
  // Set where the whole window needs painting; Redraw clears it. Collecting the need in a flag
  // lets several events share one repaint.
  bool redraw_due = false;
  bool lost = false;  // the connection to the server broke
  int width = 0;      // the window's size
  int height = 0;
  ScreenPlacement placement;
  // WarpPointer does nothing while this is false.
  bool pointer_inside = false;
  bool covering_display = false;           // full screen made by the host, without a window manager
  std::array<std::int32_t, 4> windowed{};  // x, y, width, height before that
  int x = 0;
  int y = 0;
  // Set from a warp until its report arrives or kWarpEchoMicros have passed; IsWarpEcho reads the
  // three fields below with it.
  bool warp_pending = false;
  int warp_x = 0;
  int warp_y = 0;
  Micros warp_time = 0;
  // The window that is owed an XdndFinished message once it drops; XCB_NONE when no drag is under
  // way.
  xcb_window_t drag_source = XCB_NONE;
  bool drag_offers_files = false;

  State() = default;
  State(const State&) = delete;
  State& operator=(const State&) = delete;
  // The keyboard state goes before its keymap and the keymap before the context, users before what
  // they use. The connection comes last.
  ~State() {
    input_method.reset();  // it talks over the connection
    if (keys != nullptr) xkb_state_unref(keys);
    if (keymap != nullptr) xkb_keymap_unref(keymap);
    if (xkb != nullptr) xkb_context_unref(xkb);
    if (shared != nullptr) shmdt(shared);
    // The server frees the window, the graphics context and its side of the segment when the
    // connection closes, so none is destroyed singly.
    if (connection != nullptr) xcb_disconnect(connection);
  }

  Micros Now() const {
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() -
                                                                 start)
        .count();
  }

  xcb_atom_t At(Atom atom) const { return atoms[atom]; }

  // Sends all the requests before reading the first reply, so the whole table costs about one
  // round trip instead of one for each atom.
  void InternAtoms() {
    std::array<xcb_intern_atom_cookie_t, kAtomCount> cookies{};
    for (std::size_t i = 0; i < kAtomCount; ++i) {
      cookies[i] = xcb_intern_atom(
          connection, 0, static_cast<std::uint16_t>(std::strlen(kAtomNames[i])), kAtomNames[i]);
    }
    for (std::size_t i = 0; i < kAtomCount; ++i) {
      ReplyPtr<xcb_intern_atom_reply_t> reply(
          xcb_intern_atom_reply(connection, cookies[i], nullptr));
      // A request that failed leaves XCB_NONE, the null atom.
      atoms[i] = reply ? reply->atom : XCB_NONE;
    }
  }

  // Waits for the server's answer. `longs` limits the reply in units of 32 bits, whatever the
  // property's format. An error, such as a window that is gone, gives a null pointer; a property
  // that is not set gives a reply without a value, so callers check the format and length too.
  ReplyPtr<xcb_get_property_reply_t> Property(xcb_window_t of, xcb_atom_t name, xcb_atom_t type,
                                              std::uint32_t longs) const {
    return ReplyPtr<xcb_get_property_reply_t>(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, of, name, type, 0, longs), nullptr));
  }

  // `format` is the bits of one item (8, 16 or 32) and `count` the number of items, not bytes.
  void SetProperty(xcb_atom_t name, xcb_atom_t type, std::uint8_t format, std::size_t count,
                   const void* data) {
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, name, type, format,
                        static_cast<std::uint32_t>(count), data);
  }

  // Sets the title twice: in the old property, whose type must say which encoding LegacyTitleOf
  // chose, and in the EWMH one, which is UTF-8 in every case.
  void SetTitle(std::string_view title) {
    const LegacyTitle legacy = LegacyTitleOf(title);
    SetProperty(XCB_ATOM_WM_NAME, legacy.latin1 ? xcb_atom_t{XCB_ATOM_STRING} : At(kUtf8String), 8,
                legacy.bytes.size(), legacy.bytes.data());
    SetProperty(At(kNetWmName), At(kUtf8String), 8, title.size(), title.data());
  }

  // A window manager that follows EWMH names a window of its own on the root, and that
  // window names itself; a bare X server (or a kiosk) has neither.
  bool HasWindowManager() const {
    const auto root = Property(screen->root, At(kNetSupportingWmCheck), XCB_ATOM_WINDOW, 1);
    if (!root || root->value_len != 1 || root->format != 32) return false;
    const xcb_window_t check = *static_cast<xcb_window_t*>(xcb_get_property_value(root.get()));
    // A window manager that ended may leave its property on the root. Its window is then gone or
    // no longer names itself, so this second look tells a live one from a leftover.
    const auto own = Property(check, At(kNetSupportingWmCheck), XCB_ATOM_WINDOW, 1);
    return own && own->value_len == 1 && own->format == 32 &&
           *static_cast<xcb_window_t*>(xcb_get_property_value(own.get())) == check;
  }

  // The part of the screen the desktop leaves to windows, or the whole of it.
  std::pair<int, int> UsableSize() const {
    const auto area = Property(screen->root, At(kNetWorkarea), XCB_ATOM_CARDINAL, 4);
    if (area && area->format == 32 && area->value_len >= 4) {
      // The values are x, y, width and height of the first desktop's area; only the size matters
      // here.
      const auto* values = static_cast<std::uint32_t*>(xcb_get_property_value(area.get()));
      if (values[2] > 0 && values[3] > 0) {
        return {static_cast<int>(values[2]), static_cast<int>(values[3])};
      }
    }
    return {screen->width_in_pixels, screen->height_in_pixels};
  }

  // The scale asked for, or 2, but never more than the display's usable area holds.
  int ChooseScale(int requested) const {
    // A request of 40 is cut to 32; 0 or less means none was made and gives 2. If only 1 fits, the
    // default falls to 1 silently, while a request is also reported on stderr.
    const int wanted = requested > 0 ? std::min(requested, kLargestScale) : kDefaultScale;
    const auto [usable_width, usable_height] = UsableSize();
    // The tighter direction decides: room for 3 across and 2 down gives 2. At least 1 is returned,
    // even on a display smaller than the screen.
    const int fits =
        std::max(1, std::min(usable_width / kScreenWidth, usable_height / kScreenHeight));
    if (wanted <= fits) return wanted;
    if (requested > 0) {
      std::fprintf(stderr, "bittiler: --scale %d does not fit the display (%d x %d); using %d\n",
                   requested, usable_width, usable_height, fits);
    }
    return fits;
  }

  // Needs the connection only. It fills in xkb_event, by which Take knows XKB events, then loads
  // the keymap and asks to be told of changes to the keyboard, its map and its modifier state.
  // False means that keys cannot be translated, and Open gives up.
  bool SetUpKeyboard() {
    std::uint16_t major = 0;
    std::uint16_t minor = 0;
    std::uint8_t error = 0;
    if (xkb_x11_setup_xkb_extension(
            connection, XKB_X11_MIN_MAJOR_XKB_VERSION, XKB_X11_MIN_MINOR_XKB_VERSION,
            XKB_X11_SETUP_XKB_EXTENSION_NO_FLAGS, &major, &minor, &xkb_event, &error) == 0) {
      return false;
    }
    keyboard = xkb_x11_get_core_keyboard_device_id(connection);
    xkb = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
    if (keyboard < 0 || xkb == nullptr || !LoadKeymap()) return false;
    const std::uint16_t events = XCB_XKB_EVENT_TYPE_NEW_KEYBOARD_NOTIFY |
                                 XCB_XKB_EVENT_TYPE_MAP_NOTIFY | XCB_XKB_EVENT_TYPE_STATE_NOTIFY;
    const std::uint16_t map_parts =
        XCB_XKB_MAP_PART_KEY_TYPES | XCB_XKB_MAP_PART_KEY_SYMS | XCB_XKB_MAP_PART_MODIFIER_MAP |
        XCB_XKB_MAP_PART_EXPLICIT_COMPONENTS | XCB_XKB_MAP_PART_KEY_ACTIONS |
        XCB_XKB_MAP_PART_VIRTUAL_MODS | XCB_XKB_MAP_PART_VIRTUAL_MOD_MAP;
    xcb_xkb_select_events(connection, static_cast<xcb_xkb_device_spec_t>(keyboard), events, 0,
                          events, map_parts, map_parts, nullptr);
    // A held key repeats as presses alone, not as releases and presses.
    const std::uint32_t autorepeat = XCB_XKB_PER_CLIENT_FLAG_DETECTABLE_AUTO_REPEAT;
    // The request has a reply nobody needs; discarding it keeps it from waiting in the library.
    xcb_discard_reply(connection, xcb_xkb_per_client_flags(
                                      connection, static_cast<xcb_xkb_device_spec_t>(keyboard),
                                      autorepeat, autorepeat, 0, 0, 0)
                                      .sequence);
    return true;
  }

  // Builds the new keymap and its state before letting go of the old pair. When either step fails,
  // the old pair stays in use, so a failed reload during a run still leaves `keys` and `keymap`
  // valid and matching.
  bool LoadKeymap() {
    xkb_keymap* fresh =
        xkb_x11_keymap_new_from_device(xkb, connection, keyboard, XKB_KEYMAP_COMPILE_NO_FLAGS);
    if (fresh == nullptr) return false;
    xkb_state* fresh_state = xkb_x11_state_new_from_device(fresh, connection, keyboard);
    if (fresh_state == nullptr) {
      xkb_keymap_unref(fresh);
      return false;
    }
    if (keys != nullptr) xkb_state_unref(keys);
    if (keymap != nullptr) xkb_keymap_unref(keymap);
    keymap = fresh;
    keys = fresh_state;
    return true;
  }

  // Attaches a segment of `pixels`; false where the server cannot share memory with this
  // program (it runs on another machine, or lacks MIT-SHM).
  bool AttachSegment(std::size_t pixels) {
    const xcb_query_extension_reply_t* shm = xcb_get_extension_data(connection, &xcb_shm_id);
    if (shm == nullptr || shm->present == 0) return false;
    // Four bytes a pixel; the mode lets only this user attach.
    const int id = shmget(IPC_PRIVATE, pixels * 4, IPC_CREAT | 0600);
    if (id < 0) return false;
    void* memory = shmat(id, nullptr, 0);
    bool attached = false;
    if (memory != reinterpret_cast<void*>(-1)) {
      segment = xcb_generate_id(connection);
      // Checked, and so a round trip: a server on another machine finds no such segment, and that
      // must be known before images are sent through it.
      xcb_generic_error_t* error = xcb_request_check(
          connection,
          xcb_shm_attach_checked(connection, segment, static_cast<std::uint32_t>(id), 0));
      attached = error == nullptr;
      std::free(error);
      if (attached) {
        shared = static_cast<std::uint32_t*>(memory);
        shared_used = 0;
        shm_event = shm->first_event;
        band_pixels = pixels;
      } else {
        shmdt(memory);
        segment = XCB_NONE;
      }
    }
    // Gone once both sides let go of it, even if the program dies.
    shmctl(id, IPC_RMID, nullptr);
    return attached;
  }

  // Makes the band hold at least `pixels`: a scaled screen row, at the least.
  void EnsureBand(std::size_t pixels) {
    // A band once made large enough stays; it grows but does not shrink when the window does.
    if (band_pixels >= pixels) return;
    const std::size_t size = std::max(kBandBytes / 4, pixels);
    if (shared != nullptr) {
      // Images still unread lie in the old segment, so it must not be given up before the server
      // has read them.
      WaitForServerToRead();
      xcb_shm_detach(connection, segment);
      shmdt(shared);
      shared = nullptr;
      segment = XCB_NONE;
    }
    if (!plain_only && AttachSegment(size)) return;
    // Remembered, so that later calls go straight to plain memory instead of trying to attach
    // again.
    plain_only = true;
    // A request holds at most the server's maximum length, headers included.
    const std::size_t most = (xcb_get_maximum_request_length(connection) * 4 - 64) / 4;
    // The limit comes in units of 4 bytes, and 64 bytes are kept for headers: a limit of 65535
    // units leaves 65519 pixels. The outer max keeps one whole screen row in the buffer, the least
    // that Draw can send.
    band_pixels = std::max(std::min(size, most), pixels);
    plain.assign(band_pixels, 0);
  }

  // One screen row becomes `scale` window rows, each kScreenWidth * scale pixels long, hence the
  // square: at scale 3 it takes 9 window pixels for each screen pixel.
  static std::size_t ScreenRowPixels(int scale) {
    return static_cast<std::size_t>(kScreenWidth) * static_cast<std::size_t>(scale * scale);
  }

  // Follows a change of the window's size. The band must fit the new scale before anything is
  // drawn with it; the drawing itself is left to the next Redraw.
  void Layout() {
    placement = PlaceScreen(width, height);
    EnsureBand(ScreenRowPixels(placement.scale));
    redraw_due = true;
  }

  // The server reads an image after the request that names it; until it says so, the memory
  // stays as it is.
  void WaitForServerToRead() {
    // The completion events that lower puts_unread come in the ordinary event stream, so other
    // events taken on the way go through Take and reach the queue instead of being dropped.
    while (puts_unread > 0 && !lost) {
      // Requests still in the client's buffer would never be answered, and the wait below would
      // not end.
      xcb_flush(connection);
      xcb_generic_event_t* event = xcb_wait_for_event(connection);
      if (event == nullptr) {
        ConnectionLost();
        return;
      }
      Take(event);
      std::free(event);
    }
  }

  // Sends `area` of `frame` to its place in the window, in bands the buffer holds.
  void Draw(const Frame& frame, const ChangedArea& area) {
    // An example: area.width 100, scale 2 and a band of 65536 pixels give a stride of 200 and
    // 65536 / 400 = 163 screen rows a band, so an area 200 rows high goes out as 163 rows and then
    // 37.
    const int scale = placement.scale;
    const std::size_t stride = static_cast<std::size_t>(area.width) * scale;
    // EnsureBand has made room for at least one screen row at this scale, so the lower bound of 1
    // still fits.
    const int rows_per_band =
        std::max(1, static_cast<int>(band_pixels / (stride * static_cast<std::size_t>(scale))));
    for (int row = area.y; row < area.y + area.height; row += rows_per_band) {
      const ChangedArea band{area.x, row, area.width,
                             std::min(rows_per_band, area.y + area.height - row)};
      const auto band_width = static_cast<std::uint16_t>(band.width * scale);
      const auto band_height = static_cast<std::uint16_t>(band.height * scale);
      const auto left = static_cast<std::int16_t>(placement.left + band.x * scale);
      const auto top = static_cast<std::int16_t>(placement.top + band.y * scale);
      if (shared != nullptr) {
        const std::size_t pixels = stride * band_height;
        // With nothing unread the whole segment is free again, and filling restarts at its
        // beginning.
        if (puts_unread == 0) shared_used = 0;
        // In the example above the first band takes 200 * 326 = 65200 pixels and the second 14800.
        // Together they pass 65536, so the second waits until the first has been read and then
        // takes its place.
        if (shared_used + pixels > band_pixels) {
          WaitForServerToRead();
          if (lost) return;
          shared_used = 0;
        }
        ScaleArea(frame, band, scale, shared + shared_used, stride);
        // The 1 asks for a completion event, which Take counts down from puts_unread; without it
        // WaitForServerToRead would wait for ever. The last argument is an offset in bytes, hence
        // the factor 4.
        xcb_shm_put_image(connection, window, gc, band_width, band_height, 0, 0, band_width,
                          band_height, left, top, screen->root_depth, XCB_IMAGE_FORMAT_Z_PIXMAP, 1,
                          segment, static_cast<std::uint32_t>(shared_used * 4));
        shared_used += pixels;
        ++puts_unread;
      } else {
        ScaleArea(frame, band, scale, plain.data(), stride);
        // XCB has taken the pixels over when this returns, so the next band may overwrite the
        // plain buffer at once.
        xcb_put_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, window, gc, band_width, band_height,
                      left, top, 0, screen->root_depth,
                      static_cast<std::uint32_t>(stride * band_height * 4),
                      reinterpret_cast<const std::uint8_t*>(plain.data()));
      }
    }
  }

  // The whole window: black around the screen, the screen as last shown.
  void Redraw() {
    // Cleared before the drawing, not after it: Draw may take events while it waits for the
    // server, and an expose among them must set the flag anew.
    redraw_due = false;
    const int screen_width = kScreenWidth * placement.scale;
    const int screen_height = kScreenHeight * placement.scale;
    // Before the first Present there is no picture, so the whole window is filled with the
    // graphics context's black.
    if (!have_frame) {
      const xcb_rectangle_t all{0, 0, static_cast<std::uint16_t>(width),
                                static_cast<std::uint16_t>(height)};
      xcb_poly_fill_rectangle(connection, window, gc, 1, &all);
      return;
    }
    if (!placement.covers_window) {
      // A window smaller than the screen gives negative margins, which would turn into huge
      // unsigned sizes; they become 0. An example: with a left margin of 30 and a screen 640
      // window pixels wide in a window of 700, the right strip starts at 670 and is 700 - 30 - 640
      // = 30 wide.
      const auto clip = [](int value) { return static_cast<std::uint16_t>(std::max(0, value)); };
      const std::array<xcb_rectangle_t, 4> border = {{
          {0, 0, clip(width), clip(placement.top)},
          {0, static_cast<std::int16_t>(placement.top + screen_height), clip(width),
           clip(height - placement.top - screen_height)},
          {0, static_cast<std::int16_t>(placement.top), clip(placement.left), clip(screen_height)},
          {static_cast<std::int16_t>(placement.left + screen_width),
           static_cast<std::int16_t>(placement.top), clip(width - placement.left - screen_width),
           clip(screen_height)},
      }};
      xcb_poly_fill_rectangle(connection, window, gc, border.size(), border.data());
    }
    Draw(shown, {0, 0, kScreenWidth, kScreenHeight});
  }

  // The two masks make the message reach the window manager, which listens on the root with them.
  void SendToRoot(const xcb_client_message_event_t& message) {
    xcb_send_event(connection, 0, screen->root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&message));
  }

  // All data words start at zero, so callers set only those that differ.
  xcb_client_message_event_t Message(xcb_window_t to, Atom type) const {
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = to;
    message.type = At(type);
    return message;
  }

  void Cover(bool cover) {
    covering_display = cover;
    const std::array<std::uint32_t, 5> values =
        cover
            ? std::array<std::uint32_t, 5>{0, 0, screen->width_in_pixels, screen->height_in_pixels,
                                           XCB_STACK_MODE_ABOVE}
            : std::array<std::uint32_t, 5>{
                  static_cast<std::uint32_t>(windowed[0]), static_cast<std::uint32_t>(windowed[1]),
                  static_cast<std::uint32_t>(windowed[2]), static_cast<std::uint32_t>(windowed[3]),
                  XCB_STACK_MODE_ABOVE};
    // Remembers the place to go back to, before the server's answer changes x, y, width and
    // height. `values` is already built, and when covering it does not use `windowed`.
    if (cover) windowed = {x, y, width, height};
    // The fields of State are not touched here; the ConfigureNotify that follows brings the new
    // size to Take, which calls Layout.
    xcb_configure_window(connection, window,
                         XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH |
                             XCB_CONFIG_WINDOW_HEIGHT | XCB_CONFIG_WINDOW_STACK_MODE,
                         values.data());
  }

  // EWMH full screen is a request to the window manager; with none running nobody answers.
  // Then the host covers the display with the window itself, and puts it back afterwards.
  void ToggleFullscreen() {
    // Asked first, so that a window the host enlarged itself is put back by the host, even if a
    // window manager has started since.
    if (covering_display) {
      Cover(false);
    } else if (HasWindowManager()) {
      xcb_client_message_event_t message = Message(window, kNetWmState);
      message.data.data32[0] = kWmStateToggle;
      message.data.data32[1] = At(kNetWmStateFullscreen);
      message.data.data32[3] = kSourceIsApplication;
      SendToRoot(message);
    } else {
      Cover(true);
    }
    xcb_flush(connection);
  }

  // After a warp, moves made before it and the warp's own report are not news to the driver;
  // passing them on would drag the pointer back or, where the screen edge clamps the warp,
  // make the driver warp again for ever.
  bool IsWarpEcho(int at_x, int at_y) {
    // An example: after a warp at time 0, a move to another place at 50,000 microseconds is
    // swallowed. A report at the exact target ends the wait and is swallowed as well. If that
    // report never comes, the first move at 100,000 or later ends the wait and counts as the
    // user's.
    if (!warp_pending) return false;
    if (at_x == warp_x && at_y == warp_y) {
      warp_pending = false;
      return true;
    }
    if (Now() >= warp_time + kWarpEchoMicros) {
      warp_pending = false;
      return false;
    }
    return true;
  }

  void PushKind(InputEvent::Kind kind) {
    InputEvent event;
    event.kind = kind;
    queue.push_back(std::move(event));
  }

  void ConnectionLost() {
    // Both TakePending and WaitForServerToRead can find the break; the flag keeps it to one
    // Terminate event.
    if (lost) return;
    lost = true;
    // The display went away, as at a logout: end as a hang-up ends the program.
    InputEvent terminate;
    terminate.kind = InputEvent::Kind::Terminate;
    terminate.signal = SIGHUP;
    queue.push_back(std::move(terminate));
  }

  // One press may queue two events: a Key with the PC-98 key word, and after it a Text with the
  // characters the layout gives. Repeats of a held key queue both again.
  void TakeKey(const xcb_key_press_event_t& press) {
    // insert reports false when the key was already down, which marks a repeat.
    const bool repeat = !keys_down.insert(press.detail).second;
    const xkb_layout_index_t layout = xkb_state_key_get_layout(keys, press.detail);
    const xkb_keysym_t* syms = nullptr;
    // Level 0 is what the key gives without Shift, so Shift+1 looks up the key '1'; the modifier
    // travels apart in key.shift. A key without a valid layout falls back to the first.
    const int count = xkb_keymap_key_get_syms_by_level(
        keymap, press.detail, layout == XKB_LAYOUT_INVALID ? 0 : layout, 0, &syms);
    const xkb_keysym_t sym = count > 0 ? syms[0] : XKB_KEY_NoSymbol;
    if (IsX11FullscreenToggle(sym, press.state)) {
      // A held shortcut would otherwise switch back and forth with each repeat.
      if (!repeat) ToggleFullscreen();
      return;
    }
    if (const auto word = KeyWordForX11Key(sym, press.detail)) {
      InputEvent key;
      key.kind = InputEvent::Kind::Key;
      key.key_word = *word;
      key.shift = ShiftStatusForX11(press.state);
      queue.push_back(std::move(key));
    }
    std::array<char, 64> text{};
    const int length = xkb_state_key_get_utf8(keys, press.detail, text.data(), text.size());
    // Control characters (Ctrl+Z, Return, Backspace) are keys, not text.
    const auto first = static_cast<unsigned char>(text[0]);
    const bool control = (press.state & XCB_MOD_MASK_CONTROL) != 0 || first < ' ' || first == 0x7F;
    // The returned length leaves out the closing zero, so one equal to the buffer's size or
    // greater means the text was cut, and it is dropped. A key without text leaves text[0] zero,
    // which counts as control.
    if (length > 0 && length < static_cast<int>(text.size()) && !control) {
      InputEvent typed;
      typed.kind = InputEvent::Kind::Text;
      typed.text.assign(text.data(), static_cast<std::size_t>(length));
      queue.push_back(std::move(typed));
    }
  }

  // A key the input method did not take, or every key where there is none.
  void TakeKeyEvent(const xcb_key_press_event_t& event) {
    // The top bit only marks events sent by another client, so it is masked off before comparing.
    if ((event.response_type & 0x7F) == XCB_KEY_PRESS) {
      TakeKey(event);
    } else {
      keys_down.erase(event.detail);
    }
  }

  // What the input method composed: text as typed text is, without a key.
  void TakeText(std::string_view text) {
    InputEvent typed;
    typed.kind = InputEvent::Kind::Text;
    typed.text = text;
    queue.push_back(std::move(typed));
  }

  // Needs the window to exist. Both functions capture this State, which owns the input method and
  // ends it first in its destructor, so they do not outlive what they use.
  void StartInputMethod(int screen_number) {
    const std::string modifier = InputMethodModifier(std::getenv("XMODIFIERS"));
    if (modifier.empty()) return;
    input_method = std::make_unique<InputMethod>(
        connection, screen_number, window, modifier,
        InputMethod::Sink{[this](const xcb_key_press_event_t& event) { TakeKeyEvent(event); },
                          [this](std::string_view text) { TakeText(text); }});
  }

  void TakeButton(const xcb_button_press_event_t& event, bool down) {
    // Button 2 and the wheel, which X reports as buttons 4 and up, go no further.
    if (event.detail != XCB_BUTTON_INDEX_1 && event.detail != XCB_BUTTON_INDEX_3) return;
    // A click carries its own position: a press, its release and a move handed over together
    // still land where the button went down.
    pointer.Button(event.detail == XCB_BUTTON_INDEX_1 ? MouseButton::Left : MouseButton::Right,
                   down, placement.ScreenX(event.event_x), placement.ScreenY(event.event_y),
                   ShiftStatusForX11(event.state));
  }

  void TakeXkb(const xcb_generic_event_t& event) {
    // Every XKB event starts with the same fields: its kind, a time and the device.
    struct XkbHeader {
      std::uint8_t response_type;
      std::uint8_t xkb_type;
      std::uint16_t sequence;
      xcb_timestamp_t time;
      std::uint8_t device;
    };
    // Copied out instead of read through a cast, since the generic event type lacks these fields.
    XkbHeader header{};
    std::memcpy(&header, &event, sizeof header);
    // Events can come from other keyboards as well; their modifiers must not mix with those of the
    // core keyboard that `keys` describes.
    if (header.device != keyboard) return;
    if (header.xkb_type == XCB_XKB_STATE_NOTIFY) {
      const auto& state = reinterpret_cast<const xcb_xkb_state_notify_event_t&>(event);
      // Keeps `keys` in step with the server. Without it, TakeKey would type in the wrong layout
      // or without Shift.
      xkb_state_update_mask(keys, state.baseMods, state.latchedMods, state.lockedMods,
                            static_cast<xkb_layout_index_t>(state.baseGroup),
                            static_cast<xkb_layout_index_t>(state.latchedGroup), state.lockedGroup);
    } else if (header.xkb_type == XCB_XKB_NEW_KEYBOARD_NOTIFY ||
               header.xkb_type == XCB_XKB_MAP_NOTIFY) {
      // When this fails, the old map stays in use.
      LoadKeymap();
    }
  }

  // A drag runs as enter, then positions each answered with a status, then leave or drop. A drop
  // with files asks the source for the list; it arrives as a SelectionNotify, goes to
  // TakeDroppedFiles and ends in FinishDrop.
  void TakeDragMessage(const xcb_client_message_event_t& message) {
    const std::uint32_t* data = message.data.data32;
    if (message.type == At(kXdndEnter)) {
      drag_source = data[0];
      // Forgets the previous drag's answer, which would stand if the type list below could not be
      // read.
      drag_offers_files = false;
      if ((data[1] & 1) != 0) {
        // More types than the message holds: the source lists them all.
        const auto list = Property(drag_source, At(kXdndTypeList), XCB_ATOM_ATOM, 64);
        if (list && list->format == 32) {
          const auto* types = static_cast<xcb_atom_t*>(xcb_get_property_value(list.get()));
          drag_offers_files =
              std::find(types, types + list->value_len, At(kUriList)) != types + list->value_len;
        }
      } else {
        // Up to three types travel in the message itself.
        drag_offers_files =
            data[2] == At(kUriList) || data[3] == At(kUriList) || data[4] == At(kUriList);
      }
    } else if (message.type == At(kXdndPosition)) {
      // Each position needs an answer, a refusal too, since the source waits for it before it goes
      // on.
      xcb_client_message_event_t status = Message(data[0], kXdndStatus);
      status.data.data32[0] = window;
      status.data.data32[1] = drag_offers_files ? 1 : 0;
      status.data.data32[4] = drag_offers_files ? At(kXdndActionCopy) : XCB_NONE;
      xcb_send_event(connection, 0, data[0], XCB_EVENT_MASK_NO_EVENT,
                     reinterpret_cast<const char*>(&status));
    } else if (message.type == At(kXdndLeave)) {
      drag_source = XCB_NONE;
    } else if (message.type == At(kXdndDrop)) {
      drag_source = data[0];
      if (drag_offers_files) {
        // Only requests the data, to be stored in kDropProperty on this window. data[2] is the
        // time of the drop, by which the source knows which selection is meant.
        xcb_convert_selection(connection, window, At(kXdndSelection), At(kUriList),
                              At(kDropProperty), data[2]);
      } else {
        FinishDrop(false);
      }
    }
  }

  // Tells the source that the drop is over, so that it can let go of its data. Clearing
  // drag_source afterwards makes a second call do nothing.
  void FinishDrop(bool accepted) {
    if (drag_source == XCB_NONE) return;
    xcb_client_message_event_t finished = Message(drag_source, kXdndFinished);
    finished.data.data32[0] = window;
    finished.data.data32[1] = accepted ? 1 : 0;
    finished.data.data32[2] = accepted ? At(kXdndActionCopy) : XCB_NONE;
    xcb_send_event(connection, 0, drag_source, XCB_EVENT_MASK_NO_EVENT,
                   reinterpret_cast<const char*>(&finished));
    drag_source = XCB_NONE;
  }

  void TakeDroppedFiles(const xcb_selection_notify_event_t& notify) {
    // The source could not deliver the list in the requested form.
    if (notify.property == XCB_NONE) {
      FinishDrop(false);
      return;
    }
    // A long list of paths: up to 1 MB of them.
    ReplyPtr<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(connection,
                               xcb_get_property(connection, 1, window, notify.property,
                                                XCB_GET_PROPERTY_TYPE_ANY, 0, 1 << 18),
                               nullptr));
    bool any = false;
    if (reply && reply->format == 8) {
      const std::string_view list(
          static_cast<const char*>(xcb_get_property_value(reply.get())),
          static_cast<std::size_t>(xcb_get_property_value_length(reply.get())));
      // Each path becomes a Drop event of its own, in the order of the list. The drop counts as
      // accepted once at least one path came out of it.
      for (std::string& path : DroppedPaths(list, host_name)) {
        InputEvent drop;
        drop.kind = InputEvent::Kind::Drop;
        drop.text = std::move(path);
        queue.push_back(std::move(drop));
        any = true;
      }
    }
    FinishDrop(any);
  }

  void TakeClientMessage(const xcb_client_message_event_t& message) {
    if (message.type == At(kWmProtocols)) {
      const xcb_atom_t protocol = message.data.data32[0];
      if (protocol == At(kWmDeleteWindow)) {
        // The window stays open: closing it only queues a Quit, and the program decides what
        // follows.
        PushKind(InputEvent::Kind::Quit);
      } else if (protocol == At(kNetWmPing)) {
        // The answer is the same message with the window changed to the root; it tells the window
        // manager that the program still responds.
        xcb_client_message_event_t pong = message;
        pong.window = screen->root;
        SendToRoot(pong);
      }
      return;
    }
    TakeDragMessage(message);
  }

  // Sorts one event to its handler. The event stays the caller's, which frees it afterwards, so
  // handlers copy what they keep. It draws nothing itself, but sets redraw_due.
  void Take(xcb_generic_event_t* event) {
    // First of all, since the input method's own messages look like ordinary X events and must not
    // reach the handlers below.
    if (input_method && input_method->Filter(event)) return;
    const std::uint8_t type = event->response_type & 0x7F;
    // All XKB events share this one type number, which the server assigns at run time. Errors
    // arrive as type 0, so the check against 0 keeps them apart from an XKB event that was never
    // set up.
    if (xkb_event != 0 && type == xkb_event) {
      TakeXkb(*event);
      return;
    }
    if (shared != nullptr && type == shm_event + XCB_SHM_COMPLETION) {
      puts_unread = std::max(0, puts_unread - 1);
      return;
    }
    switch (type) {
      case XCB_EXPOSE:
        // `count` tells how many exposes of the same group still follow; waiting for the last one
        // leads to one repaint.
        if (reinterpret_cast<const xcb_expose_event_t*>(event)->count == 0) redraw_due = true;
        break;
      case XCB_CONFIGURE_NOTIFY: {
        const auto& configure = *reinterpret_cast<const xcb_configure_notify_event_t*>(event);
        if (configure.window != window) break;
        x = configure.x;
        y = configure.y;
        // A mere move of the window changes nothing in the picture and needs no new layout.
        if (configure.width != width || configure.height != height) {
          width = configure.width;
          height = configure.height;
          Layout();
        }
        break;
      }
      case XCB_MOTION_NOTIFY: {
        const auto& motion = *reinterpret_cast<const xcb_motion_notify_event_t*>(event);
        if (!IsWarpEcho(motion.event_x, motion.event_y)) {
          pointer.Moved(placement.ScreenX(motion.event_x), placement.ScreenY(motion.event_y));
        }
        break;
      }
      case XCB_BUTTON_PRESS:
      case XCB_BUTTON_RELEASE:
        TakeButton(*reinterpret_cast<const xcb_button_press_event_t*>(event),
                   type == XCB_BUTTON_PRESS);
        break;
      case XCB_KEY_PRESS:
      case XCB_KEY_RELEASE: {
        const auto& key = *reinterpret_cast<const xcb_key_press_event_t*>(event);
        // A key the input method takes may come back later through KeyBack, which also ends in
        // TakeKeyEvent, so it is not handled here as well.
        if (!input_method || !input_method->Forward(key)) TakeKeyEvent(key);
        break;
      }
      case XCB_FOCUS_IN:
        if (input_method) input_method->Focus(true);
        break;
      case XCB_ENTER_NOTIFY:
      case XCB_LEAVE_NOTIFY: {
        const auto& crossing = *reinterpret_cast<const xcb_enter_notify_event_t*>(event);
        // A grab sends crossing events too although the pointer has not moved; those do not count.
        if (crossing.mode == XCB_NOTIFY_MODE_NORMAL) pointer_inside = type == XCB_ENTER_NOTIFY;
        break;
      }
      case XCB_FOCUS_OUT: {
        const auto& focus = *reinterpret_cast<const xcb_focus_out_event_t*>(event);
        // A grab for a global hotkey, or the focus moving inside the window, takes nothing away.
        const bool grab =
            focus.mode == XCB_NOTIFY_MODE_GRAB || focus.mode == XCB_NOTIFY_MODE_UNGRAB;
        const bool inside =
            focus.detail == XCB_NOTIFY_DETAIL_INFERIOR || focus.detail == XCB_NOTIFY_DETAIL_POINTER;
        if (!grab && !inside) {
          pointer.FocusLost();  // no button stays stuck down after Alt+Tab
          // Releases that happen elsewhere are not reported to this window, so a key left in the
          // set would make its next press look like a repeat.
          keys_down.clear();
          if (input_method) input_method->Focus(false);
        }
        break;
      }
      case XCB_CLIENT_MESSAGE:
        TakeClientMessage(*reinterpret_cast<const xcb_client_message_event_t*>(event));
        break;
      case XCB_SELECTION_NOTIFY: {
        const auto& notify = *reinterpret_cast<const xcb_selection_notify_event_t*>(event);
        if (notify.requestor == window && notify.selection == At(kXdndSelection)) {
          TakeDroppedFiles(notify);
        }
        break;
      }
      default:
        break;  // errors of requests whose answer nobody waits for, and events not asked for
    }
  }

  void TakeSignals() {
    int signal = 0;
    // The pipe does not block, so the loop ends at the first read that finds it empty. The number
    // itself goes into the event.
    while (read(g_signal_pipe[0], &signal, sizeof signal) == static_cast<ssize_t>(sizeof signal)) {
      InputEvent terminate;
      terminate.kind = InputEvent::Kind::Terminate;
      terminate.signal = signal;
      queue.push_back(std::move(terminate));
    }
  }

  // Takes what the server has sent, without waiting for more.
  void TakePending() {
    // Signals go into the queue ahead of the X events taken in the same round.
    TakeSignals();
    while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
      Take(event);
      std::free(event);
    }
    // Checked after the loop, because polling a broken connection gives null just as an empty one
    // does.
    if (!lost && xcb_connection_has_error(connection) != 0) ConnectionLost();
    // After all the events, so that a run of size changes and exposes ends in one repaint with the
    // last layout.
    if (redraw_due && !lost) Redraw();
    // Sends what the handlers above have left in the buffer, such as drag answers and pongs.
    xcb_flush(connection);
  }

  bool MakeWindow(int scale, bool fullscreen, bool managed) {
    width = kScreenWidth * scale;
    height = kScreenHeight * scale;
    // Centred: a window 1280 wide on a display of 1920 starts at (1920 - 1280) / 2 = 320. One
    // larger than the display starts at 0.
    x = std::max(0, (screen->width_in_pixels - width) / 2);
    y = std::max(0, (screen->height_in_pixels - height) / 2);

    // The platform draws the PC-98 pointer itself: the system's is an empty one.
    const xcb_pixmap_t empty = xcb_generate_id(connection);
    xcb_create_pixmap(connection, 1, empty, screen->root, 1, 1);
    const xcb_cursor_t cursor = xcb_generate_id(connection);
    xcb_create_cursor(connection, cursor, empty, empty, 0, 0, 0, 0, 0, 0, 0, 0);
    xcb_free_pixmap(connection, empty);

    window = xcb_generate_id(connection);
    // No background: the host paints every pixel, and a server-side clear first would flicker.
    const std::array<std::uint32_t, 3> values = {
        XCB_BACK_PIXMAP_NONE,
        XCB_EVENT_MASK_EXPOSURE | XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_KEY_PRESS |
            XCB_EVENT_MASK_KEY_RELEASE | XCB_EVENT_MASK_BUTTON_PRESS |
            XCB_EVENT_MASK_BUTTON_RELEASE | XCB_EVENT_MASK_POINTER_MOTION |
            XCB_EVENT_MASK_FOCUS_CHANGE | XCB_EVENT_MASK_ENTER_WINDOW | XCB_EVENT_MASK_LEAVE_WINDOW,
        cursor};
    // Checked, so that a refusal shows here and Open can report it. The values must follow the
    // order of their mask bits: background, events, cursor.
    xcb_generic_error_t* error = xcb_request_check(
        connection, xcb_create_window_checked(
                        connection, XCB_COPY_FROM_PARENT, window, screen->root,
                        static_cast<std::int16_t>(x), static_cast<std::int16_t>(y),
                        static_cast<std::uint16_t>(width), static_cast<std::uint16_t>(height), 0,
                        XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual,
                        XCB_CW_BACK_PIXMAP | XCB_CW_EVENT_MASK | XCB_CW_CURSOR, values.data()));
    // The window keeps the cursor alive; only this program's name for it goes.
    xcb_free_cursor(connection, cursor);
    if (error != nullptr) {
      std::free(error);
      return false;
    }

    gc = xcb_generate_id(connection);
    // Black is what Redraw fills the borders with. The 0 turns off the exposure events that copies
    // would otherwise send.
    const std::array<std::uint32_t, 2> gc_values = {screen->black_pixel, 0};
    xcb_create_gc(connection, gc, window, XCB_GC_FOREGROUND | XCB_GC_GRAPHICS_EXPOSURES,
                  gc_values.data());

    // Instance and class, as the desktop file and the tools that look for the window know it.
    static constexpr char kClass[] = "bittiler\0bittiler";
    // sizeof counts the closing zero too, giving 18 bytes: both strings need their own zero.
    SetProperty(XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 8, sizeof kClass, kClass);
    const std::array<xcb_atom_t, 2> protocols = {At(kWmDeleteWindow), At(kNetWmPing)};
    SetProperty(At(kWmProtocols), XCB_ATOM_ATOM, 32, protocols.size(), protocols.data());
    const std::uint32_t pid = static_cast<std::uint32_t>(getpid());
    SetProperty(At(kNetWmPid), XCB_ATOM_CARDINAL, 32, 1, &pid);
    SetProperty(XCB_ATOM_WM_CLIENT_MACHINE, XCB_ATOM_STRING, 8, host_name.size(), host_name.data());
    // WM_NORMAL_HINTS: the place asked for, and no size smaller than one window pixel per
    // screen pixel, which would lose pixels.
    constexpr std::uint32_t kUserPosition = 1;
    constexpr std::uint32_t kProgramPosition = 4;
    constexpr std::uint32_t kProgramMinSize = 16;
    // A fixed layout of 18 words; those not named by the flags in hints[0] stay zero and are not
    // looked at.
    std::array<std::uint32_t, 18> hints{};
    hints[0] = kUserPosition | kProgramPosition | kProgramMinSize;
    hints[1] = static_cast<std::uint32_t>(x);
    hints[2] = static_cast<std::uint32_t>(y);
    hints[3] = static_cast<std::uint32_t>(width);
    hints[4] = static_cast<std::uint32_t>(height);
    hints[5] = kScreenWidth;
    hints[6] = kScreenHeight;
    SetProperty(XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS, 32, hints.size(), hints.data());
    SetProperty(At(kXdndAware), XCB_ATOM_ATOM, 32, 1, &kXdndVersion);
    // Before the window is mapped the state is set as a property, which the window manager reads
    // on mapping; afterwards it takes a message, as ToggleFullscreen sends. Without a window
    // manager, Open covers the display instead.
    if (fullscreen && managed) {
      const xcb_atom_t state = At(kNetWmStateFullscreen);
      SetProperty(At(kNetWmState), XCB_ATOM_ATOM, 32, 1, &state);
    }
    // Needed here because a ConfigureNotify with the size already recorded does not call Layout.
    placement = PlaceScreen(width, height);
    return true;
  }
};

std::unique_ptr<X11Host> X11Host::Open(const X11HostOptions& options,
                                       std::unique_ptr<ToneDevice> tones, std::string& error) {
  // Each early return below destroys the State, whose destructor releases whatever has been set up
  // by then.
  auto state = std::make_unique<State>();
  State& s = *state;
  int screen_number = 0;
  s.connection = xcb_connect(nullptr, &screen_number);
  // xcb_connect returns an object even when it fails, so the error has to be asked for; that
  // object too is given up through State's destructor.
  if (xcb_connection_has_error(s.connection) != 0) {
    error = "no display: cannot connect to the X server";
    return nullptr;
  }
  const xcb_setup_t* setup = xcb_get_setup(s.connection);
  auto roots = xcb_setup_roots_iterator(setup);
  // The display's name may choose a screen other than the first, so the iterator steps on to that
  // one.
  for (int i = 0; i < screen_number && roots.rem != 0; ++i) xcb_screen_next(&roots);
  s.screen = roots.data;
  if (s.screen == nullptr || !TakesFramePixels(setup, s.screen)) {
    error = "the X display is not 24-bit TrueColor in this machine's byte order";
    return nullptr;
  }
  if (!OpenSignalPipe()) {
    error = std::string("cannot watch for signals: ") + std::strerror(errno);
    return nullptr;
  }
  s.InternAtoms();
  if (!s.SetUpKeyboard()) {
    error = "the X server has no usable keyboard extension (XKB)";
    return nullptr;
  }
  // Asked once, so that MakeWindow and the choice to cover the display below go by the same
  // answer.
  const bool managed = s.HasWindowManager();
  if (!s.MakeWindow(s.ChooseScale(options.scale), options.fullscreen, managed)) {
    error = "cannot open a window on the X display";
    return nullptr;
  }
  s.StartInputMethod(screen_number);
  // The first band, sized for the starting scale; after this, Layout sees to it.
  s.EnsureBand(State::ScreenRowPixels(s.placement.scale));
  s.SetTitle("bittiler");
  xcb_map_window(s.connection, s.window);
  // Records the place and size that MakeWindow chose, so the first toggle returns the window to
  // them.
  if (options.fullscreen && !managed) s.Cover(true);
  s.tones = std::move(tones);
  s.redraw_due = true;
  // Sends the requests made so far, the mapping among them, and paints the window black until a
  // frame comes.
  s.TakePending();
  return std::unique_ptr<X11Host>(new X11Host(std::move(state)));
}

X11Host::X11Host(std::unique_ptr<State> state) : state_(std::move(state)) {}

// Defaulted here, where State is a complete type, as deleting it through the unique_ptr requires.
X11Host::~X11Host() = default;

Micros X11Host::Now() {
  return state_->Now();
}

std::int32_t X11Host::ClockHundredths() {
  return LocalClockHundredths();
}

bool X11Host::Poll(InputEvent& event) {
  State& s = *state_;
  // The server is asked only when the queue is empty, so events already taken are handed out
  // first, in their order.
  if (s.queue.empty()) s.TakePending();
  if (s.queue.empty()) return false;
  event = std::move(s.queue.front());
  s.queue.pop_front();
  return true;
}

// Returns as soon as the queue holds an event, the time is reached or the connection is lost. It
// takes no event out itself; Poll does that.
void X11Host::Wait(Micros until, WaitKind kind) {
  (void)kind;  // real time passes the same either way
  State& s = *state_;
  while (s.queue.empty()) {
    const Micros now = Now();
    // The loop also wakes at the tone device's idle deadline, so that this call can close the
    // device then.
    if (s.tones) s.tones->CloseIfIdle(now);
    if (now >= until) return;
    s.TakePending();
    if (!s.queue.empty() || s.lost) return;
    const Micros wake = s.tones ? std::min(until, s.tones->IdleDeadline()) : until;
    std::array<pollfd, 2> fds = {
        {{xcb_get_file_descriptor(s.connection), POLLIN, 0}, {g_signal_pipe[0], POLLIN, 0}}};
    // kForever stands for no deadline, which poll expresses as -1, so it is compared before a span
    // is computed from it.
    const int timeout = wake == kForever ? -1 : TimeoutMillis(wake - now);
    // A signal handler may interrupt the poll; the loop then looks at the clock and the queue
    // again. Other failures end the wait.
    if (poll(fds.data(), fds.size(), timeout) < 0 && errno != EINTR) return;
  }
}

void X11Host::Present(const Frame& frame, std::span<const ChangedArea> changed) {
  State& s = *state_;
  // Must come before the copying below, which would wipe out the differences it looks for. The
  // first frame counts as changed throughout.
  const std::vector<ChangedArea> areas =
      s.have_frame ? FindChangedTiles(s.shown, frame, changed) : std::vector{kFullFrame};
  for (const ChangedArea& area : areas) {
    for (int row = area.y; row < area.y + area.height; ++row) {
      const auto first = static_cast<std::ptrdiff_t>(row) * kScreenWidth + area.x;
      std::copy_n(frame.pixels.begin() + first, area.width, s.shown.pixels.begin() + first);
    }
  }
  // Set before the drawing, since Redraw paints only black without it.
  s.have_frame = true;
  // `shown` is up to date by now; just the sending is left out.
  if (s.lost) return;
  // A due repaint covers the whole window from `shown`, the new areas included, so they need no
  // drawing of their own.
  if (s.redraw_due) {
    s.Redraw();
  } else {
    for (const ChangedArea& area : areas) s.Draw(s.shown, area);
  }
  xcb_flush(s.connection);
}

void X11Host::Play(const Tone& tone) {
  // Without a tone device the host stays silent.
  if (state_->tones) state_->tones->Play(tone, Now());
}

void X11Host::WarpPointer(int x, int y) {
  State& s = *state_;
  // Never snatch the pointer from another window.
  if (!s.pointer_inside || s.lost) return;
  // The middle of the screen pixel, so the report of the warp divides back to it.
  s.warp_x = s.placement.WindowX(x);
  s.warp_y = s.placement.WindowY(y);
  s.warp_time = Now();
  // Armed before the request goes out, with the target in window pixels, the same units in which
  // IsWarpEcho gets the moves.
  s.warp_pending = true;
  xcb_warp_pointer(s.connection, XCB_NONE, s.window, 0, 0, 0, 0,
                   static_cast<std::int16_t>(s.warp_x), static_cast<std::int16_t>(s.warp_y));
  xcb_flush(s.connection);
}

void X11Host::SetTitle(std::string_view title) {
  state_->SetTitle(title);
  xcb_flush(state_->connection);
}

void X11Host::SetIcon(std::span<const std::uint32_t> pixels, int width, int height) {
  // _NET_WM_ICON: width, height, then the pixels as 0xAARRGGBB cardinals.
  std::vector<std::uint32_t> icon;
  // Two words more than the pixels: an icon of 16 by 16 takes 256 + 2 = 258.
  icon.reserve(pixels.size() + 2);
  icon.push_back(static_cast<std::uint32_t>(width));
  icon.push_back(static_cast<std::uint32_t>(height));
  icon.insert(icon.end(), pixels.begin(), pixels.end());
  State& s = *state_;
  s.SetProperty(s.At(kNetWmIcon), XCB_ATOM_CARDINAL, 32, icon.size(), icon.data());
  xcb_flush(s.connection);
}

std::optional<std::filesystem::path> X11Host::StateHome() {
  return XdgStateHome();
}

std::filesystem::path X11Host::WorkingDirectory() {
  std::error_code error;
  std::filesystem::path path = std::filesystem::current_path(error);
  // The current directory may have been deleted or be unreadable; "." then still names it for
  // relative paths, and nothing is thrown.
  return error ? std::filesystem::path(".") : path;
}

}  // namespace bittiler
