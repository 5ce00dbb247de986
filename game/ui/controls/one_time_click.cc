/*
 * Keeps a pressed object hidden through one integer in the preferences, which Start reads, Click
 * sets to 0 and ResetClick deletes.
 */
#include "game/ui/controls/one_time_click.h"

#include "engine/core/game_object.h"
#include "engine/prefs/player_prefs.h"

namespace tapline {

void OneTimeClick::Start() {
  if (key.empty()) key = GetGameObject()->Name();
  // A missing entry reads as the default 1, so an unpressed or reset object shows and a stored 0
  // hides it.
  GetGameObject()->SetActive(engine::PlayerPrefs::GetInt(key, 1) > 0);
}

void OneTimeClick::Click() {
  engine::PlayerPrefs::SetInt(key, 0);
  GetGameObject()->SetActive(false);
}

void OneTimeClick::ResetClick() {
  engine::PlayerPrefs::DeleteKey(key);
}

void OneTimeClick::Describe(engine::TypeBuilder<OneTimeClick>& type) {
  type.Field("key", &OneTimeClick::key)
      .Operation("Click", &OneTimeClick::Click)
      .Operation("ResetClick", &OneTimeClick::ResetClick);
}

}  // namespace tapline
