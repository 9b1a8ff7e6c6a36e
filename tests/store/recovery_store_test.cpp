/*
 * Tests the folder of recovery copies that several editors share. Each Store stands for one editor
 * with its own id, and files named after that id hold its lock, its copy and the copy's temporary
 * form. The tests write copies, end or kill stores, and let later stores claim what was left; a
 * claimed copy is then released, adopted or discarded. The names left in the folder are compared
 * after most of these steps. Later tests plant pipes, links and junk under the names the store
 * uses.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <functional>

#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "formats/picture_file.h"
#include "platform/disk_files.h"
#include "platform/image_block.h"
#include "store/recovery_record.h"
#include "store/recovery_store.h"
#include "support/editor_rig.h"

namespace bittiler::recovery {
namespace {

namespace fs = std::filesystem;

// The seed goes into the pixels, the pen and the name, so records of different seeds never compare
// equal by chance: seed 3 gives pen 3 and name p3.
Record Sample(int colour_seed) {
  std::vector<std::uint16_t> block(ImageBlockSize(16, 16) / 2 + 1);
  block[0] = block[1] = 16;
  for (std::size_t i = 4; i < ImageBlockSize(16, 16); ++i) {
    SetBlockByte(block, i, static_cast<std::uint8_t>(i * 31 + colour_seed));
  }
  return {16, colour_seed & 15, "p" + std::to_string(colour_seed), "", EncodePictureFile(block)};
}

// Every store a test opens works in the same folder under a temporary home. damaged_ gathers the
// reports of all claims in a test, so a test that expects no new report after an earlier one must
// clear it first.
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
    // Abandon has to come before the reset, since a store that ends normally also deletes its lock
    // file.
    store->Abandon();
    store.reset();
  }
  fs::path folder() const { return FolderUnder(home_.path()); }
  // A set, because a directory is listed in no particular order.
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
  // Neither a store's own copy nor that of another running editor counts as left over.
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
  // Gives the claim up and leaves the copy as it was, so that another store can take it.
  first->Release(*leftover);
  const auto again = second->ClaimLeftover(damaged_);
  ASSERT_TRUE(again) << "released: another start may take it";
  EXPECT_TRUE(damaged_.empty());
}

TEST_F(RecoveryStoreTest, AnAdoptedCopyBecomesTheEditorsOwnAndADeclinedOneIsKeptAside) {
  auto older = Open();
  Write(*older, Sample(4));
  Kill(older);
  auto newer = Open();
  // The time of this copy is then set an hour ahead, because two writes in quick succession may
  // carry times too close to tell apart.
  Write(*newer, Sample(5));
  // Newest first.
  fs::last_write_time(folder() / (newer->Id() + ".copy"),
                      fs::file_time_type::clock::now() + std::chrono::hours(1));
  // The name is put together before Kill, which leaves the pointer empty.
  const std::string declined = newer->Id() + ".discarded";
  Kill(newer);
  auto store = Open();
  const auto first = store->ClaimLeftover(damaged_);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->record, Sample(5));
  EXPECT_EQ(store->Discard(*first), folder() / declined);
  const auto second = store->ClaimLeftover(damaged_);
  ASSERT_TRUE(second);
  EXPECT_EQ(second->record, Sample(4));
  std::string error;
  ASSERT_TRUE(store->Adopt(*second, error)) << error;
  EXPECT_TRUE(store->HasCopy());
  EXPECT_FALSE(store->ClaimLeftover(damaged_));
  // Adopting moves the copy to the store's own id: neither the copy nor the lock of the killed
  // editor remains under the old one.
  EXPECT_EQ(Names(),
            (std::set<std::string>{store->Id() + ".copy", store->Id() + ".lock", declined}));
  // An ordinary end, not a kill: a copy that was not removed stays even then.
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
  // The second write replaces the first under the same name, so a single Remove clears both.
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
  // The record itself stays whole; the four bytes after it are what makes the decoder refuse it.
  std::ofstream(folder() / (id + ".copy"), std::ios::binary | std::ios::app) << "more";
  auto store = Open();
  EXPECT_FALSE(store->ClaimLeftover(damaged_));
  ASSERT_EQ(damaged_.size(), 1u);
  EXPECT_NE(damaged_[0].find(id + ".damaged"), std::string::npos) << damaged_[0];
  EXPECT_EQ(Names(), (std::set<std::string>{id + ".damaged", store->Id() + ".lock"}));
  // Emptied so that the check at the end sees only what the later store reports.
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
  // Its lock is held to the end of the test, which is what protects its temporary file, while the
  // killed editor's goes.
  auto running = Open();
  std::ofstream(folder() / (running->Id() + ".tmp")) << "being written";
  std::ofstream(folder() / "1-dead.new").close();  // died while making its lock
  // A .new file has no held lock to tell whether its maker is alive, so its age decides: an hour
  // old is swept away, just made is left.
  fs::last_write_time(folder() / "1-dead.new",
                      fs::file_time_type::clock::now() - std::chrono::hours(1));
  std::ofstream(folder() / "2-starting.new").close();  // being made just now
  auto store = Open();
  EXPECT_FALSE(store->ClaimLeftover(damaged_));
  EXPECT_EQ(Names(), (std::set<std::string>{running->Id() + ".lock", running->Id() + ".tmp",
                                            store->Id() + ".lock", "2-starting.new"}));
}

TEST_F(RecoveryStoreTest, AFolderThatCannotBeMadeOrAFullDiskIsAnErrorNotACrash) {
  std::ofstream(home_.path() / "file") << "in the way";
  std::string error;
  // A folder cannot be made below a regular file, so opening fails and the message must name the
  // path.
  EXPECT_EQ(Store::Open(FolderUnder(home_.path() / "file"), error), nullptr);
  EXPECT_NE(error.find("file"), std::string::npos) << error;

  auto store = Open();
  disk_files::InjectFault(disk_files::Operation::KeepCopy, ErrorCode::DiskFull, ENOSPC);
  // Cleared because the failed Open above left its text here.
  error.clear();
  EXPECT_FALSE(store->Write(Sample(9), error));
  EXPECT_NE(error.find("space"), std::string::npos) << error;
  EXPECT_FALSE(store->HasCopy());
  // The failed write leaves no temporary file behind either.
  EXPECT_EQ(Names(), std::set<std::string>{store->Id() + ".lock"});
}

TEST_F(RecoveryStoreTest, ADeclinedCopyKeepsItsPictureAndGoesAfterItsDays) {
  // The three copies differ only in age: 12 is set to one hour past the limit, 13 to one hour
  // short of it, and 14 keeps the time it has.
  for (const int copy : {12, 13, 14}) {
    auto killed = Open();
    Write(*killed, Sample(copy));
    Kill(killed);
    auto store = Open();
    const auto leftover = store->ClaimLeftover(damaged_);
    ASSERT_TRUE(leftover);
    const auto aside = store->Discard(*leftover);
    ASSERT_TRUE(aside);
    // Reads the file directly and not through the store, since a discarded copy is no longer
    // offered by a claim.
    std::ifstream in(*aside, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    Record kept;
    std::string fault;
    ASSERT_TRUE(DecodeRecord(bytes, kept, fault)) << fault;
    EXPECT_EQ(kept, Sample(copy)) << "the whole copy, for a slip of the hand";
    // The limit in hours plus or minus one, taken from kDiscardedDays so that the test follows a
    // change of that constant.
    const auto age = std::chrono::hours(24 * kDiscardedDays) +
                     (copy == 12 ? std::chrono::hours(1) : -std::chrono::hours(1));
    if (copy != 14) fs::last_write_time(*aside, fs::file_time_type::clock::now() - age);
  }
  auto store = Open();
  EXPECT_FALSE(store->ClaimLeftover(damaged_)) << "a declined copy is not offered again";
  std::set<std::string> kept;
  for (const std::string& name : Names()) {
    if (name.find(".discarded") != std::string::npos) kept.insert(name);
  }
  EXPECT_EQ(kept.size(), 2u) << "the one past its days is removed, the others stay";
}

// Runs `claim` in a child process, so that a reader blocked for good fails the test instead of
// hanging it; the child's exit status is its result.
int InChild(const std::function<int()>& claim) {
  const pid_t child = ::fork();
  // The child leaves through _exit, which runs no destructors of the test's objects, so its
  // duplicate of the store cannot delete files that the parent still uses.
  if (child == 0) {
    ::alarm(30);  // a watchdog, not a measure: the claim takes milliseconds
    ::_exit(claim());
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  // A death by signal becomes a negative number and so cannot be mistaken for an exit status,
  // which is 0 to 255.
  if (WIFSIGNALED(status)) return -WTERMSIG(status);
  return WEXITSTATUS(status);
}

struct PlantedCopy {
  const char* what;
  std::function<void(const fs::path& copy)> plant;
};

// GoogleTest finds this by its name and prints the case's label instead of its raw bytes.
void PrintTo(const PlantedCopy& planted, std::ostream* out) {
  *out << planted.what;
}

class PlantedCopyTest : public RecoveryStoreTest,
                        public ::testing::WithParamInterface<PlantedCopy> {};

TEST_P(PlantedCopyTest, IsKeptAsideAsDamagedWithoutBlockingOrFollowingIt) {
  auto store = Open();
  GetParam().plant(folder() / "1-planted.copy");
  // The child's memory is its own, so the list of damaged copies cannot reach the parent and the
  // answer is packed into the exit status: 2 for an offered copy, otherwise the number of reports.
  const int result = InChild([&] {
    std::vector<std::string> damaged;
    const bool offered = store->ClaimLeftover(damaged).has_value();
    return offered ? 2 : static_cast<int>(damaged.size());
  });
  EXPECT_NE(result, -SIGALRM) << "the start would hang at it";
  EXPECT_EQ(result, 1) << "one copy reported damaged, none offered";
  EXPECT_EQ(Names(), (std::set<std::string>{"1-planted.damaged", store->Id() + ".lock"}))
      << "kept aside, and no lock left behind for it";
}

const PlantedCopy kPlantedCopies[] = {
    {"fifo", [](const fs::path& copy) { ASSERT_EQ(::mkfifo(copy.c_str(), 0600), 0); }},
    {"link_to_a_fifo",
     [](const fs::path& copy) {
       // The pipe lies one level above the store's folder, where the relative link ../pipe leads.
       // Opening a pipe for reading normally waits until someone opens it for writing, and here
       // nobody does.
       ASSERT_EQ(::mkfifo((copy.parent_path().parent_path() / "pipe").c_str(), 0600), 0);
       fs::create_symlink("../pipe", copy);
     }},
    {"dangling_link", [](const fs::path& copy) { fs::create_symlink("nowhere.copy", copy); }},
    {"directory", [](const fs::path& copy) { fs::create_directory(copy); }},
};

// The labels become part of the test names, so they may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Nodes, PlantedCopyTest, ::testing::ValuesIn(kPlantedCopies),
                         [](const auto& planted) { return std::string(planted.param.what); });

TEST_F(RecoveryStoreTest, ACopyIsWrittenAfreshNeverThroughALinkPlantedAtItsTemporaryName) {
  const fs::path victim = home_.path() / "victim";
  // The two links fail differently: a symlink would be followed on opening, while a hard link is
  // the victim's own file, so truncating it in place would destroy the contents.
  for (const bool hard : {false, true}) {
    std::ofstream(victim) << "not the editor's";
    ::chmod(victim.c_str(), 0640);
    auto store = Open();
    const fs::path temporary = folder() / (store->Id() + ".tmp");
    if (hard) {
      fs::create_hard_link(victim, temporary);
    } else {
      fs::create_symlink(victim, temporary);
    }
    Write(*store, Sample(10));
    std::ifstream in(victim);
    const std::string text{std::istreambuf_iterator<char>(in), {}};
    EXPECT_EQ(text, "not the editor's") << (hard ? "hard link" : "symlink");
    // The permissions are checked as well, because a change of mode through the link would leave
    // the text intact.
    struct stat info {};
    ASSERT_EQ(::stat(victim.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0640u);
    store->Remove();
  }
}

TEST_F(RecoveryStoreTest, ALockNamedByASymlinkIsNeverCreatedThroughIt) {
  auto killed = Open();
  Write(*killed, Sample(11));
  const std::string id = killed->Id();
  Kill(killed);
  // Frees the name for the link, in case the killed editor's lock file is still there.
  fs::remove(folder() / (id + ".lock"));
  const fs::path target = home_.path() / "made-through-the-link";
  fs::create_symlink(target, folder() / (id + ".lock"));
  auto store = Open();
  EXPECT_FALSE(store->ClaimLeftover(damaged_)) << "a lock that is a link cannot be taken";
  // symlink_status does not follow links, so anything at all created under the target's name would
  // count.
  EXPECT_FALSE(fs::exists(fs::symlink_status(target)));
}

TEST_F(RecoveryStoreTest, ACopyKeptAsideNeverReplacesOneKeptAsideBefore) {
  // No store has made the folder yet, and an ofstream into a missing folder would fail without a
  // word.
  fs::create_directories(folder());
  for (const char* junk : {"first", "second", "third"}) {
    std::ofstream(folder() / "1-same.copy") << junk;
    // Ends with each round and takes its lock file along, so only the files kept aside remain to
    // be listed.
    auto store = Open();
    EXPECT_FALSE(store->ClaimLeftover(damaged_));
  }
  EXPECT_EQ(Names(),
            (std::set<std::string>{"1-same.damaged", "1-same.damaged.2", "1-same.damaged.3"}));
  ASSERT_EQ(damaged_.size(), 3u);
  EXPECT_NE(damaged_[2].find("1-same.damaged.3"), std::string::npos) << damaged_[2];
  std::ifstream first(folder() / "1-same.damaged");
  std::string text;
  // The oldest file must still hold its own text; later ones got the numbers 2 and 3 instead of
  // replacing it.
  first >> text;
  EXPECT_EQ(text, "first");
}

}  // namespace
}  // namespace bittiler::recovery
