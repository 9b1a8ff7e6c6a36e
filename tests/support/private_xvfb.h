// An X server of a test's own: Xvfb on a display it picks itself, so runs side by side never
// meet on one server, ended with the object.
#pragma once

#include <sys/types.h>

#include <string>

namespace bittiler::testing {

class PrivateXvfb {
 public:
  // `screen`: as Xvfb takes it, "WIDTHxHEIGHTxDEPTH".
  explicit PrivateXvfb(const char* screen = "1400x900x24");
  ~PrivateXvfb();
  PrivateXvfb(const PrivateXvfb&) = delete;
  PrivateXvfb& operator=(const PrivateXvfb&) = delete;

  // ":N", or empty when Xvfb is missing or did not start.
  const std::string& display() const { return display_; }

 private:
  pid_t pid_ = -1;
  std::string display_;
};

}  // namespace bittiler::testing
