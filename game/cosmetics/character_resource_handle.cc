#include "game/cosmetics/character_resource_handle.h"

#include <memory>

#include "engine/core/log.h"
#include "engine/core/templates.h"
#include "engine/core/wait.h"
#include "engine/io/files.h"
#include "engine/prefs/player_prefs.h"
#include "game/cosmetics/load_results.h"

namespace tapline {

bool CharacterResourceHandle::IsVoiceEnabled() const {
  return engine::PlayerPrefs::GetInt("CharacterVoice" + id_, 1) > 0;
}

engine::Routine CharacterResourceHandle::Load() const {
  // The id is stored outside text: it names a template only while it stays inside the characters' folder.
  if (const auto checked = engine::Files::ResolveUnder({}, id_); !checked.Ok()) {
    engine::Log::Error("Character refused: " + checked.ErrorMessage());
    co_return;
  }
  const std::string path = kCharacterFolder + id_;
  const std::shared_ptr<engine::TemplateRequest> request = engine::Templates::LoadAsync(path);
  // A plain pointer in the wait: the local keeps the request alive, and no shared owner sits in a co_yield
  // temporary.
  co_yield engine::Wait::Until([pending = request.get()] { return pending->IsDone(); });
  engine::GameObject* root = request->Asset();
  if (!root) {
    engine::Log::Error("Couldn't not load character from " + path);
    co_return;
  }
  co_yield engine::Yield::Value(LoadedObjectResult{engine::Ref<engine::Object>(root)});
}

int CharacterResourceHandle::CoinMultiplier() const {
  for (const CharacterSkill& skill : skills_)
    if (skill.kind == CharacterSkill::Kind::CoinIncrease) return skill.multiple;
  return 1;
}

}  // namespace tapline
