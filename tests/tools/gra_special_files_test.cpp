// bittiler-gra reads only regular files and never replaces anything but one: a FIFO given to
// any command is refused at once, -o onto a symlink or a device node is refused and the node kept.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <gtest/gtest.h>

#include "gra/conversion.h"
#include "tools/gra_test_support.h"

namespace bittiler::gra {
namespace {

namespace fs = std::filesystem;
using namespace testing;

// Runs the built tool in a scratch folder that holds something awkward, such as a FIFO, a link, a
// device node or a leftover temporary file, then checks the exit status, the error text and what
// is left in the folder. Two suites are driven by tables whose rows give the arguments or the
// destination, and the other tests each build one situation by hand. The checks on what survives
// matter as much as the status, since a run could report a refusal after it had already done harm.
struct FifoRun {
  const char* name;
  std::vector<std::string> arguments;  // "fifo" is the FIFO
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as the
// struct. Without it a failure would show the parameter as raw bytes.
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
  // Nobody opens the other end of the FIFO and RunTool waits without a time limit, so a tool that
  // made a blocking open for reading would hang here instead of failing.
  const ToolRun run = RunTool(GetParam().arguments, dir.path());
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("fifo: cannot read: "), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("not a plain file"), std::string::npos) << run.err;
}

// GoogleTest takes only letters, digits and underscores in these names and wants them unique,
// hence "to_png" in the table beside the argument "to-png".
INSTANTIATE_TEST_SUITE_P(Commands, GraFifo, ::testing::ValuesIn(kFifoRuns),
                         [](const auto& run) { return std::string(run.param.name); });

TEST(GraOutput, OntoASymlinkIsRefusedAndTheLinkAndItsTargetKept) {
  TempDir dir;
  WriteBytes(dir / "cat16.gra", EncodePicture(AllColours(16)));
  WriteBytes(dir / "kept.png", {'k', 'e', 'p', 't'});
  // The target is relative to the link's own folder, so the link leads to the kept.png just
  // written.
  fs::create_symlink("kept.png", dir / "link.png");
  const ToolRun run = RunTool({"to-png", "-o", "link.png", "cat16.gra"}, dir.path());
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("cannot write link.png"), std::string::npos) << run.err;
  // is_symlink looks at the entry itself. It catches a finished file renamed over the link, while
  // the byte check below catches a write that went through it.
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
  // lstat does not follow links, so the mode is that of whatever now bears the name; a picture
  // renamed over the node would show up as a regular file.
  ASSERT_EQ(::lstat((dir / "null").c_str(), &info), 0);
  EXPECT_TRUE(S_ISCHR(info.st_mode));
}

// One destination that must be refused, with the piece of the error message that tells this
// refusal from the others.
struct Unwritable {
  const char* name;
  const char* output;  // in the run's folder
  const char* reason;
};

void PrintTo(const Unwritable& output, std::ostream* out) {
  *out << output.name;
}

const Unwritable kUnwritables[] = {
    {"the_full_device", "/dev/full", "not a plain file"},
    {"a_read_only_file", "kept.png", "write-protected"},
    {"a_missing_folder", "nowhere/out.png", "no such"},
    {"a_folder", "folder", "not a plain file"},
};

class GraUnwritableOutput : public ::testing::TestWithParam<Unwritable> {};

// The input does not exist: an output refused before the work never gets as far as reading it.
TEST_P(GraUnwritableOutput, IsRefusedBeforeAnyWorkIsDone) {
  TempDir dir;
  // Written before the mode is changed, since the write needs the permission that 0444 takes away.
  WriteBytes(dir / "kept.png", {'k', 'e', 'p', 't'});
  ::chmod((dir / "kept.png").c_str(), 0444);
  fs::create_directory(dir / "folder");
  const std::string output = GetParam().output;
  // Every command that takes an output path has its own row, because they place it differently:
  // most after -o, thumbnail as its second plain argument.
  for (const std::vector<std::string>& arguments :
       std::vector<std::vector<std::string>>{{"to-png", "-o", output, "missing.gra"},
                                             {"from-png", "-o", output, "missing.png"},
                                             {"tile", "missing.gra", "-o", output, "--scale", "8"},
                                             {"sheet", "-o", output, "missing.gra"},
                                             {"thumbnail", "missing.gra", output}}) {
    const ToolRun run = RunTool(arguments, dir.path());
    EXPECT_EQ(run.status, 1) << arguments[0];
    EXPECT_NE(run.err.find("cannot write " + output + ": "), std::string::npos)
        << arguments[0] << ": " << run.err;
    EXPECT_NE(run.err.find(GetParam().reason), std::string::npos)
        << arguments[0] << ": " << run.err;
    // This search must come up empty, unlike the two above: a complaint about the missing input
    // would mean that the input was tried before the output was refused.
    EXPECT_EQ(run.err.find("cannot read"), std::string::npos) << arguments[0] << ": " << run.err;
  }
  EXPECT_EQ(ReadBytes(dir / "kept.png"), (std::vector<std::uint8_t>{'k', 'e', 'p', 't'}));
}

INSTANTIATE_TEST_SUITE_P(Outputs, GraUnwritableOutput, ::testing::ValuesIn(kUnwritables),
                         [](const auto& output) { return std::string(output.param.name); });

TEST(GraOutput, ALinkPlantedAtTheTemporaryNameIsNeverWrittenThrough) {
  TempDir dir;
  WriteBytes(dir / "cat16.gra", EncodePicture(AllColours(16)));
  WriteBytes(dir / "secret", {'s', 'e', 'c', 'r', 'e', 't'});
  ::chmod((dir / "secret").c_str(), 0600);
  // A hard link is the same inode as secret, so writing to this name would change secret's bytes
  // and a chmod on it would change secret's mode. With no -o the output is cat16.png, which gives
  // the temporary name .cat16.png.bittiler-save.
  fs::create_hard_link(dir / "secret", dir / ".cat16.png.bittiler-save");
  const ToolRun run = RunTool({"to-png", "cat16.gra"}, dir.path());
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(ReadBytes(dir / "secret"), (std::vector<std::uint8_t>{'s', 'e', 'c', 'r', 'e', 't'}));
  struct stat info {};
  ASSERT_EQ(::stat((dir / "secret").c_str(), &info), 0);
  // The mask drops the file type and keeps the permission, set-id and sticky bits.
  EXPECT_EQ(info.st_mode & 07777, 0600u);
  // The planted name must be gone as well, which removes one link and leaves secret itself in
  // place.
  EXPECT_EQ(testing::FilesIn(dir.path()),
            (std::vector<std::string>{"cat16.gra", "cat16.png", "secret"}));
}

TEST(GraOutput, TemporaryFilesOfKilledRunsAreClearedAndARunningOnesKept) {
  TempDir dir;
  WriteBytes(dir / "cat16.gra", EncodePicture(AllColours(16)));
  WriteBytes(dir / ".dead16.png.bittiler-save", {'h', 'a', 'l', 'f'});
  WriteBytes(dir / ".busy16.png.bittiler-save", {'b', 'e', 'i', 'n', 'g'});
  // The lock belongs to this open file, so the tool's own open of the same name conflicts with it.
  // O_CLOEXEC keeps the descriptor from being inherited by the tool.
  const int held = ::open((dir / ".busy16.png.bittiler-save").c_str(), O_RDWR | O_CLOEXEC);
  ASSERT_GE(held, 0);
  ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);
  // The lock has to be held for the whole run; closing the descriptor earlier would make the busy
  // file look just like the dead one.
  const ToolRun run = RunTool({"to-png", "-o", "out.png", "cat16.gra"}, dir.path());
  ::close(held);
  EXPECT_EQ(run.status, 0) << run.err;
  // Neither leftover is named after this run's out.png, so the clearing has to reach beyond the
  // run's own temporary name.
  EXPECT_EQ(testing::FilesIn(dir.path()),
            (std::vector<std::string>{".busy16.png.bittiler-save", "cat16.gra", "out.png"}));
}

}  // namespace
}  // namespace bittiler::gra
