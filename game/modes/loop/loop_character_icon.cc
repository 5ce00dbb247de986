#include "game/modes/loop/loop_character_icon.h"

#include "engine/core/instantiate.h"
#include "engine/core/world.h"

namespace tapline {

void LoopCharacterIcon::Describe(engine::TypeBuilder<LoopCharacterIcon>& type) {
  type.Inherit<DownloadAsset>().Operation("OnClick", &LoopCharacterIcon::OnClick);
}

void LoopCharacterIcon::OnClick() {
  if (!isDownloaded) Download();
}

void LoopCharacterIcon::OnDownloaded(engine::GameObject* downloaded) {
  DownloadAsset::OnDownloaded(downloaded);
  if (!downloaded) return;
  if (engine::GameObject* previous = character.Get()) engine::Destroy(previous);
  character = engine::Instantiate(downloaded, GetTransform(), false);
}

}  // namespace tapline
