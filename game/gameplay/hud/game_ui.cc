#include "game/gameplay/hud/game_ui.h"

#include <array>

#include "engine/audio/audio_system.h"
#include "engine/core/instantiate.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/core/wait.h"
#include "engine/render/sprite_renderer.h"
#include "engine/resources/resources.h"
#include "engine/text/number_format.h"
#include "engine/text/text_format.h"
#include "engine/tween/tweens.h"
#include "engine/ui/ui_image.h"
#include "engine/video/video_player.h"
#include "game/ads/ads_manager.h"
#include "game/audio/audio_manager2.h"
#include "game/catalogue/level_controller.h"
#include "game/core/game_helper.h"
#include "game/core/settings_store.h"
#include "game/cosmetics/skills/skill_kinds.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/hud/fps_counter.h"
#include "game/gameplay/hud/health_bar.h"
#include "game/gameplay/hud/music_time_bar.h"
#include "game/gameplay/notes/music_controller.h"
#include "game/gameplay/notes/music_player.h"
#include "game/stage/effects/alpha_tween.h"
#include "game/stage/map_data.h"
#include "game/ui/popups/localisation/text_translator.h"

namespace tapline {
namespace {

MapData* RunningMap() {
  GameController* controller = GameController::THIS.Get();
  return controller ? controller->mapData.Get() : nullptr;
}

void SetShown(engine::GameObject* object, bool shown) {
  if (object) object->SetActive(shown);
}

// Shows the countdown image at full opacity and fades it over one beat: a stage image (a sprite) with
// the default ease, staying until the next beat hides it; a built-in one (a widget) in-out cubic, hidden
// at the fade's end.
void FadeCountdownImage(engine::GameObject* image, float beat) {
  if (auto* sprite = image->GetComponent<engine::SpriteRenderer>()) {
    sprite->SetColor(sprite->GetColor().WithAlpha(1));
    AlphaTween(sprite, 0, beat);
    return;
  }
  auto* widget = image->GetComponent<engine::UiImage>();
  if (!widget) return;
  const engine::Ref<engine::GameObject> object = image;
  widget->SetAlpha(1);
  AlphaTween(widget, 0, beat).SetEase(engine::Ease::InOutCubic).OnComplete([object] {
    SetShown(object.Get(), false);
  });
}

}  // namespace

void GameUI::Describe(engine::TypeBuilder<GameUI>& type) {
  type.Field("gStartGameCountDown", &GameUI::gStartGameCountDown)
      .Field("listCountDown", &GameUI::listCountDown)
      .Field("textInfo", &GameUI::textInfo)
      .Field("gButtonSkip", &GameUI::gButtonSkip)
      .Field("listStartGame", &GameUI::listStartGame)
      .Field("playObjects", &GameUI::playObjects)
      .Field("gButtonSkipTutorial", &GameUI::gButtonSkipTutorial)
      .Field("gGameResult", &GameUI::gGameResult)
      .Field("gWeekClear", &GameUI::gWeekClear)
      .Field("buttonPause", &GameUI::buttonPause)
      .Field("hudContainer", &GameUI::hudContainer)
      .Operation("StartGameCount", &GameUI::StartGameCount)
      .Operation("HideSkipButton", &GameUI::HideSkipButton)
      .Operation("ShowWeekClearScreen", &GameUI::ShowWeekClearScreen)
      .Operation("ShowResultScreen", &GameUI::ShowResultScreen)
      .Operation("OnPauseButtonClick", &GameUI::OnPauseButtonClick)
      .Operation("OnPauseScreenPlayButtonClick", &GameUI::OnPauseScreenPlayButtonClick)
      .Operation("OnPauseScreenExitButtonClick", &GameUI::OnPauseScreenExitButtonClick)
      .Operation("OnBtnReplayClick", &GameUI::OnBtnReplayClick)
      .Operation("OnBtnHomeClick", &GameUI::OnBtnHomeClick)
      .Operation("ShowAdsRewardToRevival", &GameUI::ShowAdsRewardToRevival);
}

void GameUI::Awake() {
  ApplyHudVisibility();
}

// --- Score line -----------------------------------------------------------------------------------------

void GameUI::UpdateScoreInfo() {
  engine::UiText* text = textInfo.Get();
  const GameController* controller = GameController::THIS.Get();
  if (text && controller) text->SetText(FormatScoreInfo(*controller));
}

std::string GameUI::FormatScoreInfo(const GameController& controller) {
  const LevelController* level = LevelController::ins.Get();
  const bool normal = !level || (!level->isBotPlay && !level->IsPracticeMode());
  std::string text = FillScoreLine(controller, normal             ? kNormalFormat
                                               : level->isBotPlay ? kBotPlayFormat
                                                                  : kPracticeFormat);
  if (normal && AutoPlaySkill::TRIGGERED_AUTO_PLAY) text.insert(0, kAutoPlayPrefix);
  return text;
}

std::string GameUI::FillScoreLine(const GameController& controller, const char* format) {
  const LevelController* level = LevelController::ins.Get();
  const SongPtr song = level ? level->GetCurrentSong() : nullptr;
  const std::string score = GameHelper::FormatThousands((level ? level->currentScore : 0) + controller.score);
  const std::string accuracy = engine::NumberFormat::ToString(controller.GetAccuracy());
  const std::string separator = level && level->gameMode == GameMode::FreePlayLandscape ? " | " : "\n";
  const std::string singer = song ? song->singer : std::string();
  const std::string songName = song ? song->songName : std::string();
  const auto fill = [&](const std::string& chosen) {
    return engine::TextFormat::FormatChecked(chosen, score, controller.missCount, accuracy, singer, songName,
                                             controller.GetSpeedRate(), separator, controller.GetRatingFC());
  };
  // A translation that does not fill falls back to the built-in format.
  engine::Result<std::string> line =
      fill(TextTranslator::Instance()->GetCurrentLanguageTextByContentDefault(format));
  if (!line) line = fill(format);
  return line ? *line : std::string(format);
}

// --- Visibility and cut-scenes --------------------------------------------------------------------------

void GameUI::ApplyHudVisibility() {
  for (const engine::Ref<engine::GameObject>& ref : listStartGame) {
    engine::GameObject* object = ref.Get();
    if (!object) continue;
    bool visible = true;
    if (object->GetComponent<MusicTimeBar>()) visible = SettingsStore::IsShowSongLengthStatus();
    if (object->GetComponent<HealthBar>()) visible = visible && SettingsStore::IsShowHUD();
    object->SetActive(visible);
  }
  if (engine::UiText* text = textInfo.Get()) {
    const GameController* controller = GameController::THIS.Get();
    text->GetGameObject()->SetActive(SettingsStore::IsShowHUD() &&
                                     !(controller && controller->isTwoMarlixMode));
  }
}

void GameUI::ApplySetting() {
  ApplyHudVisibility();
  if (FpsCounter* fps = FpsCounter::ins.Get()) fps->ShowFPS(SettingsStore::IsShowFPSStatus());
  const GameController* controller = GameController::THIS.Get();
  const MusicController* music = controller ? controller->musicController.Get() : nullptr;
  if (MusicPlayer* player = music ? music->musicPlayer.Get() : nullptr) {
    // The player applies the volume setting itself: a factor of 1 gives the setting.
    player->SetVolume(true, 1);
    player->SetVolume(false, 1);
  }
}

void GameUI::HideHudAndTapAreas() {
  for (const engine::Ref<engine::GameObject>& object : listStartGame) SetShown(object.Get(), false);
  if (GameController* controller = GameController::THIS.Get())
    for (engine::Transform* tap : {controller->tTapArea.Get(), controller->tTapArea2.Get()})
      if (tap) tap->GetGameObject()->SetActive(false);
  SetPlayObjectsShown(false);
}

void GameUI::SetPlayObjectsShown(bool shown) {
  for (const engine::Ref<engine::GameObject>& object : playObjects)
    if (engine::GameObject* o = object.Get()) o->SetActive(shown);
}

void GameUI::StartAnimation() {
  SetShown(gButtonSkip.Get(), true);
  HideHudAndTapAreas();
  if (MapData* map = RunningMap())
    if (engine::VideoPlayer* video = map->videoPlayer.Get())
      video->GetTransform()->SetPosition(kVideoOutOfSight);
}

void GameUI::EndAnimation() {
  SetShown(gButtonSkip.Get(), false);
  ApplyHudVisibility();
  GameController* controller = GameController::THIS.Get();
  if (!controller) return;
  for (engine::Transform* tap : {controller->tTapArea.Get(), controller->tTapArea2.Get()}) {
    if (!tap || tap->GetGameObject()->ActiveSelf()) continue;
    engine::Vector3 local = tap->LocalPosition();
    local.y = -10;
    tap->SetLocalPosition(local);
    tap->GetGameObject()->SetActive(true);
  }
  controller->UpdateTapAreaPosition(0.5f);
  if (MapData* map = controller->mapData.Get()) map->ResetVideoPlayerPositionToDefault();
  SetPlayObjectsShown(true);
  AdsManager::Instance()->hideBannerView(false);
}

// --- Countdown ------------------------------------------------------------------------------------------

void GameUI::StartGameCount() {
  if (countdownRoutine) StopCoroutine(countdownRoutine);
  SilenceNextCountdownVoice();
  countdownRoutine = StartCoroutine(CountdownRoutine());
}

void GameUI::SilenceNextCountdownVoice() {
  if (engine::AudioSource* voice = nextCountdownVoice_.Get();
      voice && voice->IsPlaying() && nextCountdownVoiceAt_ > engine::Time::State().unscaledTime)
    voice->Stop();
  nextCountdownVoice_ = nullptr;
}

void GameUI::ScheduleCountdownVoice(engine::AudioClip* clip, double heardAt) {
  AudioManager2* audio = AudioManager2::Instance();
  if (!clip || !audio) return;
  nextCountdownVoice_ = audio->PlaySFXHeardAt(clip, heardAt);
  nextCountdownVoiceAt_ = heardAt;
}

IntroData* GameUI::CountdownSet() {
  MapData* map = RunningMap();
  IntroData* stageSet = map ? map->introAsset.Get() : nullptr;
  if (!stageSet) {
    engine::GameObject* holder = gStartGameCountDown.Get();
    if (!holder) return nullptr;
    IntroData* set = holder->GetComponent<IntroData>();
    if (!set) set = holder->AddComponent<IntroData>();
    const auto image = [&](size_t index) {
      return index < listCountDown.size() ? listCountDown[index] : engine::Ref<engine::GameObject>();
    };
    set->readySprite = image(2);
    set->setSprite = image(1);
    set->goSprite = image(0);
    set->intro1Clip = engine::Resources::Load<engine::AudioClip>("Audio/intro1");
    set->intro2Clip = engine::Resources::Load<engine::AudioClip>("Audio/intro2");
    set->intro3Clip = engine::Resources::Load<engine::AudioClip>("Audio/intro3");
    set->introGoClip = engine::Resources::Load<engine::AudioClip>("Audio/intro4");
    return set;
  }
  if (stageSet->GetTransform()->Parent()) return stageSet;
  // A set outside the scene is copied under the map, once for the play: resumes reuse the copy.
  if (stageSetSource_.Get() != stageSet || !stageSetCopy_) {
    engine::GameObject* copy = engine::Instantiate(stageSet->GetGameObject(), map->GetTransform(), false);
    stageSetCopy_ = copy ? copy->GetComponent<IntroData>() : nullptr;
    if (IntroData* made = stageSetCopy_.Get()) made->originScale = stageSet->originScale;
    stageSetSource_ = stageSet;
  }
  return stageSetCopy_.Get();
}

engine::Routine GameUI::CountdownRoutine() {
  const GameController* controller = GameController::THIS.Get();
  const MusicController* music = controller ? controller->musicController.Get() : nullptr;
  if (!music || music->bpm <= 0) co_return;
  const float beat = kBeatMinute / static_cast<float>(music->bpm);
  IntroData* chosen = CountdownSet();
  introData = chosen;
  if (!chosen) co_return;
  MapData* map = RunningMap();
  const bool inMap = map && map->introAsset;
  chosen->GetGameObject()->SetActive(true);
  if (inMap) {
    engine::Transform* transform = chosen->GetTransform();
    transform->SetPosition({0, 0, 0});
    const float mapScale = map->GetTransform()->LocalScale().x;
    if (mapScale != 0) transform->SetLocalScale(chosen->originScale / mapScale);
  }
  const engine::Ref<IntroData> set = chosen;
  // The voices run on the heard clock: the first is heard as soon as a sound asked for now surely can be
  // (the scheduling horizon: the output latency, a frame and a device block), each later one a beat after
  // the one before, scheduled on the mixer a beat ahead, so no frame or audio block moves them.
  const int firstStep = chosen->firstSprite ? 0 : 1;
  const engine::TimeState& clock = engine::Time::State();
  const double origin = clock.time;
  const double latency =
      engine::AudioSystem::Current().ScheduleHorizon(clock.unscaledDeltaTime) - clock.unscaledTime;
  const auto heardAt = [&](int step) {
    return clock.unscaledTime + latency + (origin + (step - firstStep) * beat - clock.time) / clock.timeScale;
  };
  const auto clipOf = [](const IntroData& data, int step) -> engine::AudioClip* {
    const std::array<engine::AudioClip*, 4> clips{data.intro3Clip.Get(), data.intro2Clip.Get(),
                                                  data.intro1Clip.Get(), data.introGoClip.Get()};
    return step >= 1 && step <= 4 ? clips[static_cast<size_t>(step - 1)] : nullptr;
  };
  bool voiced = false;  // this step's voice has been scheduled
  for (int step = firstStep; step < 5; ++step) {
    IntroData* current = set.Get();
    if (!current) co_return;
    const std::array<engine::GameObject*, 4> images{current->firstSprite.Get(), current->readySprite.Get(),
                                                    current->setSprite.Get(), current->goSprite.Get()};
    for (size_t i = 0; i < images.size(); ++i) SetShown(images[i], static_cast<int>(i) + 1 == step);
    if (step >= 1) {
      // Without time running ahead (a time scale of 0) the next voice could not be scheduled: it starts now.
      if (!voiced) ScheduleCountdownVoice(clipOf(*current, step), clock.timeScale > 0 ? heardAt(step) : 0);
      if (engine::GameObject* image = images[static_cast<size_t>(step - 1)]) FadeCountdownImage(image, beat);
    }
    voiced = clock.timeScale > 0 && step + 1 <= 4;
    if (voiced) ScheduleCountdownVoice(clipOf(*current, step + 1), heardAt(step + 1));
    co_yield engine::Wait::Seconds(beat);
  }
  if (IntroData* current = set.Get()) {
    for (engine::GameObject* image : {current->readySprite.Get(), current->setSprite.Get(),
                                      current->goSprite.Get(), current->firstSprite.Get()})
      SetShown(image, false);
    current->GetGameObject()->SetActive(false);
  }
}

}  // namespace tapline
