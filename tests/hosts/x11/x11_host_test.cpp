// The X11 host in a private Xvfb: what reaches the window, and what it makes of the events a
// window manager, the user and a file manager send it. A second connection plays all of them.
#include "hosts/x11/x11_host.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb-imdkit/encoding.h>
#include <xcb-imdkit/imdkit.h>
#include <xcb/xcb.h>
#include <xkbcommon/xkbcommon-keysyms.h>

#include <atomic>
#include <thread>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "hosts/x11/input_method.h"
#include "platform/keyboard.h"
#include "support/private_xvfb.h"

namespace bittiler {
namespace {

// How long RunUntil goes on before it gives up, on the host's clock. A passing wait ends as soon
// as its condition holds.
constexpr Micros kPatience = 3 * kMicrosPerSecond;

// Colours that depend on place and seed, so a shifted or stale picture is unlikely to match by
// accident. The product wraps in 32 bits, and the shift by 8 leaves 24 bits for the colour under
// an opaque top byte.
std::unique_ptr<Frame> PatternFrame(std::uint32_t seed) {
  auto frame = std::make_unique<Frame>();
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) {
      frame->pixels[static_cast<std::size_t>(y * kScreenWidth + x)] =
          0xFF000000u | ((static_cast<std::uint32_t>(x * 7 + y * 13) * 2654435761u + seed) >> 8);
    }
  }
  return frame;
}

// One Xvfb serves the whole suite, while each test opens its own host and its own peer connection.
// The host runs on the test's thread and takes events only when it is called, so what the peer
// sends shows its effect only once RunUntil has let the host work. The events it hands over gather
// in events_.
class X11HostTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { xvfb_ = new testing::PrivateXvfb(); }
  static void TearDownTestSuite() {
    delete xvfb_;
    // The pointer is shared with the derived fixtures, whose suites fill it anew.
    xvfb_ = nullptr;
  }

  void SetUp() override {
    if (xvfb_->display().empty()) GTEST_SKIP() << "needs Xvfb (tools/install_packages.sh)";
    ::setenv("DISPLAY", xvfb_->display().c_str(), 1);
    std::string error;
    host_ = X11Host::Open({1, false}, nullptr, error);
    ASSERT_TRUE(host_) << error;
    peer_ = xcb_connect(xvfb_->display().c_str(), nullptr);
    ASSERT_EQ(xcb_connection_has_error(peer_), 0);
    root_ = xcb_setup_roots_iterator(xcb_get_setup(peer_)).data->root;
    // A window manager lists the window once it has taken it on.
    ASSERT_TRUE(RunUntil([&] {
      window_ = HostWindow();
      return window_ != XCB_NONE;
    }));
    // The server exposes the window once it is mapped; a move sent after that reaches the host
    // behind the exposure, so once the move is in, so is the host's answer to the exposure.
    ASSERT_TRUE(RunUntil([&] { return Viewable(); }));
    SendMotion(1, 1);
    ASSERT_TRUE(RunUntil([&] { return !events_.empty(); }));
    // The probing move must not turn up in a test's expected text.
    events_.clear();
  }

  // Viewable means that the window and all its ancestors are mapped, which counts when a window
  // manager has put it inside a frame. A missing reply reads as not yet, so the caller goes on
  // asking.
  bool Viewable() {
    xcb_get_window_attributes_reply_t* attributes =
        xcb_get_window_attributes_reply(peer_, xcb_get_window_attributes(peer_, window_), nullptr);
    const bool viewable = attributes != nullptr && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
    std::free(attributes);
    return viewable;
  }

  void TearDown() override {
    host_.reset();
    // TearDown also runs after a skipped SetUp, when no connection was made.
    if (peer_ != nullptr) xcb_disconnect(peer_);
    ::unsetenv("DISPLAY");
  }

  // The window manager's only client, or else the top-level window of class bittiler (an input
  // method makes windows of its own).
  xcb_window_t HostWindow() {
    // A window manager may move the window into a frame of its own, and then it is no longer among
    // the root's children, so the client list is asked first. A list of more or fewer than one
    // window is passed over.
    if (const auto [type, clients] = RootProperty("_NET_CLIENT_LIST");
        type == XCB_ATOM_WINDOW && clients.size() == sizeof(xcb_window_t)) {
      xcb_window_t client = XCB_NONE;
      // The id is copied out because a string's bytes need not be aligned for a 32-bit read.
      std::memcpy(&client, clients.data(), sizeof client);
      return client;
    }
    xcb_query_tree_reply_t* tree =
        xcb_query_tree_reply(peer_, xcb_query_tree(peer_, root_), nullptr);
    xcb_window_t found = XCB_NONE;
    if (tree != nullptr) {
      const xcb_window_t* children = xcb_query_tree_children(tree);
      for (int i = 0; i < xcb_query_tree_children_length(tree); ++i) {
        const std::string wm_class = PropertyOf(children[i], "WM_CLASS").second;
        // The server lists children from the bottom of the stack up, so the topmost match is the
        // one kept.
        if (wm_class.find("bittiler") != std::string::npos) found = children[i];
      }
    }
    std::free(tree);
    return found;
  }

  // The 0 lets the server create a name nobody has used yet, so a test gets a valid atom even if
  // the host has not asked for it. XCB_NONE is left for a failed request.
  xcb_atom_t Atom(const char* name) {
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        peer_, xcb_intern_atom(peer_, 0, static_cast<std::uint16_t>(std::strlen(name)), name),
        nullptr);
    const xcb_atom_t atom = reply != nullptr ? reply->atom : XCB_NONE;
    std::free(reply);
    return atom;
  }

  // The property's type and bytes.
  std::pair<xcb_atom_t, std::string> Property(const char* name) {
    return PropertyOf(window_, name);
  }
  std::pair<xcb_atom_t, std::string> RootProperty(const char* name) {
    return PropertyOf(root_, name);
  }
  // Takes a value of any type, up to 65536 units of four bytes, and leaves the property in place.
  // One that is not set comes back with type XCB_NONE and no bytes, just like a failed request, so
  // a test can poll until it appears.
  std::pair<xcb_atom_t, std::string> PropertyOf(xcb_window_t window, const char* name) {
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        peer_,
        xcb_get_property(peer_, 0, window, Atom(name), XCB_GET_PROPERTY_TYPE_ANY, 0, 1 << 16),
        nullptr);
    std::pair<xcb_atom_t, std::string> property{XCB_NONE, ""};
    if (reply != nullptr) {
      property.first = reply->type;
      // The length is passed on because values such as WM_CLASS hold zero bytes inside.
      property.second.assign(static_cast<const char*>(xcb_get_property_value(reply)),
                             static_cast<std::size_t>(xcb_get_property_value_length(reply)));
    }
    std::free(reply);
    return property;
  }

  // The window's pixels in a rectangle, as 0xRRGGBB row by row.
  std::vector<std::uint32_t> Pixels(int x, int y, int width, int height) {
    // The rectangle has to lie within the window and on the display, or the server refuses the
    // request and the result is empty.
    xcb_get_image_reply_t* reply = xcb_get_image_reply(
        peer_,
        xcb_get_image(peer_, XCB_IMAGE_FORMAT_Z_PIXMAP, window_, static_cast<std::int16_t>(x),
                      static_cast<std::int16_t>(y), static_cast<std::uint16_t>(width),
                      static_cast<std::uint16_t>(height), ~0u),
        nullptr);
    std::vector<std::uint32_t> pixels;
    if (reply != nullptr) {
      const auto* data = reinterpret_cast<const std::uint32_t*>(xcb_get_image_data(reply));
      // Reads one 32-bit word a pixel with no padding between rows, so it relies on a display that
      // stores its pixels that way.
      pixels.assign(data, data + static_cast<std::size_t>(width) * height);
      // The top byte is no part of the colour, so it is cleared here as it is in Expected.
      for (std::uint32_t& pixel : pixels) pixel &= 0xFFFFFF;
    }
    std::free(reply);
    return pixels;
  }

  // What the frame shows of the same rectangle at `scale`, the screen's corner at (left, top).
  static std::vector<std::uint32_t> Expected(const Frame& frame, int x, int y, int width,
                                             int height, int scale = 1, int left = 0, int top = 0) {
    std::vector<std::uint32_t> pixels;
    for (int row = y; row < y + height; ++row) {
      for (int column = x; column < x + width; ++column) {
        const int sx = (column - left) / scale;
        const int sy = (row - top) / scale;
        // The tests against left and top are needed beside the scaled ones: with left at 60,
        // column 59 gives -1 / 2, which integer division rounds to 0, a valid column. Pixels
        // outside the screen count as black.
        const bool inside = column >= left && row >= top && sx < kScreenWidth && sy < kScreenHeight;
        pixels.push_back(
            inside ? frame.pixels[static_cast<std::size_t>(sy * kScreenWidth + sx)] & 0xFFFFFF : 0);
      }
    }
    return pixels;
  }

  // Lets the host take what the server sent, collecting its events, until `done` holds.
  template <typename Done>
  bool RunUntil(Done done) {
    // The condition is tried before the first wait, so one that holds already returns at once and
    // takes no further events. When time runs out, the events gathered so far stay in events_ for
    // the failure message.
    const Micros give_up = host_->Now() + kPatience;
    while (!done()) {
      if (host_->Now() > give_up) return false;
      // Waits 5 ms at most, because a condition may look at the server's state, whose change need
      // not bring the host an event.
      host_->Wait(host_->Now() + 5000, WaitKind::Input);
      InputEvent event;
      while (host_->Poll(event)) events_.push_back(event);
    }
    return true;
  }

  // The events taken so far, a word each.
  std::string Taken() const {
    // Leaves events_ as it is, so a condition can ask again and again for the whole sequence since
    // the last clear.
    std::string text;
    for (const InputEvent& event : events_) {
      switch (event.kind) {
        case InputEvent::Kind::PointerMove:
          text += "move " + std::to_string(event.x) + "," + std::to_string(event.y);
          break;
        case InputEvent::Kind::ButtonDown:
        case InputEvent::Kind::ButtonUp:
          text += std::string(event.kind == InputEvent::Kind::ButtonDown ? "down " : "up ") +
                  (event.button == MouseButton::Left ? "L" : "R");
          // The status is written only when it is not zero, which keeps plain presses short.
          if (event.shift != 0) text += " shift " + std::to_string(event.shift);
          break;
        case InputEvent::Kind::Key:
          text += "key " + std::to_string(event.key_word);
          if (event.shift != 0) text += " shift " + std::to_string(event.shift);
          break;
        case InputEvent::Kind::Text:
          text += "text " + event.text;
          break;
        case InputEvent::Kind::Quit:
          text += "quit";
          break;
        case InputEvent::Kind::Drop:
          text += "drop " + event.text;
          break;
        default:
          // Kinds without a word of their own still show, so an unexpected event breaks an exact
          // comparison.
          text += "other";
          break;
      }
      text += "; ";
    }
    return text;
  }

  void Send(const void* event) {
    // With an empty event mask the server delivers to the client that created the window, which is
    // the host, whatever events that client has selected.
    xcb_send_event(peer_, 0, window_, XCB_EVENT_MASK_NO_EVENT, static_cast<const char*>(event));
    // XCB buffers requests, and without the flush the event could stay on this side while the host
    // waits for it.
    xcb_flush(peer_);
  }

  // The state holds the modifiers down at that moment, so a test gets Shift or Ctrl without
  // pressing those keys.
  void SendButton(bool press, std::uint8_t button, int x, int y, std::uint16_t state = 0) {
    xcb_button_press_event_t event{};
    event.response_type = press ? XCB_BUTTON_PRESS : XCB_BUTTON_RELEASE;
    event.detail = button;
    event.root = root_;
    event.event = window_;
    event.event_x = static_cast<std::int16_t>(x);
    event.event_y = static_cast<std::int16_t>(y);
    event.state = state;
    event.same_screen = 1;
    Send(&event);
  }

  void SendMotion(int x, int y) {
    xcb_motion_notify_event_t event{};
    event.response_type = XCB_MOTION_NOTIFY;
    event.root = root_;
    event.event = window_;
    event.event_x = static_cast<std::int16_t>(x);
    event.event_y = static_cast<std::int16_t>(y);
    event.same_screen = 1;
    Send(&event);
  }

  // The keycode of the first key whose unshifted keysym is `sym`.
  xcb_keycode_t KeycodeOf(xcb_keysym_t sym) {
    const xcb_setup_t* setup = xcb_get_setup(peer_);
    // Keycodes run from 8 to 255 at most, so the count is no more than 248 and fits eight bits.
    const auto count = static_cast<std::uint8_t>(setup->max_keycode - setup->min_keycode + 1);
    xcb_get_keyboard_mapping_reply_t* map = xcb_get_keyboard_mapping_reply(
        peer_, xcb_get_keyboard_mapping(peer_, setup->min_keycode, count), nullptr);
    xcb_keycode_t found = 0;
    if (map != nullptr) {
      const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(map);
      for (int i = 0; i < count && found == 0; ++i) {
        // Each key owns keysyms_per_keycode entries in a row, the unshifted one first: with 7 a
        // key, the key at i = 2 starts at entry 14.
        if (syms[i * map->keysyms_per_keycode] == sym) {
          found = static_cast<xcb_keycode_t>(setup->min_keycode + i);
        }
      }
    }
    std::free(map);
    // 0 is no valid keycode, so it can mean that no key was found.
    return found;
  }

  // Presses and lets go of a key. The keycode comes from the server's own map, so a test names
  // what the key types and depends on no fixed layout. The failed assertion leaves only this
  // function, not the test that called it.
  void SendKey(xcb_keysym_t sym, std::uint16_t state = 0) {
    xcb_key_press_event_t event{};
    event.detail = KeycodeOf(sym);
    ASSERT_NE(event.detail, 0) << "no key types " << sym;
    event.root = root_;
    event.event = window_;
    event.state = state;
    event.same_screen = 1;
    event.response_type = XCB_KEY_PRESS;
    Send(&event);
    event.response_type = XCB_KEY_RELEASE;
    Send(&event);
  }

  // All the data words start at zero and the caller fills in what the protocol needs. Here `to` is
  // only the window named inside the message: Send delivers to window_ in any case.
  xcb_client_message_event_t Message(xcb_window_t to, const char* type) {
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = to;
    message.type = Atom(type);
    return message;
  }

  std::pair<int, int> WindowSize() {
    // Asks the server, so this is the size in force and not the one the host wished for.
    xcb_get_geometry_reply_t* geometry =
        xcb_get_geometry_reply(peer_, xcb_get_geometry(peer_, window_), nullptr);
    std::pair<int, int> size{geometry->width, geometry->height};
    std::free(geometry);
    return size;
  }

  static testing::PrivateXvfb* xvfb_;
  std::unique_ptr<X11Host> host_;
  // Connected in SetUp and closed in TearDown, after the host has gone.
  xcb_connection_t* peer_ = nullptr;
  xcb_window_t root_ = XCB_NONE;
  xcb_window_t window_ = XCB_NONE;
  std::vector<InputEvent> events_;
};

testing::PrivateXvfb* X11HostTest::xvfb_ = nullptr;

// Presents that say nothing of what changed: the host must find it.
constexpr ChangedArea kEverything[] = {kFullFrame};

TEST_F(X11HostTest, AFrameReachesTheWindowAndThenOnlyWhatChangedIsSent) {
  const auto first = PatternFrame(1);
  host_->Present(*first, kEverything);
  ASSERT_TRUE(RunUntil([&] {
    return Pixels(0, 0, kScreenWidth, kScreenHeight) ==
           Expected(*first, 0, 0, kScreenWidth, kScreenHeight);
  }));

  // Paint over a part of the window that will not change: if the host sent more than the
  // changed area, the paint would go.
  const xcb_gcontext_t gc = xcb_generate_id(peer_);
  const std::uint32_t paint = 0x123456;
  xcb_create_gc(peer_, gc, window_, XCB_GC_FOREGROUND, &paint);
  // The peer draws straight into the host's window and the host is not told, so its record of what
  // it sent still matches the first frame here.
  const xcb_rectangle_t painted{300, 200, 40, 30};
  xcb_poly_fill_rectangle(peer_, window_, gc, 1, &painted);
  xcb_flush(peer_);

  auto second = std::make_unique<Frame>(*first);
  // The change covers columns 90 to 96 and rows 50 to 57, well clear of the paint at columns 300
  // to 339 and rows 200 to 229.
  for (int y = 50; y < 58; ++y) {
    for (int x = 90; x < 97; ++x)
      second->pixels[static_cast<std::size_t>(y * kScreenWidth + x)] = 0xFFFFFFFF;
  }
  host_->Present(*second, kEverything);
  EXPECT_TRUE(RunUntil([&] { return Pixels(90, 50, 7, 8) == Expected(*second, 90, 50, 7, 8); }));
  // The paint survives although Present named the full frame as changed, so the host compared the
  // frames itself.
  EXPECT_EQ(Pixels(300, 200, 40, 30), std::vector<std::uint32_t>(40 * 30, paint));
  EXPECT_EQ(Pixels(0, 0, 90, 50), Expected(*first, 0, 0, 90, 50));
}

TEST_F(X11HostTest, AResizedWindowShowsTheLargestWholeScaleCentredOnBlack) {
  const auto frame = PatternFrame(2);
  host_->Present(*frame, kEverything);
  // All of it on the display, where the server can read it back.
  const std::array<std::uint32_t, 4> place = {0, 0, 1400, 900};
  // The values follow the order of the mask bits: x, y, width, height. Both 1400 / 640 and 900 /
  // 400 round down to 2, and half of the spare 120 columns and 100 rows gives the placement used
  // below.
  xcb_configure_window(peer_, window_,
                       XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH |
                           XCB_CONFIG_WINDOW_HEIGHT,
                       place.data());
  xcb_flush(peer_);
  // Scale 2: 1280 x 800, 60 from the left and 50 from the top.
  const auto corner = [&] {
    return Pixels(50, 40, 30, 30) == Expected(*frame, 50, 40, 30, 30, 2, 60, 50);
  };
  // This patch straddles the edge: ten columns and ten rows of black come before the picture's
  // first pixel at (60, 50).
  ASSERT_TRUE(RunUntil(corner));
  // The picture ends at column 1340 and row 850, so this patch holds its last ten columns and rows
  // with the black beyond them.
  EXPECT_EQ(Pixels(1330, 840, 70, 60), Expected(*frame, 1330, 840, 70, 60, 2, 60, 50));
  EXPECT_EQ(Pixels(0, 0, 1400, 40), std::vector<std::uint32_t>(1400 * 40, 0));

  // A press goes to the screen pixel under it, through the same placement.
  SendButton(true, XCB_BUTTON_INDEX_1, 60 + 2 * 100 + 1, 50 + 2 * 30);
  ASSERT_TRUE(RunUntil([&] { return !events_.empty(); }));
  // The odd window column falls in the same doubled square: (261 - 60) / 2 = 100 and (110 - 50) /
  // 2 = 30.
  EXPECT_EQ(Taken(), "move 100,30; down L; ");
}

TEST_F(X11HostTest, ButtonsKeepTheirPositionsAndModifiersAndTheFocusLossLetsGo) {
  SendMotion(10, 10);
  SendButton(true, XCB_BUTTON_INDEX_1, 100, 120, XCB_MOD_MASK_SHIFT);
  SendButton(false, XCB_BUTTON_INDEX_1, 100, 120);
  SendMotion(300, 200);
  SendButton(true, XCB_BUTTON_INDEX_3, 50, 60, XCB_MOD_MASK_CONTROL);
  SendButton(true, XCB_BUTTON_INDEX_2, 51, 60);  // the middle button is no PC-98 button
  xcb_focus_out_event_t focus{};
  focus.response_type = XCB_FOCUS_OUT;
  focus.event = window_;
  // Together with the normal mode this describes the focus going to another window, as opposed to
  // a change made by a grab.
  focus.detail = XCB_NOTIFY_DETAIL_NONLINEAR;
  focus.mode = XCB_NOTIFY_MODE_NORMAL;
  Send(&focus);
  // The host has already let go of the right button on losing the focus, so this late release must
  // add nothing.
  SendButton(false, XCB_BUTTON_INDEX_3, 50, 60);
  // The first release happens where the press did and adds no move. The middle button leaves no
  // trace at all, not even a move to 51,60. Shift shows as status 1 and Ctrl as 16.
  const std::string wanted =
      "move 10,10; move 100,120; down L shift 1; up L; move 300,200; move 50,60; down R shift 16; "
      "up R; ";
  // Waits for the length and not for the text itself, so a wrong sequence of the same length is
  // reported at once and not after the full patience.
  EXPECT_TRUE(RunUntil([&] { return Taken().size() >= wanted.size(); })) << Taken();
  EXPECT_EQ(Taken(), wanted);
}

TEST_F(X11HostTest, KeysGoByTheirLegendAndTypeTheirText) {
  SendKey(XKB_KEY_a);
  SendKey(XKB_KEY_z, XCB_MOD_MASK_CONTROL);
  SendKey(XKB_KEY_Escape);
  // A plain letter gives its key and then its text, Ctrl+Z gives a key with a shift status and no
  // text, and Escape gives a key alone. The releases that SendKey adds give nothing.
  const std::string wanted = "key " + std::to_string(*KeyWordForLegend('a')) + "; text a; key " +
                             std::to_string(*KeyWordForLegend('z')) + " shift " +
                             std::to_string(kCtrlKey) + "; key " +
                             std::to_string(KeyWordForScan(kScanEsc)) + "; ";
  EXPECT_TRUE(RunUntil([&] { return Taken().size() >= wanted.size(); })) << Taken();
  EXPECT_EQ(Taken(), wanted);
}

TEST_F(X11HostTest, TheCloseButtonAsksTheProgramInsteadOfEndingIt) {
  xcb_client_message_event_t close = Message(window_, "WM_PROTOCOLS");
  close.data.data32[0] = Atom("WM_DELETE_WINDOW");
  Send(&close);
  EXPECT_TRUE(RunUntil([&] { return !events_.empty(); }));
  EXPECT_EQ(Taken(), "quit; ");
  // The window has to announce the protocol too: window managers send the request only to windows
  // that list it, and may cut off the others' connection instead.
  const auto protocols = Property("WM_PROTOCOLS");
  ASSERT_EQ(protocols.second.size() % 4, 0u);
  // The property is an array of 32-bit atoms, and the wanted one is searched for by its four
  // bytes.
  EXPECT_NE(
      protocols.second.find(std::string(reinterpret_cast<const char*>(&close.data.data32[0]), 4)),
      std::string::npos);
}

TEST_F(X11HostTest, TheTitleIsUtf8ForEveryoneAndLatin1ForOldToolsWhereItCan) {
  const struct {
    const char* title;
    const char* legacy_type;
    std::string legacy;
  } cases[] = {
      {"ねこ16.GRA — bittiler", "UTF8_STRING", "ねこ16.GRA — bittiler"},
      {"*café16.GRA - bittiler", "STRING",
       "*caf\xE9"
       "16.GRA - bittiler"},
  };
  for (const auto& c : cases) {
    host_->SetTitle(c.title);
    EXPECT_TRUE(RunUntil([&] { return Property("_NET_WM_NAME").second == c.title; }));
    EXPECT_EQ(Property("_NET_WM_NAME").first, Atom("UTF8_STRING"));
    // The type tells a reader the encoding: STRING is Latin-1, where é is the single byte E9.
    // Japanese text does not fit in it, so that title goes out as UTF-8 here as well.
    EXPECT_EQ(Property("WM_NAME"), std::make_pair(Atom(c.legacy_type), c.legacy));
  }
  // Instance and class name each end in a zero byte, 2 * 9 = 18 in all. The length is spelled out
  // because the literal would otherwise stop at its first zero.
  EXPECT_EQ(Property("WM_CLASS").second, std::string("bittiler\0bittiler\0", 18));

  // The alpha values differ, 0 among them, so a change to the pixels on their way would show.
  const std::vector<std::uint32_t> icon = {0xFF102030, 0x00000000, 0x80FFFFFF,
                                           0xFF000000, 0x12345678, 0xFFABCDEF};
  host_->SetIcon(icon, 3, 2);
  // The property starts with width and height, and the pixels follow row by row: 2 + 6 = 8 words,
  // 32 bytes.
  std::vector<std::uint32_t> wanted = {3, 2};
  wanted.insert(wanted.end(), icon.begin(), icon.end());
  EXPECT_TRUE(RunUntil([&] { return !Property("_NET_WM_ICON").second.empty(); }));
  const auto property = Property("_NET_WM_ICON");
  EXPECT_EQ(property.first, XCB_ATOM_CARDINAL);
  EXPECT_EQ(property.second,
            std::string(reinterpret_cast<const char*>(wanted.data()), wanted.size() * 4));
}

TEST_F(X11HostTest, WithoutAWindowManagerF11CoversTheDisplayAndGivesTheWindowBack) {
  ASSERT_EQ(WindowSize(), std::make_pair(kScreenWidth, kScreenHeight));
  SendKey(XKB_KEY_F11);
  // Nobody else is there to resize the window, so the host has to do it, up to the display's 1400
  // x 900.
  EXPECT_TRUE(RunUntil([&] { return WindowSize() == std::make_pair(1400, 900); }));
  SendKey(XKB_KEY_Return, XCB_MOD_MASK_1);
  EXPECT_TRUE(
      RunUntil([&] { return WindowSize() == std::make_pair(kScreenWidth, kScreenHeight); }));
  // Both belong to the window: the program saw neither.
  EXPECT_EQ(Taken(), "");
}

// The same, with a small window manager that answers EWMH full-screen requests.
class X11HostManagedTest : public X11HostTest {
 protected:
  // Takes the place of the base class's function, which is not called for this suite, so it has to
  // start the server itself. Without a display it stops early, managed_ stays false and the tests
  // are skipped.
  static void SetUpTestSuite() {
    xvfb_ = new testing::PrivateXvfb();
    if (xvfb_->display().empty()) return;
    window_manager_ = fork();
    if (window_manager_ == 0) {
      const int devnull = open("/dev/null", O_WRONLY);
      dup2(devnull, 1);
      dup2(devnull, 2);
      // Xvfb always has its built-in "fixed"; evilwm's own default font may be missing.
      execlp("evilwm", "evilwm", "-display", xvfb_->display().c_str(), "-fn", "fixed",
             static_cast<char*>(nullptr));
      // Reached only if evilwm could not be started. _exit leaves at once, without running the
      // exit handlers or flushing the buffers that the child copied from the test process.
      _exit(127);
    }
    // Running once the root names its check window.
    xcb_connection_t* peer = xcb_connect(xvfb_->display().c_str(), nullptr);
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(peer)).data->root;
    const char name[] = "_NET_SUPPORTING_WM_CHECK";
    xcb_intern_atom_reply_t* atom =
        xcb_intern_atom_reply(peer, xcb_intern_atom(peer, 0, sizeof name - 1, name), nullptr);
    // Up to 100 tries, 50 ms apart, make about five seconds. If the window manager did not start,
    // the property stays unset and managed_ stays false.
    for (int tries = 0; atom != nullptr && tries < 100 && !managed_; ++tries) {
      xcb_get_property_reply_t* check = xcb_get_property_reply(
          peer, xcb_get_property(peer, 0, root, atom->atom, XCB_ATOM_WINDOW, 0, 1), nullptr);
      // One window id is four bytes, while an unset property has a length of 0.
      managed_ = check != nullptr && xcb_get_property_value_length(check) == 4;
      std::free(check);
      if (!managed_) usleep(50'000);
    }
    std::free(atom);
    xcb_disconnect(peer);
  }
  static void TearDownTestSuite() {
    // The test for a positive number matters: a failed fork leaves -1, and kill would take that as
    // every process it may signal.
    if (window_manager_ > 0) {
      kill(window_manager_, SIGTERM);
      // Waits for the window manager to end, so it is gone before its display is taken away below.
      waitpid(window_manager_, nullptr, 0);
    }
    X11HostTest::TearDownTestSuite();
  }
  void SetUp() override {
    if (!managed_) GTEST_SKIP() << "needs Xvfb and evilwm (tools/install_packages.sh)";
    X11HostTest::SetUp();
  }

  // Walks through the property as an array of 32-bit atoms. If it is not set, its type is not
  // ATOM, the loop does not start and the answer is no.
  bool FullScreenState() {
    const auto [type, atoms] = Property("_NET_WM_STATE");
    const xcb_atom_t fullscreen = Atom("_NET_WM_STATE_FULLSCREEN");
    for (std::size_t at = 0; type == XCB_ATOM_ATOM && at + 4 <= atoms.size(); at += 4) {
      xcb_atom_t atom = XCB_NONE;
      std::memcpy(&atom, atoms.data() + at, sizeof atom);
      if (atom == fullscreen) return true;
    }
    return false;
  }

  // Holds -1 until a child is started, so TearDownTestSuite can tell whether there is one to stop.
  static pid_t window_manager_;
  static bool managed_;
};

pid_t X11HostManagedTest::window_manager_ = -1;
bool X11HostManagedTest::managed_ = false;

TEST_F(X11HostManagedTest, F11AsksTheWindowManagerForFullScreenAndAltEnterForTheWindowBack) {
  ASSERT_EQ(WindowSize(), std::make_pair(kScreenWidth, kScreenHeight));
  ASSERT_FALSE(FullScreenState());
  SendKey(XKB_KEY_F11);
  // The window manager's answer, not the host covering the display itself.
  EXPECT_TRUE(RunUntil([&] { return FullScreenState() && WindowSize() == std::pair(1400, 900); }));
  SendKey(XKB_KEY_Return, XCB_MOD_MASK_1);
  // State and size reach the server as separate changes, so the wait goes on until both hold
  // together.
  EXPECT_TRUE(RunUntil([&] {
    return !FullScreenState() && WindowSize() == std::make_pair(kScreenWidth, kScreenHeight);
  }));
  EXPECT_EQ(Taken(), "");
}

TEST(InputMethodModifierTest, NamesTheServerXmodifiersChoosesAndNoneOtherwise) {
  // The @im= entry is picked out wherever it stands and ends before the next @. An empty name and
  // "none" both mean no input method, and an entry without its leading @ does not count.
  const struct {
    const char* xmodifiers;
    const char* modifier;
  } cases[] = {
      {nullptr, ""},
      {"", ""},
      {"@im=fcitx", "@im=fcitx"},
      {"@im=none", ""},
      {"@im=", ""},
      {"@im=ibus@other=value", "@im=ibus"},
      {"@other=value@im=kinput2", "@im=kinput2"},
      {"im=fcitx", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.xmodifiers != nullptr ? c.xmodifiers : "(unset)");
    EXPECT_EQ(InputMethodModifier(c.xmodifiers), c.modifier);
  }
}

// A small XIM server of its own on the display: it composes `composed` for the key `composing`
// and hands every other key back, in the encoding it offers.
class TestInputMethodServer {
 public:
  // Sets everything up before the thread starts. If the server cannot be created or opened, open_
  // stays false, no thread runs and the fixture's assertion reports it.
  TestInputMethodServer(const std::string& display, const char* encoding, xcb_keycode_t composing,
                        std::string composed)
      : encoding_name_(encoding), composing_(composing), composed_(std::move(composed)) {
    // The encoding list wants a pointer to writable characters, so it points into the member
    // string, which lives as long as the server.
    encoding_ = encoding_name_.data();
    int screen_number = 0;
    connection_ = xcb_connect(display.c_str(), &screen_number);
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data;
    const xcb_window_t window = xcb_generate_id(connection_);
    xcb_create_window(connection_, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, 0, nullptr);
    styles_ = {1, &style_};
    encodings_ = {1, &encoding_};
    // The empty key list serves for both the on and the off keys. `this` comes back to Answer as
    // its last argument.
    im_ = xcb_im_create(connection_, screen_number, window, "bittilertest", XCB_IM_ALL_LOCALES,
                        &styles_, &no_keys_, &no_keys_, &encodings_, 0, Answer, this);
    // As the desktop's servers do: each forwarded key is answered before the next is sent.
    if (im_ != nullptr) xcb_im_set_use_sync_mode(im_, true);
    open_ = im_ != nullptr && xcb_im_open_im(im_);
    xcb_flush(connection_);
    // A thread of its own is needed because the host runs on the test's thread, and the two have
    // to answer each other. From here on the connection belongs to that thread until the
    // destructor joins it.
    if (open_) thread_ = std::thread([this] { Serve(); });
  }
  ~TestInputMethodServer() {
    stop_ = true;
    // Joined before anything is closed, so the thread never works on a server that is being taken
    // apart.
    if (thread_.joinable()) thread_.join();
    if (open_) xcb_im_close_im(im_);
    if (im_ != nullptr) xcb_im_destroy(im_);
    xcb_disconnect(connection_);
  }
  bool open() const { return open_; }

 private:
  void Serve() {
    pollfd readable{xcb_get_file_descriptor(connection_), POLLIN, 0};
    while (!stop_) {
      // The timeout of 20 ms lets the loop look at stop_ even when no event comes.
      poll(&readable, 1, 20);
      // Empties the queue before polling again: one read may bring several events, and poll does
      // not report those already taken off the socket.
      while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
        xcb_im_filter_event(im_, event);
        std::free(event);
      }
      // Sends what the answers have left in XCB's buffer, or the host would wait for them.
      xcb_flush(connection_);
    }
  }

  static void Answer(xcb_im_t* im, xcb_im_client_t*, xcb_im_input_context_t* ic,
                     const xcb_im_packet_header_fr_t* header, void*, void* argument, void* self) {
    auto& server = *static_cast<TestInputMethodServer*>(self);
    // Only forwarded keys are handled here. For the rest of the protocol this callback adds
    // nothing.
    if (header->major_opcode != XCB_XIM_FORWARD_EVENT) return;
    auto* key = static_cast<xcb_key_press_event_t*>(argument);
    // Keys other than the composing one go back unchanged, presses and releases alike.
    if (key->detail != server.composing_) {
      xcb_im_forward_event(im, ic, key);
      return;
    }
    // The composing key's release is swallowed, so one stroke commits its text once. The mask
    // takes off the bit that marks an event as sent by a client.
    if ((key->response_type & 0x7F) != XCB_KEY_PRESS) return;
    std::string text = server.composed_;
    // The text is held as UTF-8 and has to be converted for this encoding, because the commit
    // below takes the bytes as they are. The converted buffer is freed here once it has been
    // copied.
    if (server.encoding_name_ == "COMPOUND_TEXT") {
      std::size_t length = 0;
      char* compound = xcb_utf8_to_compound_text(text.data(), text.size(), &length);
      text.assign(compound, length);
      std::free(compound);
    }
    xcb_im_commit_string(im, ic, XCB_XIM_LOOKUP_CHARS, text.data(),
                         static_cast<std::uint32_t>(text.size()), 0);
  }

  xcb_connection_t* connection_ = nullptr;
  xcb_im_t* im_ = nullptr;
  // The one style on offer: the client draws neither preedit nor status text of its own.
  std::uint32_t style_ = XCB_IM_PreeditNothing | XCB_IM_StatusNothing;
  xcb_im_styles_t styles_{};
  std::string encoding_name_;
  char* encoding_ = nullptr;
  xcb_im_encodings_t encodings_{};
  xcb_im_trigger_keys_t no_keys_{0, nullptr};
  xcb_keycode_t composing_;
  std::string composed_;
  bool open_ = false;
  // Set by the test's thread and read by the serving one, hence atomic.
  std::atomic<bool> stop_ = false;
  std::thread thread_;
};

// Runs the host against the small server above, once for each encoding. The server is up and
// XMODIFIERS names it before the base class opens the host, so the host can find it.
class X11HostInputMethodTest : public X11HostTest,
                               public ::testing::WithParamInterface<const char*> {
 protected:
  void SetUp() override {
    if (xvfb_->display().empty()) GTEST_SKIP() << "needs Xvfb (tools/install_packages.sh)";
    xcb_connection_t* peer = xcb_connect(xvfb_->display().c_str(), nullptr);
    // KeycodeOf asks through peer_, so a short-lived connection is lent to it. The base class's
    // SetUp makes the lasting one.
    peer_ = peer;
    const xcb_keycode_t composing = KeycodeOf(XKB_KEY_a);
    xcb_disconnect(peer);
    peer_ = nullptr;
    server_ =
        std::make_unique<TestInputMethodServer>(xvfb_->display(), GetParam(), composing, "漢字");
    ASSERT_TRUE(server_->open());
    ::setenv("XMODIFIERS", "@im=bittilertest", 1);
    X11HostTest::SetUp();
  }
  void TearDown() override {
    // The host closes first, while the server it talks to is still there.
    X11HostTest::TearDown();
    ::unsetenv("XMODIFIERS");
    server_.reset();
  }

  std::unique_ptr<TestInputMethodServer> server_;
};

TEST_P(X11HostInputMethodTest, WhatItComposesIsTextAndWhatItHandsBackAreKeys) {
  // The host reaches the server in its own time: until then a keys is only a key.
  ASSERT_TRUE(RunUntil([&] {
    // Looks for the text before pressing again, so every failed round adds one more stroke.
    if (Taken().find("text 漢字") != std::string::npos) return true;
    SendKey(XKB_KEY_a);
    return false;
  }));
  ASSERT_TRUE(RunUntil([&] { return Taken().find("text 漢字") != std::string::npos; }));
  // The strokes made while connecting are dropped, whether they came out as keys or as text.
  events_.clear();
  SendKey(XKB_KEY_a);
  SendKey(XKB_KEY_b);
  // The b is sent last and its text comes after its key, so once it is in, the whole sequence is.
  ASSERT_TRUE(RunUntil([&] { return Taken().find("text b") != std::string::npos; }));
  // The key it took gives no key; the key it handed back gives its key and its text.
  EXPECT_EQ(Taken(), "text 漢字; key " + std::to_string(events_[1].key_word) + "; text b; ");
  // The expected text borrows the key word of this very event, so its kind is checked separately.
  EXPECT_EQ(events_[1].kind, InputEvent::Kind::Key);
}

INSTANTIATE_TEST_SUITE_P(EachEncoding, X11HostInputMethodTest,
                         ::testing::Values("UTF8_STRING", "COMPOUND_TEXT"),
                         [](const ::testing::TestParamInfo<const char*>& encoding) {
                           // Compared through a string_view, because two plain char pointers would
                           // compare by address and not by content.
                           return std::string(encoding.param == std::string_view("UTF8_STRING")
                                                  ? "Utf8"
                                                  : "CompoundText");
                         });

TEST_F(X11HostTest, TheDriverMovesThePointerOnlyWhileItIsOverTheWindow) {
  // Gives the pointer's place relative to the window, as the server sees it, even when it is
  // outside.
  const auto pointer = [&] {
    xcb_query_pointer_reply_t* reply =
        xcb_query_pointer_reply(peer_, xcb_query_pointer(peer_, window_), nullptr);
    const std::pair<int, int> at{reply->win_x, reply->win_y};
    std::free(reply);
    return at;
  };
  // The server moves the pointer between requests, so the crossing reaches the host after a
  // request sent behind the move: the test waits for the pointer itself, then sends a move.
  const auto put_pointer = [&](xcb_window_t window, int x, int y) {
    xcb_warp_pointer(peer_, XCB_NONE, window, 0, 0, 0, 0, static_cast<std::int16_t>(x),
                     static_cast<std::int16_t>(y));
    xcb_flush(peer_);
    const bool there = RunUntil([&] {
      if (window == window_) return pointer() == std::make_pair(x, y);
      xcb_query_pointer_reply_t* reply =
          xcb_query_pointer_reply(peer_, xcb_query_pointer(peer_, root_), nullptr);
      const bool at = reply->root_x == x && reply->root_y == y;
      std::free(reply);
      return at;
    });
    // One pixel further on than the pointer, so this move cannot be mistaken for one that the
    // crossing itself brings.
    SendMotion(x + 1, y + 1);
    events_.clear();
    return there &&
           RunUntil([&] { return Taken().find(std::to_string(x + 1) + ",") != std::string::npos; });
  };
  ASSERT_TRUE(put_pointer(root_, 5, 5));
  const std::pair<int, int> away = pointer();
  host_->WarpPointer(100, 120);
  SendMotion(2, 2);
  // Waiting for an event sent after the call gives an unwanted warp time to show before the
  // pointer is read.
  EXPECT_TRUE(RunUntil([&] { return !events_.empty(); }));
  EXPECT_EQ(pointer(), away) << "snatched the pointer from another window";

  ASSERT_TRUE(put_pointer(window_, 10, 10));
  host_->WarpPointer(100, 120);
  EXPECT_TRUE(RunUntil([&] { return pointer() == std::make_pair(100, 120); }));
}

// The test plays a file manager dragging two files and a web address onto the window.
TEST_F(X11HostTest, DroppedFilesArriveAsTheirPathsAndTheDragIsAnswered) {
  // The file manager's window. It owns the selection, so the request for the dropped data comes to
  // this connection, and the messages above name it as the source for the answers.
  const xcb_window_t source = xcb_generate_id(peer_);
  const std::uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
  xcb_create_window(peer_, XCB_COPY_FROM_PARENT, source, root_, 0, 0, 1, 1, 0,
                    XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &mask);
  const xcb_atom_t selection = Atom("XdndSelection");
  const xcb_atom_t uri_list = Atom("text/uri-list");
  xcb_set_selection_owner(peer_, source, selection, XCB_CURRENT_TIME);
  // The property holds the protocol version as a 32-bit number, of which the first byte in memory
  // is compared.
  EXPECT_EQ(Property("XdndAware").second.substr(0, 1), "\x05");

  xcb_client_message_event_t enter = Message(window_, "XdndEnter");
  enter.data.data32[0] = source;
  // The version goes in the top byte. The lowest bit stays clear because no more than three types
  // are offered, so they all fit in this message.
  enter.data.data32[1] = 5u << 24;
  enter.data.data32[2] = Atom("text/plain");
  enter.data.data32[3] = uri_list;
  Send(&enter);
  xcb_client_message_event_t position = Message(window_, "XdndPosition");
  position.data.data32[0] = source;
  // The place on the display, with x in the upper 16 bits and y in the lower.
  position.data.data32[2] = (100u << 16) | 100u;
  position.data.data32[4] = Atom("XdndActionCopy");
  Send(&position);
  xcb_client_message_event_t drop = Message(window_, "XdndDrop");
  drop.data.data32[0] = source;
  Send(&drop);

  // Read as the SDL host reads dropped text: what names no file here is handed on, for the
  // editor to refuse by its name.
  const std::string list =
      "file:///tmp/a%20cat16.GRA\r\nhttps://example.org/b.GRA\r\n"
      "file://localhost/tmp/c.png\r\n";
  std::vector<std::string> answers;
  const auto answered = [&] {
    // Plays the file manager's side while RunUntil keeps the host going on the same thread: it
    // hands out the data on request and notes the replies.
    while (xcb_generic_event_t* event = xcb_poll_for_event(peer_)) {
      const std::uint8_t type = event->response_type & 0x7F;
      if (type == XCB_SELECTION_REQUEST) {
        const auto& request = *reinterpret_cast<xcb_selection_request_event_t*>(event);
        EXPECT_EQ(request.target, uri_list);
        // The data has to be in the requestor's property before the notify below tells it to read
        // there.
        xcb_change_property(peer_, XCB_PROP_MODE_REPLACE, request.requestor, request.property,
                            uri_list, 8, static_cast<std::uint32_t>(list.size()), list.data());
        xcb_selection_notify_event_t notify{};
        notify.response_type = XCB_SELECTION_NOTIFY;
        notify.requestor = request.requestor;
        notify.selection = request.selection;
        notify.target = request.target;
        notify.property = request.property;
        xcb_send_event(peer_, 0, request.requestor, XCB_EVENT_MASK_NO_EVENT,
                       reinterpret_cast<const char*>(&notify));
        xcb_flush(peer_);
      } else if (type == XCB_CLIENT_MESSAGE) {
        const auto& message = *reinterpret_cast<xcb_client_message_event_t*>(event);
        // The lowest bit of the second word says in the status that a drop would be accepted, and
        // in the finish that it was carried out.
        answers.push_back(message.type == Atom("XdndStatus")
                              ? "status " + std::to_string(message.data.data32[1] & 1)
                          : message.type == Atom("XdndFinished")
                              ? "finished " + std::to_string(message.data.data32[1] & 1)
                              : "other");
      }
      std::free(event);
    }
    return answers.size() >= 2;
  };
  EXPECT_TRUE(RunUntil(answered));
  EXPECT_EQ(answers, (std::vector<std::string>{"status 1", "finished 1"}));
  // %20 becomes a space, and a file address with no host or with localhost becomes a plain path.
  // The web address passes through unchanged, in its place in the list.
  EXPECT_EQ(Taken(), "drop /tmp/a cat16.GRA; drop https://example.org/b.GRA; drop /tmp/c.png; ");
}

}  // namespace
}  // namespace bittiler
