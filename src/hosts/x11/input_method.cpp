/*
 * Passes X key events to an XIM server and hands what comes back to the two functions of the Sink.
 * The constructor only begins the opening: Opened then asks for an input context and ContextMade
 * marks it ready, as the server's answers pass through Filter. Until then, and again after
 * Disconnected, Forward returns false and the key stays with the caller.
 */
#include "hosts/x11/input_method.h"

#include <xcb-imdkit/encoding.h>

#include <cstdlib>
#include <utility>

namespace bittiler {

// Cuts out the part from "@im=" up to the next '@': "@im=abc@x=1" gives "@im=abc". A null pointer
// gives an empty string.
std::string InputMethodModifier(const char* xmodifiers) {
  if (xmodifiers == nullptr) return "";
  const std::string_view all(xmodifiers);
  const std::size_t at = all.find("@im=");
  if (at == std::string_view::npos) return "";
  const std::size_t start = at + 4;
  const std::size_t end = all.find('@', start);
  const std::string_view name =
      all.substr(start, end == std::string_view::npos ? end : end - start);
  if (name.empty() || name == "none") return "";
  return "@im=" + std::string(name);
}

InputMethod::InputMethod(xcb_connection_t* connection, int screen_number, xcb_window_t window,
                         const std::string& modifier, Sink sink)
    : window_(window), sink_(std::move(sink)) {
  static const xcb_xim_im_callback callbacks = [] {
    xcb_xim_im_callback c{};
    c.forward_event = KeyBack;
    c.commit_string = Committed;
    c.disconnected = Disconnected;
    return c;
  }();
  xcb_compound_text_init();
  im_ = xcb_xim_create(connection, screen_number, modifier.c_str());
  if (im_ == nullptr) return;
  // The library keeps `this` for the callbacks, so the object must stay at its address while im_
  // lives.
  xcb_xim_set_im_callback(im_, &callbacks, this);
  xcb_xim_set_use_utf8_string(im_, true);
  xcb_xim_open(im_, Opened, true, this);
}

InputMethod::~InputMethod() {
  if (im_ == nullptr) return;
  xcb_xim_close(im_);
  xcb_xim_destroy(im_);
}

bool InputMethod::Filter(xcb_generic_event_t* event) {
  return im_ != nullptr && xcb_xim_filter_event(im_, event);
}

bool InputMethod::Forward(const xcb_key_press_event_t& event) {
  if (!ready_) return false;
  // The library wants an event it may write to; the caller's is const.
  xcb_key_press_event_t copy = event;
  return xcb_xim_forward_event(im_, context_, &copy);
}

void InputMethod::Focus(bool in) {
  // Remembered even without a context, so that ContextMade can apply it later.
  focused_ = in;
  if (!ready_) return;
  if (in) {
    xcb_xim_set_ic_focus(im_, context_);
  } else {
    xcb_xim_unset_ic_focus(im_, context_);
  }
}

void InputMethod::Opened(xcb_xim_t* im, void* self) {
  auto& method = *static_cast<InputMethod*>(self);
  std::uint32_t style = XCB_IM_PreeditNothing | XCB_IM_StatusNothing;
  xcb_xim_create_ic(im, ContextMade, self, XCB_XIM_XNInputStyle, &style, XCB_XIM_XNClientWindow,
                    &method.window_, XCB_XIM_XNFocusWindow, &method.window_, nullptr);
}

void InputMethod::ContextMade(xcb_xim_t* im, xcb_xic_t ic, void* self) {
  auto& method = *static_cast<InputMethod*>(self);
  method.context_ = ic;
  method.ready_ = true;
  if (method.focused_) xcb_xim_set_ic_focus(im, ic);
}

void InputMethod::KeyBack(xcb_xim_t*, xcb_xic_t, xcb_key_press_event_t* event, void* self) {
  static_cast<InputMethod*>(self)->sink_.key(*event);
}

void InputMethod::Committed(xcb_xim_t* im, xcb_xic_t, std::uint32_t, char* text,
                            std::uint32_t length, std::uint32_t*, std::size_t, void* self) {
  auto& method = *static_cast<InputMethod*>(self);
  if (text == nullptr || length == 0) return;
  if (xcb_xim_get_encoding(im) == XCB_XIM_UTF8_STRING) {
    method.sink_.text(std::string_view(text, length));
    return;
  }
  std::size_t utf8_length = 0;
  // The converted text is heap memory that must be freed here, after the sink has used it.
  char* utf8 = xcb_compound_text_to_utf8(text, length, &utf8_length);
  if (utf8 == nullptr) return;
  method.sink_.text(std::string_view(utf8, utf8_length));
  std::free(utf8);
}

void InputMethod::Disconnected(xcb_xim_t*, void* self) {
  auto& method = *static_cast<InputMethod*>(self);
  method.ready_ = false;
  method.context_ = 0;
}

}  // namespace bittiler
