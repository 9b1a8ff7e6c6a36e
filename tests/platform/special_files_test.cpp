// Only regular files are read or replaced: a FIFO would hang a reader, and a rename over a
// symlink, a device node or a FIFO would put a plain file in its place.
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <optional>

#include "formats/picture_file.h"
#include "formats/picture_formats.h"
#include "platform/disk_files.h"
#include "platform/drives.h"
#include "platform/image_block.h"
#include "platform/run_time_error.h"
#include "support/editor_rig.h"
#include "support/machine_fixture.h"

namespace bittiler {
namespace {

namespace fs = std::filesystem;

struct SpecialFile {
  const char* name;
  // Makes the node at the path; false when this system does not let the test make it.
  std::function<bool(const fs::path&)> make;
};

void PrintTo(const SpecialFile& file, std::ostream* out) {
  *out << file.name;
}

const SpecialFile kSpecialFiles[] = {
    {"fifo", [](const fs::path& p) { return ::mkfifo(p.c_str(), 0644) == 0; }},
    {"symlink",
     [](const fs::path& p) {
       std::ofstream(p.parent_path() / "target") << "the file the link names";
       fs::create_symlink("target", p);
       return true;
     }},
    // The null device's numbers, made inside the test's folder (root only).
    {"device",
     [](const fs::path& p) { return ::mknod(p.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0; }},
    {"directory", [](const fs::path& p) { return fs::create_directory(p); }},
};

class SpecialFilesTest : public testing::MachineTest,
                         public ::testing::WithParamInterface<SpecialFile> {
 protected:
  SpecialFilesTest() { drives::Reset(folder_.path()); }

  fs::path Make(const std::string& name) {
    fs::path path = folder_.path() / name;
    if (!GetParam().make(path)) return {};
    return path;
  }

  testing::TemporaryFolder folder_;
};

std::optional<ErrorCode> ErrorOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const RunTimeError& error) {
    return error.code();
  }
  return std::nullopt;
}

TEST_P(SpecialFilesTest, IsNotReadAsAPictureButRefusedAtOnce) {
  const fs::path path = Make("CAT16.GRA");
  if (path.empty()) GTEST_SKIP() << "cannot make a " << GetParam().name << " here";
  if (GetParam().name == std::string("symlink")) {
    // A link to a regular file is that file: reading through it is sound.
    EXPECT_NO_THROW(disk_files::ReadFile(path, 100));
    return;
  }
  EXPECT_EQ(ErrorOf([&] { disk_files::ReadFile(path, 100); }), ErrorCode::PathAccess);
  PictureBuffer buffer{};
  EXPECT_EQ(ErrorOf([&] { LoadPicture("CAT16.GRA", buffer); }), ErrorCode::PathAccess);
}

TEST_P(SpecialFilesTest, IsNeverReplacedByASave) {
  const fs::path path = Make("CAT16.GRA");
  if (path.empty()) GTEST_SKIP() << "cannot make a " << GetParam().name << " here";
  struct stat before {};
  ASSERT_EQ(::lstat(path.c_str(), &before), 0);
  const std::vector<std::uint8_t> bytes = {1, 2, 3};
  EXPECT_EQ(ErrorOf([&] { disk_files::WriteFileReplacing(path, bytes); }), ErrorCode::PathAccess);
  struct stat after {};
  ASSERT_EQ(::lstat(path.c_str(), &after), 0);
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_EQ(after.st_mode, before.st_mode);
  if (GetParam().name == std::string("symlink")) {
    std::ifstream target(folder_.path() / "target");
    std::string text;
    std::getline(target, text);
    EXPECT_EQ(text, "the file the link names");
  }
}

INSTANTIATE_TEST_SUITE_P(Kinds, SpecialFilesTest, ::testing::ValuesIn(kSpecialFiles),
                         [](const auto& kind) { return std::string(kind.param.name); });

}  // namespace
}  // namespace bittiler
