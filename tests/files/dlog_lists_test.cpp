/*
 * Checks the order and contents of the lists a file selector shows. The tests build a listing for
 * a DOS path and then read it back from DlogMgr, whose lists are shared: a reference taken once
 * shows the result of a later build too. The fixture puts temporary folders behind the drives
 * first and releases the lists when a test ends.
 */
#include "files/dlog_lists.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "platform/drives.h"
#include "support/editor_rig.h"
#include "support/machine_fixture.h"

namespace bittiler::testing {
namespace {

using Names = std::vector<std::string>;

TEST(SortListTest, SortsByBytesWithPrefixesFirst) {
  const Names cases[] = {
      {"B.GRA", "A.GRA"},
      {"b", "_x", "[-A-]", "Z", "9", "..", "漢"},
      {"AB", "A", "ABC", "AA", "B"},
      {"Q", "P", "O", "N", "M", "L", "K", "J", "I", "H", "G", "F", "E"},
  };
  for (Names names : cases) {
    Names expected = names;
    std::sort(expected.begin(), expected.end());
    DlogMgr::SortList(names, static_cast<int>(names.size()) - 1);
    EXPECT_EQ(names, expected);
  }
  // The second argument is the last index to sort, not a count: with 1 only "C" and "B" change
  // places and "A" stays last.
  Names partial{"C", "B", "A"};
  DlogMgr::SortList(partial, 1);
  EXPECT_EQ(partial, (Names{"B", "C", "A"}));
}

class BuildListsTest : public MachineTest {
 protected:
  BuildListsTest() {
    drives::Reset(folder_.path());
    drives::MapDrive('B', drive_b_.path());
  }
  ~BuildListsTest() override { DlogMgr::ReleaseLists(); }
  TemporaryFolder folder_;
  TemporaryFolder drive_b_;
};

TEST_F(BuildListsTest, ListsFilesAndDirectoriesSortedWithDrivesAfter) {
  for (const char* name : {"z16.gra", "A32.GRA", "notes.txt"})
    std::ofstream(drive_b_.path() / name) << "x";
  for (const char* name : {"sub", "PICS", "2024"})
    std::filesystem::create_directory(drive_b_.path() / name);
  DlogMgr::BuildLists("B:\\", "*.GRA");
  const DlogMgr::DialogLists& lists = DlogMgr::Lists();
  EXPECT_EQ(lists.FileList, (Names{"A32.GRA", "z16.gra"}));
  EXPECT_EQ(lists.LastFile, 1);
  // In byte order '[' comes after the capitals and before the small letters, so the drives stand
  // between "PICS" and "sub".
  EXPECT_EQ(lists.DirList, (Names{"2024", "PICS", "[-A-]", "[-B-]", "sub"}));
  EXPECT_EQ(lists.LastDir, 4);

  DlogMgr::BuildLists("B:\\PICS\\", "*.GRA");
  EXPECT_EQ(lists.LastFile, -1);
  EXPECT_EQ(lists.DirList, (Names{"..", "[-A-]", "[-B-]"}));
}

TEST_F(BuildListsTest, SeveralPatternsListEachMatchingNameOnce) {
  for (const char* name : {"a16.GRA", "town.mag", "CHARA.PI", "pic.piz", "notes.txt"})
    std::ofstream(drive_b_.path() / name) << "x";
  std::filesystem::create_directory(drive_b_.path() / "dir.mag");
  // town.mag fits both *.MAG and *.?AG but must appear once; pic.piz must not pass for *.PI, and
  // dir.mag is a directory in spite of its ending.
  DlogMgr::BuildLists("B:\\", "*.GRA;*.MAG;*.PI;*.?AG");
  EXPECT_EQ(DlogMgr::Lists().FileList, (Names{"CHARA.PI", "a16.GRA", "town.mag"}));
  EXPECT_EQ(DlogMgr::Lists().LastFile, 2);
  EXPECT_EQ(DlogMgr::Lists().DirList, (Names{"[-A-]", "[-B-]", "dir.mag"}));
}

TEST_F(BuildListsTest, MissingDirectoryGivesOnlyTheDrives) {
  DlogMgr::BuildLists("B:\\GONE\\", "*.GRA");
  EXPECT_EQ(DlogMgr::Lists().LastFile, -1);
  EXPECT_EQ(DlogMgr::Lists().DirList, (Names{"[-A-]", "[-B-]"}));
  EXPECT_EQ(DlogMgr::Lists().LastDir, 1);
}

}  // namespace
}  // namespace bittiler::testing
