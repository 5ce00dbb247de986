#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/physics/pointer_collider_router.h"
#include "engine/resources/text_asset.h"
#include "engine/tween/tween.h"
#include "engine/ui/ui_text.h"

namespace tapline {

// One line of a JSON dialogue; a member that is missing (or not a string) has no value.
struct DialogueItem {
  std::optional<std::string> portrait;
  std::optional<std::string> expression;
  std::optional<std::string> text;
  std::optional<std::string> boxState;
  std::optional<std::string> sound;
};

// The story dialogue box: reads one conversation (JSON, or ":portrait:[expression:]text" lines) chosen by
// stage and language, and shows it line by line: the speaker's portrait and expression, the text typed
// into `dialogText` while the voice clip repeats, the box animated toward the speaker. A tap completes
// the typing or goes on; after the last line the box hides itself and calls back once.
//
// `lineIndex` is never reset, so one box object plays one dialogue.
class Dialog : public engine::Component, public engine::IColliderPointerHandler {
 public:
  static constexpr const char* kHeroPortrait = "dv";
  static constexpr const char* kDefaultVoicePath = "Audio/pixelText";
  static constexpr float kAutoRunDelay = 1.0f;
  // A speaker nearer the middle than this opens the centred box, which is never mirrored.
  static constexpr float kCenterHalfWidth = 2.0f;

  // --- Settings ---------------------------------------------------------------------------------------
  engine::Ref<engine::GameObject> opPlayer;
  engine::Ref<engine::GameObject> myPlayer;
  bool isUseCustomCharacter = false;
  // Portraits named after portrait ids; the first also stands in for an unset opPlayer or myPlayer.
  std::vector<engine::Ref<engine::GameObject>> listCustomPlayer;
  // Portraits named after portrait ids that show the previous line's speaker.
  std::vector<engine::Ref<engine::GameObject>> listCustomPlayerBefore;
  engine::Ref<engine::UiText> dialogText;
  engine::Ref<engine::UiText> dialogTextBefore;
  // Not empty: the text resource is "maps/" + this id.
  std::string dialogTextId;
  engine::Ref<engine::TextAsset> dialogTextAsset;
  // The box's own texts by language index.
  std::vector<engine::Ref<engine::TextAsset>> listDialogTextAsset;
  // Colon format only: one line drawn at random.
  bool isRandomText = false;
  std::vector<engine::Ref<engine::AudioClip>> listCustomSound;
  engine::Ref<engine::AudioClip> opPlayerSound;
  engine::Ref<engine::AudioClip> myPlayerSound;
  engine::Ref<engine::AudioClip> defaultPlayerSound;
  engine::Ref<engine::AudioClip> dialogCloseSound;
  bool autoRun = false;
  // Colon format: the lines carry an expression field; recomputed by Load.
  bool hasExpression = false;
  engine::Ref<engine::Animator> animBoxState;
  bool hasSound = true;

  // --- State ------------------------------------------------------------------------------------------
  std::vector<std::string> lines;
  // Set for a JSON text; its items are read instead of `lines`.
  std::optional<std::vector<DialogueItem>> dialogueItems;
  int lineIndex = -1;
  std::function<void()> onEnd;
  std::optional<std::string> currentPortrait;
  std::optional<std::string> currentExpression;
  std::optional<std::string> currentText;
  std::optional<std::string> currentBoxState;
  std::optional<std::string> currentSound;
  bool isHeroSpeaking = false;
  bool portraitChanged = false;
  bool boxStateChanged = false;

  static void Describe(engine::TypeBuilder<Dialog>& type);

  // Load(dialogTextId, no callback), for calls from scene data.
  void Load();
  // Reads the text chosen by `id` and the language, keeps `callback` for the end, shows the first line
  // and makes the box visible. A text that cannot be had or has no line ends the box at once (hidden).
  void Load(const std::string& id, std::function<void()> callback);
  // Ends the box after the last line, completes a line still typing, or shows the next line.
  virtual void NextLine();
  // A tap: advances unless the pause panel holds the game.
  void OnSkip();
  // Hides the box and stops the typing and the voice without completing them; onEnd runs once.
  virtual void End();
  engine::GameObject* GetCurrentPlayer();
  engine::AudioClip* GetSound(const std::optional<std::string>& name) const;
  void AddSound(engine::Ref<engine::AudioClip> clip);

  void OnMouseUp() override { OnSkip(); }
  void OnDisable() override { End(); }
  void OnDestroy() override { End(); }

 protected:
  void ShowLine();
  void PlayExpression(engine::GameObject* speaker, const std::optional<std::string>& expression);
  void FreezeExpression(engine::GameObject* speaker, const std::optional<std::string>& expression);
  void OnTypingComplete();

 private:
  // The typing or its voice is running.
  bool IsTyping() const;
  engine::TextAsset* ChooseTextAsset(const std::string& id) const;
  // False (logged) for a JSON text that does not parse or whose "dialogue" is not an array.
  bool ReadText(const std::string& text);
  int LineCount() const;
  // Takes line `lineIndex` into the current fields; false for a colon line too short to show.
  bool TakeLine();
  void AnimateBox(engine::GameObject* speaker);
  engine::AudioClip* VoiceClip() const;

  engine::Tween typing_;
  engine::Sequence voice_;
  // Set by End; Load shows the box only when its first line did not end it.
  bool ended_ = false;
};

}  // namespace tapline
