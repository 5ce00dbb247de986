/*
 * Checks how PlayerPrefs buffers changes in front of a store. Writes and deletes show in reads at
 * once, but the store gets them as one batch when EndFrame, Save or the end of a OneCommit scope
 * commits. PlayerPrefs is static state shared by the tests, so the fixture installs a new memory
 * store before each test and removes it afterwards. The tests then compare two views: what
 * PlayerPrefs reads back, and what the store's entries and commit count say has really arrived.
 */
#include "engine/prefs/player_prefs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/core/log.h"
#include "engine/prefs/memory_preference_store.h"

namespace engine {
namespace {

// PlayerPrefs over a memory store the test can look into.
class PlayerPrefsTest : public ::testing::Test {
 protected:
  // A new, empty store for each test also starts its commit count at zero, which the exact counts
  // below rely on.
  void SetUp() override { Install({}); }
  void TearDown() override { PlayerPrefs::Use(nullptr); }

  // Replaces the store in use. A test that needs stored entries calls this again, which points
  // store_ at the new store, so later counts leave out anything the earlier one received.
  void Install(PreferenceEntries stored) {
    auto owned = std::make_unique<MemoryPreferenceStore>(std::move(stored));
    // The pointer has to be taken before the move, which leaves owned null.
    store_ = owned.get();
    PlayerPrefs::Use(std::move(owned));
  }

  // Borrowed: PlayerPrefs owns the store, so this is good only until the next PlayerPrefs::Use.
  MemoryPreferenceStore* store_ = nullptr;
};

TEST_F(PlayerPrefsTest, MissingKeysGiveTheDefault) {
  EXPECT_EQ(PlayerPrefs::GetInt("missing"), 0);
  EXPECT_EQ(PlayerPrefs::GetInt("missing", 7), 7);
  EXPECT_EQ(PlayerPrefs::GetFloat("missing"), 0.0f);
  EXPECT_EQ(PlayerPrefs::GetFloat("missing", 2.5f), 2.5f);
  EXPECT_EQ(PlayerPrefs::GetString("missing"), "");
  EXPECT_EQ(PlayerPrefs::GetString("missing", "none"), "none");
  EXPECT_FALSE(PlayerPrefs::HasKey("missing"));
}

// Types are strict both ways: the stored int 5 read as a float gives the fallback -1, not 5.0, and
// the text "7" is no int.
TEST_F(PlayerPrefsTest, ReadingAsAnotherTypeGivesTheDefault) {
  PlayerPrefs::SetInt("int", 5);
  PlayerPrefs::SetFloat("float", 1.5f);
  PlayerPrefs::SetString("string", "7");
  EXPECT_EQ(PlayerPrefs::GetFloat("int", -1.0f), -1.0f);
  EXPECT_EQ(PlayerPrefs::GetString("int", "d"), "d");
  EXPECT_EQ(PlayerPrefs::GetInt("float", -1), -1);
  EXPECT_EQ(PlayerPrefs::GetString("float", "d"), "d");
  EXPECT_EQ(PlayerPrefs::GetInt("string", -1), -1) << "no parsing of stored text";
  EXPECT_EQ(PlayerPrefs::GetFloat("string", -1.0f), -1.0f);

  PlayerPrefs::SetString("int", "now text");
  EXPECT_EQ(PlayerPrefs::GetInt("int", -1), -1) << "a set of another type replaces the entry";
  EXPECT_EQ(PlayerPrefs::GetString("int"), "now text");
}

TEST_F(PlayerPrefsTest, WritesAreReadAtOnceAndCommittedAtEndOfFrame) {
  PlayerPrefs::SetInt("score", 1200);
  PlayerPrefs::SetString("name", "Ana");
  EXPECT_EQ(PlayerPrefs::GetInt("score"), 1200);
  EXPECT_TRUE(store_->Entries().empty()) << "nothing reaches the store before the frame ends";

  PlayerPrefs::EndFrame();
  EXPECT_EQ(store_->CommitCount(), 1);
  // Comparing the whole map also shows that nothing else was stored.
  EXPECT_EQ(store_->Entries(), (PreferenceEntries{{"name", std::string("Ana")}, {"score", 1200}}));

  PlayerPrefs::EndFrame();
  EXPECT_EQ(store_->CommitCount(), 1) << "a frame without changes commits nothing";
}

TEST_F(PlayerPrefsTest, ManyKeysInOneFrameAreOneCommit) {
  for (int i = 0; i < 1000; ++i) PlayerPrefs::SetInt("key" + std::to_string(i), i);
  // This is the 1001st write but only the 1000th distinct key, so the store ends with 1000
  // entries.
  PlayerPrefs::SetInt("key0", -1);  // a key set twice is sent once, with its last value
  PlayerPrefs::EndFrame();
  EXPECT_EQ(store_->CommitCount(), 1);
  ASSERT_EQ(store_->Entries().size(), 1000u);
  EXPECT_EQ(store_->Entries().at("key0"), PreferenceValue(-1));
  EXPECT_EQ(store_->Entries().at("key999"), PreferenceValue(999));
}

TEST_F(PlayerPrefsTest, StoredEntriesAreReadWhenTheStoreIsInstalled) {
  Install({{"volume", 0.25f}, {"lang", std::string("pt")}});
  EXPECT_EQ(PlayerPrefs::GetFloat("volume"), 0.25f);
  EXPECT_EQ(PlayerPrefs::GetString("lang"), "pt");
}

// Forwards to a memory store that outlives it, so a test can look at what a replaced store received.
class SharedStore : public PreferenceStore {
 public:
  // The shared target is what makes this work: PlayerPrefs owns the wrapper and may destroy it
  // when another store is installed, while the test's own reference keeps the entries readable.
  explicit SharedStore(std::shared_ptr<MemoryPreferenceStore> target) : target_(std::move(target)) {}
  Result<PreferenceEntries> LoadAll() override { return target_->LoadAll(); }
  Status Commit(const PreferenceBatch& batch) override { return target_->Commit(batch); }

 private:
  std::shared_ptr<MemoryPreferenceStore> target_;
};

TEST_F(PlayerPrefsTest, InstallingAnotherStoreFirstCommitsToTheOldOne) {
  auto old = std::make_shared<MemoryPreferenceStore>();
  PlayerPrefs::Use(std::make_unique<SharedStore>(old));
  PlayerPrefs::SetInt("pending", 1);
  // Installing the next store is the only thing here that can flush "pending": the test calls
  // neither EndFrame nor Save.
  Install({{"other", 2}});
  EXPECT_EQ(old->Entries(), (PreferenceEntries{{"pending", 1}}));
  EXPECT_FALSE(PlayerPrefs::HasKey("pending")) << "the cache holds the new store's entries only";
  EXPECT_EQ(PlayerPrefs::GetInt("other"), 2);
}

TEST_F(PlayerPrefsTest, DeleteKeyIsBufferedLikeAWrite) {
  Install({{"a", 1}, {"b", 2}});
  PlayerPrefs::DeleteKey("a");
  // Deleting an absent key is allowed and must not disturb the rest of the batch.
  PlayerPrefs::DeleteKey("never-set");
  EXPECT_FALSE(PlayerPrefs::HasKey("a"));
  EXPECT_EQ(PlayerPrefs::GetInt("a", -1), -1);
  // Reads already hide "a", yet the store still holds both entries until the frame ends.
  EXPECT_EQ(store_->Entries().size(), 2u);
  PlayerPrefs::EndFrame();
  EXPECT_EQ(store_->Entries(), (PreferenceEntries{{"b", 2}}));

  PlayerPrefs::SetInt("c", 3);
  PlayerPrefs::DeleteKey("c");
  PlayerPrefs::EndFrame();
  EXPECT_FALSE(store_->Entries().contains("c")) << "set then deleted in one frame ends deleted";
}

// The order of calls decides: the pending 10 for "a" goes along with the stored entries, while
// "after", set later, survives. Both steps reach the store in a single commit.
TEST_F(PlayerPrefsTest, DeleteAllClearsTheStoreButKeepsLaterWritesOfTheFrame) {
  Install({{"a", 1}, {"b", 2}});
  PlayerPrefs::SetInt("a", 10);
  PlayerPrefs::DeleteAll();
  PlayerPrefs::SetInt("after", 3);
  EXPECT_FALSE(PlayerPrefs::HasKey("a"));
  EXPECT_FALSE(PlayerPrefs::HasKey("b"));
  PlayerPrefs::EndFrame();
  EXPECT_EQ(store_->CommitCount(), 1);
  EXPECT_EQ(store_->Entries(), (PreferenceEntries{{"after", 3}}));
}

TEST_F(PlayerPrefsTest, FailedCommitKeepsEveryChangeForTheNextFrame) {
  Install({{"old", 1}});
  LogCapture log;
  store_->SetFailCommits(true);
  PlayerPrefs::SetInt("a", 1);
  PlayerPrefs::DeleteKey("old");
  PlayerPrefs::EndFrame();
  PlayerPrefs::SetInt("b", 2);
  PlayerPrefs::EndFrame();
  // The third failed attempt, after the two EndFrame calls. Save reports the failure to its
  // caller, but the log still has one line.
  EXPECT_FALSE(PlayerPrefs::Save().Ok());
  EXPECT_EQ(store_->Entries(), (PreferenceEntries{{"old", 1}}));
  EXPECT_EQ(PlayerPrefs::GetInt("a"), 1) << "reads still see the unsaved value";
  EXPECT_EQ(log.Lines().size(), 1u) << "a failing streak is logged once, not every frame";
  EXPECT_TRUE(log.Contains("commit failed", LogLevel::kError));

  store_->SetFailCommits(false);
  // Nothing new was set since the failures, so this commit carries only what was kept: "a" and "b"
  // are added and "old" is finally deleted.
  PlayerPrefs::EndFrame();
  EXPECT_EQ(store_->Entries(), (PreferenceEntries{{"a", 1}, {"b", 2}}));
  EXPECT_TRUE(log.Contains("committed after 3 failed attempts"));
}

TEST_F(PlayerPrefsTest, SaveCommitsAtOnce) {
  // Negative zero compares equal to positive zero, so only the sign bit can show that the value
  // was kept exactly.
  PlayerPrefs::SetFloat("offset", -0.0f);
  ASSERT_TRUE(PlayerPrefs::Save().Ok());
  EXPECT_EQ(store_->CommitCount(), 1);
  EXPECT_TRUE(std::signbit(std::get<float>(store_->Entries().at("offset"))));
}

// Writes that save one by one inside a scope (nested too) reach the store in the outermost scope's one
// commit.
TEST_F(PlayerPrefsTest, SavesInsideOneCommitReachTheStoreTogetherAtItsEnd) {
  {
    const PlayerPrefs::OneCommit outer;
    PlayerPrefs::SetInt("first", 1);
    // Inside a scope, Ok does not mean stored: the commit is still to come, as the count of 0
    // below shows.
    EXPECT_TRUE(PlayerPrefs::Save().Ok());
    {
      const PlayerPrefs::OneCommit inner;
      PlayerPrefs::SetInt("second", 2);
      EXPECT_TRUE(PlayerPrefs::Save().Ok());
    }
    // The end of a frame is held back too, not just Save.
    PlayerPrefs::EndFrame();
    EXPECT_EQ(store_->CommitCount(), 0) << "held until the outermost scope ends";
    // No Save follows this write, yet it goes out with the scope's commit, because the earlier
    // saves asked for one and it takes everything pending by then.
    PlayerPrefs::SetInt("third", 3);
  }
  EXPECT_EQ(store_->CommitCount(), 1);
  EXPECT_EQ(store_->Entries(), (PreferenceEntries{{"first", 1}, {"second", 2}, {"third", 3}}));
  {
    const PlayerPrefs::OneCommit unsaved;
    PlayerPrefs::SetInt("unsaved", 4);
  }
  EXPECT_EQ(store_->CommitCount(), 1) << "a scope nothing saved in leaves its writes to the frame's end";
  PlayerPrefs::SetInt("after", 5);
  ASSERT_TRUE(PlayerPrefs::Save().Ok());
  EXPECT_EQ(store_->CommitCount(), 2) << "outside a scope a save commits at once again";
  // The write left over from the scope without a save travelled with this second commit.
  EXPECT_EQ(store_->Entries().at("unsaved"), PreferenceValue(4));
}

// A batch committed now reaches the reads only once the store took it, after what was pending.
TEST_F(PlayerPrefsTest, ABatchCommittedNowIsReadOnlyOnceStored) {
  Install({{"kept", 1}, {"gone", 2}, {"over", 3}});
  PlayerPrefs::SetString("pending", "p");
  // The leading false leaves unnamed keys such as "kept" in place, and nullopt deletes a key.
  // "new" appears twice, with different types, so the result shows that changes apply in order.
  const PreferenceBatch batch{false,
                              {{"over", PreferenceValue(30)},
                               {"gone", std::nullopt},
                               {"new", 4.5f},
                               {"new", PreferenceValue(std::string("later"))}}};

  store_->SetFailCommits(true);
  EXPECT_FALSE(PlayerPrefs::CommitNow(batch).Ok());
  // Unlike a failed SetInt, which stays readable and is retried, a failed batch leaves no trace in
  // the reads, so the caller must pass it again.
  EXPECT_EQ(PlayerPrefs::GetInt("over"), 3);
  EXPECT_TRUE(PlayerPrefs::HasKey("gone"));
  EXPECT_FALSE(PlayerPrefs::HasKey("new"));
  EXPECT_EQ(PlayerPrefs::GetString("pending"), "p") << "still pending";

  store_->SetFailCommits(false);
  ASSERT_TRUE(PlayerPrefs::CommitNow(batch).Ok());
  const PreferenceEntries expected{
      {"kept", 1}, {"over", 30}, {"new", std::string("later")}, {"pending", std::string("p")}};
  EXPECT_EQ(store_->Entries(), expected);
  // The failed attempt above is not counted.
  EXPECT_EQ(store_->CommitCount(), 2) << "the pending change, then the batch";
  EXPECT_EQ(PlayerPrefs::GetInt("over"), 30);
  EXPECT_FALSE(PlayerPrefs::HasKey("gone"));
  EXPECT_EQ(PlayerPrefs::GetString("new"), "later") << "a later change of a key wins";
}

}  // namespace
}  // namespace engine
