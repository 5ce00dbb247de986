/*
 * Exercises opening, reading and unloading asset bundles: zip archives whose manifest.json lists
 * their assets. Tests build an archive in memory, mostly from WeekEntries, open it through OpenOk
 * or OpenError, and compare the loaded objects or the error text. Some alter the entries or the
 * finished bytes first; others write the archive to a temporary folder and open it by path, by
 * package address or in the background. Open bundles, objects kept after an unload and the
 * resource root outlive a test body, so the fixture clears them, and a bundle must be unloaded
 * before its name can be opened again.
 */
#include "engine/bundle/asset_bundle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "engine/audio/audio_clip.h"
#include "engine/bundle/bundle_open_operation.h"
#include "engine/bundle/package_paths.h"
#include "engine/bundle/sha256.h"
#include "engine/core/component_type.h"
#include "engine/data/data_assets.h"
#include "engine/data/data_document.h"
#include "engine/io/files.h"
#include "engine/resources/resources.h"
#include "engine/text/text_case.h"
#include "tests/engine/audio/audio_fixtures.h"
#include "tests/engine/bundle/zip_builder.h"
#include "tests/engine/io/temp_folder.h"
#include "tests/support/world_fixture.h"

namespace engine {
namespace {

using testing::BuildZip;
using testing::ZipEntry;

// The type behind week7.asset.json, named both by the manifest's "type" and by the document's
// "$type". Describe ties the JSON keys to the members, so its strings must match the keys written
// in WeekEntries.
class BundleWeekData : public DataAsset {
 public:
  std::string title;
  int songCount = 0;
  static void Describe(RecordBuilder<BundleWeekData>& r) {
    r.Field("title", &BundleWeekData::title).Field("songCount", &BundleWeekData::songCount);
  }
};

// Registered like BundleWeekData but never stored in an archive; asking for week7.asset.json as
// this type must fail.
class BundleOtherData : public DataAsset {
 public:
  static void Describe(RecordBuilder<BundleOtherData>&) {}
};

class BundleSpinner : public Component {
 public:
  // The default differs from the 4.5 in templates/spinner.json, so a template whose field was not
  // applied shows up in the test.
  float speed = 1;
  static void Describe(TypeBuilder<BundleSpinner>& t) { t.Field("speed", &BundleSpinner::speed); }
};

// A stage-like template that names a chart, a clip and a picture text.
class BundleSinger : public Component {
 public:
  Ref<TextAsset> chart;
  Ref<AudioClip> music;
  Ref<TextAsset> notes;
  static void Describe(TypeBuilder<BundleSinger>& t) {
    t.Field("chart", &BundleSinger::chart)
        .Field("music", &BundleSinger::music)
        .Field("notes", &BundleSinger::notes);
  }
};

// The explicit length is needed because the fifth byte is NUL: built from the literal alone, the
// string would stop after "OggS". Comparing all 8 bytes thus also shows that loading does not cut
// at a NUL.
const std::string kOggBytes("OggS\0\x02\xff\x10", 8);

// Builds the manifest as JSON text. The assets stay a JSON array, so their order in the text is
// the order given here, which the lookup tests depend on.
std::string ManifestText(const std::string& name, const nlohmann::json& assets, int version = 3) {
  return nlohmann::json{{"name", name}, {"version", version}, {"assets", assets}}.dump();
}

// A bundle with one asset of each kind. The lookups below rely on its listing order.
std::vector<ZipEntry> WeekEntries(const std::string& bundleName = "week7") {
  // Seven assets are listed, while the archive below holds nine entries: the manifest itself and
  // unlisted.bin are the two that no asset name reaches.
  const nlohmann::json assets = {
      {{"name", "week7.asset.json"}, {"kind", "data"}, {"type", "BundleWeekData"}},
      {{"name", "charts/ember.json"}, {"kind", "json"}},
      {{"name", "charts/ember-remix.json"}, {"kind", "json"}},
      {{"name", "Music/Inst.ogg"}, {"kind", "audio"}},
      {{"name", "texts/credits.txt"}, {"kind", "text"}},
      {{"name", "templates/spinner.json"}, {"kind", "template"}},
      {{"name", "templates/runner.json"}, {"kind", "template"}},
  };
  // The manifest must stay first, since a later test swaps it through entries[0]. The audio is
  // stored uncompressed (the third value) so that a test can find its bytes in the finished
  // archive, and credits.txt starts with a UTF-8 byte order mark that the loaded text must not
  // show.
  return {
      {"manifest.json", ManifestText(bundleName, assets)},
      {"week7.asset.json", R"({"$type": "BundleWeekData", "title": "Week 7", "songCount": 3})"},
      {"charts/ember.json", R"({"song": {"bpm": 160}})"},
      {"charts/ember-remix.json", R"({"song": {"bpm": 170}})"},
      {"Music/Inst.ogg", kOggBytes, true},
      {"texts/credits.txt", "\xEF\xBB\xBFthanks"},
      {"templates/spinner.json",
       R"({"name": "Spinner", "components": [{"type": "BundleSpinner", "fields": {"speed": 4.5}}]})"},
      // Bundles carry registered component types only.
      {"templates/runner.json", R"({"name": "Runner", "components": [{"type": "ScriptRunner"}]})"},
      {"unlisted.bin", "not reachable"},
  };
}

class AssetBundleTest : public testing::WorldTest {
 protected:
  // Documents refer to these types by name, so they are registered before a test reads its first
  // template or data asset.
  AssetBundleTest() {
    DataAssets::RegisterType<BundleWeekData>();
    DataAssets::RegisterType<BundleOtherData>();
    ComponentType::Of<BundleSpinner>();
    ComponentType::Of<BundleSinger>();
  }
  // Unloading with false destroys what open bundles loaded, and ReleaseKeptObjects then destroys
  // what an earlier Unload(true) left alive. This body runs before the base fixture is torn down
  // and before temp_ is destroyed, so no bundle is still open when either goes.
  ~AssetBundleTest() override {
    AssetBundle::UnloadAll(false);
    AssetBundle::ReleaseKeptObjects();
    Resources::SetRoot({});
  }

  // Reports a failed open with EXPECT, because ASSERT cannot be used in a function that returns a
  // value. On failure the result is an empty Ref, so callers assert on it before they use the
  // bundle.
  static Ref<AssetBundle> OpenOk(std::vector<uint8_t> bytes, const BundleOpenOptions& options = {}) {
    auto bundle = AssetBundle::OpenFromBytes(std::move(bytes), options);
    EXPECT_TRUE(bundle.Ok()) << bundle.ErrorMessage();
    return bundle.Ok() ? bundle.Value() : Ref<AssetBundle>();
  }

  // Besides returning the message, this requires that no bundle at all is open afterwards, which
  // shows that a failed open leaves nothing registered. A test must therefore unload its own
  // bundles before calling it. An unexpected success returns an empty string, in which the
  // callers' fragments are not found.
  static std::string OpenError(std::vector<uint8_t> bytes, const BundleOpenOptions& options = {}) {
    auto bundle = AssetBundle::OpenFromBytes(std::move(bytes), options);
    EXPECT_FALSE(bundle.Ok());
    EXPECT_TRUE(AssetBundle::OpenBundles().empty());
    return bundle.Ok() ? std::string() : bundle.ErrorMessage();
  }

  testing::TempFolder temp_;
};

TEST_F(AssetBundleTest, ListsTheManifestAndLoadsAssetsByName) {
  const Ref<AssetBundle> bundle = OpenOk(BuildZip(WeekEntries()));
  ASSERT_TRUE(bundle);
  EXPECT_EQ(bundle->Name(), "week7");
  EXPECT_EQ(bundle->Version(), 3);
  EXPECT_EQ(AssetBundle::Find("week7"), bundle);
  EXPECT_EQ(bundle->AssetNames(),
            (std::vector<std::string>{"week7.asset.json", "charts/ember.json", "charts/ember-remix.json",
                                      "Music/Inst.ogg", "texts/credits.txt", "templates/spinner.json",
                                      "templates/runner.json"}));
  EXPECT_EQ(bundle->FindAsset("Music/Inst.ogg")->kind, BundleAssetKind::Audio);

  auto bytes = bundle->LoadBytes("Music/Inst.ogg");
  ASSERT_TRUE(bytes.Ok()) << bytes.ErrorMessage();
  EXPECT_EQ(std::string(bytes->begin(), bytes->end()), kOggBytes);

  // The byte order mark in front of "thanks" is gone from Text(), and the asset's name is its file
  // name without folder and extension.
  auto text = bundle->LoadText("texts/credits.txt");
  ASSERT_TRUE(text.Ok()) << text.ErrorMessage();
  EXPECT_EQ(text.Value()->Text(), "thanks");
  EXPECT_EQ(text.Value()->Name(), "credits");
  EXPECT_EQ(bundle->LoadText("texts/credits.txt").Value(), text.Value());  // cached

  auto json = bundle->LoadJson("charts/ember-remix.json");
  ASSERT_TRUE(json.Ok()) << json.ErrorMessage();
  EXPECT_EQ((*json)["song"]["bpm"], 170);

  auto week = bundle->LoadDataAsset<BundleWeekData>("week7.asset.json");
  ASSERT_TRUE(week.Ok()) << week.ErrorMessage();
  EXPECT_EQ(week.Value()->title, "Week 7");
  EXPECT_EQ(week.Value()->songCount, 3);
  // Asking through the base class gives the same object, so the asset is created once and not once
  // per requested type. The request for an unrelated type fails even though the asset is already
  // loaded.
  EXPECT_EQ(bundle->LoadDataAsset<DataAsset>("week7.asset.json").Value(), week.Value());
  auto wrongType = bundle->LoadDataAsset<BundleOtherData>("week7.asset.json");
  ASSERT_FALSE(wrongType.Ok());
  EXPECT_NE(wrongType.ErrorMessage().find("not a BundleOtherData"), std::string::npos)
      << wrongType.ErrorMessage();

  auto spinner = bundle->LoadTemplate("templates/spinner.json");
  ASSERT_TRUE(spinner.Ok()) << spinner.ErrorMessage();
  EXPECT_TRUE(spinner.Value()->IsTemplate());
  ASSERT_NE(spinner.Value()->GetComponent<BundleSpinner>(), nullptr);
  EXPECT_FLOAT_EQ(spinner.Value()->GetComponent<BundleSpinner>()->speed, 4.5f);
  // A second load returns the same template object, as with texts and data assets.
  EXPECT_EQ(bundle->LoadTemplate("templates/spinner.json").Value(), spinner.Value());
}

TEST_F(AssetBundleTest, LoadFailuresNameTheBundleAndAsset) {
  const Ref<AssetBundle> bundle = OpenOk(BuildZip(WeekEntries()));
  ASSERT_TRUE(bundle);
  struct Case {
    const char* what;
    std::string error;
    const char* fragment;
  };
  // The first case names an entry that is in the archive but not in the manifest, so the listing
  // decides what can be loaded. The third differs from a listed name only in case: loading by name
  // does not fold case, unlike FindAssetName.
  const Case cases[] = {
      {"unlisted entry", bundle->LoadBytes("unlisted.bin").ErrorMessage(),
       "bundle 'week7' has no asset 'unlisted.bin'"},
      {"unknown name", bundle->LoadText("nope.txt").ErrorMessage(), "has no asset 'nope.txt'"},
      {"names are exact", bundle->LoadBytes("music/inst.ogg").ErrorMessage(), "has no asset"},
      {"not JSON", bundle->LoadJson("Music/Inst.ogg").ErrorMessage(), "asset 'Music/Inst.ogg'"},
      {"not a template", bundle->LoadTemplate("charts/ember.json").ErrorMessage(),
       "not listed as a template"},
      {"not a data asset", bundle->LoadDataAsset("charts/ember.json").ErrorMessage(),
       "not listed as a data asset"},
  };
  for (const Case& c : cases)
    EXPECT_NE(c.error.find(c.fragment), std::string::npos) << c.what << ": " << c.error;
}

// Each kind of asset is read only up to the cap of its kind (a text or JSON a text asset's, a template a
// template document's, a sound the archive's entry cap), refused unread past it with the asset and the cap;
// a caller that knows its content's cap reads up to that instead. The entries are stored, not compressed.
TEST_F(AssetBundleTest, EachKindOfAssetIsReadOnlyUpToTheCapOfItsKind) {
  constexpr size_t kText = TextAsset::kMaxBytes;
  constexpr size_t kTemplate = DataDocuments::kMaxTemplateBytes;
  const nlohmann::json assets = {
      {{"name", "texts/at_cap.txt"}, {"kind", "text"}},
      {{"name", "texts/past_cap.txt"}, {"kind", "text"}},
      {{"name", "charts/past_cap.json"}, {"kind", "json"}},
      {{"name", "templates/past_cap.json"}, {"kind", "template"}},
      {{"name", "Music/long.ogg"}, {"kind", "audio"}},
  };
  // Each refused entry is just one byte past its cap and at_cap.txt is exactly on it, which pins
  // the comparison: a size equal to the cap still loads. The JSON and template contents are only
  // spaces, which would not parse, so an error that names the cap shows the size was tested first.
  const Ref<AssetBundle> bundle = OpenOk(BuildZip({
      {"manifest.json", ManifestText("caps", assets)},
      {"texts/at_cap.txt", std::string(kText, 'a'), true},
      {"texts/past_cap.txt", std::string(kText + 1, 'a'), true},
      {"charts/past_cap.json", std::string(kText + 1, ' '), true},
      {"templates/past_cap.json", std::string(kTemplate + 1, ' '), true},
      {"Music/long.ogg", std::string(kText + 1, 'o'), true},
  }));
  ASSERT_TRUE(bundle);

  auto atCap = bundle->LoadText("texts/at_cap.txt");
  ASSERT_TRUE(atCap.Ok()) << atCap.ErrorMessage();
  EXPECT_EQ(atCap.Value()->Bytes().size(), kText);
  struct Refused {
    const char* what;
    std::string error;
    std::string expected;
  };
  const std::string textCap = "larger than its cap of " + std::to_string(kText) + " bytes";
  // The cap follows the listed kind and also the way of reading: a text asset keeps the text cap
  // when read as bytes, and a sound gets the text cap when read as a text.
  const Refused refused[] = {
      {"text", bundle->LoadText("texts/past_cap.txt").ErrorMessage(),
       "asset 'texts/past_cap.txt': " + textCap},
      {"text read as bytes", bundle->LoadBytes("texts/past_cap.txt").ErrorMessage(), textCap},
      {"JSON", bundle->LoadJson("charts/past_cap.json").ErrorMessage(),
       "asset 'charts/past_cap.json': " + textCap},
      {"template", bundle->LoadTemplate("templates/past_cap.json").ErrorMessage(),
       "asset 'templates/past_cap.json': larger than its cap of " + std::to_string(kTemplate) + " bytes"},
      {"sound read as text", bundle->LoadText("Music/long.ogg").ErrorMessage(), textCap},
  };
  for (const Refused& r : refused)
    EXPECT_NE(r.error.find(r.expected), std::string::npos) << r.what << ": " << r.error;

  // The sound has the same kText + 1 bytes as the refused text, yet loads with the default cap of
  // its kind. The explicit cap then works in both directions: kText + 1 admits past_cap.txt and
  // kText refuses it.
  auto sound = bundle->LoadBytes("Music/long.ogg");
  ASSERT_TRUE(sound.Ok()) << sound.ErrorMessage();
  EXPECT_EQ(sound->size(), kText + 1);
  auto known = bundle->LoadBytes("texts/past_cap.txt", kText + 1);
  ASSERT_TRUE(known.Ok()) << known.ErrorMessage();
  EXPECT_EQ(known->size(), kText + 1);
  EXPECT_FALSE(bundle->LoadBytes("texts/past_cap.txt", kText).Ok());
}

TEST_F(AssetBundleTest, LookupsTakeTheFirstListedMatch) {
  const Ref<AssetBundle> bundle = OpenOk(BuildZip(WeekEntries()));
  ASSERT_TRUE(bundle);
  // This search compares case as written, so ".ASSET" finds nothing although ".asset" does.
  EXPECT_EQ(bundle->FirstNameContaining(".asset"), "week7.asset.json");
  EXPECT_EQ(bundle->FirstNameContaining(".ASSET"), std::nullopt);
  struct Case {
    const char* wanted;
    std::optional<std::string> found;
  };
  // A name matches if it equals the wanted text, or if its lower-cased form contains that text as
  // given. "inst" is found in "music/inst.ogg", whereas "Inst" is not, because the wanted text
  // itself is not lower-cased.
  const Case cases[] = {
      {"ember", "charts/ember.json"},  // listed before ember-remix.json, which contains it too
      {"remix", "charts/ember-remix.json"},
      {"inst", "Music/Inst.ogg"},            // the lower-cased name contains it
      {"Music/Inst.ogg", "Music/Inst.ogg"},  // an exact name
      {"Inst", std::nullopt},                // neither
      {"credits", "texts/credits.txt"},
      {"week8", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(bundle->FindAssetName(c.wanted), c.found) << c.wanted;
}

TEST_F(AssetBundleTest, RefusesEntryNamesThatCouldLeaveAFolder) {
  // These cover parent steps at the start and in the middle, an absolute path, a backslash, an
  // empty part and single dots at either end. Each bad entry is absent from the manifest, so names
  // are checked for the whole archive and not just for listed assets.
  const char* names[] = {"../evil", "charts/../../evil", "/etc/evil", "charts\\evil", "charts//evil",
                         "./evil",  "charts/."};
  for (const char* name : names) {
    std::vector<ZipEntry> entries = WeekEntries();
    entries.push_back({name, "x"});
    EXPECT_NE(OpenError(BuildZip(entries)).find("refused the entry name"), std::string::npos) << name;
  }

  // A NUL byte, patched into the name where libzip would not write one.
  std::vector<ZipEntry> entries = WeekEntries();
  entries.push_back({"evilXname", "x"});
  std::vector<uint8_t> bytes = BuildZip(entries);
  // A zip repeats each entry name in its local header and in the central directory, so the loop
  // patches every occurrence. Overwriting the X keeps the name's length, and with it all offsets
  // in the archive, so the name is the only thing wrong.
  const std::string marker = "evilXname";
  for (auto it = bytes.begin();
       (it = std::search(it, bytes.end(), marker.begin(), marker.end())) != bytes.end(); ++it)
    it[4] = 0;
  EXPECT_NE(OpenError(bytes).find("NUL"), std::string::npos);

  entries = WeekEntries();
  entries.push_back({"charts/", ""});  // folder entries are fine and are not assets
  EXPECT_TRUE(OpenOk(BuildZip(entries)));
}

TEST_F(AssetBundleTest, CorruptOrHostileArchivesAreErrors) {
  // The unchanged archive serves the limit cases, where only the options make it fail.
  const std::vector<uint8_t> good = BuildZip(WeekEntries());
  // Sets a single limit through a pointer to member and leaves the others at their defaults, so
  // each limit case can fail for one reason only.
  auto limited = [](auto BundleLimits::*field, auto value) {
    BundleOpenOptions options;
    options.limits.*field = value;
    return options;
  };
  // Replaces only the manifest and keeps the other entries, so an error comes from what the
  // manifest says about an otherwise valid archive.
  auto withManifest = [](std::string manifest) {
    std::vector<ZipEntry> entries = WeekEntries();
    entries[0].content = std::move(manifest);
    return BuildZip(entries);
  };
  // Three MiB of one repeated byte shrink to almost nothing when compressed. The same content is
  // opened stored at the end of the test, which shows that the ratio is refused and not the size
  // or the content.
  const std::string zeros(3 * 1024 * 1024, '\0');
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    BundleOpenOptions options;
    const char* fragment;
  };
  // A zip keeps its directory at the end, so the half archive has none to read. The limits sit
  // below what the archive needs: it has 9 entries against a limit of 8, its manifest alone is
  // longer than 100 bytes, and the file is one byte over maxFileBytes.
  const Case cases[] = {
      {"empty", {}, {}, "not a readable zip"},
      {"not a zip", std::vector<uint8_t>(500, 'x'), {}, "not a readable zip"},
      {"cut short",
       std::vector<uint8_t>(good.begin(), good.begin() + good.size() / 2),
       {},
       "not a readable zip"},
      {"no manifest", BuildZip({{"a.txt", "a"}}), {}, "no manifest.json"},
      {"manifest not JSON", withManifest("{name: week7"), {}, "bundle manifest"},
      {"listed asset missing",
       withManifest(ManifestText("week7", {{{"name", "gone.json"}}})),
       {},
       "not in the archive"},
      {"kind of code",
       withManifest(ManifestText("week7", {{{"name", "charts/ember.json"}, {"kind", "script"}}})),
       {},
       "unknown name 'script'"},
      {"unlisted kind number",
       withManifest(ManifestText("week7", {{{"name", "charts/ember.json"}, {"kind", 42}}})),
       {},
       "unknown kind"},
      {"listed twice",
       withManifest(
           ManifestText("week7", {{{"name", "charts/ember.json"}}, {{"name", "charts/ember.json"}}})),
       {},
       "listed twice"},
      {"unsafe bundle name",
       withManifest(ManifestText("../week7", nlohmann::json::array())),
       {},
       "bundle name"},
      {"negative version", withManifest(ManifestText("week7", nlohmann::json::array(), -1)), {}, "negative"},
      {"too many bytes", good, limited(&BundleLimits::maxFileBytes, good.size() - 1), "more than"},
      {"too many entries", good, limited(&BundleLimits::maxEntries, size_t{8}), "entries"},
      {"entry too large", good, limited(&BundleLimits::maxEntryBytes, size_t{100}), "unpacks to"},
      {"total too large", good, limited(&BundleLimits::maxTotalBytes, size_t{400}), "entries unpack to more"},
      {"zip bomb",
       BuildZip({{"manifest.json", ManifestText("bomb", nlohmann::json::array())}, {"zeros.bin", zeros}}),
       {},
       "compressed suspiciously well"},
  };
  for (const Case& c : cases) {
    const std::string error = OpenError(c.bytes, c.options);
    EXPECT_NE(error.find(c.fragment), std::string::npos) << c.what << ": " << error;
  }
  // The same zeros stored, not compressed, are fine.
  EXPECT_TRUE(OpenOk(BuildZip(
      {{"manifest.json", ManifestText("plain", nlohmann::json::array())}, {"zeros.bin", zeros, true}})));
}

TEST_F(AssetBundleTest, DamagedEntryDataFailsWhenRead) {
  std::vector<uint8_t> bytes = BuildZip(WeekEntries());
  // The stored audio's bytes sit in the archive as they are; damage one.
  const std::vector<uint8_t> ogg(kOggBytes.begin(), kOggBytes.end());
  const auto at = std::search(bytes.begin(), bytes.end(), ogg.begin(), ogg.end());
  ASSERT_NE(at, bytes.end());
  // Flipping this bit turns the "g" of "OggS" into "G" without changing any size or offset. The
  // archive therefore still opens, and the damage is found only when the entry is read and its
  // checksum compared.
  at[1] ^= 0x20;
  const Ref<AssetBundle> bundle = OpenOk(bytes);
  ASSERT_TRUE(bundle);
  auto read = bundle->LoadBytes("Music/Inst.ogg");
  ASSERT_FALSE(read.Ok());
  EXPECT_NE(read.ErrorMessage().find("CRC"), std::string::npos) << read.ErrorMessage();
}

TEST_F(AssetBundleTest, ExpectedDigestIsCheckedBeforeOpening) {
  EXPECT_EQ(Sha256::Hex(std::vector<uint8_t>{'a', 'b', 'c'}),
            "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  const std::vector<uint8_t> bytes = BuildZip(WeekEntries());
  BundleOpenOptions options;
  // The digest is given in upper case on purpose: the comparison must not depend on the case of
  // the hex digits.
  options.expectedSha256 = TextCase::ToUpperAscii(Sha256::Hex(bytes));
  EXPECT_TRUE(OpenOk(bytes, options));
  // Needed before the next step, because OpenError expects that no bundle is open.
  AssetBundle::UnloadAll(false);

  options.expectedSha256 = Sha256::Hex(std::vector<uint8_t>{'x'});
  EXPECT_NE(OpenError(bytes, options).find("SHA-256 does not match"), std::string::npos);
  // Refused before being read as an archive: junk with a wrong digest fails on the digest.
  EXPECT_NE(OpenError(std::vector<uint8_t>(64, 'j'), options).find("SHA-256 does not match"),
            std::string::npos);
  // A digest of the wrong length is reported as malformed and not as a mismatch, even though the
  // archive is fine.
  options.expectedSha256 = "abc";
  EXPECT_NE(OpenError(bytes, options).find("not 64 hex digits"), std::string::npos);
}

TEST_F(AssetBundleTest, OpensFromFilesAndPackageAddresses) {
  ASSERT_TRUE(Files::CreateDirectories(temp_ / "bundles", temp_).Ok());
  ASSERT_TRUE(Files::WriteAllBytes(temp_ / "bundles/week7.bundle", BuildZip(WeekEntries()), temp_).Ok());
  auto opened = AssetBundle::Open(temp_ / "bundles/week7.bundle");
  ASSERT_TRUE(opened.Ok()) << opened.ErrorMessage();
  EXPECT_EQ(opened.Value()->Name(), "week7");
  // One bundle of a name at a time.
  auto twice = AssetBundle::Open(temp_ / "bundles/week7.bundle");
  ASSERT_FALSE(twice.Ok());
  EXPECT_NE(twice.ErrorMessage().find("already open"), std::string::npos);
  // Frees the name "week7"; otherwise the package open below would fail as already open.
  opened.Value()->Unload(false);

  // With this root, the part of a jar address after "!/assets/" is looked up in the temporary
  // folder: "bundles/week7.bundle" becomes the file written above, whatever the path of the apk.
  Resources::SetRoot(temp_.Path());
  auto packaged = AssetBundle::OpenFromPackage("jar:file:///data/app/base.apk!/assets/bundles/week7.bundle");
  ASSERT_TRUE(packaged.Ok()) << packaged.ErrorMessage();
  EXPECT_FALSE(AssetBundle::Open(temp_ / "bundles/missing.bundle").Ok());

  struct Case {
    const char* address;
    std::optional<std::filesystem::path> path;
  };
  const Case cases[] = {
      {"jar:file:///data/app/base.apk!/assets/bundles/a", temp_ / "bundles/a"},
      {"jar:file:///data/app/base.apk!/assets/../secret", std::nullopt},
      {"jar:file:///data/app/base.apk!/lib/a", std::nullopt},
      {"file:///tmp/x.bundle", "/tmp/x.bundle"},
      {"/tmp/y.bundle", "/tmp/y.bundle"},
      {"", std::nullopt},
  };
  for (const Case& c : cases) {
    auto resolved = PackagePaths::Resolve(c.address);
    EXPECT_EQ(resolved.Ok(), c.path.has_value()) << c.address;
    if (resolved.Ok() && c.path) {
      EXPECT_EQ(resolved.Value(), *c.path) << c.address;
    }
  }
}

TEST_F(AssetBundleTest, BackgroundOpenReportsProgressAndCompletesInAFrame) {
  std::vector<ZipEntry> entries = WeekEntries();
  std::string noise(3 * 1024 * 1024, '\0');
  // The bytes follow from the index, so each run writes the same file. Stored uncompressed, they
  // keep the archive above 3 MiB.
  for (size_t i = 0; i < noise.size(); ++i) noise[i] = static_cast<char>((i * 2654435761u) >> 13);
  entries.push_back({"noise.bin", noise, true});  // several read chunks
  const std::vector<uint8_t> bytes = BuildZip(entries);
  ASSERT_TRUE(Files::WriteAllBytes(temp_ / "week7.bundle", bytes, temp_).Ok());
  BundleOpenOptions options;
  options.expectedSha256 = Sha256::Hex(bytes);

  auto operation = AssetBundle::OpenAsync(temp_ / "week7.bundle", options);
  int completions = 0;
  Ref<AssetBundle> seen;
  operation->OnCompleted([&](const BundleOpenOperation& done) {
    ++completions;
    seen = done.Bundle();
  });
  // No polling: the frame hands the bundle over.
  for (int i = 0; i < 5000 && completions == 0; ++i) {
    Step();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_EQ(completions, 1);
  ASSERT_TRUE(seen);
  EXPECT_EQ(seen->Name(), "week7");
  EXPECT_TRUE(operation->IsDone());
  EXPECT_FALSE(operation->Failed());
  EXPECT_EQ(operation->Progress(), 1.0f);
  EXPECT_EQ(operation->Bundle(), seen);
  int late = 0;
  operation->OnCompleted([&](const BundleOpenOperation&) { ++late; });  // already done: at once
  EXPECT_EQ(late, 1);
  // One more frame must not report the finished operation again.
  Step();
  EXPECT_EQ(completions, 1);
  // The second open uses the same file and thus the same bundle name, so the first bundle has to
  // go.
  seen->Unload(false);

  // Polled progress rises and stops short of 1 until the hand-over.
  operation = AssetBundle::OpenAsync(temp_ / "week7.bundle", options);
  float last = 0;
  // No frame is stepped here, so polling alone has to bring the operation to its end.
  while (!operation->IsDone()) {
    const float progress = operation->Progress();
    EXPECT_GE(progress, last);
    // Asked again because the operation may finish after the loop condition was tested; its
    // progress may then be 1, and the 0.9 bound no longer applies.
    if (!operation->IsDone()) {
      EXPECT_LE(progress, 0.9f);
    }
    last = progress;
    std::this_thread::yield();
  }
  EXPECT_TRUE(operation->Bundle());
}

TEST_F(AssetBundleTest, BackgroundOpenFailuresAreReported) {
  ASSERT_TRUE(Files::WriteAllBytes(temp_ / "week7.bundle", BuildZip(WeekEntries()), temp_).Ok());
  // This bundle stays open although the returned Ref is dropped, and its name makes the third case
  // below fail.
  ASSERT_TRUE(OpenOk(BuildZip(WeekEntries())));
  BundleOpenOptions wrongDigest;
  // Has the right length and only hex digits, so it passes the format check and fails on the
  // comparison.
  wrongDigest.expectedSha256 = std::string(64, '0');
  struct Case {
    std::filesystem::path file;
    BundleOpenOptions options;
    const char* fragment;
  };
  const Case cases[] = {
      {temp_ / "missing.bundle", {}, "cannot read"},
      {temp_ / "week7.bundle", wrongDigest, "SHA-256"},
      {temp_ / "week7.bundle", {}, "already open"},  // fails in the main thread's part
  };
  for (const Case& c : cases) {
    auto operation = AssetBundle::OpenAsync(c.file, c.options);
    std::string reported;
    // The callback also runs for a failed open, and it is the only source of the text checked
    // below. A failure still ends with progress 1, but without a bundle.
    operation->OnCompleted([&](const BundleOpenOperation& done) { reported = done.ErrorMessage(); });
    for (int i = 0; i < 5000 && !operation->IsDone(); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_TRUE(operation->IsDone());
    EXPECT_TRUE(operation->Failed());
    EXPECT_FALSE(operation->Bundle());
    EXPECT_EQ(operation->Progress(), 1.0f);
    EXPECT_NE(reported.find(c.fragment), std::string::npos) << reported;
  }
}

// A template's resource references reach the bundle's own assets first, then the built-in resources; what
// came from the bundle goes with it.
TEST_F(AssetBundleTest, TemplatesReferToTheBundlesOwnTextsAndClipsBeforeTheBuiltInOnes) {
  AudioClip::RegisterResourceLoader();
  // The root gets its own charts/ember.json, which competes with the bundle's, and outside.json,
  // which the bundle lacks. Their differing texts tell which source a reference reached.
  ASSERT_TRUE(Files::CreateDirectories(temp_.Path() / "charts", temp_.Path()));
  ASSERT_TRUE(Files::WriteAllText(temp_.Path() / "charts" / "ember.json", "built in", temp_.Path()));
  ASSERT_TRUE(Files::WriteAllText(temp_.Path() / "charts" / "outside.json", "outside", temp_.Path()));
  Resources::SetRoot(temp_.Path());
  // 8000 samples in one channel at 8000 Hz make the 1 second of sound expected below.
  const std::vector<uint8_t> wav =
      testing::WavBytes({testing::WavEncoding::Pcm16, 1, 8000}, std::vector<float>(8000, 0.25f));
  const nlohmann::json assets = {{{"name", "charts/ember.json"}, {"kind", "json"}},
                                 {{"name", "music/inst.wav"}, {"kind", "audio"}},
                                 {{"name", "singer.json"}, {"kind", "template"}}};
  const Ref<AssetBundle> bundle = OpenOk(BuildZip({
      {"manifest.json", ManifestText("stage", assets)},
      {"charts/ember.json", R"({"song": {"bpm": 160}})"},
      {"music/inst.wav", std::string(wav.begin(), wav.end())},
      {"singer.json", R"({"name": "Singer", "components": [{"type": "BundleSinger", "fields": {
          "chart": {"asset": "charts/ember.json"}, "music": {"asset": "music/inst.wav"},
          "notes": {"asset": "charts/outside.json"}}}]})"},
  }));
  ASSERT_TRUE(bundle);
  auto singer = bundle->LoadTemplate("singer.json");
  ASSERT_TRUE(singer.Ok()) << singer.ErrorMessage();
  const BundleSinger* parts = singer.Value()->GetComponent<BundleSinger>();
  ASSERT_NE(parts, nullptr);
  ASSERT_TRUE(parts->chart && parts->music && parts->notes);
  EXPECT_EQ(parts->chart->Text(), R"({"song": {"bpm": 160}})") << "the bundle's asset wins over the built-in";
  EXPECT_EQ(parts->chart, bundle->LoadText("charts/ember.json").Value()) << "one text per asset";
  EXPECT_EQ(parts->music->Frequency(), 8000);
  EXPECT_NEAR(parts->music->Length(), 1.0f, 1e-3f);
  EXPECT_EQ(parts->notes->Text(), "outside") << "a name the bundle lacks is a built-in resource";

  // Copied before the unload because parts points into the template, which Unload(false) destroys
  // with the bundle. The copied Refs can still be asked whether their objects live.
  const Ref<AudioClip> music = parts->music;
  const Ref<TextAsset> outside = parts->notes;
  bundle->Unload(false);
  EXPECT_FALSE(music) << "the clip was the bundle's";
  EXPECT_TRUE(outside) << "the built-in text is not";
}

TEST_F(AssetBundleTest, UnloadDestroysOrKeepsWhatWasLoaded) {
  // Both rounds open a bundle of the same name, so the second also shows that an unload frees the
  // name whether or not the objects are kept.
  for (const bool keep : {false, true}) {
    const Ref<AssetBundle> bundle = OpenOk(BuildZip(WeekEntries()));
    ASSERT_TRUE(bundle);
    const Ref<TextAsset> text = bundle->LoadText("texts/credits.txt").Value();
    const Ref<BundleWeekData> week = bundle->LoadDataAsset<BundleWeekData>("week7.asset.json").Value();
    const Ref<GameObject> spinner = bundle->LoadTemplate("templates/spinner.json").Value();
    ASSERT_TRUE(text && week && spinner);

    bundle->Unload(keep);
    EXPECT_FALSE(bundle) << keep;
    EXPECT_FALSE(AssetBundle::Find("week7")) << keep;
    // The bundle itself is gone in both rounds; the objects loaded from it live on only when keep
    // is true.
    EXPECT_EQ(text.IsAlive(), keep);
    EXPECT_EQ(week.IsAlive(), keep);
    EXPECT_EQ(spinner.IsAlive(), keep);
    if (keep) {
      EXPECT_EQ(text->Text(), "thanks");
      // Kept objects no longer belong to an open bundle, so this call is what finally destroys
      // them.
      AssetBundle::ReleaseKeptObjects();
      EXPECT_FALSE(text);
      EXPECT_FALSE(week);
    }
  }
  // Unloading all closes every bundle.
  ASSERT_TRUE(OpenOk(BuildZip(WeekEntries("week7"))));
  // The contents are the same, but the second bundle needs another name, since two open bundles
  // cannot share one.
  ASSERT_TRUE(OpenOk(BuildZip(WeekEntries("week8"))));
  EXPECT_EQ(AssetBundle::OpenBundles().size(), 2u);
  AssetBundle::UnloadAll(false);
  EXPECT_TRUE(AssetBundle::OpenBundles().empty());
}

}  // namespace
}  // namespace engine
