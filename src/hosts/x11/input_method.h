// The input method the user chose for X programs (XIM, named by XMODIFIERS="@im=NAME"), through
// xcb-imdkit: keys go to it first; what it does not take comes back as keys, what it composes
// comes as text. It shows its own composition window, the PC-98 screen having no room for one.
#pragma once

#include <xcb-imdkit/imclient.h>
#include <xcb/xcb.h>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace bittiler {

// The XMODIFIERS value naming a server ("@im=NAME", among other modifiers), or empty: none
// named, or "@im=none".
std::string InputMethodModifier(const char* xmodifiers);

class InputMethod {
 public:
  struct Sink {
    std::function<void(const xcb_key_press_event_t&)> key;  // presses and releases
    std::function<void(std::string_view)> text;             // UTF-8
  };
  // Connects to the server XMODIFIERS names, whenever it runs.
  InputMethod(xcb_connection_t* connection, int screen_number, xcb_window_t window,
              const std::string& modifier, Sink sink);
  ~InputMethod();
  InputMethod(const InputMethod&) = delete;
  InputMethod& operator=(const InputMethod&) = delete;

  // Takes what belongs to the input method's protocol; true when the event was its.
  bool Filter(xcb_generic_event_t* event);
  // Hands a key press or release to the input method; false when none is ready, so that the
  // key is the caller's.
  bool Forward(const xcb_key_press_event_t& event);
  void Focus(bool in);

 private:
  static void Opened(xcb_xim_t* im, void* self);
  static void ContextMade(xcb_xim_t* im, xcb_xic_t ic, void* self);
  static void KeyBack(xcb_xim_t* im, xcb_xic_t ic, xcb_key_press_event_t* event, void* self);
  static void Committed(xcb_xim_t* im, xcb_xic_t ic, std::uint32_t flag, char* text,
                        std::uint32_t length, std::uint32_t* keysyms, std::size_t count,
                        void* self);
  static void Disconnected(xcb_xim_t* im, void* self);

  xcb_xim_t* im_ = nullptr;
  xcb_window_t window_;
  Sink sink_;
  xcb_xic_t context_ = 0;
  bool ready_ = false;  // an input context is there
  bool focused_ = false;
};

}  // namespace bittiler
