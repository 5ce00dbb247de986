/*
 * Checks what Instantiate copies, where it places the copy and when the copy wakes, and how
 * templates are built and kept out of the scene. Two test components carry the data: one holds
 * object and component references, the other shared records with event calls inside. The tests
 * build a small tree, copy it and then compare pointers, since a reference into the tree must lead
 * to the copy and one leading out must stay. A process-wide counter of Awake calls shows which
 * objects woke.
 */
#include "engine/core/instantiate.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/event_list.h"
#include "engine/core/templates.h"
#include "engine/core/world.h"
#include "tests/support/world_fixture.h"

namespace engine {
namespace {

// Shared by the tests in this process, so a test sets it to 0 just before the part it measures.
int awakeCalls = 0;

// Holds references inside and outside its own hierarchy.
class Linker : public Component {
 public:
  Ref<GameObject> inner;
  Ref<Linker> innerComponent;
  Ref<GameObject> outer;
  std::vector<Ref<GameObject>> list;
  int value = 0;
  bool awake = false;  // copied with the other fields, like any plain member
  void Awake() override {
    awake = true;
    ++awakeCalls;
  }
  static void Describe(TypeBuilder<Linker>& t) {
    t.Field("inner", &Linker::inner)
        .Field("innerComponent", &Linker::innerComponent)
        .Field("outer", &Linker::outer)
        .Field("list", &Linker::list)
        .Field("value", &Linker::value);
  }
};

// A record held through shared handles, with a call and a plain value inside.
struct Cue {
  EventList<> onTrigger;
  int count = 0;
  static void Describe(RecordBuilder<Cue>& r) {
    r.Field("onTrigger", &Cue::onTrigger).Field("count", &Cue::count);
  }
};

// Shared handles let one record stand in several lists, as the first test does with two
// components.
class CueList : public Component {
 public:
  std::vector<std::shared_ptr<Cue>> cues;
  static void Describe(TypeBuilder<CueList>& t) { t.Field("cues", &CueList::cues); }
};

using InstantiateTest = testing::WorldTest;

// Shared records may call into the copied tree: the copy gets records of its own whose calls point at the
// copy, and the original's records stay as they were.
TEST_F(InstantiateTest, SharedRecordsWithCallsAreCopiedAndRemapped) {
  auto* outside = GameObject::Create("outside");
  auto* root = GameObject::Create("Stage");
  auto* effect = GameObject::Create("Effect");
  effect->GetTransform()->SetParent(root->GetTransform());
  auto* target = effect->AddComponent<Linker>();
  auto inner = std::make_shared<Cue>();
  // No event is invoked in this test, so only the targets of the calls matter, not whether they
  // have such an operation.
  inner->onTrigger.AddPersistentListener({target, "Flash", {}});
  inner->count = 3;
  auto outer = std::make_shared<Cue>();
  outer->onTrigger.AddPersistentListener({outside, "SetActive", Argument(false)});
  auto* first = root->AddComponent<CueList>();
  auto* second = effect->AddComponent<CueList>();
  first->cues = {inner, outer};
  // Both components hold the same record, one on the root and one on the child, so the copy is
  // checked in both places.
  second->cues = {inner};

  GameObject* copy = Instantiate(root);
  ASSERT_NE(copy, nullptr);
  // Copies keep their names, so the child is found by name below the copied root.
  GameObject* copiedEffect = copy->GetTransform()->Find("Effect")->GetGameObject();
  const auto& copiedCues = copy->GetComponent<CueList>()->cues;
  ASSERT_EQ(copiedCues.size(), 2u);
  ASSERT_NE(copiedCues[0], nullptr);
  EXPECT_NE(copiedCues[0], inner) << "the copy owns its records";
  EXPECT_EQ(copiedCues[0]->count, 3);
  EXPECT_EQ(copiedCues[0]->onTrigger.PersistentListeners().at(0).call.target.Get(),
            copiedEffect->GetComponent<Linker>());
  // The target lies outside the copied tree, so the copied record still calls the original object.
  EXPECT_EQ(copiedCues[1]->onTrigger.PersistentListeners().at(0).call.target.Get(), outside);
  const auto& effectCues = copiedEffect->GetComponent<CueList>()->cues;
  ASSERT_EQ(effectCues.size(), 1u);
  EXPECT_NE(effectCues[0], inner);
  EXPECT_EQ(effectCues[0]->onTrigger.PersistentListeners().at(0).call.target.Get(),
            copiedEffect->GetComponent<Linker>());
  EXPECT_EQ(inner->onTrigger.PersistentListeners().at(0).call.target.Get(), target)
      << "the original keeps its own calls";
  copiedCues[0]->count = 8;
  EXPECT_EQ(inner->count, 3);
}

TEST_F(InstantiateTest, CopyRemapsReferencesIntoTheCopyAndKeepsOuterOnes) {
  auto* outside = GameObject::Create("outside");
  auto* root = GameObject::Create("Note");
  auto* child = GameObject::Create("Body");
  child->GetTransform()->SetParent(root->GetTransform());
  auto* childLinker = child->AddComponent<Linker>();
  auto* linker = root->AddComponent<Linker>();
  linker->inner = child;
  linker->innerComponent = childLinker;
  linker->outer = outside;
  // Mixes a child, an outside object and the root itself, so the elements of one list must be
  // treated differently.
  linker->list = {child, outside, root};
  linker->value = 7;

  // The two original components woke in AddComponent. Without the reset the count would be 4 and
  // not 2.
  awakeCalls = 0;
  GameObject* copy = Instantiate(root);
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, root);
  EXPECT_EQ(copy->Name(), "Note") << "a copy keeps the name";
  auto* copied = copy->GetComponent<Linker>();
  ASSERT_NE(copied, nullptr);
  GameObject* copiedChild = copy->GetTransform()->Find("Body")->GetGameObject();
  EXPECT_EQ(copied->inner.Get(), copiedChild);
  EXPECT_EQ(copied->innerComponent.Get(), copiedChild->GetComponent<Linker>());
  EXPECT_EQ(copied->outer.Get(), outside);
  ASSERT_EQ(copied->list.size(), 3u);
  EXPECT_EQ(copied->list[0].Get(), copiedChild);
  EXPECT_EQ(copied->list[1].Get(), outside);
  // The root counts as part of its own tree, so a reference to it leads to the copied root.
  EXPECT_EQ(copied->list[2].Get(), copy);
  EXPECT_EQ(copied->value, 7);
  EXPECT_EQ(awakeCalls, 2) << "Awake runs once on each copied component, inside the call";

  // Independent: changing the copy leaves the original alone.
  copied->value = 9;
  EXPECT_EQ(linker->value, 7);
}

TEST_F(InstantiateTest, PlacementForms) {
  auto* parent = GameObject::Create("parent");
  parent->GetTransform()->SetPosition({10, 0, 0});
  parent->GetTransform()->SetLocalScale({2, 2, 2});
  auto* original = GameObject::Create("original");
  original->GetTransform()->SetLocalPosition({1, 2, 0});

  GameObject* keepLocal = Instantiate(original, parent->GetTransform());
  // The local position is kept, so the parent's scale and offset move the object: (1 * 2 + 10, 2 *
  // 2, 0) is (12, 4, 0).
  EXPECT_EQ(keepLocal->GetTransform()->LocalPosition(), (Vector3{1, 2, 0}));
  EXPECT_EQ(keepLocal->GetTransform()->Position(), (Vector3{12, 4, 0}));

  // With true the world position is kept instead, here the (1, 2, 0) that the unparented original
  // has.
  GameObject* keepWorld = Instantiate(original, parent->GetTransform(), true);
  EXPECT_EQ(keepWorld->GetTransform()->Position(), (Vector3{1, 2, 0}));

  GameObject* at = Instantiate(original, Vector3{0, 5, 0}, Quaternion::Identity());
  EXPECT_EQ(at->GetTransform()->Position(), (Vector3{0, 5, 0}));
  EXPECT_EQ(at->GetTransform()->Parent(), nullptr);
}

TEST_F(InstantiateTest, InactiveCopiesStayAsleepUntilActivated) {
  auto* original = GameObject::Create("pooled");
  original->AddComponent<Linker>();
  original->SetActive(false);
  // The original woke in AddComponent before it was turned off, and its awake flag is copied
  // along. So the counter, not the flag, tells whether the copy woke.
  awakeCalls = 0;
  GameObject* copy = Instantiate(original);
  EXPECT_FALSE(copy->ActiveSelf());
  EXPECT_EQ(awakeCalls, 0);
  copy->SetActive(true);
  EXPECT_EQ(awakeCalls, 1);
}

TEST_F(InstantiateTest, TemplatesNeverWakeAndCopiesDo) {
  // Registering only stores the builder. It makes ordinary objects, and the first load turns them
  // into a template.
  Templates::Register("Prefabs/Linked", [] {
    auto* root = GameObject::Create("Linked");
    auto* child = GameObject::Create("Child");
    child->GetTransform()->SetParent(root->GetTransform());
    root->AddComponent<Linker>()->inner = child;
    return root;
  });
  awakeCalls = 0;
  GameObject* tmpl = Templates::Load("Prefabs/Linked");
  ASSERT_NE(tmpl, nullptr);
  EXPECT_TRUE(tmpl->IsTemplate());
  EXPECT_EQ(Templates::Load("Prefabs/Linked"), tmpl) << "built once";
  EXPECT_EQ(awakeCalls, 0);
  EXPECT_EQ(FindObjectOfType<Linker>(true), nullptr) << "templates are not scene objects";
  EXPECT_EQ(Templates::Load("Prefabs/Missing"), nullptr);

  // Given a component, Instantiate copies the whole object it sits on and returns the matching
  // component of the copy.
  auto* copy = Instantiate(Templates::LoadComponent<Linker>("Prefabs/Linked"));
  ASSERT_NE(copy, nullptr);
  EXPECT_FALSE(copy->GetGameObject()->IsTemplate());
  EXPECT_EQ(awakeCalls, 1);
  // The template's reference to its child must lead to the copy's own child, whose parent is the
  // copied root.
  EXPECT_EQ(copy->inner->GetTransform()->Parent(), copy->GetTransform());
  // Start waits for a frame. The template is left out of that frame and stays unstarted.
  Step();
  EXPECT_TRUE(copy->HasStarted());
  EXPECT_FALSE(tmpl->GetComponent<Linker>()->HasStarted());
}

TEST_F(InstantiateTest, AnAsyncTemplateLoadFinishesInALaterFrame) {
  // Static, so the builder can use it without a capture and it stays valid as long as the builder
  // is registered. It is set to 0 separately because a static is initialized just once, even if
  // the test is repeated.
  static int built;
  built = 0;
  Templates::Register("Prefabs/Later", [] {
    ++built;
    return GameObject::Create("Later");
  });
  const auto request = Templates::LoadAsync("Prefabs/Later");
  // An unknown name still gives a request, which ends as done with a null asset.
  const auto missing = Templates::LoadAsync("Prefabs/Missing");
  EXPECT_FALSE(request->IsDone());
  EXPECT_EQ(request->Progress(), 0.0f);
  EXPECT_EQ(request->Asset(), nullptr);
  EXPECT_EQ(built, 0);
  Step();
  ASSERT_TRUE(request->IsDone());
  EXPECT_EQ(request->Progress(), 1.0f);
  // Load returns the template that the request built, so the builder's count stays at 1.
  EXPECT_EQ(request->Asset(), Templates::Load("Prefabs/Later"));
  EXPECT_EQ(built, 1);
  EXPECT_TRUE(missing->IsDone());
  EXPECT_EQ(missing->Asset(), nullptr);
}

TEST_F(InstantiateTest, TemplateFirstLoadedInsideASceneCompositionGoesToTheStore) {
  Templates::Register("Prefabs/Inner", [] { return GameObject::Create("Inner"); });
  world_->BeginComposition();
  GameObject* sceneObject = GameObject::Create("SceneObject");
  // This first load runs the builder while the scene is being composed. Its object must go to the
  // template store, and the objects made before and after it to the scene.
  GameObject* tmpl = Templates::Load("Prefabs/Inner");
  GameObject* after = GameObject::Create("After");
  world_->EndComposition();
  ASSERT_NE(tmpl, nullptr);
  EXPECT_TRUE(tmpl->IsTemplate());
  EXPECT_FALSE(sceneObject->IsTemplate());
  EXPECT_FALSE(after->IsTemplate()) << "the scene's composition goes on into the scene";
}

}  // namespace
}  // namespace engine
