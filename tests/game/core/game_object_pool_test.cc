/*
 * Drives a game object pool through its two lists, the free one and the in-use one, and checks
 * what moves between them. CorePool supplies a test world, small object builders and a fresh pool_
 * for each test; tests that need a creation callback or must destroy the pool early build their
 * own. Copies enter the free list through CreateInstance, Prewarm or Release, leave it through
 * Get, and come back through Release, ReleaseAll or a delayed release. Growth, prewarming and
 * delays are table-driven, and game time moves forward through Step.
 */
#include "game/core/game_object_pool.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/core/instantiate.h"
#include "engine/core/routine_scheduler.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "game/core/pool_item.h"
#include "tests/support/world_fixture.h"

namespace tapline {
namespace {

using engine::GameObject;
using engine::Ref;

// An empty component, needed because a coroutine has to be started on some component of an object.
class Host : public engine::Component {};
// Adds nothing to PoolItem; it gives the tests a component to attach whose pool link can be read
// back.
class Item : public PoolItem {};

class CorePool : public engine::testing::WorldTest {
 protected:
  // Without a parent the object stays at top level, which matters here: a pool with no parent to
  // grow under gives nothing.
  static GameObject* Make(const char* name, GameObject* parent = nullptr) {
    GameObject* go = GameObject::Create(name);
    if (parent) go->GetTransform()->SetParent(parent->GetTransform());
    return go;
  }
  static engine::Transform* ParentOf(const GameObject* go) { return go->GetTransform()->Parent(); }

  // Sets the pool's template without leaving a copy in either list.
  static void SeedTemplate(GameObjectPool& pool, GameObject* source) {
    // CreateInstance records its source as the template and puts one copy in the free list.
    // DestroyAll then removes that copy but keeps the template. A top-level source passes a null
    // parent.
    pool.CreateInstance(source, source->GetTransform()->Parent());
    pool.DestroyAll();
  }

  GameObjectPool pool_;
};

// Growth picks its source (template first) and its parent (first in-use copy first) by priority.
struct GrowthCase {
  const char* name;
  // Dead means registered with the pool while alive and destroyed afterwards, so the pool is left
  // holding a reference to a gone object.
  enum Where { None, Top, UnderA, UnderB, Dead } templateAt, inUseAt;
  const char* grownFrom;  // name of the copy's source; null when Get must give nothing
  // Name of the expected parent. Rows with a null grownFrom never read it, because the test
  // returns before that check.
  const char* grownUnder;
};

class CorePoolGrowth : public CorePool, public ::testing::WithParamInterface<GrowthCase> {};

TEST_P(CorePoolGrowth, PicksSourceAndParent) {
  const GrowthCase& c = GetParam();
  GameObject* holderA = Make("A");
  GameObject* holderB = Make("B");
  // Dead shares the UnderB branch because the object must still be alive when the pool receives
  // it; the caller destroys it after that.
  auto place = [&](const char* name, GrowthCase::Where where) -> GameObject* {
    switch (where) {
      case GrowthCase::None:
        return nullptr;
      case GrowthCase::Top:
        return Make(name);
      case GrowthCase::UnderA:
        return Make(name, holderA);
      case GrowthCase::UnderB:
      case GrowthCase::Dead:
        return Make(name, holderB);
    }
    return nullptr;
  };
  // The template has to be seeded before the in-use copy is added: SeedTemplate ends in
  // DestroyAll, which would destroy that copy too.
  if (GameObject* source = place("tpl", c.templateAt)) {
    SeedTemplate(pool_, source);
    if (c.templateAt == GrowthCase::Dead) engine::DestroyImmediate(source);
  }
  if (GameObject* user = place("user", c.inUseAt)) {
    pool_.AddInUse(user);
    if (c.inUseAt == GrowthCase::Dead) engine::DestroyImmediate(user);
  }
  // Counted after the setup, so a later difference can come only from Get.
  const size_t objectsBefore = world_->ObjectCount();

  // The free list is empty in each row, so Get must either grow the pool or return null.
  GameObject* got = pool_.Get(/*allowGrow=*/true);

  if (!c.grownFrom) {
    EXPECT_EQ(got, nullptr);
    EXPECT_EQ(world_->ObjectCount(), objectsBefore) << "a pool that cannot grow creates nothing";
    return;
  }
  ASSERT_NE(got, nullptr);
  // A copy carries its source's name, so "tpl" or "user" tells which object was copied.
  EXPECT_EQ(got->Name(), c.grownFrom);
  ASSERT_NE(ParentOf(got), nullptr);
  EXPECT_EQ(ParentOf(got)->GetGameObject()->Name(), c.grownUnder);
  EXPECT_TRUE(got->ActiveSelf());
  // The grown copy is handed straight out and must not also be listed as free.
  EXPECT_TRUE(pool_.FreeList().empty());
}

using W = GrowthCase::Where;
// Source and parent are chosen separately: with the template under A and a copy in use under B,
// the new object is a "tpl" under B. No parent means no growth, as in the top-level rows. A
// destroyed template still wins the choice of source and blocks growth, even with a live copy in
// use, whereas a destroyed in-use copy is skipped and the template's parent A is used.
INSTANTIATE_TEST_SUITE_P(
    Priorities, CorePoolGrowth,
    ::testing::Values(GrowthCase{"NothingToCopy", W::None, W::None, nullptr, nullptr},
                      GrowthCase{"TemplateUnderItsParent", W::UnderA, W::None, "tpl", "A"},
                      GrowthCase{"TopLevelTemplateHasNoParent", W::Top, W::None, nullptr, nullptr},
                      GrowthCase{"TopLevelTemplateUnderInUseParent", W::Top, W::UnderB, "tpl", "B"},
                      GrowthCase{"InUseParentBeatsTemplateParent", W::UnderA, W::UnderB, "tpl", "B"},
                      GrowthCase{"InUseCopyWithoutTemplate", W::None, W::UnderB, "user", "B"},
                      GrowthCase{"TopLevelInUseCopy", W::None, W::Top, nullptr, nullptr},
                      GrowthCase{"DeadTemplateIsStillTheChoice", W::Dead, W::UnderB, nullptr, nullptr},
                      GrowthCase{"DeadInUseCopyIsIgnored", W::UnderA, W::Dead, "tpl", "A"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CorePool, WithoutGrowthAnEmptyFreeListGivesNothing) {
  // The template is alive and has a parent, so growth would succeed; the flag alone makes Get
  // return null.
  SeedTemplate(pool_, Make("tpl", Make("A")));
  EXPECT_EQ(pool_.Get(/*allowGrow=*/false), nullptr);
}

TEST_F(CorePool, HandsOutTheLongestFreeFirstAndDropsDeadEntries) {
  GameObject* dead1 = Make("dead1");
  GameObject* dead2 = Make("dead2");
  GameObject* a = Make("a");
  GameObject* b = Make("b");
  GameObject* c = Make("c");
  // Release accepts objects the pool has not seen before, which fills the free list in this exact
  // order with the two doomed ones in front.
  for (GameObject* g : {dead1, dead2, a, b, c}) pool_.Release(g);
  engine::DestroyImmediate(dead1);
  engine::DestroyImmediate(dead2);

  // One call has to step over both destroyed entries and still return a live object, not null.
  EXPECT_EQ(pool_.Get(false), a);
  EXPECT_EQ(pool_.Get(false), b);
  EXPECT_EQ(pool_.Get(false), c);
  EXPECT_EQ(pool_.Get(false), nullptr);
  // Each object handed out is now in use; the dropped entries and the null result add nothing.
  EXPECT_EQ(pool_.InUseList().size(), 3u);
}

TEST_F(CorePool, ReleaseKeepsTheActiveStateAndGetActivatesAgain) {
  GameObject* g = Make("g");
  pool_.AddInUse(g);
  pool_.Release(g);
  EXPECT_TRUE(g->ActiveSelf());
  EXPECT_TRUE(pool_.InUseList().empty());

  // Get returns g, which is switched off by hand, so the next release starts from an inactive
  // object and must not switch it on.
  pool_.Get(false)->SetActive(false);
  pool_.Release(g, /*active=*/false);
  EXPECT_FALSE(g->ActiveSelf());
  EXPECT_EQ(pool_.Get(false), g);
  EXPECT_TRUE(g->ActiveSelf());
}

TEST_F(CorePool, NoCopyIsEverListedTwice) {
  GameObject* g = Make("g");
  GameObject* stranger = Make("stranger");
  pool_.AddInUse(g);
  // The second registration of the same object must leave the list at one entry.
  pool_.AddInUse(g);
  EXPECT_EQ(pool_.InUseList().size(), 1u);

  pool_.Release(g);
  pool_.Release(g);
  pool_.Release(stranger);
  EXPECT_EQ(pool_.FreeList().size(), 2u) << "a released stranger is taken in once";

  // A copy that is free and registered in use again must not be freed a second time.
  pool_.AddInUse(g);
  // g now sits in both lists. ReleaseAll must empty the in-use list without appending g again, so
  // the free list stays at g and stranger.
  pool_.ReleaseAll();
  EXPECT_EQ(pool_.FreeList().size(), 2u);
  GameObject* first = pool_.Get(false);
  GameObject* second = pool_.Get(false);
  // If g were listed twice, two users would share one object. Two different results followed by
  // null rule that out.
  EXPECT_NE(first, second);
  EXPECT_EQ(pool_.Get(false), nullptr);
}

TEST_F(CorePool, ReleaseAllDeactivatesAndAppendsBehindTheFreeCopies) {
  GameObject* free = Make("free");
  GameObject* used1 = Make("used1");
  GameObject* used2 = Make("used2");
  pool_.Release(free);
  pool_.AddInUse(used1);
  pool_.AddInUse(used2);
  pool_.ReleaseAll();
  EXPECT_FALSE(used1->ActiveSelf());
  EXPECT_FALSE(used2->ActiveSelf());
  EXPECT_TRUE(free->ActiveSelf()) << "free copies are left as they are";
  // The order matters because Get takes from the front: the copy that was already free goes out
  // before the two just returned.
  EXPECT_EQ(pool_.FreeList(), (std::vector<Ref<GameObject>>{free, used1, used2}));
  EXPECT_TRUE(pool_.InUseList().empty());
}

TEST_F(CorePool, DestroyAllDestroysCopiesAtOnceButKeepsTheTemplate) {
  GameObject* holder = Make("holder");
  GameObject* source = Make("tpl", holder);
  pool_.CreateInstance(source, holder->GetTransform());
  pool_.CreateInstance(source, holder->GetTransform());
  // Get moves one of the two copies into use, so DestroyAll meets one copy in each list. Both are
  // held by Ref, which turns false once its object is destroyed; a raw pointer would dangle.
  Ref<GameObject> used = pool_.Get(false);
  Ref<GameObject> free = pool_.FreeList().front();
  pool_.DestroyAll();
  EXPECT_FALSE(used);
  EXPECT_FALSE(free);
  EXPECT_TRUE(pool_.FreeList().empty() && pool_.InUseList().empty());
  // The template is the source object itself, not one of its copies, which is why it survives.
  EXPECT_EQ(pool_.TemplateObject(), Ref<GameObject>(source));
  EXPECT_NE(pool_.Get(true), nullptr) << "grows again from the live template under its parent";
}

TEST_F(CorePool, CreateInstanceMakesAnInactiveLinkedCopyAndCallsBack) {
  int created = 0;
  // The callback sees the copy while it is still inactive, so setup done there happens before the
  // object is first switched on.
  GameObjectPool pool([&](GameObject* copy) {
    EXPECT_FALSE(copy->ActiveSelf());
    ++created;
  });
  GameObject* holder = Make("holder");
  GameObject* source = Make("note", holder);
  source->GetTransform()->SetLocalPosition({1, 2, 0});
  // The source is linked to the fixture's pool_, not to the local pool. Finding the local pool on
  // the copy therefore proves that CreateInstance replaced the link and did not just carry it
  // over.
  source->AddComponent<Item>()->pool = pool_.GetLink();

  pool.CreateInstance(source, holder->GetTransform());
  ASSERT_EQ(pool.FreeList().size(), 1u);
  GameObject* copy = pool.FreeList().front().Get();
  EXPECT_EQ(created, 1);
  EXPECT_EQ(copy->GetTransform()->LocalPosition(), engine::Vector3(1, 2, 0));
  EXPECT_EQ(copy->GetComponent<Item>()->pool.Get(), &pool);

  // A copy made by the caller belongs to no pool, even when its source did.
  GameObject* own = engine::Instantiate(source, holder->GetTransform());
  pool.AddInUse(own);
  EXPECT_EQ(own->GetComponent<Item>()->pool.Get(), nullptr);
}

TEST_F(CorePool, AThrowingCreateCallbackDoesNotLoseTheCopy) {
  // The exception must not escape CreateInstance: it ends up in the error log, and the copy still
  // reaches the free list.
  GameObjectPool pool([](GameObject*) { throw std::runtime_error("boom"); });
  engine::LogCapture log;
  pool.CreateInstance(Make("tpl"), nullptr);
  EXPECT_EQ(pool.FreeList().size(), 1u);
  EXPECT_TRUE(log.Contains("boom", engine::LogLevel::kError));
}

// The free copies decide whether prewarming happens, not how much. With 3 free and a count of 5
// the pool makes 5 more and ends with 8; with 5 free it makes none.
struct PrewarmCase {
  int alreadyFree;
  int count;
  int made;
};

class CorePoolPrewarm : public CorePool, public ::testing::WithParamInterface<PrewarmCase> {};

TEST_P(CorePoolPrewarm, MakesOneCopyPerFrame) {
  int created = 0;
  GameObjectPool pool([&](GameObject*) { ++created; });
  GameObject* holder = Make("holder");
  GameObject* source = Make("tpl", holder);
  // The spares get another name than the template, so the loop at the end can pick out the
  // prewarmed copies. They are released active and stay so.
  for (int i = 0; i < GetParam().alreadyFree; ++i) pool.Release(Make("spare"));

  auto* host = Make("host")->AddComponent<Host>();
  engine::RoutineHandle routine =
      host->StartCoroutine(pool.Prewarm(source, holder->GetTransform(), GetParam().count));
  EXPECT_EQ(created, GetParam().made > 0 ? 1 : 0) << "the first copy is made when the routine starts";
  // For 4 copies the start makes the first, and frames 1 to 3 bring the total to 2, 3 and 4.
  for (int frame = 1; frame < GetParam().made; ++frame) {
    Step();
    EXPECT_EQ(created, frame + 1);
  }
  // One more frame lets the routine end and shows that it makes no extra copy.
  Step();
  EXPECT_EQ(created, GetParam().made);
  EXPECT_FALSE(world_->Routines().IsRunning(routine));
  EXPECT_EQ(static_cast<int>(pool.FreeList().size()), GetParam().alreadyFree + GetParam().made);
  for (const auto& copy : pool.FreeList()) {
    if (copy->Name() == "tpl") {
      EXPECT_FALSE(copy->ActiveSelf());
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Counts, CorePoolPrewarm,
                         ::testing::Values(PrewarmCase{0, 0, 0}, PrewarmCase{0, 4, 4},
                                           PrewarmCase{3, 5, 5} /* not only the missing ones */,
                                           PrewarmCase{5, 5, 0}));

TEST_F(CorePool, PrewarmStopsWhenThePoolGoesAway) {
  auto pool = std::make_unique<GameObjectPool>();
  auto* host = Make("host")->AddComponent<Host>();
  // Starting the routine already makes the first of five copies, so the pool is destroyed in the
  // middle of the work.
  engine::RoutineHandle routine = host->StartCoroutine(pool->Prewarm(Make("tpl"), nullptr, 5));
  pool.reset();
  // The routine resumes after its pool is gone; it has to notice that and end without touching the
  // pool.
  Step(2);
  EXPECT_FALSE(world_->Routines().IsRunning(routine));
}

struct DelayCase {
  float time;
  bool released;
};

class CorePoolDelayedRelease : public CorePool, public ::testing::WithParamInterface<DelayCase> {};

TEST_P(CorePoolDelayedRelease, ReleasesOnlyForAPositiveDelay) {
  GameObject* g = Make("g");
  pool_.AddInUse(g);
  pool_.ReleaseAfterDelay(g, GetParam().time);
  // Ten frames pass the longest delay in the table, 1.0 s, with room to spare.
  Step(10, 0.125);  // 1.25 s
  EXPECT_EQ(pool_.FreeList().size(), GetParam().released ? 1u : 0u);
  EXPECT_EQ(pool_.InUseList().size(), GetParam().released ? 0u : 1u);
  EXPECT_TRUE(g->ActiveSelf()) << "a delayed release leaves the active state alone";
}

// Zero and negative delays do not mean "at once": the object stays in use. NaN compares false with
// any number, so a guard written as time <= 0 would let it through.
INSTANTIATE_TEST_SUITE_P(Delays, CorePoolDelayedRelease,
                         ::testing::Values(DelayCase{1.0f, true}, DelayCase{0.0f, false},
                                           DelayCase{-1.0f, false},
                                           DelayCase{std::numeric_limits<float>::quiet_NaN(), false}));

TEST_F(CorePool, DelayedReleaseWaitsScaledTimeAndOutlivesItsCaller) {
  auto* caller = Make("caller")->AddComponent<Host>();
  GameObject* g = Make("g");
  pool_.AddInUse(g);
  pool_.ReleaseAfterDelay(g, 1.0f);
  engine::Destroy(caller->GetGameObject());
  // Each 0.125 s frame now counts as 0.0625 s of game time. After 12 frames 1.5 s of unscaled time
  // have gone by, so a timer that ignored the scale would already have fired.
  engine::Time::SetTimeScale(0.5f);
  Step(12, 0.125);  // 0.75 s of game time
  EXPECT_TRUE(pool_.FreeList().empty());
  // Four more frames add 0.25 s and bring the game time to the full 1.0 s.
  Step(4, 0.125);
  EXPECT_EQ(pool_.FreeList().size(), 1u);
}

TEST_F(CorePool, DelayedReleaseAfterReleaseAllFreesOnce) {
  GameObject* g = Make("g");
  pool_.AddInUse(g);
  pool_.ReleaseAfterDelay(g, 1.0f);
  // g is already free when its timer runs out, and that late release must not list it a second
  // time.
  pool_.ReleaseAll();
  Step(10, 0.125);
  EXPECT_EQ(pool_.FreeList().size(), 1u);
}

TEST_F(CorePool, DelayedReleaseOfAPoolThatIsGoneDoesNothing) {
  auto pool = std::make_unique<GameObjectPool>();
  GameObject* g = Make("g");
  pool->AddInUse(g);
  pool->ReleaseAfterDelay(g, 0.5f);
  // The pending release outlives the pool; when its 0.5 s are over it must leave g alone.
  pool.reset();
  Step(10, 0.125);
  EXPECT_TRUE(g->ActiveSelf());
}

}  // namespace
}  // namespace tapline
