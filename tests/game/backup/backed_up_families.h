/*
 * Builds a small, fixed set of cosmetics collections and songs and points the selection services
 * and the level controller at them, so that a backup has known ids to walk. The collections are
 * filled by the member initializers, which run before the constructor body hands them out through
 * Install. AddItems can enlarge them later for tests that need many keys.
 */
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "game/catalogue/level_controller.h"
#include "game/cosmetics/selected_character_resource.h"
#include "game/cosmetics/selected_custom_object_resource.h"
#include "game/cosmetics/selected_note_resource.h"
#include "tests/game/catalogue/song_list.h"
#include "tests/game/cosmetics/cosmetics_test_support.h"
#include "tests/game/storage/storage_fixture.h"

namespace tapline::testing {

// The collections and the song list a backup walks, owned by the test and installed in the services: a
// few characters of each slot, two note themes, one health bar, empty lists of the other item kinds and
// two songs. Needs a World.
class BackedUpFamilies {
 public:
  // An existing level controller is reused and one is created only when there is none; in both
  // cases its song list is replaced.
  BackedUpFamilies() {
    level_ = LevelController::ins.Get();
    if (!level_) level_ = engine::GameObject::Create("level")->AddComponent<LevelController>();
    level_->listSong = SongList({BareSong("tide", "w1"), BareSong("ember", "w1")});
    Install();
  }

  // Puts every collection back into its service.
  void Install() {
    auto* characters = SelectedCharacterResource::Instance();
    characters->selkas = engine::Ref<CharacterResourceCollection>(selkas_.get());
    characters->dorvins = engine::Ref<CharacterResourceCollection>(dorvins_.get());
    characters->opponents = engine::Ref<CharacterResourceCollection>(opponents_.get());
    SelectedNoteResource::Instance()->SetCollection(notes_.get());
    SelectedHealthBarResource::Instance()->SetCollection(bars_.get());
    SelectedTouchEffectResource::Instance()->SetCollection(touches_.get());
    SelectedComboTextResource::Instance()->SetCollection(comboTexts_.get());
    SelectedComboTextEachTurnResource::Instance()->SetCollection(comboTurns_.get());
    SelectedCountDownStartGameResource::Instance()->SetCollection(countdowns_.get());
  }

  LevelController* Level() const { return level_; }

  // `perKind` more items of each of the five item kinds ("<kind>-<n>").
  void AddItems(int perKind) {
    const std::pair<const char*, CustomObjectCollection*> kinds[] = {{"bar", bars_.get()},
                                                                     {"touch", touches_.get()},
                                                                     {"combo", comboTexts_.get()},
                                                                     {"turn", comboTurns_.get()},
                                                                     {"count", countdowns_.get()}};
    for (const auto& [kind, collection] : kinds)
      for (int i = 0; i < perKind; ++i)
        collection->collection.push_back(Item(kind + ("-" + std::to_string(i))));
  }

 private:
  // Sets nothing but the id; the other fields keep their defaults.
  static std::shared_ptr<CustomObjectResource> Item(std::string id) {
    auto item = std::make_shared<CustomObjectResource>();
    item->id = std::move(id);
    return item;
  }
  template <class C>
  static std::unique_ptr<C> Items(std::vector<std::string> ids) {
    auto collection = std::make_unique<C>();
    for (std::string& id : ids) collection->collection.push_back(Item(std::move(id)));
    return collection;
  }
  using Ids = std::vector<std::string>;

  // Not owned here: the controller is a component of a game object.
  LevelController* level_ = nullptr;
  std::unique_ptr<CharacterResourceCollection> selkas_ = Collection(Ids{"sk-reed", "sk-ash"}, "selkas");
  std::unique_ptr<CharacterResourceCollection> dorvins_ = Collection(Ids{"dv-moss"}, "dorvins");
  std::unique_ptr<CharacterResourceCollection> opponents_ = Collection(Ids{"op-flint"}, "opponents");
  std::unique_ptr<ListNoteResourceCollection> notes_ = Items<ListNoteResourceCollection>({"plain", "prism"});
  std::unique_ptr<HealthBarCollection> bars_ = Items<HealthBarCollection>({"bar-glow"});
  std::unique_ptr<TouchEffectCollection> touches_ = Items<TouchEffectCollection>({});
  std::unique_ptr<ComboTextCollection> comboTexts_ = Items<ComboTextCollection>({});
  std::unique_ptr<ComboTextEachTurnCollection> comboTurns_ = Items<ComboTextEachTurnCollection>({});
  std::unique_ptr<CountDownStartGameCollection> countdowns_ = Items<CountDownStartGameCollection>({});
};

}  // namespace tapline::testing
