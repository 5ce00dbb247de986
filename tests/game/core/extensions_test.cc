/*
 * Covers helpers that extend engine objects and random draws: moving a tree of objects to another
 * layer, getting or adding a component, and shuffling or sampling a list. The layer test builds
 * one fixed tree and compares each object's layer with a set of expected names, so a case states
 * its whole outcome as data. The random tests avoid fixed results: they compare generators of
 * equal seed, or sort the result first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <set>
#include <string>
#include <vector>

#include "engine/core/layers.h"
#include "engine/core/world.h"
#include "game/core/game_object_extensions.h"
#include "game/core/random_extensions.h"
#include "tests/support/world_fixture.h"

namespace tapline {
namespace {

using engine::GameObject;

// Gives the layer the tests move objects to, worked out once per process. A layer already defined
// under the name is reused; otherwise the first unnamed index from 8 up that Define accepts is
// taken, so with 8 in use and 9 free the result is 9. With no free index it is -1, which the test
// asserts against.
int TestLayer() {
  static const int layer = [] {
    if (int existing = engine::Layers::NameToLayer("CoreTestLayer"); existing >= 0) return existing;
    for (int i = 8; i < engine::Layers::kCount; ++i)
      if (engine::Layers::LayerToName(i).empty() && engine::Layers::Define(i, "CoreTestLayer")) return i;
    return -1;
  }();
  return layer;
}

// One call of SetLayerRecursively and its outcome. Absent passes a null list and Empty a list
// without entries, which the function treats differently. The set moved names the objects expected
// on the new layer; the others must keep the default one.
struct LayerCase {
  const char* name;
  enum Exclusions { Absent, Empty, ListC, ListRoot } exclusions;
  bool tagRoot;
  const char* layerName;
  std::set<std::string> moved;
};

// root
// ├── a (tagged LayerSkip) ── a1
// ├── b (inactive) ── b1
// └── c ── c1
class CoreSetLayer : public engine::testing::WorldTest, public ::testing::WithParamInterface<LayerCase> {
 protected:
  // Creates an object, hangs it under the parent unless that is null, and records it in all_ so
  // that the final loop reaches the whole tree.
  GameObject* Add(const char* name, GameObject* parent) {
    GameObject* go = GameObject::Create(name);
    if (parent) go->GetTransform()->SetParent(parent->GetTransform());
    all_.push_back(go);
    return go;
  }
  std::vector<GameObject*> all_;
};

TEST_P(CoreSetLayer, MovesTheTreeButItsExceptions) {
  ASSERT_GE(TestLayer(), 0);
  const LayerCase& p = GetParam();
  GameObject* root = Add("root", nullptr);
  GameObject* a = Add("a", root);
  Add("a1", a);
  GameObject* b = Add("b", root);
  Add("b1", b);
  GameObject* c = Add("c", root);
  Add("c1", c);
  a->SetTag("LayerSkip");
  b->SetActive(false);
  if (p.tagRoot) root->SetTag("LayerSkip");

  std::vector<engine::Transform*> list;
  if (p.exclusions == LayerCase::ListC) list.push_back(c->GetTransform());
  if (p.exclusions == LayerCase::ListRoot) list.push_back(root->GetTransform());
  GameObjectExtensions::SetLayerRecursively(root, p.layerName,
                                            p.exclusions == LayerCase::Absent ? nullptr : &list);

  for (GameObject* go : all_) {
    const bool moved = p.moved.count(go->Name()) > 0;
    EXPECT_EQ(go->Layer(), moved ? TestLayer() : engine::Layers::kDefault) << go->Name();
  }
}

const std::set<std::string> kEveryObject = {"root", "a", "a1", "b", "b1", "c", "c1"};
// With a null list the tag on "a" is ignored and all seven objects move. With a list, even an
// empty one, "a" stays behind while its child a1 still moves: an exception covers one object, not
// the branch below it. The target itself is stricter, since a tagged or listed root stops the
// whole call, the tag even with a null list.
INSTANTIATE_TEST_SUITE_P(
    Exceptions, CoreSetLayer,
    ::testing::Values(LayerCase{"NoListMovesTaggedAndInactiveChildren", LayerCase::Absent, false,
                                "CoreTestLayer", kEveryObject},
                      LayerCase{"AnyListHonoursTagsOfSingleObjects",
                                LayerCase::Empty,
                                false,
                                "CoreTestLayer",
                                {"root", "a1", "b", "b1", "c", "c1"}},
                      LayerCase{"ListedObjectKeepsItsLayerItsChildrenMove",
                                LayerCase::ListC,
                                false,
                                "CoreTestLayer",
                                {"root", "a1", "b", "b1", "c1"}},
                      LayerCase{"TaggedTargetChangesNothing", LayerCase::Absent, true, "CoreTestLayer", {}},
                      LayerCase{
                          "ListedTargetChangesNothing", LayerCase::ListRoot, false, "CoreTestLayer", {}},
                      LayerCase{"UnknownLayerChangesNothing", LayerCase::Absent, false, "NoSuchLayer", {}}),
    [](const auto& info) { return std::string(info.param.name); });

class CoreGetOrAdd : public engine::testing::WorldTest {};
class Marker : public engine::Component {};

TEST_F(CoreGetOrAdd, AddsAtMostOneAndIgnoresMissingTargets) {
  GameObject* go = GameObject::Create("go");
  Marker* first = GameObjectExtensions::GetOrAddComponent<Marker>(go);
  EXPECT_EQ(GameObjectExtensions::GetOrAddComponent<Marker>(go), first);
  EXPECT_EQ(go->GetComponents<Marker>().size(), 1u);

  EXPECT_EQ(GameObjectExtensions::GetOrAddComponent<Marker>(nullptr), nullptr);
  engine::Ref<GameObject> gone = GameObject::Create("gone");
  // The reference now points to a destroyed object, which must be treated like null and not
  // receive a component.
  engine::DestroyImmediate(gone);
  EXPECT_EQ(GameObjectExtensions::GetOrAddComponent<Marker>(gone), nullptr);
}

TEST(CoreRandomExtensions, ShuffleDrawsOncePerItemBeyondTheFirst) {
  for (size_t n : {0u, 1u, 2u, 5u}) {
    std::vector<int> items(n);
    std::iota(items.begin(), items.end(), 0);
    engine::RandomSource generator(7), expected(7);
    RandomExtensions::Shuffle(items, &generator);
    // Repeats by hand the draws a shuffle should make. Five items take Below(5), Below(4),
    // Below(3) and Below(2), four draws; zero or one item takes none. Equal states afterwards show
    // that the shuffle used up the same amount of randomness.
    for (size_t i = n; i > 1; --i) expected.Below(static_cast<uint32_t>(i));
    EXPECT_EQ(generator.State(), expected.State()) << n << " items";
    std::vector<int> sorted = items;
    std::sort(sorted.begin(), sorted.end());
    // Sorted, the items must again be 0 to n-1, so nothing was lost or doubled.
    for (size_t i = 0; i < n; ++i) EXPECT_EQ(sorted[i], static_cast<int>(i));
  }
}

TEST(CoreRandomExtensions, TakeRandomTakesDistinctPositionsAndLeavesTheSource) {
  const std::vector<std::string> source = {"x", "y"};
  // Asking for three out of two gives both and no error. The order is random, so the result is
  // sorted before it is compared.
  auto both = RandomExtensions::TakeRandom(source, 3);
  std::sort(both.begin(), both.end());
  EXPECT_EQ(both, source);
  EXPECT_TRUE(RandomExtensions::TakeRandom(source, 0).empty());
  EXPECT_TRUE(RandomExtensions::TakeRandom(source, -1).empty());
  EXPECT_EQ(source, (std::vector<std::string>{"x", "y"}));
  // Distinct refers to positions, not values: two equal items may both be taken.
  EXPECT_EQ(RandomExtensions::TakeRandom(std::vector<std::string>{"x", "x"}, 2),
            (std::vector<std::string>{"x", "x"}));

  // Two generators with the same seed must lead to the same choice, which would break if a draw
  // came from elsewhere.
  engine::RandomSource a(3), b(3);
  const std::vector<int> many = {1, 2, 3, 4, 5, 6};
  EXPECT_EQ(RandomExtensions::TakeRandom(many, 3, &a), RandomExtensions::TakeRandom(many, 3, &b))
      << "a given generator is the only source of draws";
}

}  // namespace
}  // namespace tapline
