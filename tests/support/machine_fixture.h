// A machine just switched on, on a headless host that nothing drives: for operations that
// never wait.
#pragma once

#include <gtest/gtest.h>

#include "hosts/headless/headless_host.h"
#include "platform/machine.h"

namespace bittiler::testing {

class MachineTest : public ::testing::Test {
 protected:
  MachineTest() : host_(std::filesystem::temp_directory_path(), true) { ResetMachine(&host_); }
  ~MachineTest() override { InstallHost(nullptr); }

  int Pixel(int x, int y) const {
    return TheMachine().pages[TheMachine().active_page][PixelIndex(x, y)];
  }
  HeadlessHost& host() { return host_; }

 private:
  HeadlessHost host_;
};

}  // namespace bittiler::testing
