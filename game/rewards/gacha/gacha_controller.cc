/*
 * Takes a menu screen's gachas from start-up to an open popup. Start settles recorded draws,
 * collects the active gachas and may offer an unseen one by itself; the button is the other way
 * in. Both end in OpenGachaPopup, which reuses the popup of that gacha id or makes one under this
 * object. activeGachas is filled in Start and read by the later calls, so it doesn't follow a
 * gacha that opens or ends afterwards.
 */
#include "game/rewards/gacha/gacha_controller.h"

#include "engine/core/instantiate.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/templates.h"
#include "game/core/debug_logger.h"
#include "game/core/game_config.h"
#include "game/core/scene_names.h"
#include "game/rewards/gacha/gacha_draw_record.h"
#include "game/storage/player_data_store.h"

namespace tapline {

void GachaController::Describe(engine::TypeBuilder<GachaController>& type) {
  type.Field("listGachasCollection", &GachaController::listGachasCollection)
      .Field("gachaButton", &GachaController::gachaButton)
      .Field("gachaPopups", &GachaController::gachaPopups)
      .Operation("OnClickGachaButton", &GachaController::OnClickGachaButton);
}

void GachaController::Start() {
  const GachaMasterCollection* collection = listGachasCollection.Get();
  // What a draw cut short in an earlier run bought is granted before anything else.
  if (collection)
    for (const engine::Ref<GachaMaster>& gacha : collection->listGachaMaster)
      if (gacha) GachaDrawRecord::Settle(*gacha);
  engine::GameObject* button = gachaButton.Get();
  // Checked after the settling above, so a draw already paid for is granted even with the gacha
  // system switched off.
  if (GameConfig::GACHA_SYSTEM_ENABLE < 1) {
    if (button) button->SetActive(false);
    return;
  }
  activeGachas.clear();
  if (collection)
    for (GachaMaster* gacha : collection->GetActiveGachas()) activeGachas.emplace_back(gacha);
  if (button) button->SetActive(!activeGachas.empty());
  ShowUnseenGacha();
}

void GachaController::ShowUnseenGacha() {
  if (GameConfig::GACHA_SYSTEM_ENABLE == 0) return;
  if (engine::SceneManager::ActiveSceneName() != SceneNames::SCENE_MODE_SELECT()) return;
  for (const engine::Ref<GachaMaster>& entry : activeGachas) {
    GachaMaster* gacha = entry.Get();
    if (!gacha || PlayerDataStore::IsGachaShown(gacha->id)) continue;
    // Only the first unseen gacha is offered, affordable or not.
    if (PlayerDataStore::GetGachaItemCount(gacha->ItemId()) < gacha->numItemPerRound) return;
    OpenGachaPopup(*gacha);
    // Reached once the player can pay; the return above leaves the gacha unseen, so a later start
    // tries it again.
    PlayerDataStore::SetGachaShown(gacha->id, 1);
    return;
  }
}

void GachaController::OnClickGachaButton() {
  if (GameConfig::GACHA_SYSTEM_ENABLE == 0) return;
  // Needs exactly one active gacha: an empty list and a list of two both end in the log line.
  GachaMaster* only = activeGachas.size() == 1 ? activeGachas[0].Get() : nullptr;
  if (!only) {
    DebugLogger::LogError(kMultiGachaMessage);
    return;
  }
  OpenGachaPopup(*only);
}

GachaPopup* GachaController::PopupOf(GachaMaster& gacha) {
  for (const engine::Ref<GachaPopup>& entry : gachaPopups) {
    GachaPopup* popup = entry.Get();
    // A popup receives its gachaMaster on its first Open, so one that hasn't been opened matches
    // no gacha here.
    const GachaMaster* shown = popup ? popup->gachaMaster.Get() : nullptr;
    if (shown && shown->id == gacha.id) return popup;
  }
  // The gacha's own popup wins; the shared template is loaded when it has none.
  engine::GameObject* source = gacha.customGachaPopup.Get();
  if (!source) source = engine::Templates::Load(GachaPopup::kTemplatePath);
  GachaPopup* template_ = source ? source->GetComponent<GachaPopup>() : nullptr;
  if (!template_) {
    engine::Log::Error("[Gacha] no popup template for " + gacha.id + ": " +
                       (source ? "the template has no GachaPopup" : std::string("none registered")));
    return nullptr;
  }
  engine::GameObject* copy = engine::Instantiate(source, GetTransform());
  copy->GetTransform()->SetPosition({0, 0, 0});
  GachaPopup* popup = copy->GetComponent<GachaPopup>();
  // Kept so that the next opening of this gacha finds the copy instead of making another.
  gachaPopups.emplace_back(popup);
  return popup;
}

void GachaController::OpenGachaPopup(GachaMaster& gacha) {
  if (GachaPopup* popup = PopupOf(gacha)) popup->Open(gacha);
}

}  // namespace tapline
