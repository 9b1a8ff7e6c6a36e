#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "formats/picture_file.h"
#include "platform/image_block.h"
#include "store/recovery_store.h"
#include "support/editor_rig.h"

namespace bittiler::recovery {
namespace {

namespace fs = std::filesystem;

Record Sample(int colour_seed) {
  std::vector<std::uint16_t> block(ImageBlockSize(16, 16) / 2 + 1);
  block[0] = block[1] = 16;
  for (std::size_t i = 4; i < ImageBlockSize(16, 16); ++i) {
    SetBlockByte(block, i, static_cast<std::uint8_t>(i * 31 + colour_seed));
  }
  return {16, colour_seed & 15, "p" + std::to_string(colour_seed), "", EncodePictureFile(block)};
}

class RecoveryStoreTest : public ::testing::Test {
 protected:
  std::unique_ptr<Store> Open() {
    std::string error;
    auto store = Store::Open(folder(), error);
    EXPECT_NE(store, nullptr) << error;
    return store;
  }
  void Write(Store& store, const Record& record) {
    std::string error;
    ASSERT_TRUE(store.Write(record, error)) << error;
  }
  // As a process killed with its copy written: the lock goes, the files stay.
  void Kill(std::unique_ptr<Store>& store) {
    store->Abandon();
    store.reset();
  }
  fs::path folder() const { return FolderUnder(home_.path()); }
  std::set<std::string> Names() const {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder())) {
      names.insert(entry.path().filename().string());
    }
    return names;
  }

  testing::TemporaryFolder home_;
  std::vector<std::string> damaged_;
};

TEST_F(RecoveryStoreTest, EditorsRunningAtOnceNeverSeeEachOthersCopies) {
  auto first = Open();
  auto second = Open();
  ASSERT_TRUE(first && second);
  EXPECT_NE(first->Id(), second->Id());
  Write(*first, Sample(1));
  Write(*second, Sample(2));
  EXPECT_FALSE(first->ClaimLeftover(damaged_));
  EXPECT_FALSE(second->ClaimLeftover(damaged_));
  auto third = Open();
  EXPECT_FALSE(third->ClaimLeftover(damaged_));
  EXPECT_EQ(Names().size(), 5u);  // two copies, three locks
}

TEST_F(RecoveryStoreTest, ACopyOutlivesItsEditorAndIsClaimedByOneEditorOnly) {
  auto killed = Open();
  Write(*killed, Sample(3));
  Kill(killed);
  auto first = Open();
  auto second = Open();
  const auto leftover = first->ClaimLeftover(damaged_);
  ASSERT_TRUE(leftover);
  EXPECT_EQ(leftover->record, Sample(3));
  EXPECT_GT(leftover->changed, 0);
  EXPECT_FALSE(second->ClaimLeftover(damaged_)) << "held by the first";
  first->Release(*leftover);
  const auto again = second->ClaimLeftover(damaged_);
  ASSERT_TRUE(again) << "released: another start may take it";
  EXPECT_TRUE(damaged_.empty());
}

TEST_F(RecoveryStoreTest, AnAdoptedCopyBecomesTheEditorsOwnAndADiscardedOneIsGone) {
  auto older = Open();
  Write(*older, Sample(4));
  Kill(older);
  auto newer = Open();
  Write(*newer, Sample(5));
  // Newest first.
  fs::last_write_time(folder() / (newer->Id() + ".copy"),
                      fs::file_time_type::clock::now() + std::chrono::hours(1));
  Kill(newer);
  auto store = Open();
  const auto first = store->ClaimLeftover(damaged_);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->record, Sample(5));
  store->Discard(*first);
  const auto second = store->ClaimLeftover(damaged_);
  ASSERT_TRUE(second);
  EXPECT_EQ(second->record, Sample(4));
  std::string error;
  ASSERT_TRUE(store->Adopt(*second, error)) << error;
  EXPECT_TRUE(store->HasCopy());
  EXPECT_FALSE(store->ClaimLeftover(damaged_));
  EXPECT_EQ(Names(), (std::set<std::string>{store->Id() + ".copy", store->Id() + ".lock"}));
  store.reset();
  auto next = Open();
  const auto adopted = next->ClaimLeftover(damaged_);
  ASSERT_TRUE(adopted) << "the adopting editor's copy outlives it in turn";
  EXPECT_EQ(adopted->record, Sample(4));
}

TEST_F(RecoveryStoreTest, RemovingAndEndingLeaveNothingBehind) {
  auto store = Open();
  Write(*store, Sample(6));
  Write(*store, Sample(7));
  EXPECT_EQ(store->Writes(), 2);
  store->Remove();
  EXPECT_FALSE(store->HasCopy());
  EXPECT_EQ(Names(), std::set<std::string>{store->Id() + ".lock"});
  store.reset();
  EXPECT_TRUE(Names().empty());
}

TEST_F(RecoveryStoreTest, ADamagedCopyIsKeptAsideReportedAndNotOfferedAgain) {
  auto killed = Open();
  Write(*killed, Sample(8));
  const std::string id = killed->Id();
  Kill(killed);
  std::ofstream(folder() / (id + ".copy"), std::ios::binary | std::ios::app) << "more";
  auto store = Open();
  EXPECT_FALSE(store->ClaimLeftover(damaged_));
  ASSERT_EQ(damaged_.size(), 1u);
  EXPECT_NE(damaged_[0].find(id + ".damaged"), std::string::npos) << damaged_[0];
  EXPECT_EQ(Names(), (std::set<std::string>{id + ".damaged", store->Id() + ".lock"}));
  damaged_.clear();
  auto later = Open();
  EXPECT_FALSE(later->ClaimLeftover(damaged_));
  EXPECT_TRUE(damaged_.empty());
}

TEST_F(RecoveryStoreTest, StaleLocksAndHalfWrittenCopiesOfDeadEditorsAreSweptAway) {
  auto killed = Open();
  const std::string id = killed->Id();
  std::ofstream(folder() / (id + ".tmp")) << "bittiler recovery 1\nsize";
  Kill(killed);
  auto running = Open();
  std::ofstream(folder() / (running->Id() + ".tmp")) << "being written";
  std::ofstream(folder() / "1-dead.new");  // died while making its lock
  fs::last_write_time(folder() / "1-dead.new",
                      fs::file_time_type::clock::now() - std::chrono::hours(1));
  std::ofstream(folder() / "2-starting.new");  // being made just now
  auto store = Open();
  EXPECT_FALSE(store->ClaimLeftover(damaged_));
  EXPECT_EQ(Names(), (std::set<std::string>{running->Id() + ".lock", running->Id() + ".tmp",
                                            store->Id() + ".lock", "2-starting.new"}));
}

TEST_F(RecoveryStoreTest, AFolderThatCannotBeMadeOrAFullDiskIsAnErrorNotACrash) {
  std::ofstream(home_.path() / "file") << "in the way";
  std::string error;
  EXPECT_EQ(Store::Open(FolderUnder(home_.path() / "file"), error), nullptr);
  EXPECT_NE(error.find("file"), std::string::npos) << error;

  auto store = Open();
  // Every write of the temporary copy fails as on a full disk.
  fs::create_symlink("/dev/full", folder() / (store->Id() + ".tmp"));
  error.clear();
  EXPECT_FALSE(store->Write(Sample(9), error));
  EXPECT_NE(error.find("space"), std::string::npos) << error;
  EXPECT_FALSE(store->HasCopy());
  EXPECT_EQ(Names(), std::set<std::string>{store->Id() + ".lock"});
}

}  // namespace
}  // namespace bittiler::recovery
