// Every file command ends on the main screen: page 1 active and shown, the arrow pointer back and
// text colour 7, also when a run-time error abandons it half-way.
#pragma once

#include <exception>

namespace bittiler {

class BackToMainScreen {
 public:
  BackToMainScreen() = default;
  ~BackToMainScreen();
  BackToMainScreen(const BackToMainScreen&) = delete;
  BackToMainScreen& operator=(const BackToMainScreen&) = delete;

 private:
  int exceptions_ = std::uncaught_exceptions();
};

}  // namespace bittiler
