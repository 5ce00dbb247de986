/*
 * Checks how stored made characters become pairs of an icon in a container and a hidden,
 * ready-built figure. The loader takes the list from CharacterMakerStore, works over a few frames
 * and then runs a callback, so the tests read its results after that callback. They save a list
 * where one is needed, load it through LoadAndCountFrames and inspect the loader's icons and
 * figures, which share an index.
 */
#include "game/modes/maker/list_character_maker_loader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/layers.h"
#include "engine/io/data_folder.h"
#include "engine/ui/rect_transform.h"
#include "game/modes/loop/loop_character_icon.h"
#include "game/modes/loop/loop_character_slot.h"
#include "game/modes/maker/avatar_snapshot.h"
#include "tests/game/modes/maker/maker_fixture.h"

namespace tapline::testing {
namespace {

class MadeCharacterLoaderTest : public MakerTest {
 protected:
  // Layer 8 has to carry its name before a load, since the figures are expected on the layer found
  // by that name. The templates sit under an inactive parent, which keeps them out of the running
  // scene while they serve as sources for the loader.
  MadeCharacterLoaderTest() {
    // The game names it at start-up.
    engine::Layers::Define(8, "Map");
    engine::GameObject* object = engine::GameObject::Create("Loader");
    loader = object->AddComponent<ListCharacterMakerLoader>();
    container = engine::GameObject::Create("Container");
    container->AddComponent<engine::RectTransform>();
    loader->container = container->GetTransform();
    engine::GameObject* templates = engine::GameObject::Create("Templates");
    templates->SetActive(false);
    engine::GameObject* icon = engine::GameObject::Create("Icon");
    icon->GetTransform()->SetParent(templates->GetTransform(), false);
    icon->AddComponent<engine::RectTransform>();
    loader->loopCharacterIconTemplate = icon->AddComponent<LoopCharacterIcon>();
    loader->characterMakerControllerTemplate = MakeFigure(templates->GetTransform());
  }

  // Loads and counts the frames until the callback, which must run once.
  int LoadAndCountFrames(bool destroyOld) {
    // The cap of 10 frames ends the wait if the callback never comes, and the check on calls then
    // fails. The three extra frames let a second callback show itself while calls, which the
    // lambda refers to, is still alive; they are not in the returned count.
    int calls = 0, frames = 0;
    loader->LoadListCharacterMaker(destroyOld, [&] { ++calls; });
    while (calls == 0 && frames < 10) {
      Step();
      ++frames;
    }
    Step(3);
    EXPECT_EQ(calls, 1);
    return frames;
  }

  ListCharacterMakerLoader* loader = nullptr;
  engine::GameObject* container = nullptr;
};

TEST_F(MadeCharacterLoaderTest, EachStoredRecordGetsAnIconAndAHiddenFigureWithItsAvatars) {
  CharacterMakerData first = FullRecord();
  first.avatarPath = (engine::DataFolder::Path() / "plain.png").string();
  // This picture is never written, so one load covers both a present and a missing avatar. The
  // second record is a copy and shares both paths.
  first.avatarSelectedPath = (engine::DataFolder::Path() / "missing.png").string();
  engine::Texture2D picture(4, 4);
  ASSERT_TRUE(AvatarSnapshot::SavePng(picture, first.avatarPath).Ok());
  CharacterMakerData second = first;
  second.headId = "gone";
  ASSERT_TRUE(CharacterMakerStore::Save({first, second}).Ok());

  EXPECT_EQ(LoadAndCountFrames(true), 3) << "the callback in the third frame";
  ASSERT_EQ(loader->characterIcons.size(), 2u);
  ASSERT_EQ(loader->madeCharacters.size(), 2u);
  for (size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(container->GetTransform()->GetChild(static_cast<int>(i))->GetGameObject(),
              loader->characterIcons[i].Get())
        << "in stored order";
    engine::GameObject* made = loader->madeCharacters[i].Get();
    EXPECT_FALSE(made->ActiveSelf());
    EXPECT_EQ(made->GetTransform()->LocalScale(), engine::Vector3(1.2f, 1.2f, 1.2f));
    const int map = engine::Layers::NameToLayer("Map");
    EXPECT_EQ(made->Layer(), map);
    // Passing true includes inactive objects, which is needed because the figure itself is hidden.
    for (const auto* child : made->GetComponentsInChildren<engine::Transform>(true))
      EXPECT_EQ(child->GetGameObject()->Layer(), map);
    auto* figureMade = made->GetComponent<CharacterMakerController>();
    EXPECT_EQ(loader->characterIcons[i]->GetComponent<LoopCharacterIcon>()->character.Get(), figureMade);
    EXPECT_NE(figureMade->iconDie.Get(), nullptr) << "the plain avatar";
    EXPECT_EQ(figureMade->icon.Get(), nullptr) << "a missing picture leaves that icon empty";
  }
  EXPECT_EQ(
      loader->madeCharacters[1]->GetComponent<CharacterMakerController>()->PartOf(CharacterPartType::Head),
      nullptr)
      << "a removed part is left out, the rest built";
}

TEST_F(MadeCharacterLoaderTest, ReloadingWithDestroyOldKeepsOneSetAndWithoutItAddsASecond) {
  ASSERT_TRUE(CharacterMakerStore::Save({FullRecord()}).Ok());
  // Two loads with true leave 1 icon, as the second removes what the first built. The load with
  // false then adds 1 to it, giving 2.
  LoadAndCountFrames(true);
  LoadAndCountFrames(true);
  EXPECT_EQ(loader->characterIcons.size(), 1u);
  EXPECT_EQ(container->GetTransform()->ChildCount(), 1);
  LoadAndCountFrames(false);
  EXPECT_EQ(loader->characterIcons.size(), 2u);
}

TEST_F(MadeCharacterLoaderTest, AnEmptyListBuildsNothingAndStillCallsBack) {
  // No list is saved here, yet the callback comes in the third frame just as it does with two
  // records, so a caller waiting on it is not left hanging.
  EXPECT_EQ(LoadAndCountFrames(true), 3);
  EXPECT_TRUE(loader->characterIcons.empty());
}

}  // namespace
}  // namespace tapline::testing
