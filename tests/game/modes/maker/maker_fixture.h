/*
 * Builds a character maker screen entirely in code, so a test can add parts, step frames and read
 * the result without a scene file. The constructor wires the catalogues, marks, panels, list, row
 * template and figure into the screen before it steps the first frame. Tests then add parts
 * through the helpers, which write into the same catalogue objects the screen points at. The
 * fixture owns the sprites and audio clips behind those parts, and shares ownership of the
 * catalogues with the screen. The static ad hook is replaced for the fixture's lifetime and put
 * back by the destructor.
 */
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/recycling_list_view.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/ui_image.h"
#include "game/modes/maker/character_maker_controller.h"
#include "game/modes/maker/character_maker_game_controller.h"
#include "game/modes/maker/character_part_item_ui.h"
#include "game/ui/screens/scene_controller.h"
#include "tests/support/world_fixture.h"

namespace tapline::testing {

// A maker screen of its own: catalogues of test parts (each visual part a template with one sprite of
// `kPartPixels`), a row template of `cells` cells, a figure with its six anchors and audio source, and the
// interstitial hook counting its calls.
class MakerTest : public engine::testing::WorldTest {
 protected:
  static constexpr int kPartPixels = 100;

  explicit MakerTest(int cells = 3) {
    previousAds_ = SceneController::showAdsAndLoading;
    // The replacement only counts: it calls neither callback it is given, so work that waits for
    // one of them does not run in these tests.
    SceneController::showAdsAndLoading = [this](bool, std::function<void(bool)>, std::function<void()>) {
      ++interstitials;
    };
    screen = engine::GameObject::Create("Screen")->AddComponent<CharacterMakerGameController>();
    // AddPart picks a catalogue by the numeric value of the part type and AddMusic uses index 5,
    // so this order (head, eyes, mouth, body, accessory, music) has to agree with the enum and
    // with the pointers assigned below.
    for (size_t kind = 0; kind < 6; ++kind) {
      catalogues[kind] = std::make_shared<ListCharacterPartData>();
      // Parts are handed out by reference while more are added.
      catalogues[kind]->listCharacterPartData.reserve(16);
      screen->ownedCatalogues.push_back(catalogues[kind]);
    }
    // These are plain pointers into the shared catalogues; the shares held in `ownedCatalogues`
    // and in the fixture keep them valid.
    screen->listHeads = catalogues[0].get();
    screen->listEyes = catalogues[1].get();
    screen->listMouths = catalogues[2].get();
    screen->listBodys = catalogues[3].get();
    screen->listAccessories = catalogues[4].get();
    screen->listMusics = catalogues[5].get();
    for (engine::Ref<engine::GameObject>* mark :
         {&screen->iconHeadSelected, &screen->iconEyesSelected, &screen->iconMouthSelected,
          &screen->iconBodySelected, &screen->iconAccessorySelected, &screen->iconMusicSelected}) {
      *mark = engine::GameObject::Create("Mark");
      (*mark)->SetActive(false);
    }
    for (engine::Ref<engine::GameObject>* panel : {&screen->mainUI, &screen->gameUI, &screen->resultUI})
      *panel = engine::GameObject::Create("Panel");
    screen->btnMakeCharacter = engine::GameObject::Create("Make");
    screen->btnMakeCharacter->SetActive(false);

    auto* canvas = engine::Canvas::CreateOverlay("Canvas", {720, 1280});
    engine::GameObject* view = engine::GameObject::Create("List");
    view->GetTransform()->SetParent(canvas->GetTransform(), false);
    // The view is 900 high and a row from MakeRowTemplate is 150, so about six rows fit before the
    // list has to recycle, spacing aside.
    view->AddComponent<engine::RectTransform>()->SetSizeDelta({600, 900});
    view->AddComponent<engine::ScrollRect>();
    screen->scroller = view->AddComponent<engine::RecyclingListView>();
    screen->characterPartItemRowTemplate = MakeRowTemplate(cells);

    engine::GameObject* holder = engine::GameObject::Create("Holder");
    figure = MakeFigure(holder->GetTransform());
    screen->characterMakerController = figure;
    // The first frame comes last, so whatever the components do in it finds every reference above
    // already set.
    Step();
  }
  // The hook is static and captures `this`, so leaving it in place would let a later call reach a
  // destroyed fixture.
  ~MakerTest() override { SceneController::showAdsAndLoading = previousAds_; }

  // Builds one row with its cells in index order, so `Cell0` is the first entry of the row's list.
  // Each cell has its icon on its own object and its selection mark on an inactive child. The root
  // is switched off at the end, which makes it a pattern to copy and not a row on view.
  CharacterPartItemRowUI* MakeRowTemplate(int cells) {
    engine::GameObject* root = engine::GameObject::Create("Row");
    root->AddComponent<engine::RectTransform>()->SetSizeDelta({600, 150});
    auto* row = root->AddComponent<CharacterPartItemRowUI>();
    for (int i = 0; i < cells; ++i) {
      engine::GameObject* object = engine::GameObject::Create("Cell" + std::to_string(i));
      object->GetTransform()->SetParent(root->GetTransform(), false);
      object->AddComponent<engine::RectTransform>();
      auto* cell = object->AddComponent<CharacterPartItemUI>();
      cell->icon = object->AddComponent<engine::UiImage>();
      engine::GameObject* mark = engine::GameObject::Create("Selected");
      mark->GetTransform()->SetParent(object->GetTransform(), false);
      mark->SetActive(false);
      cell->iconSelected = mark;
      row->listCharacterPartItemUIs.emplace_back(cell);
    }
    root->SetActive(false);
    return row;
  }

  // Returns a bare figure without storing it in `figure` or the screen, so a test can also build
  // further ones under a parent of its choice.
  CharacterMakerController* MakeFigure(engine::Transform* parent) {
    engine::GameObject* root = engine::GameObject::Create("Figure");
    root->GetTransform()->SetParent(parent, false);
    auto* made = root->AddComponent<CharacterMakerController>();
    made->audioSource = root->AddComponent<engine::AudioSource>();
    const auto anchor = [&](const char* name, engine::Vector3 at) {
      engine::GameObject* object = engine::GameObject::Create(name);
      object->GetTransform()->SetParent(root->GetTransform(), false);
      object->GetTransform()->SetLocalPosition(at);
      return object->GetTransform();
    };
    // The six heights all differ, so a part hung on the wrong anchor can be told by its position.
    made->headTransform = anchor("Head", {0, 1, 0});
    made->eyesTransform = anchor("Eyes", {0, 1.1f, 0});
    made->mouthTransform = anchor("Mouth", {0, 0.8f, 0});
    made->bodyTransform = anchor("Body", {0, 0, 0});
    made->accessoryTransform = anchor("Accessory", {0, 1.6f, 0});
    made->staticTransform = anchor("Static", {0, -1, 0});
    return made;
  }

  // The sprite takes over the texture and `sprites_` keeps the sprite. The returned pointer stays
  // good while the vector grows, because only the owning pointers move.
  engine::Sprite* PixelSprite(int width, int height) {
    auto texture = std::make_unique<engine::Texture2D>(width, height);
    std::vector<engine::Color32> pixels(static_cast<size_t>(width * height), {200, 100, 50, 255});
    texture->SetPixels32(pixels);
    texture->Apply();
    sprites_.push_back(engine::Sprite::Owning(std::move(texture)));
    return sprites_.back().get();
  }

  // A visual part of `type` whose template draws one sprite; without a template when `withTemplate` is off.
  CharacterPartData& AddPart(CharacterPartType type, const std::string& id, bool withTemplate = true,
                             bool isStatic = false) {
    CharacterPartData part;
    part.id = id;
    part.type = type;
    part.isStaticPosition = isStatic;
    part.icon = PixelSprite(8, 8);
    if (withTemplate) {
      // The holder is made by the first part that needs a template and shared by the later ones.
      if (!templates_) {
        // Active templates under a hidden holder, so their copies show.
        templates_ = engine::GameObject::Create("Templates");
        templates_->SetActive(false);
      }
      engine::GameObject* object = engine::GameObject::Create("template " + id);
      object->GetTransform()->SetParent(templates_->GetTransform(), false);
      object->AddComponent<engine::SpriteRenderer>()->SetSprite(PixelSprite(kPartPixels, kPartPixels));
      part.partTemplate = object;
    }
    // The returned reference points into the vector, so it holds only while the catalogue stays
    // within the 16 entries reserved in the constructor; a 17th part may move the storage.
    auto& list = catalogues[static_cast<size_t>(type)]->listCharacterPartData;
    list.push_back(part);
    return list.back();
  }

  // A music part with `clips` one-second clips and the given loop length.
  CharacterPartData& AddMusic(const std::string& id, int clips, float timeLoop) {
    CharacterPartData part;
    part.id = id;
    part.type = CharacterPartType::Music;
    for (int i = 0; i < clips; ++i) {
      // Two channels at 44100 frames a second need 2 x 44100 = 88200 samples for one second.
      clips_.push_back(
          engine::AudioClip::Create(id + std::to_string(i), 2, 44100, std::vector<float>(88200, 0.1f)));
      part.musicLoopData.musicLoops.emplace_back(clips_.back().get());
    }
    part.musicLoopData.timeLoop = timeLoop;
    part.animationDatas = {{"Bob", 0}};
    auto& list = catalogues[5]->listCharacterPartData;
    list.push_back(part);
    return list.back();
  }

  // One part of every kind, recorded in the screen's record.
  CharacterMakerData FullRecord() {
    AddPart(CharacterPartType::Head, "h");
    AddPart(CharacterPartType::Eyes, "e");
    AddPart(CharacterPartType::Mouth, "m");
    AddPart(CharacterPartType::Body, "b");
    AddPart(CharacterPartType::Accessory, "a");
    AddMusic("beat", 2, 4.8f);
    // The ids must match those given to the parts just added, since they are the only link between
    // record and catalogues. The record is returned, and the caller passes it on.
    CharacterMakerData record;
    record.headId = "h";
    record.eyesId = "e";
    record.mouthId = "m";
    record.bodyId = "b";
    record.accessoryId = "a";
    record.musicId = "beat";
    return record;
  }

  // Read `adActionCount` before the action and pass it here: 3 before and 5 after gives 2.
  int CountedSince(int before) const { return screen->adActionCount - before; }

  CharacterMakerGameController* screen = nullptr;
  CharacterMakerController* figure = nullptr;
  std::array<std::shared_ptr<ListCharacterPartData>, 6> catalogues;
  int interstitials = 0;

 private:
  SceneController::ShowAdsAndLoadingHook previousAds_;
  // Null until AddPart first makes a template.
  engine::GameObject* templates_ = nullptr;
  std::vector<std::unique_ptr<engine::Sprite>> sprites_;
  std::vector<std::unique_ptr<engine::AudioClip>> clips_;
};

}  // namespace tapline::testing
