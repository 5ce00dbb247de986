/*
 * Turns a conversation text into lines that are typed out one after another. Load picks the text,
 * ReadText stores it as JSON items or colon lines, and NextLine steps `lineIndex`, has TakeLine
 * fill the current fields and has ShowLine start two tweens, the typing and the looping voice.
 * OnTypingComplete stops the voice and freezes the portrait; a tap, or a timer under autoRun, then
 * advances. Failure, the last line, disabling and destruction all lead to End, which hides the box
 * and reports through onEnd. The current fields keep the previous line until TakeLine overwrites
 * them, and the change flags rely on that.
 */
#include "game/gameplay/hud/dialogue/dialog.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/anim/animator_controller.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/data/json_value.h"
#include "engine/font/rich_text.h"
#include "engine/resources/resources.h"
#include "engine/text/strings.h"
#include "engine/text/text_case.h"
#include "engine/text/utf8.h"
#include "engine/tween/tweens.h"
#include "game/audio/audio_manager2.h"
#include "game/core/debug_logger.h"
#include "game/core/delayed_call.h"
#include "game/core/game_config.h"
#include "game/core/game_static_store.h"
#include "game/core/settings_store.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/game_static.h"
#include "game/ui/animation/image_animate.h"
#include "game/ui/popups/localisation/text_translator.h"

namespace tapline {

namespace {

// A non-object item, an absent key and a value of another type all give no value, so one malformed
// item leaves blank fields instead of failing the whole text. The type is tested first because
// get<std::string> throws on anything but a string.
std::optional<std::string> StringMember(const nlohmann::json& item, const char* key) {
  if (!item.is_object()) return std::nullopt;
  const auto found = item.find(key);
  if (found == item.end() || !found->is_string()) return std::nullopt;
  return found->get<std::string>();
}

// A missing name compares as "", so it hides every portrait whose object has a name.
bool NameMatches(const engine::GameObject* object, const std::optional<std::string>& name) {
  return object && engine::Strings::EqualsIgnoreCase(object->Name(), name.value_or(""));
}

// Fields from index `from` on, joined by ":" again (a text may hold colons); empty when there are none.
std::string JoinFrom(const std::vector<std::string>& fields, size_t from) {
  std::string joined;
  for (size_t i = from; i < fields.size(); ++i) {
    if (i > from) joined += ':';
    joined += fields[i];
  }
  return joined;
}

// The text without its first code point.
std::string_view DropFirst(std::string_view line) {
  // The decoded length is in bytes, so a multi-byte first character is removed whole.
  return line.substr(engine::Utf8::Decode(line, 0).length);
}

// Every state of the animator whose clip name, trimmed and in lower case, is the expression in lower case.
std::vector<std::string> ExpressionStates(const engine::Animator& animator,
                                          const std::optional<std::string>& expression) {
  std::vector<std::string> states;
  const engine::AnimatorController* controller = animator.Controller();
  if (!controller) return states;
  // The expression is lowered but not trimmed: "HAPPY" finds a clip named " Happy ", while "happy
  // " with a trailing space finds nothing.
  const std::string wanted = engine::TextCase::ToLower(expression.value_or(""));
  for (const engine::AnimatorState& state : controller->states)
    if (engine::TextCase::ToLower(engine::Strings::Trim(state.clip.name)) == wanted)
      states.push_back(state.name);
  return states;
}

// The built-in text at `path`; an empty path (a box with neither id) names none.
engine::TextAsset* BuiltInText(const std::string& path) {
  return path.empty() ? nullptr : engine::Resources::Load<engine::TextAsset>(path).Get();
}

}  // namespace

// The cast in the "Load" entry picks the overload without arguments; the bare name would be
// ambiguous.
void Dialog::Describe(engine::TypeBuilder<Dialog>& type) {
  type.Field("opPlayer", &Dialog::opPlayer)
      .Field("myPlayer", &Dialog::myPlayer)
      .Field("isUseCustomCharacter", &Dialog::isUseCustomCharacter)
      .Field("listCustomPlayer", &Dialog::listCustomPlayer)
      .Field("listCustomPlayerBefore", &Dialog::listCustomPlayerBefore)
      .Field("dialogText", &Dialog::dialogText)
      .Field("dialogTextBefore", &Dialog::dialogTextBefore)
      .Field("dialogTextId", &Dialog::dialogTextId)
      .Field("dialogTextAsset", &Dialog::dialogTextAsset)
      .Field("listDialogTextAsset", &Dialog::listDialogTextAsset)
      .Field("isRandomText", &Dialog::isRandomText)
      .Field("listCustomSound", &Dialog::listCustomSound)
      .Field("opPlayerSound", &Dialog::opPlayerSound)
      .Field("myPlayerSound", &Dialog::myPlayerSound)
      .Field("defaultPlayerSound", &Dialog::defaultPlayerSound)
      .Field("dialogCloseSound", &Dialog::dialogCloseSound)
      .Field("autoRun", &Dialog::autoRun)
      .Field("hasExpression", &Dialog::hasExpression)
      .Field("animBoxState", &Dialog::animBoxState)
      .Field("hasSound", &Dialog::hasSound)
      .Operation("Load", static_cast<void (Dialog::*)()>(&Dialog::Load))
      .Operation("NextLine", &Dialog::NextLine)
      .Operation("OnSkip", &Dialog::OnSkip)
      .Operation("End", &Dialog::End)
      .Operation<engine::Ref<engine::AudioClip>>("AddSound", &Dialog::AddSound);
}

void Dialog::Load() {
  Load(dialogTextId, nullptr);
}

// Tries sources from the most specific to the most general. With languages enabled that is the
// list entry for the language, or the built-in translation when the index lies outside the list,
// then dialogTextAsset, then the untranslated built-in text. With languages disabled it starts at
// dialogTextAsset. Returns null when all of them fail.
engine::TextAsset* Dialog::ChooseTextAsset(const std::string& id) const {
  const std::string basePath = dialogTextId.empty() ? id : "maps/" + dialogTextId;
  engine::TextAsset* asset = nullptr;
  if (GameConfig::SETTING_LANGUAGE_ENABLE < 1) {
    asset = dialogTextAsset.Get();
  } else {
    const int language = SettingsStore::CurrentLanguage();
    if (language >= 0 && language < static_cast<int>(listDialogTextAsset.size())) {
      // An index inside the list whose entry is unset does not try the built-in translation; it
      // falls through to dialogTextAsset.
      asset = listDialogTextAsset[language].Get();
    } else {
      const std::string code = SettingsStore::CurrentLanguageCode();
      // With dialogTextId "12" and language code "fr" the path is "maps/12-fr"; for "en" it is
      // plain "maps/12".
      asset = BuiltInText(code == "en" ? basePath : basePath + "-" + code);
    }
    if (!asset) asset = dialogTextAsset.Get();
  }
  if (!asset) asset = BuiltInText(basePath);
  return asset;
}

void Dialog::Load(const std::string& id, std::function<void()> callback) {
  const engine::TextAsset* asset = ChooseTextAsset(id);
  if (!asset) {
    engine::Log::Error("Error load text assets " + id);
    // Stored before End, because End is what calls it: a caller waiting for the dialogue to finish
    // is released even when there was no text.
    onEnd = std::move(callback);
    End();
    return;
  }
  if (GameConfig::SETTING_LANGUAGE_ENABLE >= 1 && SettingsStore::CurrentLanguageCode() != "en") {
    if (engine::UiText* text = dialogText.Get()) text->SetFont(TextTranslator::kFallbackFont);
    if (engine::UiText* before = dialogTextBefore.Get()) before->SetFont(TextTranslator::kFallbackFont);
  }
  if (!defaultPlayerSound) defaultPlayerSound = engine::Resources::Load<engine::AudioClip>(kDefaultVoicePath);
  onEnd = std::move(callback);
  if (!ReadText(asset->Text())) {
    End();
    return;
  }
  // Cleared before NextLine, which may end the box at once and set it again; the check below tells
  // the two outcomes apart.
  ended_ = false;
  NextLine();
  // A text with no line left has ended the box already; it stays hidden so nothing waits behind it.
  if (!ended_) GetGameObject()->SetActive(true);
}

bool Dialog::ReadText(const std::string& text) {
  // The very first character decides the format, so a JSON text with a space or line break before
  // the brace is read as colon lines.
  if (text.starts_with('{')) {
    const engine::Result<nlohmann::json> json = engine::ParseJson(text);
    if (!json) {
      engine::Log::Error("Dialogue text is not valid JSON: " + json.ErrorMessage());
      return false;
    }
    std::vector<DialogueItem> items;
    // A JSON object without "dialogue" leaves the item list empty. That still counts as read, and
    // NextLine then ends the box because there is no line to show.
    const auto found = json->is_object() ? json->find("dialogue") : json->end();
    if (json->is_object() && found != json->end()) {
      if (!found->is_array()) {
        engine::Log::Error("Dialogue text's \"dialogue\" is not an array");
        return false;
      }
      for (const nlohmann::json& item : *found)
        items.push_back({StringMember(item, "portrait"), StringMember(item, "expression"),
                         StringMember(item, "text"), StringMember(item, "boxState"),
                         StringMember(item, "sound")});
    }
    // TakeLine compares the first line's box state with this one, that is, with the last item's.
    // AnimateBox looks at the result only when the portrait has not changed.
    if (!items.empty()) currentBoxState = items.back().boxState;
    dialogueItems = std::move(items);
    return true;
  }
  // Without this reset, LineCount and TakeLine would go on reading JSON items instead of `lines`.
  dialogueItems.reset();
  lines.clear();
  for (std::string& line : engine::Strings::Split(text, "\n"))
    if (!engine::Strings::Trim(line).empty()) lines.push_back(std::move(line));
  // Four fields or more on every line, the empty one before the first ":" included.
  hasExpression = std::all_of(lines.begin(), lines.end(), [](const std::string& line) {
    // ":dv:happy:Hi" has three colons and passes, ":dv:Hi" has two. A single line with fewer than
    // three makes the whole text be read without expressions.
    return std::count(line.begin(), line.end(), ':') >= 3;
  });
  if (isRandomText && !lines.empty()) {
    // Drawn after hasExpression is settled, so the format is judged by the whole text and not by
    // the picked line.
    std::string picked = lines[engine::Random::Range(0, static_cast<int>(lines.size()))];
    lines = {std::move(picked)};
  }
  return true;
}

int Dialog::LineCount() const {
  return static_cast<int>(dialogueItems ? dialogueItems->size() : lines.size());
}

bool Dialog::IsTyping() const {
  // The voice loops without an end of its own, so it has to be killed when the typing finishes, or
  // the box would still count as typing and the next tap would not advance.
  return typing_.IsActive() || voice_.IsActive();
}

void Dialog::NextLine() {
  do {
    // Tested before the typing check: with three lines, a call at index 2 ends the box even if
    // that line is still being typed. With no lines, -1 >= -1 ends it on the first call.
    if (lineIndex >= LineCount() - 1) {
      End();
      return;
    }
    if (IsTyping()) {
      // Killed first: completing the endless voice would sound it once more.
      voice_.Kill();
      // Completing runs OnTypingComplete, so a tap freezes the portrait and starts the autoRun
      // timer just as typing to the end does.
      typing_.Complete();
      return;
    }
    // Runs before TakeLine, while currentPortrait still names the speaker being left behind. At
    // index -1 there is no such speaker, so the portraits stay as the scene set them.
    if (lineIndex >= 0 && !listCustomPlayerBefore.empty()) {
      for (const auto& before : listCustomPlayerBefore)
        if (engine::GameObject* object = before.Get())
          object->SetActive(NameMatches(object, currentPortrait));
    }
    if (engine::UiText* before = dialogTextBefore.Get()) before->SetText(currentText.value_or(""));
    // A line that TakeLine rejects sends the loop round again, so a run of short lines is skipped
    // within one call, and short lines at the end of the text finish the box.
    ++lineIndex;
  } while (!TakeLine());
  // An exact comparison, unlike NameMatches: a portrait id "DV" would still select an object named
  // "dv" but would not count as the hero speaking.
  isHeroSpeaking = currentPortrait == kHeroPortrait;
  ShowLine();
}

bool Dialog::TakeLine() {
  if (dialogueItems) {
    const DialogueItem& item = (*dialogueItems)[lineIndex];
    // Before the first line currentPortrait has no value, so a first item with a portrait counts
    // as changed and one without does not.
    portraitChanged = item.portrait != currentPortrait;
    currentPortrait = item.portrait;
    currentExpression = item.expression;
    currentText = item.text;
    currentSound = item.sound;
    boxStateChanged = item.boxState != currentBoxState;
    currentBoxState = item.boxState;
    return true;
  }
  const std::string& line = lines[lineIndex];
  // Counts characters, not bytes. Without expressions ":a" (2) is skipped, while ":a:" (3) is
  // taken with an empty text.
  if (engine::Utf8::Length(line) <= (hasExpression ? 3u : 2u)) return false;
  // ":dv:happy:At 5:30" loses its first colon and splits into "dv", "happy", "At 5" and "30"; with
  // expressions, joining from index 2 restores "At 5:30". Colon lines carry no sound or box state,
  // so those fields keep their values.
  const std::vector<std::string> fields = engine::Strings::Split(DropFirst(line), ":");
  portraitChanged = fields[0] != currentPortrait;
  currentPortrait = fields[0];
  currentExpression = hasExpression && fields.size() > 1 ? fields[1] : std::string();
  currentText = JoinFrom(fields, hasExpression ? 2 : 1);
  return true;
}

void Dialog::ShowLine() {
  DebugLogger::Log("char name " + currentPortrait.value_or("") + " text : " + currentText.value_or("") +
                   " :: expression = " + currentExpression.value_or(""));
  if (isUseCustomCharacter) {
    for (const auto& portrait : listCustomPlayer) {
      engine::GameObject* object = portrait.Get();
      if (!object) continue;
      const bool shown = NameMatches(object, currentPortrait);
      object->SetActive(shown);
      // GetCurrentPlayer returns myPlayer for custom characters, so the portrait just shown
      // becomes the one that is animated. If no name matches, the earlier portrait stays in the
      // slot.
      if (shown) myPlayer = portrait;
    }
  } else {
    // Only switches the speaker on; the other side's portrait is left as it is.
    if (!isHeroSpeaking && opPlayer) opPlayer->SetActive(true);
    if (isHeroSpeaking && myPlayer) myPlayer->SetActive(true);
  }

  engine::UiText* text = dialogText.Get();
  const std::string line = currentText.value_or("");
  if (text) {
    text->SetText("");
    text->SetRichText(true);
  }
  // The tween callbacks hold references instead of `this`, so a callback that runs after the box
  // is gone finds null and does nothing.
  const engine::Ref<Dialog> self(this);
  voice_ = engine::Tweens::NewSequence().SetLoops(-1).SetTarget(text);
  const engine::Ref<engine::UiText> target(text);
  typing_ = engine::Tweens::TypeText(
                [target, line](int shown) {
                  if (engine::UiText* typed = target.Get())
                    typed->SetText(engine::RichTextPrefix(line, shown));
                },
                line)
                .SetTarget(text)
                .OnComplete([self] {
                  if (Dialog* dialog = self.Get()) dialog->OnTypingComplete();
                });

  // Must follow the portrait selection above, which may have replaced myPlayer.
  engine::GameObject* speaker = GetCurrentPlayer();
  if (engine::AudioClip* clip = VoiceClip()) {
    const engine::Ref<engine::AudioClip> voice(clip);
    // The interval precedes the callback, so a clip of 0.2 seconds is first heard 0.2 seconds into
    // the line and then repeats at that pace. hasSound is read at each repeat, so a change takes
    // effect in the middle of a line.
    voice_.AppendInterval(clip->Length()).AppendCallback([self, voice] {
      Dialog* dialog = self.Get();
      if (dialog && dialog->hasSound) AudioManager2::Instance()->PlaySFX(voice.Get(), "");
    });
  }
  AnimateBox(speaker);
  PlayExpression(speaker, currentExpression);
}

// The sound named by the line wins, then the speaker's own, then the default; null leaves the line
// silent.
engine::AudioClip* Dialog::VoiceClip() const {
  if (engine::AudioClip* custom = GetSound(currentSound)) return custom;
  engine::AudioClip* own = (isHeroSpeaking ? myPlayerSound : opPlayerSound).Get();
  return own ? own : defaultPlayerSound.Get();
}

void Dialog::AnimateBox(engine::GameObject* speaker) {
  engine::Animator* animator = animBoxState.Get();
  if (!animator || !speaker) return;
  const float x = speaker->GetTransform()->Position().x;
  // For the state "talk" and a new portrait, x = 1.5 triggers "center-talk-open", while x = -3
  // mirrors the box and triggers "talk-open". A line without a state gives "center--open" or
  // "-open", so the animator needs triggers of those names.
  const std::string prefix = std::abs(x) < kCenterHalfWidth ? "center-" : "";
  const std::string state = currentBoxState.value_or("");
  if (portraitChanged) {
    if (prefix.empty())
      animator->GetGameObject()->GetTransform()->SetLocalScale(x < 0 ? engine::Vector3{-1, 1, 1}
                                                                     : engine::Vector3{1, 1, 1});
    animator->SetTrigger(prefix + state + "-open");
    // Despite its name, this sound plays when a new speaker's box opens, not in End.
    if (dialogCloseSound && hasSound) AudioManager2::Instance()->PlaySFX(dialogCloseSound.Get(), "");
  } else if (boxStateChanged) {
    animator->SetTrigger(prefix + state);
  }
}

void Dialog::PlayExpression(engine::GameObject* speaker, const std::optional<std::string>& expression) {
  if (!speaker) return;
  if (ImageAnimate* frames = speaker->GetComponent<ImageAnimate>()) frames->Play();
  if (engine::Animator* animator = speaker->GetComponent<engine::Animator>()) {
    // FreezeExpression switched the animator off at the end of this portrait's last line.
    animator->SetEnabled(true);
    for (const std::string& state : ExpressionStates(*animator, expression)) animator->Play(state);
  }
}

void Dialog::FreezeExpression(engine::GameObject* speaker, const std::optional<std::string>& expression) {
  if (!speaker) return;
  if (ImageAnimate* frames = speaker->GetComponent<ImageAnimate>()) frames->Stop();
  engine::Animator* animator = speaker->GetComponent<engine::Animator>();
  // A disabled animator counts as frozen already and is left alone.
  if (!animator || !animator->Enabled()) return;
  for (const std::string& state : ExpressionStates(*animator, expression)) animator->Play(state, 0, 0);
  // Disabled last, after the expression's states have been requested; PlayExpression enables it
  // again.
  animator->SetEnabled(false);
}

void Dialog::OnTypingComplete() {
  voice_.Kill();
  FreezeExpression(GetCurrentPlayer(), currentExpression);
  if (!autoRun) return;
  const engine::Ref<Dialog> self(this);
  // The timer goes through NextLine like a tap, so one second after the last line is fully typed
  // it ends the box.
  StartCoroutine(DelayedCall::WaitThenInvoke(kAutoRunDelay, [self] {
    if (Dialog* dialog = self.Get()) dialog->NextLine();
  }));
}

void Dialog::OnSkip() {
  const GameController* controller = GameStatic::RunningController();
  // Without a running controller there is nothing to hold the dialogue, so the tap goes through.
  if (controller && !controller->canTouchedNote) return;
  NextLine();
  if (hasSound) AudioManager2::Instance()->PlaySFX("clickText", "", -1);
}

void Dialog::End() {
  ended_ = true;
  // Taken out and cleared before the object is hidden: hiding an active box calls OnDisable, which
  // enters End again, and that inner call must find no callback or it would run twice. The
  // explicit null is needed because a moved-from std::function has an unspecified value.
  std::function<void()> callback = std::move(onEnd);
  onEnd = nullptr;
  GetGameObject()->SetActive(false);
  voice_.Kill();
  typing_.Kill();
  // Called last, when the box is hidden and both tweens are dead, so the callback finds the
  // dialogue fully finished.
  if (callback) callback();
}

engine::GameObject* Dialog::GetCurrentPlayer() {
  const engine::Ref<engine::GameObject> first =
      listCustomPlayer.empty() ? engine::Ref<engine::GameObject>() : listCustomPlayer.front();
  if (!myPlayer) myPlayer = first;
  if (!opPlayer) opPlayer = first;
  return (isUseCustomCharacter || isHeroSpeaking ? myPlayer : opPlayer).Get();
}

engine::AudioClip* Dialog::GetSound(const std::optional<std::string>& name) const {
  if (!name) return nullptr;
  for (const auto& clip : listCustomSound)
    if (clip && engine::Strings::EqualsIgnoreCase(clip->Name(), *name)) return clip.Get();
  return nullptr;
}

void Dialog::AddSound(engine::Ref<engine::AudioClip> clip) {
  // Adding the same clip again changes nothing. Different clips may share a name, and GetSound
  // then returns the one added first.
  if (std::find(listCustomSound.begin(), listCustomSound.end(), clip) == listCustomSound.end())
    listCustomSound.push_back(std::move(clip));
}

}  // namespace tapline
