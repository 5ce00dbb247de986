#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/gif_player.h"
#include "engine/core/game_object.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "game/cosmetics/character_gif_data.h"
#include "game/stage/character.h"

namespace tapline {

// A stage character whose animations are GIFs named by its description. Loading fetches (cached) and
// decodes every GIF onto a child renderer of its own, named id + "_" + animation; the stage character's
// triggers then show one child and restart its player. A sing, a long-note end or a miss returns to
// "Idle" after the sing time, on real time; only the latest return is ever pending.
class CharacterGif : public Character {
 public:
  static constexpr int kLongNoteCopies = 5;

  CharacterGifData characterData;
  bool isLoaded = false;
  engine::Ref<engine::GifPlayback> currentPlayer;
  engine::Ref<engine::GameObject> currentAnimationTransform;

  static void Describe(engine::TypeBuilder<CharacterGif>& type);

  void Awake() override;
  void OnDestroy() override;

  bool HasParameter(const std::string& name) const override;
  bool HasAnimation(const std::string& name) const override;
  void Sing(int index) override;
  void SetColor(engine::Color value) override;
  using Character::SetColor;
  void MissNote(int index) override;
  void SingLongEnd(int index) override;
  engine::Routine LoadCharacterResource() override;
  void SetTrigger(const std::string& name) override;
  // A GIF a beat shows starts as far in as the time since the beat was heard.
  void SetBeatTrigger(const std::string& name, float sinceBeat) override;
  void SetSortingOrder(int order) override;
  void Idle(int bpm, float sinceBeat) override;
  void SingLongStart(int index) override;
  // The GIF shown is the state. The template's animator has no dance states to take a dancing
  // character from its Idle to the first dance, so its Idle waits for the next beat's dance as an
  // animator's "idle_stop" does.
  bool ShowsState(std::string_view name) const override;

  // Plays the named state, then shows "Idle" and unlocks after `duration` seconds of real time.
  void PlayAnimationByName(const std::string& name, float duration);
  using Character::PlayAnimationByName;

  // Loads again after the description changed; the earlier children stay hidden and are reused by name.
  void RefreshGif();
  void ClearOldGif();
  void ClearGifPlayer();
  engine::Routine DownloadAllGif();
  std::string GetPlayerName(const std::string& animation) const;
  engine::SpriteRenderer* GetOrCreateAnimationRenderer(const std::string& childName);

  // Whether a return to Idle is waiting.
  bool IsReturnToIdlePending() const;

 protected:
  void UpdateIdleSpeed(float bpm) override;

 private:
  static engine::GifPlayer& Gifs();
  // Shows the named animation's child and restarts its GIF `alreadyRun` seconds in; one already shown
  // plays on.
  void Show(const std::string& name, float alreadyRun);
  void CancelReturnToIdle();
  // Replaces any pending return; `unlock` also ends a named animation then.
  void ScheduleReturnToIdle(float seconds, bool unlock = false);
  // Fetches an icon image; when it comes, the die icon is the whole image, the health icon is cut into
  // one to three frames by its proportions.
  engine::Routine FetchIcon(std::string url, bool dieIcon);
  engine::Sprite* IconSprite(engine::Texture2D* texture, int x, int width, int height);

  std::string returnId_;
  std::vector<std::shared_ptr<engine::Texture2D>> iconTextures_;
  std::vector<std::shared_ptr<engine::Sprite>> iconSprites_;
};

}  // namespace tapline
