/*
 * Loads data assets from JSON files in the test data folder and checks how they become typed,
 * shared objects. The "$type" tag picks the class, Describe names the fields to fill, and
 * references to other assets resolve to one instance per path, which all owners and later loads
 * share. Further tests cover cycles, missing or malformed assets, private clones, writing back to
 * JSON and assets registered from code. Types and the resource root must be set up before the
 * first load, which the fixture does.
 */
#include "engine/data/data_assets.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/templates.h"
#include "engine/core/world.h"
#include "engine/data/json_value.h"
#include "engine/resources/resources.h"
#include "tapline_test_paths.h"
#include "tests/support/world_fixture.h"

namespace engine {
namespace {

using nlohmann::json;

class DataCharacter : public DataAsset {
 public:
  std::string displayName;
  Color tint;
  float scale = 1;
  static void Describe(RecordBuilder<DataCharacter>& r) {
    r.Field("displayName", &DataCharacter::displayName)
        .Field("tint", &DataCharacter::tint)
        .Field("scale", &DataCharacter::scale);
  }
};

class DataColorSubCharacter : public DataCharacter {
 public:
  Color subColor;
  static void Describe(RecordBuilder<DataColorSubCharacter>& r) {
    // Inherit takes over the base's fields, so one asset can set displayName and scale along with
    // subColor.
    r.Inherit<DataCharacter>().Field("subColor", &DataColorSubCharacter::subColor);
  }
};

// Covers the ways an asset can refer to others: a single reference, a list of them, and a
// reference to a template object instead of a data asset.
class DataStage : public DataAsset {
 public:
  std::string title;
  Ref<DataCharacter> opponent;
  std::vector<Ref<DataCharacter>> cast;
  Ref<GameObject> spawn;
  static void Describe(RecordBuilder<DataStage>& r) {
    r.Field("title", &DataStage::title)
        .Field("opponent", &DataStage::opponent)
        .Field("cast", &DataStage::cast)
        .Field("spawn", &DataStage::spawn);
  }
};

// Refers to its own type, so assets can form a ring of two or point at themselves.
class DataLoop : public DataAsset {
 public:
  std::string label;
  Ref<DataLoop> next;
  static void Describe(RecordBuilder<DataLoop>& r) {
    r.Field("label", &DataLoop::label).Field("next", &DataLoop::next);
  }
};

class DataAssetsTest : public testing::WorldTest {
 protected:
  // Registers each class a "$type" tag may name, and the template that a stage's spawn refers to,
  // before any test loads an asset.
  DataAssetsTest() {
    DataAssets::RegisterType<DataCharacter>();
    DataAssets::RegisterType<DataColorSubCharacter>();
    DataAssets::RegisterType<DataStage>();
    DataAssets::RegisterType<DataLoop>();
    Resources::SetRoot(TAPLINE_TEST_DATA_DIR "/data");
    Templates::Register("Prefabs/DataSpawn", [] { return GameObject::Create("Spawn"); });
  }
  // The root is static state that outlives the fixture, so it is reset for the tests that follow.
  ~DataAssetsTest() override { Resources::SetRoot({}); }
};

TEST_F(DataAssetsTest, TheTypeTagPicksTheClass) {
  Ref<DataCharacter> sub = DataAssets::Load<DataCharacter>("characters/Sub");
  ASSERT_TRUE(sub);
  // The load asked only for the base class, so finding the subclass here shows that the tag in the
  // file decided.
  auto* concrete = dynamic_cast<DataColorSubCharacter*>(sub.Get());
  ASSERT_NE(concrete, nullptr);
  EXPECT_EQ(concrete->displayName, "Sub") << "fields of the base";
  EXPECT_EQ(concrete->scale, 0.5f);
  EXPECT_EQ(concrete->subColor, (Color{0, 1, 0, 1})) << "fields of the class itself";
  // Asking by subclass, or with no type at all, gives the instance already loaded and not a second
  // copy.
  EXPECT_EQ(DataAssets::Load<DataColorSubCharacter>("characters/Sub").Get(), concrete);
  EXPECT_EQ(DataAssets::Load("characters/Sub").Get(), concrete);
  Ref<DataCharacter> orin = DataAssets::Load<DataCharacter>("characters/Orin");
  ASSERT_TRUE(orin);
  EXPECT_EQ(dynamic_cast<DataColorSubCharacter*>(orin.Get()), nullptr);
  // 128 / 255 is about 0.502, so comparing with a plain 0.5 would fail.
  EXPECT_EQ(orin->tint, (Color{1, 128 / 255.0f, 0, 1}));
  // A byte order mark in front of the JSON must not make the file unreadable.
  EXPECT_EQ(DataAssets::Load<DataCharacter>("characters/WithByteOrderMark")->displayName, "Bom");
}

TEST_F(DataAssetsTest, OwnersNamingOneAssetShareOneInstance) {
  Ref<DataStage> week1 = DataAssets::Load<DataStage>("stages/Week1");
  Ref<DataStage> week2 = DataAssets::Load<DataStage>("stages/Week2");
  ASSERT_TRUE(week1 && week2);
  Ref<DataCharacter> orin = DataAssets::Load<DataCharacter>("characters/Orin");
  EXPECT_EQ(week1->opponent, orin);
  EXPECT_EQ(week2->opponent, orin);
  ASSERT_EQ(week1->cast.size(), 2u);
  EXPECT_EQ(week1->cast[0], orin) << "with or without the extension";
  EXPECT_EQ(week1->spawn.Get(), Templates::Load("Prefabs/DataSpawn"));

  // A change made through one owner shows through the other and through a later load, because they
  // all hold the same object.
  week1->opponent->displayName = "Dearest";
  EXPECT_EQ(week2->opponent->displayName, "Dearest");
  EXPECT_EQ(DataAssets::Load<DataCharacter>("characters/Orin")->displayName, "Dearest");
}

TEST_F(DataAssetsTest, CyclesResolveToTheSameInstances) {
  Ref<DataLoop> a = DataAssets::Load<DataLoop>("loops/A");
  ASSERT_TRUE(a);
  // Loading A leads to B, and B's next leads back to A. This must end with two instances that
  // point at each other, not with a new A for each reference or a load that never ends.
  Ref<DataLoop> b = a->next;
  ASSERT_TRUE(b);
  EXPECT_EQ(b->label, "B");
  EXPECT_EQ(b->next, a);
  EXPECT_EQ(DataAssets::Load<DataLoop>("loops/B"), b);
  Ref<DataLoop> self = DataAssets::Load<DataLoop>("loops/Self");
  ASSERT_TRUE(self);
  EXPECT_EQ(self->next, self);
}

TEST_F(DataAssetsTest, MissingAndDestroyedReferencesReadAsNull) {
  LogCapture log;
  Ref<DataStage> week2 = DataAssets::Load<DataStage>("stages/Week2");
  ASSERT_TRUE(week2);
  ASSERT_EQ(week2->cast.size(), 1u);
  // A missing asset keeps its place in the list as a null entry, so the size stays 1.
  EXPECT_FALSE(week2->cast[0]);
  EXPECT_TRUE(log.Contains("asset 'characters/Missing' is missing", LogLevel::kWarning));

  Ref<DataStage> survivor = DataAssets::Load<DataStage>("broken/BrokenRef");
  ASSERT_TRUE(survivor) << "an asset whose reference fails to load still loads";
  EXPECT_EQ(survivor->title, "Survivor");
  EXPECT_FALSE(survivor->opponent);

  // Unloading destroys the asset, and a Ref that still names it then reads as null instead of
  // dangling.
  Resources::Unload(week2->opponent);
  EXPECT_FALSE(week2->opponent);
  EXPECT_EQ(DataAssets::Load<DataStage>("nothing/here"), nullptr);
}

TEST_F(DataAssetsTest, MalformedAssetsFailClearly) {
  // An asset path and a part of the error that loading it must log.
  struct Case {
    const char* path;
    const char* logged;
  };
  const Case cases[] = {
      {"broken/Truncated", "data asset 'broken/Truncated.json': malformed JSON"},
      {"broken/Array", "expected a JSON object"},
      {"broken/NoType", "needs its class as a \"$type\" string"},
      {"broken/UnknownType", "unknown data asset type 'DataVillain'"},
      {"broken/WrongKind", "field 'scale' of DataCharacter: expected float"},
      {"broken/WrongRefType", "field 'opponent' of DataStage: asset 'stages/Week2' is"},
  };
  for (const Case& c : cases) {
    // A fresh capture per case, so a message logged for an earlier asset cannot satisfy a later
    // check.
    LogCapture log;
    EXPECT_EQ(DataAssets::Load(c.path), nullptr) << c.path;
    EXPECT_TRUE(log.Contains(c.logged, LogLevel::kError)) << c.path;
  }
  LogCapture log;
  // The asset itself is sound and only the requested class is wrong, so this logs a warning where
  // the cases above log errors.
  EXPECT_EQ(DataAssets::Load<DataStage>("characters/Orin"), nullptr);
  EXPECT_TRUE(log.Contains("data asset 'characters/Orin' is Orin (DataCharacter), not a DataStage",
                           LogLevel::kWarning));
}

TEST_F(DataAssetsTest, ClonesArePrivateAndShallow) {
  Ref<DataStage> week1 = DataAssets::Load<DataStage>("stages/Week1");
  ASSERT_TRUE(week1);
  // The caller owns the clone, and changing its title or list leaves the shared stage as it was.
  std::unique_ptr<DataStage> copy = DataAssets::CloneAsset(week1);
  ASSERT_NE(copy, nullptr);
  copy->title = "Remix";
  copy->cast.clear();
  EXPECT_EQ(week1->title, "Week 1");
  EXPECT_EQ(week1->cast.size(), 2u);
  EXPECT_EQ(copy->opponent, week1->opponent) << "referenced assets stay shared";

  Ref<DataCharacter> sub = DataAssets::Load<DataCharacter>("characters/Sub");
  // The static type is DataCharacter, yet the clone keeps the subclass, so its extra fields are
  // not sliced off.
  std::unique_ptr<DataCharacter> subCopy = DataAssets::CloneAsset(*sub);
  EXPECT_NE(dynamic_cast<DataColorSubCharacter*>(subCopy.get()), nullptr) << "cloned as its own class";
  EXPECT_EQ(DataAssets::CloneAsset(Ref<DataStage>()), nullptr);
}

TEST_F(DataAssetsTest, WritesBackWhatItReads) {
  Ref<DataStage> week1 = DataAssets::Load<DataStage>("stages/Week1");
  ASSERT_TRUE(week1);
  Result<json> written = DataAssets::ToJson(*week1);
  ASSERT_TRUE(written.Ok()) << written.ErrorMessage();
  // Parsed JSON is compared, so key order and spacing do not matter. References are written as
  // paths without an extension, whichever way the file spelled them.
  EXPECT_EQ(written.Value(),
            json::parse(R"({"$type": "DataStage", "title": "Week 1", "opponent": {"asset": "characters/Orin"},
                            "cast": [{"asset": "characters/Orin"}, {"asset": "characters/Sub"}],
                            "spawn": {"asset": "Prefabs/DataSpawn"}})"));
  Result<std::unique_ptr<DataAsset>> again = DataAssets::FromJson(written.Value());
  ASSERT_TRUE(again.Ok()) << again.ErrorMessage();
  auto* stage = dynamic_cast<DataStage*>(again.Value().get());
  ASSERT_NE(stage, nullptr);
  // The stage read back is a new object owned by the caller, but its references resolve to the
  // same shared instances.
  EXPECT_EQ(stage->opponent, week1->opponent);
  EXPECT_EQ(stage->cast, week1->cast);
}

TEST_F(DataAssetsTest, AssetsRegisteredInCodeAreSharedAndWrittenByPath) {
  auto boss = std::make_unique<DataCharacter>();
  boss->displayName = "Boss";
  // Taken before the move below, which leaves boss empty.
  DataCharacter* registered = boss.get();
  RegisterResource("characters/CodeBoss", std::move(boss));
  Result<std::unique_ptr<DataAsset>> stage = DataAssets::FromJson(
      json::parse(R"({"$type": "DataStage", "opponent": {"asset": "characters/CodeBoss"}})"));
  ASSERT_TRUE(stage.Ok()) << stage.ErrorMessage();
  // The cast is valid because the document's "$type" is DataStage, and the assertion above has
  // made sure that there is a value.
  auto& typed = static_cast<DataStage&>(*stage.Value());
  EXPECT_EQ(typed.opponent.Get(), registered);
  EXPECT_EQ(DataAssets::ToJson(typed).Value()["opponent"], (json{{"asset", "characters/CodeBoss"}}));
  // Unloads what this test registered, through the only reference it holds to it.
  Resources::Unload(typed.opponent);
}

}  // namespace
}  // namespace engine
