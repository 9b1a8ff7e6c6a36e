// The real window's title in locales that are not UTF-8, on either window host, read back from the
// X server as tools and desktops read it.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>

namespace bittiler {
namespace {

class WindowTitleTest : public ::testing::TestWithParam<const char*> {};

TEST_P(WindowTitleTest, TheTitleNamesThePictureInEveryLocale) {
  const std::string command = std::string("'") + BITTILER_SOURCE_DIR +
                              "/tools/window_title_check.sh' '" + BITTILER_BINARY + "' " +
                              GetParam();
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  if (WEXITSTATUS(status) == 77) {
    GTEST_SKIP() << "needs Xvfb, xdotool and xprop (tools/install_packages.sh installs them)";
  }
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

INSTANTIATE_TEST_SUITE_P(EachWindowHost, WindowTitleTest, ::testing::Values("sdl", "x11"),
                         [](const ::testing::TestParamInfo<const char*>& host) {
                           return std::string(host.param);
                         });

}  // namespace
}  // namespace bittiler
