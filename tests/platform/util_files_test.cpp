/*
 * Runs the Util file, directory, drive and key calls against real temporary folders. The fixture
 * hands one folder to drives::Reset and maps a second as drive B, so a test creates host files
 * under drive_b_ and reads them back through DOS paths. Listing drives the FindFirst and FindNext
 * pair to its end and returns a set, which frees the tests from the order of the host directory.
 * Faults injected into disk_files live outside the fixture object, so its destructor clears them.
 */
#include "platform/util_files.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <utility>

#include "platform/disk_files.h"
#include "platform/drives.h"
#include "platform/keyboard.h"
#include "platform/util_keys.h"
#include "support/editor_rig.h"
#include "support/machine_fixture.h"

namespace bittiler::testing {
namespace {

void Touch(const std::filesystem::path& path) {
  std::ofstream(path) << "x";
}

class UtilFilesTest : public MachineTest {
 protected:
  // The members below are built before this body runs, so both folders have paths by now. Later
  // tests count on the result: current drive 0 and two drives in all.
  UtilFilesTest() {
    drives::Reset(folder_.path());
    drives::MapDrive('B', drive_b_.path());
  }
  // Runs even when a test stops at a failed check, so an armed fault cannot reach the next test.
  ~UtilFilesTest() override { disk_files::ClearFaults(); }

  // FindNext takes no pattern: the search it continues is state kept by Util, so the loop body
  // must not start another one. An empty name ends the loop, and a search without a match gives an
  // empty set.
  std::set<std::pair<std::string, int>> Listing(const std::string& pattern) {
    std::set<std::pair<std::string, int>> found;
    std::uint8_t attribute = 0;
    for (auto name = Util::FindFirst(pattern, attribute); !name.empty();
         name = Util::FindNext(attribute)) {
      found.emplace(name, attribute);
    }
    return found;
  }

  TemporaryFolder folder_;
  TemporaryFolder drive_b_;
};

TEST_F(UtilFilesTest, PatternsMatchWithoutCaseAndShowHostNames) {
  Touch(drive_b_.path() / "cat16.gra");
  Touch(drive_b_.path() / "DOG32.GRA");
  Touch(drive_b_.path() / "note.txt");
  Touch(drive_b_.path() / ".hidden.gra");
  // MatchesPattern by itself accepts this name, as the pattern table below shows, so the listing
  // has to drop it by a separate check.
  Touch(drive_b_.path() / "back\\slash.gra");
  Touch(drive_b_.path() / "bell\x07.gra");
  std::filesystem::create_directory(drive_b_.path() / "pics");
  using Found = std::set<std::pair<std::string, int>>;
  EXPECT_EQ(Listing("B:\\*.GRA"),
            (Found{{"cat16.gra", Util::kFileAttribute}, {"DOG32.GRA", Util::kFileAttribute}}));
  EXPECT_EQ(Listing("B:\\*.*"), (Found{{"cat16.gra", Util::kFileAttribute},
                                       {"DOG32.GRA", Util::kFileAttribute},
                                       {"note.txt", Util::kFileAttribute},
                                       {"pics", Util::kDirectoryAttribute}}));
  EXPECT_EQ(Listing("B:\\C?T16.*"), (Found{{"cat16.gra", Util::kFileAttribute}}));
}

// Ordinary folders hold names Shift-JIS cannot write and links that lead nowhere; the name
// conversion and the link's stat set errno, which once read as a failed directory read.
TEST_F(UtilFilesTest, NamesThatCannotBeShownStayOutAndTheRestIsListed) {
  Touch(drive_b_.path() / "caf\xc3\xa9.txt");  // café.txt
  // The literal is split after the second byte because a hex escape takes in all hex digits that
  // follow, and f is one.
  std::filesystem::create_directory(drive_b_.path() /
                                    "\xc3\x96"
                                    "ffentlich");   // Öffentlich
  Touch(drive_b_.path() / "\xf0\x9f\x98\x80.gra");  // an emoji
  // The link's own name fits *.GRA, so it can be left out only because its target does not exist.
  std::filesystem::create_symlink(drive_b_.path() / "gone", drive_b_.path() / "dangling.gra");
  // A link to itself fails with a different error from a target that is absent.
  std::filesystem::create_symlink(drive_b_.path() / "loop", drive_b_.path() / "loop");
  Touch(drive_b_.path() / "CAT16.GRA");
  std::filesystem::create_directory(drive_b_.path() / "pics");
  using Found = std::set<std::pair<std::string, int>>;
  const Found shown{{"CAT16.GRA", Util::kFileAttribute}, {"pics", Util::kDirectoryAttribute}};
  EXPECT_EQ(Listing("B:\\*.*"), shown);
  EXPECT_EQ(Listing("B:\\*.GRA"), (Found{{"CAT16.GRA", Util::kFileAttribute}}));
  // The same from inside a subfolder, as moving up into such a folder reads it.
  EXPECT_EQ(Listing("B:\\pics\\..\\*.*"), shown);
}

TEST(UtilFilesPattern, WildcardsMatchAsDosDidIgnoringCase) {
  // A pattern has to cover the whole name, so *.GRA refuses cat16.gra.bak. A star may stand for
  // nothing, as in .gra, and a question mark needs one character, so C?T16 refuses ct16. The form
  // *.* also takes names without a dot, while *. insists on one.
  const struct {
    const char* name;
    const char* pattern;
    bool matches;
  } cases[] = {
      {"cat16.gra", "*.GRA", true},
      {"CAT16.GRA", "*.gra", true},
      {"Cat16.Gra", "cAT16.gRA", true},
      {"cat16.gra.bak", "*.GRA", false},
      {"cat16.gr", "*.GRA", false},
      {".gra", "*.GRA", true},
      {"a.b.gra", "*.GRA", true},
      {"a[1].gra", "*.GRA", true},
      {"back\\slash.gra", "*.GRA", true},
      {"\xe3\x81\xad\xe3\x81\x93.gra", "*.GRA", true},  // ねこ.gra in UTF-8
      {"cat16.gra", "C?T16.*", true},
      {"ct16.gra", "C?T16.*", false},
      {"cat16.gra", "c*6.gra", true},
      {"cat16.gra", "*", true},
      {"pics", "*.*", true},
      {".", "*.*", true},
      {"..", "*.*", true},
      {"pics", "*.", false},
      {"pics.", "*.", true},
      {"", "*.GRA", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Util::MatchesPattern(c.name, c.pattern), c.matches) << c.name << " " << c.pattern;
  }
}

TEST_F(UtilFilesTest, SubDirectoriesListDotEntriesAndRootsDoNot) {
  std::filesystem::create_directories(drive_b_.path() / "pics");
  const auto in_sub = Listing("B:\\pics\\*.*");
  EXPECT_TRUE(in_sub.count({"..", Util::kDirectoryAttribute}));
  EXPECT_TRUE(in_sub.count({".", Util::kDirectoryAttribute}));
  EXPECT_FALSE(Listing("B:\\*.*").count({"..", Util::kDirectoryAttribute}));
}

TEST_F(UtilFilesTest, NoMatchGivesEmptyNameAndKeepsAttribute) {
  // An arbitrary starting value, to show that the out parameter is left alone when nothing is
  // found.
  std::uint8_t attribute = 0x77;
  EXPECT_EQ(Util::FindFirst("B:\\*.GRA", attribute), "");
  EXPECT_EQ(attribute, 0x77);
  // Searching a folder that does not exist counts as no match, whereas ChangeDir to one raises
  // error 76.
  EXPECT_EQ(Util::FindFirst("B:\\missing\\*.GRA", attribute), "");
}

TEST_F(UtilFilesTest, CurDirAndChangeDirKeepEachDrivesDirectory) {
  std::filesystem::create_directories(drive_b_.path() / "PICS" / "CATS");
  // Drives are numbered from 0 for A, so 1 is B.
  EXPECT_EQ(Util::CurDir(1), "B:\\");
  Util::ChangeDir("B:\\PICS\\CATS");
  EXPECT_EQ(Util::CurDir(1), "B:\\PICS\\CATS\\");
  Util::ChangeDir("B:\\PICS\\CATS\\..");
  EXPECT_EQ(Util::CurDir(1), "B:\\PICS\\");
  // Changing the directory of B does not make B the current drive.
  EXPECT_EQ(Util::CurDrive(), 0);
  EXPECT_EQ(Util::DriveCount(), 2);
  EXPECT_EQ(Util::CurDir(0), drives::DosPathOf(0, folder_.path()));
}

TEST_F(UtilFilesTest, FailuresAreNumberedErrors) {
  // Gives the error code, or 0 if nothing was thrown. Another exception type passes through and
  // fails the test.
  const auto error_of = [](auto operation) {
    try {
      operation();
    } catch (const RunTimeError& error) {
      return static_cast<int>(error.code());
    }
    return 0;
  };
  std::uint8_t attribute = 0;
  EXPECT_EQ(error_of([] { Util::ChangeDir("Q:."); }), 76);
  EXPECT_EQ(error_of([] { Util::ChangeDir("B:\\NOWHERE"); }), 76);
  disk_files::InjectFault(disk_files::Operation::ChangeDirectory, ErrorCode::PathAccess);
  // The root of B exists, so 75 can come only from the injected fault.
  EXPECT_EQ(error_of([] { Util::ChangeDir("B:."); }), 75);
  disk_files::InjectFault(disk_files::Operation::List, ErrorCode::PathAccess);
  EXPECT_EQ(error_of([&] { Util::FindFirst("B:\\*.*", attribute); }), 75);
  TemporaryFolder gone;
  // The mapped folder is not created, which makes the whole drive unreadable: 71, not the 76 of an
  // unknown directory.
  drives::MapDrive('C', gone.path() / "unplugged");
  EXPECT_EQ(error_of([] { Util::CurDir(2); }), 71);
  EXPECT_EQ(error_of([&] { Util::FindFirst("C:\\*.*", attribute); }), 71);
}

TEST(UtilKeysTest, KeyCharFollowsTheKeyTable) {
  // Scans 0 and 61 still give a character, while -1 and 62 lie just outside the table and give an
  // empty string.
  const struct {
    int scan;
    std::string expected;
  } cases[] = {{0, "\x1B"}, {0x1B, "["},  {0x1D, "A"}, {0x1C, "\x0D"},
               {52, " "},   {61, "\x1F"}, {62, ""},    {-1, ""}};
  Util::MakeKeyTable();
  for (const auto& c : cases) EXPECT_EQ(Util::KeyChar(c.scan), c.expected) << c.scan;
}

TEST_F(UtilFilesTest, KeyReadTakesOneKeyPerCallAndNeverWaits) {
  EXPECT_EQ(Util::KeyRead(), 0);
  TheMachine().keyboard.push_back({KeyWordForScan(kScanUp), ""});
  // This entry has text but key word 0. The second KeyRead must pass over it and return the Down
  // key, because a 0 would read as an empty queue.
  TheMachine().keyboard.push_back({0, "あ"});
  TheMachine().keyboard.push_back({KeyWordForScan(kScanDown), ""});
  EXPECT_EQ(Util::KeyRead(), KeyWordForScan(kScanUp));
  EXPECT_EQ(Util::KeyRead(), KeyWordForScan(kScanDown));
  EXPECT_EQ(Util::KeyRead(), 0);
}

}  // namespace
}  // namespace bittiler::testing
