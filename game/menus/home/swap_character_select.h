#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/ui/ui_image.h"
#include "game/catalogue/song.h"

namespace tapline {

// The choice of which of a song's two characters the player plays. The second is locked per song until a
// rewarded ad opens it for good.
class SwapCharacterSelect : public engine::Component {
 public:
  inline static const std::vector<std::string>& defaultUnlockSongIds = Song::kSwapOpenSongIds;

  engine::Ref<engine::UiImage> char1Image;
  engine::Ref<engine::UiImage> char2Image;
  engine::Ref<engine::GameObject> gSelect1;
  engine::Ref<engine::GameObject> gSelect2;
  engine::Ref<engine::GameObject> gLockChar2;
  bool isSwapCharacter = false;

  static void Describe(engine::TypeBuilder<SwapCharacterSelect>& type);

  // Binds the panel to a song, on its first character; none leaves the second locked.
  void Init(SongPtr song);
  void SelectChar1();
  // The second character when the song's swap is open; else an ad is offered and the choice stays.
  void SelectChar2();
  void SwapCharacter();
  void RefreshLock();
  void OnSwapAdRewarded();

 private:
  bool SwapOpen() const { return song_ && song_->IsSwapCharacterUnlocked(); }

  SongPtr song_;
};

}  // namespace tapline
