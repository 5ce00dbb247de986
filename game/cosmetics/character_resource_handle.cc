#include "game/cosmetics/character_resource_handle.h"

#include "engine/prefs/player_prefs.h"

namespace tapline {

bool CharacterResourceHandle::IsVoiceEnabled() const {
  return engine::PlayerPrefs::GetInt("CharacterVoice" + id_, 1) > 0;
}

int CharacterResourceHandle::CoinMultiplier() const {
  for (const CharacterSkill& skill : skills_)
    if (skill.kind == CharacterSkill::Kind::CoinIncrease) return skill.multiple;
  return 1;
}

}  // namespace tapline
