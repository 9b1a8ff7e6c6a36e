// A save's temporary file: beside its target, hidden, reused by the next save of that target,
// and cleared once no running save holds it.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include "platform/disk_files.h"
#include "platform/drives.h"
#include "platform/save_temporaries.h"
#include "platform/util_files.h"
#include "support/editor_rig.h"
#include "support/machine_fixture.h"

namespace bittiler {
namespace {

namespace fs = std::filesystem;

// Gives each test an empty temporary folder that also serves as the drive, so a save by full path
// and a listing by bare pattern see the same files.
class SaveTemporariesTest : public testing::MachineTest {
 protected:
  SaveTemporariesTest() { drives::Reset(folder_.path()); }

  fs::path Path(const std::string& name) const { return folder_.path() / name; }

  void Write(const std::string& name, const std::string& text) const {
    std::ofstream(Path(name), std::ios::binary) << text;
  }

  std::string Read(const std::string& name) const {
    std::ifstream in(Path(name), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }

  // Lists hidden entries too, so a leftover temporary cannot go unnoticed. The names are sorted
  // because a directory iterator promises no order.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder_.path()))
      names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  // Holds a lock on `name` as a running save does, until `Release`.
  int Hold(const std::string& name) const {
    // The file must exist already, as nothing here creates it. A flock lock belongs to this
    // opening of the file, so a save in the same process that opens it again still finds it
    // locked. Closing the descriptor releases the lock, and LOCK_NB keeps a failed attempt from
    // hanging the test.
    const int fd = ::open(Path(name).c_str(), O_RDWR | O_CLOEXEC);
    EXPECT_GE(fd, 0);
    EXPECT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
    return fd;
  }

  testing::TemporaryFolder folder_;
};

TEST_F(SaveTemporariesTest, NameIsHiddenBesideTheTargetAndOnlyItsOwn) {
  const std::string name = save_temporaries::NameFor("cat16.GRA");
  EXPECT_EQ(name, ".cat16.GRA.bittiler-save");
  EXPECT_TRUE(save_temporaries::IsTemporary(name));
  // Each name misses a part: the first has neither the leading dot nor the suffix, the second has
  // no target name between them, the third lacks the suffix and the fourth the dot.
  for (const char* other : {"cat16.GRA", ".bittiler-save", ".cat16.GRA", "x.bittiler-save"})
    EXPECT_FALSE(save_temporaries::IsTemporary(other)) << other;
}

TEST_F(SaveTemporariesTest, ASaveLeavesNothingButItsTargetAndReplacesAnOldTemporary) {
  const std::string temporary = save_temporaries::NameFor("cat16.GRA");
  Write(temporary, "half a picture from a save that was killed");
  const std::vector<std::uint8_t> bytes = {1, 2, 3};
  // The old temporary is longer than the new data, so reading back exactly three bytes also shows
  // that none of its text survives.
  disk_files::WriteFileReplacing(Path("cat16.GRA"), bytes);
  EXPECT_EQ(Names(), std::vector<std::string>{"cat16.GRA"});
  EXPECT_EQ(disk_files::ReadFile(Path("cat16.GRA"), 10), bytes);
}

TEST_F(SaveTemporariesTest, ALinkPlantedAtTheTemporaryNameIsNeverWrittenThrough) {
  const std::string temporary = save_temporaries::NameFor("cat16.GRA");
  for (const bool hard : {true, false}) {
    SCOPED_TRACE(hard ? "hard link" : "symlink");
    Write("secret", "a file of the user's own");
    ::chmod(Path("secret").c_str(), 0600);
    if (hard) {
      fs::create_hard_link(Path("secret"), Path(temporary));
    } else {
      // The link text is relative, so it resolves within the folder that holds the link.
      fs::create_symlink("secret", Path(temporary));
    }
    const std::vector<std::uint8_t> bytes = {1, 2, 3};
    disk_files::WriteFileReplacing(Path("cat16.GRA"), bytes);
    // The contents and the mode are checked separately, since writing through the link and
    // changing permissions through it would each alter the user's file.
    EXPECT_EQ(Read("secret"), "a file of the user's own");
    struct stat info {};
    ASSERT_EQ(::stat(Path("secret").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0600u);
    // A hard link raises the count to 2, so a count of 1 shows that the save removed the planted
    // name rather than reusing its file.
    EXPECT_EQ(info.st_nlink, 1u) << "the planted name is gone";
    EXPECT_EQ(disk_files::ReadFile(Path("cat16.GRA"), 10), bytes);
    EXPECT_EQ(Names(), (std::vector<std::string>{"cat16.GRA", "secret"}));
  }
}

TEST_F(SaveTemporariesTest, ASaveOfATargetAnotherSaveHoldsIsRefusedAtOnce) {
  const std::string temporary = save_temporaries::NameFor("cat16.GRA");
  // The temporary has to exist before Hold can open and lock it.
  Write(temporary, "");
  const int fd = Hold(temporary);
  try {
    disk_files::WriteFileReplacing(Path("cat16.GRA"), std::vector<std::uint8_t>{1});
    ADD_FAILURE() << "saved through a temporary file another save holds";
  } catch (const RunTimeError& error) {
    // The save must fail with an error at once instead of waiting for the lock, which this same
    // thread holds and could not release meanwhile.
    EXPECT_EQ(error.code(), ErrorCode::PathAccess);
  }
  ::close(fd);
  EXPECT_TRUE(fs::exists(Path(temporary)));  // still the other save's
}

TEST_F(SaveTemporariesTest, ClearingTakesWhatNoSaveHoldsAndNothingElse) {
  Write(save_temporaries::NameFor("dead16.GRA"), "left by a killed save");
  Write(save_temporaries::NameFor("busy16.GRA"), "being written");
  Write(".hidden", "a user's own hidden file");
  Write("cat16.GRA", "a picture");
  // The link and the folder carry names that match a temporary's, but neither is a regular file,
  // so clearing must leave both alone.
  fs::create_symlink("cat16.GRA", Path(save_temporaries::NameFor("link16.GRA")));
  fs::create_directory(Path(save_temporaries::NameFor("folder16.GRA")));
  const int fd = Hold(save_temporaries::NameFor("busy16.GRA"));
  save_temporaries::RemoveStale(folder_.path());
  EXPECT_EQ(Names(),
            (std::vector<std::string>{".busy16.GRA.bittiler-save", ".folder16.GRA.bittiler-save",
                                      ".hidden", ".link16.GRA.bittiler-save", "cat16.GRA"}));
  ::close(fd);
  // With the lock gone, the same file counts as stale and the second pass removes it.
  save_temporaries::RemoveStale(folder_.path());
  EXPECT_FALSE(fs::exists(Path(save_temporaries::NameFor("busy16.GRA"))));
}

TEST_F(SaveTemporariesTest, ListingAFolderClearsItsDeadTemporariesAndNeverShowsThem) {
  Write(save_temporaries::NameFor("cat16.GRA"), "left by a killed save");
  Write("cat16.GRA", "a picture");
  std::uint8_t attribute = 0;
  std::vector<std::string> listed;
  for (std::string name = Util::FindFirst("*.GRA", attribute); !name.empty();
       name = Util::FindNext(attribute))
    listed.push_back(name);
  // The listing must leave out the temporary, and the folder check after it shows that the file
  // was deleted and not just hidden from the caller.
  EXPECT_EQ(listed, std::vector<std::string>{"cat16.GRA"});
  EXPECT_EQ(Names(), std::vector<std::string>{"cat16.GRA"});
}

}  // namespace
}  // namespace bittiler
