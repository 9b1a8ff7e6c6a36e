// The window host with SDL's dummy video driver: what it makes of the window system's events.
#include "hosts/sdl/sdl_host.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace bittiler {
namespace {

// Events pushed into SDL's queue play the user and the window system, and Taken drains them
// through the host, so a test compares the whole translated sequence.
class SdlHostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string error;
    // The driver variables have to be set by now, because SDL reads them when its subsystems
    // start.
    host_ = SdlHost::Open({1, false}, error);
    if (!host_) GTEST_SKIP() << "no SDL window: " << error;
  }
  void TearDown() override {
    host_.reset();
    ::unsetenv("SDL_VIDEODRIVER");
    ::unsetenv("SDL_AUDIODRIVER");
  }
  static void PushButton(Uint32 type, Uint8 button, int x, int y) {
    SDL_Event event{};
    event.type = type;
    event.button.button = button;
    event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.button.x = x;
    event.button.y = y;
    SDL_PushEvent(&event);
  }
  static void PushMotion(int x, int y) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.x = x;
    event.motion.y = y;
    SDL_PushEvent(&event);
  }
  // What the host hands over now, one event a word.
  std::string Taken() {
    std::string text;
    InputEvent event;
    while (host_->Poll(event)) {
      switch (event.kind) {
        case InputEvent::Kind::PointerMove:
          text += "move " + std::to_string(event.x) + "," + std::to_string(event.y) + "; ";
          break;
        case InputEvent::Kind::ButtonDown:
        case InputEvent::Kind::ButtonUp:
          text += std::string(event.kind == InputEvent::Kind::ButtonDown ? "down " : "up ") +
                  (event.button == MouseButton::Left ? "L" : "R") + "; ";
          break;
        // Other kinds are taken off the queue without a word, so the expected strings hold pointer
        // and button events only.
        default:
          break;
      }
    }
    return text;
  }

  std::unique_ptr<SdlHost> host_;
};

// A synthetic click and a flick, handed over as one batch.
TEST_F(SdlHostTest, APressReleaseAndMoveInOneBatchKeepThePressedPosition) {
  PushMotion(10, 10);
  PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 120);
  PushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 100, 120);
  PushMotion(300, 200);
  // The press brings its own position as a move ahead of it, 100,120 after 10,10, while the
  // release at the same place adds none. The flick to 300,200 must not overtake the press.
  EXPECT_EQ(Taken(), "move 10,10; move 100,120; down L; up L; move 300,200; ");
}

TEST_F(SdlHostTest, LosingTheFocusReleasesAHeldButton) {
  PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 50, 60);
  // No release is pushed, so the up R can come only from the focus loss.
  SDL_Event focus{};
  focus.type = SDL_WINDOWEVENT;
  focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  SDL_PushEvent(&focus);
  EXPECT_EQ(Taken(), "move 50,60; down R; up R; ");
}

}  // namespace
}  // namespace bittiler
