/*
 * Saves records through DatFileStore into a temporary data folder and checks what Load gives back,
 * from equal records to null for whatever cannot be read. The sample records cover the normal
 * path. Damaged files are made by cutting or flipping the bytes of a good one, and StreamBuilder
 * puts together streams that Save would not produce. The store is one shared instance that finds
 * its files under the data folder's root, so the fixture sets that root before each test and
 * clears it after.
 */
#include "game/storage/dat_file_store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/io/data_folder.h"
#include "engine/io/files.h"
#include "engine/math/vector.h"
#include "game/core/game_mode.h"
#include "tests/engine/io/temp_folder.h"
#include "tests/game/storage/sample_records.h"

namespace tapline {

// Another record with the same member names under another class name.
struct OtherPart {
  // Same member names and types as in the game's part, so that only the class name can make the
  // load fail.
  std::string name;
  int colour = 0;
  static void Describe(engine::RecordBuilder<OtherPart>& r) {
    r.Field("name", &OtherPart::name).Field("colour", &OtherPart::colour);
  }
};

// Used for the refused save: its one member, a vector, cannot be written.
struct WithVector {
  engine::Vector2 where;
  static void Describe(engine::RecordBuilder<WithVector>& r) { r.Field("where", &WithVector::where); }
};

namespace other {
// Same class name as the game's part, but it knows only one of the stored members.
struct MakerPart {
  std::string name;
  static void Describe(engine::RecordBuilder<MakerPart>& r) { r.Field("name", &MakerPart::name); }
};
}  // namespace other

namespace newer {
// Same class name, and a member the file lacks (a later version of the record).
struct MakerPart {
  std::string name;
  int colour = 0;
  // The default is neither 0 nor a value used in the saved part, so finding 77 after a load proves
  // that the reader left the member alone.
  int extra = 77;
  static void Describe(engine::RecordBuilder<MakerPart>& r) {
    r.Field("name", &MakerPart::name).Field("colour", &MakerPart::colour).Field("extra", &MakerPart::extra);
  }
};
}  // namespace newer

namespace {

// The values sit at edges where a careless form would lose them: a negative level, a created value
// that needs more than 32 bits, a weight far below what a float can hold, empty and non-ASCII
// texts, and the largest 32-bit int.
MakerCharacter SampleCharacter(std::string id) {
  MakerCharacter c;
  c.id = std::move(id);
  c.level = -3;
  c.created = 1'700'000'000'123;
  c.scale = 0.1f;
  c.weight = 1e-300;
  c.favourite = true;
  c.mode = GameMode::TwoMarlix;
  c.head = {"round", 0xff00ff};
  c.tags = {"a", "", "ü"};
  c.scores = {1, -2, 2147483647};
  c.parts = {{"arm", 1}, {"leg", 2}, {"", 0}};
  return c;
}

// Counts matches of the text in raw bytes. The search restarts one byte after each hit, so
// overlapping matches count too.
size_t Occurrences(const std::vector<uint8_t>& bytes, std::string_view text) {
  size_t count = 0;
  for (auto it = bytes.begin(); (it = std::search(it, bytes.end(), text.begin(), text.end())) != bytes.end();
       ++it)
    ++count;
  return count;
}

// Builds streams by hand, to feed the reader what the writer never makes.
class StreamBuilder {
 public:
  StreamBuilder& Byte(uint8_t b) {
    bytes_.push_back(b);
    return *this;
  }
  StreamBuilder& Int(int32_t v) {
    // Low byte first: Int(1) gives 1, 0, 0, 0 and Int(-1) gives four 0xff. The cast to unsigned
    // keeps the shift of a negative number free of sign bits.
    for (int i = 0; i < 4; ++i) bytes_.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i)));
    return *this;
  }
  StreamBuilder& Text(std::string_view s) {
    size_t length = s.size();
    // The length goes out seven bits at a time, lowest first, with the high bit set while more
    // follow. A length of 65536 becomes 0x80, 0x80, 0x04, and one below 0x80 takes a single byte.
    for (; length >= 0x80; length >>= 7) Byte(static_cast<uint8_t>(length | 0x80));
    Byte(static_cast<uint8_t>(length));
    bytes_.insert(bytes_.end(), s.begin(), s.end());
    return *this;
  }
  // The class record of a list of texts (id 1), up to its _items member, which follows as the next record.
  StreamBuilder& TextListClass() {
    // The order is fixed: id, class name, member count, the member names, then the bytes that give
    // the member types. After this record a caller appends the values in the same member order:
    // the items, the size and the version.
    return Byte(4)
        .Int(1)
        .Text("System.Collections.Generic.List`1[[System.String, mscorlib]]")
        .Int(3)
        .Text("_items")
        .Text("_size")
        .Text("_version")
        .Byte(6)
        .Byte(0)
        .Byte(0)
        .Byte(8)
        .Byte(8);
  }
  size_t Size() const { return bytes_.size(); }
  // The first 17 bytes are the ones that the header test below expects from the writer. The last
  // record names the library as number 2, which is the number that ChainClass ends with.
  StreamBuilder& Header() { return Byte(0).Int(1).Int(-1).Int(1).Int(0).Byte(12).Int(2).Text("Tapline"); }
  // A "Chain" class record (id) whose links member follows as the next record.
  StreamBuilder& ChainClass(int32_t id) {
    // A caller appends the value of name first and then the one of links.
    return Byte(5)
        .Int(id)
        .Text("Chain")
        .Int(2)
        .Text("name")
        .Text("links")
        .Byte(1)
        .Byte(3)
        .Text("System.Collections.Generic.List`1[[Chain, Tapline]]")
        .Int(2);
  }
  const std::vector<uint8_t>& Bytes() const { return bytes_; }

 private:
  std::vector<uint8_t> bytes_;
};

class StorageDatFiles : public ::testing::Test {
 protected:
  // folder_ is a member and so exists before this body runs. The destructor's body likewise clears
  // the root before the folder goes away.
  StorageDatFiles() { engine::DataFolder::SetRoot(folder_.Path()); }
  ~StorageDatFiles() override { engine::DataFolder::SetRoot({}); }

  std::vector<uint8_t> FileBytes(const std::string& name) const {
    // A file that cannot be read gives no bytes, so a size check on the result fails instead of
    // stopping the test.
    return engine::Files::ReadAllBytes(folder_ / name).ValueOr({});
  }
  // A plain write: no need for the durable replace here, and many of them run.
  void WriteFile(const std::string& name, const std::vector<uint8_t>& bytes) const {
    std::ofstream out(folder_ / name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // An ASSERT leaves only this helper. The calling test is marked as failed but runs on.
    ASSERT_TRUE(out.good());
  }
  size_t FileCount() const { return engine::Files::ListFiles(folder_.Path()).ValueOr({}).size(); }

  engine::testing::TempFolder folder_;
  DatFileStore& store_ = DatFileStore::Instance();
};

TEST_F(StorageDatFiles, RecordsAndListsComeBackEqual) {
  const MakerCharacter character = SampleCharacter("hero");
  ASSERT_TRUE(store_.Save(character, "hero"));
  EXPECT_EQ(store_.Load<MakerCharacter>("hero"), character);

  // The third element is a default record, which checks that untouched members also survive.
  const std::vector<MakerCharacter> made = {SampleCharacter("a"), SampleCharacter("b"), MakerCharacter{}};
  ASSERT_TRUE(store_.Save(made, "CharacterMakerData"));
  EXPECT_EQ(store_.Load<std::vector<MakerCharacter>>("CharacterMakerData"), made);

  const std::vector<std::string> avatars = {"x", "", "y"};
  ASSERT_TRUE(store_.Save(avatars, "custom_avatars"));
  EXPECT_EQ(store_.Load<std::vector<std::string>>("custom_avatars"), avatars);

  ASSERT_TRUE(store_.Save(std::vector<MakerCharacter>{}, "empty"));
  // An empty list must come back as a list with no items, which is not the same as the nullopt of
  // a failed load.
  EXPECT_EQ(store_.Load<std::vector<MakerCharacter>>("empty"), std::vector<MakerCharacter>{});
}

TEST_F(StorageDatFiles, FileNamesFollowTheCallersName) {
  // No name and an empty name are different files, gamedata.dat and .dat. The numbers 1 and 2 show
  // below that neither save overwrote the other.
  ASSERT_TRUE(store_.Save(MakerPart{"n", 1}, std::nullopt));
  ASSERT_TRUE(store_.Save(MakerPart{"e", 2}, ""));
  EXPECT_FALSE(store_.Save(MakerPart{"s", 3}, "sub/dir")) << "no folder is made for a name";
  ASSERT_TRUE(engine::Files::CreateDirectories(folder_ / "sub", folder_));
  ASSERT_TRUE(store_.Save(MakerPart{"s", 3}, "sub/dir"));
  EXPECT_TRUE(engine::Files::Exists(folder_ / "gamedata.dat"));
  EXPECT_TRUE(engine::Files::Exists(folder_ / ".dat"));
  EXPECT_TRUE(engine::Files::Exists(folder_ / "sub/dir.dat"));
  EXPECT_EQ(store_.Load<MakerPart>(std::nullopt), (MakerPart{"n", 1}));
  EXPECT_EQ(store_.Load<MakerPart>(""), (MakerPart{"e", 2}));
}

TEST_F(StorageDatFiles, MissingFilesReadAsNullAndStayMissing) {
  EXPECT_EQ(store_.Load<MakerPart>("nothing"), std::nullopt);
  EXPECT_EQ(FileCount(), 0u);
  // Deleting what does not exist counts as success.
  EXPECT_TRUE(store_.Delete("nothing"));

  ASSERT_TRUE(store_.Save(MakerPart{"x", 1}, "gone"));
  ASSERT_TRUE(store_.Delete("gone"));
  EXPECT_FALSE(engine::Files::Exists(folder_ / "gone.dat"));
}

TEST_F(StorageDatFiles, TheStreamCarriesHeaderClassRecordsAndEnd) {
  ASSERT_TRUE(store_.Save(std::vector<MakerCharacter>{SampleCharacter("a"), SampleCharacter("b")}, "f"));
  const std::vector<uint8_t> bytes = FileBytes("f.dat");
  const std::vector<uint8_t> header = {0, 1, 0, 0, 0, 0xff, 0xff, 0xff, 0xff, 1, 0, 0, 0, 0, 0, 0, 0};
  ASSERT_GT(bytes.size(), header.size());
  EXPECT_TRUE(std::equal(header.begin(), header.end(), bytes.begin()));
  EXPECT_EQ(bytes.back(), 11) << "message end";
  EXPECT_EQ(Occurrences(bytes, "System.Collections.Generic.List`1[[MakerCharacter, Tapline]]"), 1u);
  // \x0e is 14, the length byte in front of the 14 letters of the name. Without it the search
  // would also hit the name inside the list's class text.
  EXPECT_EQ(Occurrences(bytes, "\x0eMakerCharacter"), 1u) << "the second element refers to the first's class";
  EXPECT_EQ(Occurrences(bytes, "favourite"), 1u);
}

TEST_F(StorageDatFiles, AnotherRecordTypeReadsAsNull) {
  ASSERT_TRUE(store_.Save(MakerPart{"arm", 3}, "part"));
  EXPECT_EQ(store_.Load<OtherPart>("part"), std::nullopt) << "same members, other class";
  EXPECT_EQ(store_.Load<other::MakerPart>("part"), std::nullopt) << "a stored member it does not know";
  EXPECT_EQ(store_.Load<MakerCharacter>("part"), std::nullopt);
  EXPECT_EQ(store_.Load<std::vector<MakerPart>>("part"), std::nullopt);

  // Stored members are matched to the record by name. The file has name and colour, so extra is
  // the only one left at its default.
  auto plus = store_.Load<newer::MakerPart>("part");
  ASSERT_TRUE(plus) << "a member the file lacks keeps its default";
  EXPECT_EQ(plus->colour, 3);
  EXPECT_EQ(plus->extra, 77);
}

TEST_F(StorageDatFiles, DamagedAndForeignFilesReadAsNullAndStayAsTheyWere) {
  ASSERT_TRUE(store_.Save(SampleCharacter("hero"), "hero"));
  const std::vector<uint8_t> good = FileBytes("hero.dat");
  const engine::ValueType& type = *engine::ValueTypeOf<MakerCharacter>();
  // Tries each proper prefix, from no bytes to all but the last. Decoding from memory avoids
  // writing a file for each length.
  for (size_t length = 0; length < good.size(); ++length) {
    MakerCharacter into;
    EXPECT_FALSE(BinaryRecordFormat::Decode(std::span(good).first(length), type, &into))
        << "cut at " << length;
  }
  for (size_t at = 0; at < good.size(); ++at) {
    std::vector<uint8_t> flipped = good;
    flipped[at] ^= 0xa5;
    MakerCharacter into;
    // The result is left unchecked because a changed byte inside a text or a number can still make
    // a valid stream with another value.
    BinaryRecordFormat::Decode(flipped, type, &into);  // anything but a crash
  }

  WriteFile("cut.dat", std::vector<uint8_t>(good.begin(), good.end() - 1));
  EXPECT_EQ(store_.Load<MakerCharacter>("cut"), std::nullopt);
  const std::string json = R"({"id":"hero"})";
  WriteFile("foreign.dat", std::vector<uint8_t>(json.begin(), json.end()));
  EXPECT_EQ(store_.Load<MakerCharacter>("foreign"), std::nullopt);
  EXPECT_EQ(FileBytes("foreign.dat").size(), json.size()) << "a failed read changes nothing";
  EXPECT_EQ(FileBytes("cut.dat").size(), good.size() - 1);
}

TEST_F(StorageDatFiles, HostileGraphsReadAsNull) {
  // A chain whose list holds the chain itself.
  StreamBuilder cycle;
  // The references form a ring: object 1 has links -> 4, list 4 has _items -> 5, and array 5 holds
  // object 1. A reader that follows them without noticing would never finish.
  cycle.Header()
      .ChainClass(1)
      .Byte(6)
      .Int(3)
      .Text("loop")
      .Byte(9)
      .Int(4)  // name, links -> 4
      .Byte(4)
      .Int(4)
      .Text("System.Collections.Generic.List`1[[Chain, Tapline]]")
      .Int(3)
      .Text("_items")
      .Text("_size")
      .Text("_version")
      .Byte(5)
      .Byte(0)
      .Byte(0)
      .Byte(8)
      .Byte(8)
      .Byte(9)
      .Int(5)
      .Int(1)
      .Int(0)  // _items -> 5, _size 1, _version 0
      .Byte(16)
      .Int(5)
      .Int(1)
      .Byte(9)
      .Int(1)  // one item: the root again
      .Byte(11);
  WriteFile("cycle.dat", cycle.Bytes());
  EXPECT_EQ(DatFileStore::Instance().Load<Chain>("cycle"), std::nullopt);

  // A list that claims two billion items in a few bytes.
  StreamBuilder huge;
  // The count appears twice, as the array's length and as _size, and only a few bytes follow it.
  // Setting memory aside on the strength of the claim would ask for two billion items.
  huge.Header().TextListClass().Byte(17).Int(3).Int(0x7fffffff).Int(0x7fffffff).Int(0).Byte(11);
  WriteFile("huge.dat", huge.Bytes());
  EXPECT_EQ(store_.Load<std::vector<std::string>>("huge"), std::nullopt);

  // Chains nested a hundred thousand deep, each inside the list of the one before.
  StreamBuilder deep;
  deep.Header()
      .ChainClass(1)
      .Byte(10)
      .Byte(4)
      .Int(2)
      .Text("System.Collections.Generic.List`1[[Chain, Tapline]]")
      .Int(3)
      .Text("_items")
      .Text("_size")
      .Text("_version")
      .Byte(5)
      .Byte(0)
      .Byte(0)
      .Byte(8)
      .Byte(8)
      .Byte(16)
      .Int(3)
      .Int(1);
  // Each round uses three ids, for a chain, its list and the list's array, hence the step of 3 and
  // close to 100,000 levels. The chain and the list name objects 1 and 2 for their class, so no
  // class is spelled out again. A reader that calls itself once per level without a limit would
  // run out of stack.
  for (int32_t id = 10; id < 300'000; id += 3)
    deep.Byte(1).Int(id).Int(1).Byte(10).Byte(1).Int(id + 1).Int(2).Byte(16).Int(id + 2).Int(1);
  WriteFile("deep.dat", deep.Bytes());
  EXPECT_EQ(store_.Load<Chain>("deep"), std::nullopt);

  // A reference to an object that never comes.
  StreamBuilder dangling;
  // The name refers to object 40, which the stream ends without defining.
  dangling.Header().ChainClass(1).Byte(9).Int(40).Byte(10).Byte(11);
  WriteFile("dangling.dat", dangling.Bytes());
  EXPECT_EQ(store_.Load<Chain>("dangling"), std::nullopt);
}

TEST_F(StorageDatFiles, SmallFilesCannotMakeLargeMemory) {
  // Hundreds of arrays after the root, each claiming as many items as the bytes after it and filled by
  // one five-byte run of nulls: every claim fits the stream, but together they hold millions of values.
  StreamBuilder nulls;
  nulls.Header().TextListClass().Byte(17).Int(3).Int(0).Int(0).Int(0);
  constexpr int kArrays = 600;
  // Nine bytes of array head (a byte, the id, the count) and five for the run of nulls (a byte,
  // the count).
  constexpr size_t kArrayBytes = 14;
  const size_t end = nulls.Size() + kArrays * kArrayBytes + 1;
  for (int32_t i = 0; i < kArrays; ++i) {
    // The claim is the number of bytes left after this array's nine-byte head: 600 * 14 + 1 - 9 =
    // 8392 for the first array and 6 for the last. Together that is about 2.5 million values from
    // some 8 KB, so a check of each claim against the remaining bytes passes and only a limit on
    // the total stops it.
    const auto claim = static_cast<int32_t>(end - (nulls.Size() + 9));
    nulls.Byte(16).Int(10 + i).Int(claim).Byte(14).Int(claim);
  }
  nulls.Byte(11);
  // Holds only while kArrayBytes matches what the loop writes. Otherwise the claims would no
  // longer fit the stream and the test would fail for another reason.
  ASSERT_EQ(nulls.Size(), end);

  // One 64 KiB text, and a list that names it a thousand times: 70 MB to fill from 70 KB.
  StreamBuilder shared;
  constexpr int32_t kReferences = 1100;
  shared.Header()
      .TextListClass()
      .Byte(17)
      .Int(3)
      .Int(kReferences)
      .Byte(6)
      .Int(4)
      .Text(std::string(64 << 10, 'x'));
  // Each further item is a five-byte reference to text 4, so 1,099 of them add about 5 KB to the
  // file, while a copy for each would take 64 KiB.
  for (int32_t i = 1; i < kReferences; ++i) shared.Byte(9).Int(4);
  shared.Int(kReferences).Int(0).Byte(11);

  for (const auto& [name, stream] : {std::pair{"nulls", &nulls}, std::pair{"shared", &shared}}) {
    SCOPED_TRACE(name);
    WriteFile(std::string(name) + ".dat", stream->Bytes());
    EXPECT_EQ(store_.Load<std::vector<std::string>>(name), std::nullopt);
  }
}

TEST_F(StorageDatFiles, WhatCanBeSavedCanBeLoaded) {
  const auto nested = [](int levels) {
    Chain chain{"leaf", {}};
    // Each round wraps the chain so far as the only link of a new parent, so nested(1) is the leaf
    // alone and nested(32) has 32 chains from root to leaf.
    for (int i = 1; i < levels; ++i) chain = Chain{"level", {chain}};
    return chain;
  };
  ASSERT_TRUE(store_.Save(nested(32), "deepest"));
  auto loaded = store_.Load<Chain>("deepest");
  ASSERT_TRUE(loaded);
  int levels = 1;
  for (const Chain* c = &*loaded; !c->links.empty(); c = &c->links.front()) ++levels;
  EXPECT_EQ(levels, 32);

  // The writer has a depth limit of its own. Without it, a save could succeed and leave a record
  // that no load accepts.
  EXPECT_FALSE(store_.Save(nested(40), "deeper")) << "refused rather than written unreadable";
  EXPECT_FALSE(engine::Files::Exists(folder_ / "deeper.dat"));
}

TEST_F(StorageDatFiles, NamesThatLeaveTheFolderAreRefused) {
  // The length is given because a plain literal would end at the NUL and leave the harmless name
  // "a".
  const std::string withNul("a\0b", 3);
  for (const std::string& name : {std::string(".."), std::string("../escape"), std::string("a/../../escape"),
                                  (folder_ / "abs").string(), std::string("a\\b"), withNul}) {
    // The absolute path is refused although it lies inside the data folder, and a/../../escape
    // although it starts there. All three calls must refuse a name, not only the one that writes.
    EXPECT_FALSE(store_.Save(MakerPart{"x", 1}, name)) << name;
    EXPECT_EQ(store_.Load<MakerPart>(name), std::nullopt) << name;
    EXPECT_FALSE(store_.Delete(name)) << name;
  }
  EXPECT_EQ(FileCount(), 0u);
  EXPECT_FALSE(engine::Files::Exists(folder_.Path().parent_path() / "escape.dat"));
}

TEST_F(StorageDatFiles, AFailedSaveLeavesThePreviousRecord) {
  const MakerCharacter first = SampleCharacter("first");
  ASSERT_TRUE(store_.Save(first, "keep"));

  // Records with a member that has no stored form are refused before the file is touched.
  EXPECT_FALSE(store_.Save(WithVector{}, "keep"));
  EXPECT_EQ(store_.Load<MakerCharacter>("keep"), first);

  // A write cut off by the file-size limit (as on a full disk) leaves the old file whole.
  MakerCharacter big = SampleCharacter("big");
  // 4,000 texts of 64 bytes are about 256 KB, far over the 4096-byte limit set below, so the write
  // fails after it has begun.
  big.tags.assign(4000, std::string(64, 'x'));
  rlimit saved{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  // By default this signal ends the process when a write passes the limit. Ignored, it lets the
  // write fail with an error that Save can report.
  const auto previousHandler = ::signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved;
  // Only the soft limit is lowered, so the process may raise it again afterwards.
  small.rlim_cur = 4096;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  // The result is kept and checked only after limit and handler are restored. A failed check in
  // between could leave them set for later tests, and the test's own output could hit the limit
  // when it goes to a file.
  const engine::Status cut = store_.Save(big, "keep");
  ::setrlimit(RLIMIT_FSIZE, &saved);
  ::signal(SIGXFSZ, previousHandler);

  EXPECT_FALSE(cut);
  EXPECT_EQ(store_.Load<MakerCharacter>("keep"), first);
  EXPECT_EQ(FileCount(), 1u) << "no temporary file is left behind";
}

}  // namespace
}  // namespace tapline
