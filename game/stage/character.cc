#include "game/stage/character.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "game/gameplay/notes/box_base_data.h"

namespace tapline {

void Character::Describe(engine::TypeBuilder<Character>& type) {
  type.Field("tag", &Character::tag)
      .Field("tags", &Character::tags)
      .Field("animComboName", &Character::animComboName)
      .Field("hasVoice", &Character::hasVoice);
}

bool Character::HasTag(const std::string& value) const {
  return tag == value || std::find(tags.begin(), tags.end(), value) != tags.end();
}

void Character::Sing(int lane) {
  lastSungLane = lane;
}

void Character::Sing(const BoxBaseData& note) {
  Sing(note.note_id % 4);
}

void Character::SingLongStart(int lane) {
  lastSungLane = lane;
  isSingingLong = true;
}

void Character::SingLongEnd(int lane) {
  lastSungLane = lane;
  isSingingLong = false;
}

void Character::MissNote(int lane) {
  lastMissLane = lane;
}

void Character::PlayAnimationByName(const std::string& name) {
  if (GetGameObject()->ActiveInHierarchy() && !name.empty()) lastAnimation = name;
}

}  // namespace tapline
