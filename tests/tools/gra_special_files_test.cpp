// bittiler-gra reads only regular files and never replaces anything but one: a FIFO given to
// any command is refused at once, -o onto a symlink or a device node is refused and the node kept.
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <gtest/gtest.h>

#include "gra/conversion.h"
#include "tools/gra_test_support.h"

namespace bittiler::gra {
namespace {

namespace fs = std::filesystem;
using testing::AllColours;
using testing::ReadBytes;
using testing::RunTool;
using testing::TempDir;
using testing::ToolRun;
using testing::WriteBytes;

struct FifoRun {
  const char* name;
  std::vector<std::string> arguments;  // "fifo" is the FIFO
};

void PrintTo(const FifoRun& run, std::ostream* out) {
  *out << run.name;
}

const FifoRun kFifoRuns[] = {
    {"info", {"info", "fifo"}},
    {"to_png", {"to-png", "-o", "out.png", "fifo"}},
    {"from_png", {"from-png", "-o", "out.gra", "fifo"}},
    {"sheet", {"sheet", "-o", "sheet.png", "fifo"}},
    {"thumbnail", {"thumbnail", "fifo", "out.png"}},
};

class GraFifo : public ::testing::TestWithParam<FifoRun> {};

TEST_P(GraFifo, IsRefusedAtOnceWithALine) {
  TempDir dir;
  ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0644), 0);
  const ToolRun run = RunTool(GetParam().arguments, dir.path());
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("fifo: cannot read: "), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("not a plain file"), std::string::npos) << run.err;
}

INSTANTIATE_TEST_SUITE_P(Commands, GraFifo, ::testing::ValuesIn(kFifoRuns),
                         [](const auto& run) { return std::string(run.param.name); });

TEST(GraOutput, OntoASymlinkIsRefusedAndTheLinkAndItsTargetKept) {
  TempDir dir;
  WriteBytes(dir / "cat16.gra", EncodePicture(AllColours(16)));
  WriteBytes(dir / "kept.png", {'k', 'e', 'p', 't'});
  fs::create_symlink("kept.png", dir / "link.png");
  const ToolRun run = RunTool({"to-png", "-o", "link.png", "cat16.gra"}, dir.path());
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("cannot write link.png"), std::string::npos) << run.err;
  EXPECT_TRUE(fs::is_symlink(dir / "link.png"));
  EXPECT_EQ(ReadBytes(dir / "kept.png"), (std::vector<std::uint8_t>{'k', 'e', 'p', 't'}));
}

TEST(GraOutput, OntoADeviceNodeIsRefusedAndTheNodeKept) {
  TempDir dir;
  WriteBytes(dir / "cat16.gra", EncodePicture(AllColours(16)));
  // The null device's numbers, made inside the test's folder (root only).
  if (::mknod((dir / "null").c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0)
    GTEST_SKIP() << "cannot make a device node here";
  const ToolRun run = RunTool({"to-png", "-o", "null", "cat16.gra"}, dir.path());
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("cannot write null"), std::string::npos) << run.err;
  struct stat info {};
  ASSERT_EQ(::lstat((dir / "null").c_str(), &info), 0);
  EXPECT_TRUE(S_ISCHR(info.st_mode));
}

}  // namespace
}  // namespace bittiler::gra
