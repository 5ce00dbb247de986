#pragma once

#include <string>

#include "engine/core/data_asset.h"
#include "engine/core/object.h"
#include "engine/core/value_type.h"
#include "engine/render/sprite.h"
#include "game/cosmetics/skills/skill_interfaces.h"

namespace tapline {

// A character's skill: an authored asset that the character's record lists. Its texts are shown as
// authored, untranslated.
class BaseSkill : public engine::DataAsset, public virtual ISkill {
 public:
  engine::Ref<engine::Sprite> icon;

  static void Describe(engine::RecordBuilder<BaseSkill>& r) { r.Field("icon", &BaseSkill::icon); }

  engine::Sprite* Icon() const override { return icon.Get(); }
};

// Every skill kind known by its "$type" in documents.
void RegisterSkillTypes();

}  // namespace tapline
