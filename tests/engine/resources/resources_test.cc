/*
 * Exercises the process-wide Resources registry: finding files by path, loading them as typed
 * assets, registering assets from code, and dropping them again. Find gives a file's path and
 * bytes, while Load passes such a file to the loader of the requested type and shares the result
 * between later calls. The tests watch lifetimes through Ref handles, which do not keep an asset
 * alive and turn false once it is dropped. Registry state outlasts a single test, so the fixture
 * sets the root before a test, then unloads registered assets and clears the root after it.
 * Loaders stay registered, which is why the stub types belong to this code alone.
 */
#include "engine/resources/resources.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "engine/core/log.h"
#include "engine/io/files.h"
#include "engine/resources/text_asset.h"
#include "tapline_test_paths.h"
#include "tests/engine/io/temp_folder.h"

namespace engine {
namespace {

// An asset kind of the test's own, to show the loader registry and the per-type cache.
class ClipStub : public Object {
 public:
  // Keeps the extension of the file the loader was given, so a test can tell which file was picked
  // for a path that names none.
  explicit ClipStub(std::string extension) : extension(std::move(extension)) {}
  std::string extension;
};

// BrokenStub gets loaders that fail. MarkerAsset must never get a loader: tests rely on it being
// obtainable by registration alone, and on a load of it from a file failing.
class BrokenStub : public Object {};
class MarkerAsset : public Object {};

// A kind whose loader loads another asset as its part, as a sprite sheet loads its texture.
class SheetStub : public Object {
 public:
  // A handle, not ownership: it turns false when the registry drops the part, even while someone
  // still holds this Ref.
  Ref<TextAsset> part;
};

class ResourcesTest : public ::testing::Test {
 protected:
  void SetUp() override { Resources::SetRoot(TAPLINE_TEST_DATA_DIR "/resources"); }
  // Clearing the root drops file assets but leaves registered ones, so these are unloaded one by
  // one first. Some handles may already be dead, because a test replaced or unloaded the asset
  // itself, and Unload has to accept those.
  void TearDown() override {
    for (const Ref<Object>& asset : registered_) Resources::Unload(asset);
    Resources::SetRoot({});
  }

  // Registers an asset and remembers its handle for TearDown. A test that calls
  // Resources::Register directly and succeeds would leave the asset visible to later tests.
  template <class T>
  Ref<T> Register(const std::string& path, std::unique_ptr<T> asset) {
    // Taken before the move, as the unique_ptr is empty afterwards and the handle would be null.
    Ref<T> handle(asset.get());
    EXPECT_TRUE(Resources::Register(path, std::move(asset)).Ok());
    registered_.push_back(handle);
    return handle;
  }

  std::vector<Ref<Object>> registered_;
};

// A path is tried as an exact name first and as a stem after that. "Texts/stem.v2" shows that a
// dot in the request does not make the rest an extension: no file has that exact name, so the
// whole of "stem.v2" is matched as a stem and gives stem.v2.json.
TEST_F(ResourcesTest, PathsResolveByStemWithAFixedExtensionOrder) {
  struct Case {
    const char* path;
    const char* found;
  };
  const Case cases[] = {
      {"TextTranslator", "TextTranslator.json"},
      {"TextTranslator.json", "TextTranslator.json"},
      {"Ambiguous/thing", "Ambiguous/thing.txt"},      // .txt before .json, before unknown kinds
      {"Ambiguous/thing.zzz", "Ambiguous/thing.zzz"},  // an exact name always wins
      {"Other/note", "Other/note.a"},                  // no known extension: the first by name
      {"Audio/click", "Audio/click.ogg"},              // click.old.txt has another stem
      {"Texts/stem.v2", "Texts/stem.v2.json"},
      {"Data/LICENSE", "Data/LICENSE"},
  };
  for (const Case& c : cases) {
    auto file = Resources::Find(c.path, TextAsset::kMaxBytes);
    ASSERT_TRUE(file.Ok()) << c.path << ": " << file.ErrorMessage();
    EXPECT_EQ(file->path, c.found) << c.path;
  }
  // A missing file in an existing folder and a missing folder both end as an ordinary failed
  // result.
  EXPECT_FALSE(Resources::Find("Audio/missing", TextAsset::kMaxBytes).Ok());
  EXPECT_FALSE(Resources::Find("Missing/folder/file", TextAsset::kMaxBytes).Ok());
}

TEST_F(ResourcesTest, TextAssetsAreLoadedOnceAndSharedByEveryPathToTheFile) {
  Ref<TextAsset> byStem = Resources::Load<TextAsset>("TextTranslator");
  ASSERT_TRUE(byStem);
  EXPECT_EQ(byStem->Name(), "TextTranslator");
  EXPECT_EQ(byStem->Text(), "{\"hello\": \"world\"}\n");
  // The stored file is already UTF-8, so the text and the raw bytes have the same length; the
  // UTF-16 test below is where the two differ.
  EXPECT_EQ(byStem->Bytes().size(), byStem->Text().size());
  EXPECT_EQ(Resources::Load<TextAsset>("TextTranslator"), byStem);
  EXPECT_EQ(Resources::Load<TextAsset>("TextTranslator.json"), byStem);
}

TEST_F(ResourcesTest, TextOfAUtf16FileIsUtf8) {
  Ref<TextAsset> greeting = Resources::Load<TextAsset>("Texts/greeting");
  ASSERT_TRUE(greeting);
  // The literal is split after \x9F because a hex escape takes as many hex digits as follow, and
  // the next letter, e, is one. The last escapes are the four UTF-8 bytes of one character outside
  // the basic plane, which UTF-16 stores as a surrogate pair.
  EXPECT_EQ(greeting->Text(),
            "Gr\xC3\xBC\xC3\x9F"
            "e \xF0\x9F\x98\x80\n");
  // 0xFF opens the little-endian byte order mark FF FE, which the text leaves out.
  EXPECT_EQ(greeting->Bytes()[0], 0xFF) << "the bytes stay as stored";
}

TEST_F(ResourcesTest, UnloadDropsTheAssetAndTheNextLoadReadsItAgain) {
  Ref<TextAsset> first = Resources::Load<TextAsset>("Audio/click");
  ASSERT_TRUE(first);
  Resources::Unload(first);
  EXPECT_FALSE(first);
  Ref<TextAsset> second = Resources::Load<TextAsset>("Audio/click.ogg");
  ASSERT_TRUE(second);
  // A dead handle must not compare equal to the asset that took its place, although both came from
  // the same file.
  EXPECT_NE(second, first);
  EXPECT_EQ(second->Text(), "OggS fake clip");
  Resources::Unload(nullptr);  // a null handle is no fault
}

TEST_F(ResourcesTest, MissingAssetsAreNullWithoutComplaint) {
  LogCapture log;
  EXPECT_FALSE(Resources::Load<TextAsset>("Audio/missing"));
  EXPECT_FALSE(Resources::Load<TextAsset>("NoFolder/missing"));
  EXPECT_TRUE(log.Lines().empty());
}

// Out of file handles, an asset that is there cannot be found: the log gives the system's reason.
TEST_F(ResourcesTest, AFolderThatCannotBeReadIsLoggedWithTheSystemsReason) {
  // The descriptor limit and the exhausted descriptors would break the rest of the test process,
  // so they are confined to a child. A failed expectation there would not reach the parent, so the
  // verdict travels as the exit status: 0 for a null asset with the reason logged, 1 otherwise.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The undefined-behaviour sanitizer checks a virtual call's type through a pipe the first time it meets
    // that call; meet the error categories' messages and comparisons while descriptors remain.
    for (const std::error_code error : {std::error_code(EMFILE, std::generic_category()),
                                        std::error_code(EMFILE, std::system_category())}) {
      (void)error.message();
      (void)(error == std::errc::no_such_file_or_directory);
    }
    // A low limit lets the loop below run out after a few opens. The descriptors are left open on
    // purpose, so that the load's own attempt fails with EMFILE.
    const rlimit few{32, 32};
    ::setrlimit(RLIMIT_NOFILE, &few);
    while (::open("/dev/null", O_RDONLY) >= 0) {
    }
    LogCapture log;
    // A bare stem, so the lookup has to list the folder, and that needs a descriptor.
    const bool found = static_cast<bool>(Resources::Load<TextAsset>("Ambiguous/thing"));
    ::_exit(!found && log.Contains("Too many open files", LogLevel::kWarning) ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  // A child killed by a signal fails too, since WIFEXITED is false for it.
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "no reason in the log";
}

// A stem lookup lists its folder once while the folder stays as it was, and sees files added or removed
// since; a folder written a moment ago is listed each time, as a change within its clock's step would not
// move its write time.
TEST_F(ResourcesTest, AFolderIsListedOnceUntilItIsWritten) {
  testing::TempFolder root;
  const std::filesystem::path songs = root / "Songs";
  std::filesystem::create_directories(songs);
  ASSERT_TRUE(Files::WriteAllText(songs / "alpha.txt", "a", songs).Ok());
  ASSERT_TRUE(Files::WriteAllText(songs / "beta.json", "{}", songs).Ok());
  Resources::SetRoot(root.Path());
  // Moves the folder's write time an hour back, so that it no longer counts as just written and
  // its listing may be kept.
  const auto settle = [&] {
    std::filesystem::last_write_time(songs,
                                     std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
  };

  size_t reads = Resources::FolderReads();
  ASSERT_TRUE(Resources::Find("Songs/alpha", TextAsset::kMaxBytes).Ok());
  ASSERT_TRUE(Resources::Find("Songs/alpha", TextAsset::kMaxBytes).Ok());
  EXPECT_EQ(Resources::FolderReads() - reads, 2u) << "a folder just written is not kept";

  settle();
  reads = Resources::FolderReads();
  for (const char* stem : {"Songs/alpha", "Songs/beta", "Songs/alpha", "Songs/missing"})
    EXPECT_EQ(Resources::Find(stem, TextAsset::kMaxBytes).Ok(), std::string(stem) != "Songs/missing") << stem;
  // Four lookups share one listing, and the failing one is answered from it as well: a missing
  // stem does not cause another read.
  EXPECT_EQ(Resources::FolderReads() - reads, 1u);

  ASSERT_TRUE(Files::WriteAllText(songs / "gamma.txt", "g", songs).Ok());
  std::filesystem::remove(songs / "alpha.txt");
  // The clock has moved on since the first settle, so this write time differs from the one kept
  // with the listing, and that difference is what makes the next lookup list again.
  settle();
  const auto gamma = Resources::Find("Songs/gamma", TextAsset::kMaxBytes);
  ASSERT_TRUE(gamma.Ok()) << "a file added after the listing is found";
  EXPECT_EQ(gamma.Value().bytes, std::vector<uint8_t>{'g'});
  EXPECT_FALSE(Resources::Find("Songs/alpha", TextAsset::kMaxBytes).Ok()) << "a removed file is not offered";
  // Counted from before the four lookups: one listing for them and one after the change, shared by
  // the gamma and alpha lookups.
  EXPECT_EQ(Resources::FolderReads() - reads, 2u);

  // The same path again, with the folder settled and unchanged, so the extra listing can come only
  // from setting the root.
  Resources::SetRoot(root.Path());
  reads = Resources::FolderReads();
  ASSERT_TRUE(Resources::Find("Songs/beta", TextAsset::kMaxBytes).Ok());
  EXPECT_EQ(Resources::FolderReads() - reads, 1u) << "a new root lists its folders afresh";
}

TEST_F(ResourcesTest, UnsafePathsLoadNothingAndAreLoggedOnce) {
  for (const char* bad : {"../resources/TextTranslator", "/etc/passwd", "Audio\\click", "Audio//click",
                          "Audio/", "./TextTranslator", ""}) {
    // A fresh capture for each path, so the single line expected below covers two loads and one
    // Find of that path alone. The paths cover climbing out, an absolute path, a backslash, an
    // empty segment, a trailing slash, a dot segment and the empty path.
    LogCapture log;
    EXPECT_FALSE(Resources::Load<TextAsset>(bad)) << bad;
    EXPECT_FALSE(Resources::Load<TextAsset>(bad)) << bad;
    EXPECT_FALSE(Resources::Find(bad, TextAsset::kMaxBytes).Ok()) << bad;
    ASSERT_EQ(log.Lines().size(), 1u) << bad;
    EXPECT_TRUE(log.Contains("unsafe", LogLevel::kWarning)) << bad;
  }
}

TEST_F(ResourcesTest, LoadersAreKeyedByTypeAndHonourTheirExtensions) {
  auto calls = std::make_shared<int>(0);  // the registry outlives this test
  // The extension list limits which files a stem can resolve to for this type. "Audio/click" has
  // no .wav file and falls to .ogg, while "Ambiguous/thing" has files, but none of either kind.
  Resources::RegisterLoader<ClipStub>(
      [calls](const ResourceFile& file) {
        ++*calls;
        return std::make_unique<ClipStub>(file.extension);
      },
      {".wav", ".ogg"});
  Ref<ClipStub> clip = Resources::Load<ClipStub>("Audio/click");
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->extension, ".ogg");
  EXPECT_EQ(clip->Name(), "click") << "an unnamed asset takes the file's stem";
  EXPECT_EQ(Resources::Load<ClipStub>("Audio/click"), clip);
  EXPECT_EQ(*calls, 1);
  EXPECT_FALSE(Resources::Load<ClipStub>("Ambiguous/thing")) << "no file of the kind's extensions";

  Ref<TextAsset> text = Resources::Load<TextAsset>("Audio/click");
  ASSERT_TRUE(text);
  // Both are converted to Ref<Object> so that handles of different types can be compared by the
  // object they refer to.
  EXPECT_NE(Ref<Object>(text), Ref<Object>(clip)) << "one file, two kinds: two assets";
  Resources::Unload(clip);
  Resources::Unload(text);
}

TEST_F(ResourcesTest, FailingLoadersAndUnknownKindsGiveNullAndALog) {
  Resources::RegisterLoader<BrokenStub>([](const ResourceFile&) { return std::unique_ptr<BrokenStub>(); });
  LogCapture log;
  EXPECT_FALSE(Resources::Load<BrokenStub>("Data/LICENSE"));
  EXPECT_TRUE(log.Contains("cannot load 'Data/LICENSE'"));

  // Registering a loader again for the same type replaces the earlier one. An exception it throws
  // must stay inside Load and surface as a null asset with its message in the log.
  Resources::RegisterLoader<BrokenStub>(
      [](const ResourceFile&) -> std::unique_ptr<BrokenStub> { throw std::runtime_error("bad header"); });
  EXPECT_FALSE(Resources::Load<BrokenStub>("Audio/click"));
  EXPECT_TRUE(log.Contains("bad header"));

  // The file exists, so it is the type without a loader that fails here.
  EXPECT_FALSE(Resources::Load<MarkerAsset>("TextTranslator"));
  EXPECT_TRUE(log.Contains("no loader"));
}

TEST_F(ResourcesTest, RegisteredAssetsComeFirstForTheirType) {
  Ref<MarkerAsset> marker = Register("Templates/Player", std::make_unique<MarkerAsset>());
  EXPECT_EQ(marker->Name(), "Player");
  EXPECT_EQ(Resources::Load<MarkerAsset>("Templates/Player"), marker);
  // Asking for a base type finds the asset too: the match is by what the object is, not by the
  // exact type it was registered as.
  EXPECT_EQ(Resources::Load<Object>("Templates/Player"), Ref<Object>(marker));
  EXPECT_FALSE(Resources::Load<TextAsset>("Templates/Player")) << "another type looks at files instead";
  EXPECT_FALSE(Resources::Load<MarkerAsset>("Templates/Player.json")) << "registered paths match exactly";

  // A registered asset hides the file TextTranslator.json for the same path and type. It also
  // keeps the name it was built with, whereas the unnamed marker above took the last part of its
  // path.
  Ref<TextAsset> shadow =
      Register("TextTranslator", std::make_unique<TextAsset>("code", std::vector<uint8_t>{'x'}));
  EXPECT_EQ(Resources::Load<TextAsset>("TextTranslator"), shadow);
  EXPECT_EQ(shadow->Name(), "code");
}

TEST_F(ResourcesTest, RegisteringAgainReplacesAndBadRegistrationsFail) {
  Ref<MarkerAsset> first = Register("Data/Config", std::make_unique<MarkerAsset>());
  Ref<MarkerAsset> second = Register("Data/Config", std::make_unique<MarkerAsset>());
  // Replacing destroys the earlier asset at once, even though a handle to it is still held.
  EXPECT_FALSE(first);
  EXPECT_EQ(Resources::Load<MarkerAsset>("Data/Config"), second);

  EXPECT_FALSE(Resources::Register("../outside", std::make_unique<MarkerAsset>()).Ok());
  EXPECT_FALSE(Resources::Register("Data/Null", nullptr).Ok());
  Resources::Unload(second);
  // Unloading removes the registration as well, and with no loader for MarkerAsset nothing can
  // bring it back.
  EXPECT_FALSE(Resources::Load<MarkerAsset>("Data/Config"));
}

// A deferred asset is made on the first lookup of its path, once, and is then an ordinary registered
// one; a maker that makes nothing leaves the path empty without running again, and a registration
// before the lookup replaces the maker.
TEST_F(ResourcesTest, ADeferredAssetIsMadeOnItsFirstLookupOnly) {
  // The makers capture these counters by reference, so none may remain registered past the end of
  // the test. Here one is used up by succeeding, one by failing, and one is replaced.
  int made = 0, failed = 0, replaced = 0;
  ASSERT_TRUE(Resources::RegisterDeferred("Data/Later", [&]() -> std::unique_ptr<Object> {
                ++made;
                // A maker that looks up its own path gets null instead of being entered again;
                // without that the call would recurse without end.
                EXPECT_FALSE(Resources::Load<MarkerAsset>("Data/Later")) << "not itself while it is made";
                return std::make_unique<MarkerAsset>();
              }).Ok());
  ASSERT_TRUE(Resources::RegisterDeferred("Data/Broken", [&]() -> std::unique_ptr<Object> {
                ++failed;
                return nullptr;
              }).Ok());
  ASSERT_TRUE(Resources::RegisterDeferred("Data/Replaced", [&]() -> std::unique_ptr<Object> {
                ++replaced;
                return std::make_unique<MarkerAsset>();
              }).Ok());
  EXPECT_EQ(made, 0) << "nothing is made at registration";

  const Ref<MarkerAsset> later = Resources::Load<MarkerAsset>("Data/Later");
  // This asset did not pass through the Register helper, so it is added by hand for TearDown to
  // unload.
  registered_.push_back(later);
  ASSERT_TRUE(later);
  EXPECT_EQ(later->Name(), "Later");
  EXPECT_EQ(Resources::Load<MarkerAsset>("Data/Later"), later);
  EXPECT_EQ(made, 1);

  EXPECT_FALSE(Resources::Load<MarkerAsset>("Data/Broken"));
  EXPECT_FALSE(Resources::Load<MarkerAsset>("Data/Broken"));
  EXPECT_EQ(failed, 1);

  Ref<MarkerAsset> instead = Register("Data/Replaced", std::make_unique<MarkerAsset>());
  EXPECT_EQ(Resources::Load<MarkerAsset>("Data/Replaced"), instead);
  EXPECT_EQ(replaced, 0);

  EXPECT_FALSE(
      Resources::RegisterDeferred("../outside", [] { return std::make_unique<MarkerAsset>(); }).Ok());
  EXPECT_FALSE(Resources::RegisterDeferred("Data/NoMaker", nullptr).Ok());
}

TEST_F(ResourcesTest, AsyncLoadIsDoneOnFirstPoll) {
  auto request = Resources::LoadAsync<TextAsset>("TextTranslator");
  EXPECT_TRUE(request->IsDone());
  EXPECT_FLOAT_EQ(request->Progress(), 1.0f);
  EXPECT_EQ(request->Asset(), Resources::Load<TextAsset>("TextTranslator"));

  auto missing = Resources::LoadAsync<TextAsset>("Audio/missing");
  // Asset is asked for before IsDone here, so the request has to complete whichever is polled
  // first, and a missing asset still counts as done.
  EXPECT_FALSE(missing->Asset());
  EXPECT_TRUE(missing->IsDone());
}

TEST_F(ResourcesTest, UnloadUnusedAssetsCompletesAndKeepsAssets) {
  Ref<TextAsset> text = Resources::Load<TextAsset>("TextTranslator");
  AsyncOperationPtr operation = Resources::UnloadUnusedAssets();
  EXPECT_TRUE(operation->IsDone());
  // The handle does not keep the asset alive, so it being true shows that the call dropped
  // nothing.
  EXPECT_TRUE(text);
}

// Who asked for an asset decides when a holder's release drops it: never while another holder or a load
// outside every holder asked for it, and an asset's part goes with it.
TEST_F(ResourcesTest, AHoldersReleaseDropsOnlyWhatNothingElseAskedFor) {
  // The part is loaded from inside the sheet's loader, which ties it to the sheet rather than to a
  // caller: it goes when the sheet goes, unless something else asked for it.
  Resources::RegisterLoader<SheetStub>([](const ResourceFile&) {
    auto sheet = std::make_unique<SheetStub>();
    sheet->part = Resources::Load<TextAsset>("Texts/greeting");
    return sheet;
  });
  const auto text = [] { return Ref<Object>(Resources::Load<TextAsset>("TextTranslator")); };
  const auto sheet = [] { return Ref<Object>(Resources::Load<SheetStub>("Data/LICENSE")); };
  const auto part = [] { return Ref<Object>(Resources::Load<TextAsset>("Texts/greeting")); };
  // Runs a load with the named holder in force. The scope ends on return, so a load made
  // afterwards counts as outside every holder.
  const auto in = [](const char* holder, const auto& load) {
    const Resources::HolderScope scope(holder);
    return load();
  };
  struct Case {
    const char* name;
    std::function<Ref<Object>()> load;  // gives the asset watched, asked for as the case says
    std::vector<const char*> releases;
    bool kept;
    std::optional<bool> partKept = std::nullopt;  // for a sheet: whether its part stays
  };
  // The comma expressions make two requests for the sake of who asks, and return the second. In
  // "asked for outside every holder" the asset is held by a and then requested with no scope, so
  // releasing a leaves it. In "the innermost scope holds" the request counts for b alone, so
  // releasing a changes nothing.
  const Case cases[] = {
      {"one holder", [&] { return in("a", text); }, {"a"}, false},
      {"another holder still holds it", [&] { return in("a", text), in("b", text); }, {"a"}, true},
      {"every holder released", [&] { return in("a", text), in("b", text); }, {"a", "b"}, false},
      {"asked for outside every holder", [&] { return in("a", text), text(); }, {"a"}, true},
      {"the innermost scope holds", [&] { return in("a", [&] { return in("b", text); }); }, {"a"}, true},
      {"an unknown holder", [&] { return in("a", text); }, {"z"}, true},
      {"a sheet and its part go together", [&] { return in("a", sheet); }, {"a"}, false, false},
      {"a sheet kept outside keeps its part", [&] { return in("a", sheet), sheet(); }, {"a"}, true, true},
      {"a part asked for outside stays", [&] { return part(), in("a", sheet); }, {"a"}, false, true},
  };
  // The cases reuse the holder names and some leave their asset alive, so each one resets the root
  // first; otherwise an earlier request could keep the next case's asset.
  for (const Case& c : cases) {
    Resources::SetRoot(TAPLINE_TEST_DATA_DIR "/resources");  // nothing loaded yet
    const Ref<Object> watched = c.load();
    ASSERT_TRUE(watched) << c.name;
    const auto* loadedSheet = dynamic_cast<const SheetStub*>(watched.Get());
    // Copied out before the release, because the sheet, and its part member with it, may be gone
    // afterwards.
    const Ref<Object> watchedPart = loadedSheet ? Ref<Object>(loadedSheet->part) : nullptr;
    for (const char* holder : c.releases) Resources::Release(holder);
    EXPECT_EQ(static_cast<bool>(watched), c.kept) << c.name;
    if (c.partKept) {
      EXPECT_EQ(static_cast<bool>(watchedPart), *c.partKept) << c.name;
    }
  }
  const Ref<Object> dropped = in("a", text);
  Resources::Release("a");
  const Ref<Object> again = text();
  EXPECT_TRUE(again) << "a later load reads the file anew";
  // Loading the file again makes a new asset and does not revive handles to the dropped one.
  EXPECT_FALSE(dropped);
}

TEST_F(ResourcesTest, ChangingTheRootDropsFileAssetsOnly) {
  Ref<TextAsset> fromFile = Resources::Load<TextAsset>("TextTranslator");
  Ref<MarkerAsset> registered = Register("Templates/Kept", std::make_unique<MarkerAsset>());
  Resources::SetRoot(TAPLINE_TEST_DATA_DIR "/resources/Ambiguous");
  EXPECT_FALSE(fromFile);
  EXPECT_TRUE(registered);
  // Paths are now relative to the new root, so the same file is found without its folder name,
  // again with .txt ahead of the others.
  EXPECT_EQ(Resources::Find("thing", TextAsset::kMaxBytes)->path, "thing.txt");
  EXPECT_FALSE(Resources::Load<TextAsset>("TextTranslator"));
}

// A text asset (a chart, a translation table) of more than its kind can need is refused before it is
// read, with a line naming the file and the cap; one at the cap loads. The files are sparse.
TEST_F(ResourcesTest, ATextAssetPastItsCapIsRefusedUnreadWithTheFileAndTheCap) {
  testing::TempFolder root;
  // 8 << 20 is 8 * 1,048,576 = 8,388,608, the number expected in the log line below.
  constexpr uintmax_t kCap = uintmax_t{8} << 20;
  std::filesystem::create_directories(root / "Level");
  // Each stream is a temporary that closes at the end of its statement, so the two bytes are
  // written out before the files are resized.
  for (const char* name : {"Level/at_cap.json", "Level/past_cap.json"}) std::ofstream(root / name) << "{}";
  std::filesystem::resize_file(root / "Level/at_cap.json", kCap);
  // One byte over, 8,388,609, to pin the limit as inclusive: a file of exactly the cap still
  // loads.
  std::filesystem::resize_file(root / "Level/past_cap.json", kCap + 1);
  Resources::SetRoot(root.Path());
  LogCapture log;
  Ref<TextAsset> atCap = Resources::Load<TextAsset>("Level/at_cap");
  ASSERT_TRUE(atCap);
  EXPECT_EQ(atCap->Bytes().size(), kCap);
  EXPECT_FALSE(Resources::Load<TextAsset>("Level/past_cap"));
  // The load was given a stem, but the log names the full path of the file it resolved to,
  // extension included.
  EXPECT_TRUE(log.Contains((root / "Level/past_cap.json").string() + ": larger than its cap of 8388608 bytes",
                           LogLevel::kWarning));
}

}  // namespace
}  // namespace engine
