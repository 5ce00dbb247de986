/*
 * Shows and hides the in-play HUD, writes the score line and runs the start countdown. Visibility
 * has one source, ApplyHudVisibility, which reads the settings again whenever the HUD wakes, a
 * setting changes or a cut-scene ends. A countdown goes from StartGameCount through
 * StartGameCountTo to CountdownRoutine, which picks its images and clips with CountdownSet, puts
 * the voices on the mixer and then times the images to them. Voices are scheduled in real seconds
 * while the routine waits in game seconds, so times are converted between the two clocks. The list
 * of scheduled voices lets a restart silence those still to come.
 */
#include "game/gameplay/hud/game_ui.h"

#include <algorithm>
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

// Shows the countdown image at full opacity and fades it over one beat, `alreadyRun` seconds in (its voice
// was heard that long before this frame): a stage image (a sprite) with the default ease, staying until the
// next beat hides it; a built-in one (a widget) in-out cubic, hidden at the fade's end.
void FadeCountdownImage(engine::GameObject* image, float beat, float alreadyRun) {
  if (auto* sprite = image->GetComponent<engine::SpriteRenderer>()) {
    sprite->SetColor(sprite->GetColor().WithAlpha(1));
    // An image shown 0.1 s late on a beat of 0.5 s starts a fifth of the way through its fade, so
    // it still ends on the beat.
    AlphaTween(sprite, 0, beat).StartFrom(alreadyRun);
    return;
  }
  auto* widget = image->GetComponent<engine::UiImage>();
  // An object with neither component is simply shown, without a fade, until the routine's next
  // step hides it.
  if (!widget) return;
  // The fade may outlast the object, so the callback keeps a reference and SetShown takes the null
  // it may give.
  const engine::Ref<engine::GameObject> object = image;
  widget->SetAlpha(1);
  AlphaTween(widget, 0, beat)
      .SetEase(engine::Ease::InOutCubic)
      .OnComplete([object] { SetShown(object.Get(), false); })
      .StartFrom(alreadyRun);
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
  // Without a level the play counts as normal. When bot play and practice are both on, the bot
  // format wins.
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
  // The level's currentScore is added to the controller's own score before grouping: 12000 and
  // 3500 are shown as 15500.
  const std::string score = GameHelper::FormatThousands((level ? level->currentScore : 0) + controller.score);
  const std::string accuracy = engine::NumberFormat::ToString(controller.GetAccuracy());
  // Fills {6}, which in the normal format stands before the score: a landscape free play gets one
  // line, the other modes two.
  const std::string separator = level && level->gameMode == GameMode::FreePlayLandscape ? " | " : "\n";
  const std::string singer = song ? song->singer : std::string();
  const std::string songName = song ? song->songName : std::string();
  // The order of the arguments is the numbering of the placeholders, so moving one changes what
  // the built-in formats and their translations show.
  const auto fill = [&](const std::string& chosen) {
    return engine::TextFormat::FormatChecked(chosen, score, controller.missCount, accuracy, singer, songName,
                                             controller.GetSpeedRate(), separator, controller.GetRatingFC());
  };
  // A translation that does not fill falls back to the built-in format.
  engine::Result<std::string> line =
      fill(TextTranslator::Instance()->GetCurrentLanguageTextByContentDefault(format));
  if (!line) line = fill(format);
  // If the built-in format does not fill either, its raw text is shown with the placeholders in
  // it.
  return line ? *line : std::string(format);
}

// --- Visibility and cut-scenes --------------------------------------------------------------------------

void GameUI::ApplyHudVisibility() {
  for (const engine::Ref<engine::GameObject>& ref : listStartGame) {
    engine::GameObject* object = ref.Get();
    if (!object) continue;
    bool visible = true;
    // Objects with neither component stay visible whatever the settings say. One that carries both
    // must pass both tests, which is why the second keeps the result of the first.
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
  // The video is moved away rather than deactivated; EndAnimation brings it back with
  // ResetVideoPlayerPositionToDefault.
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
    // Only a hidden tap area is dropped to -10 and shown again; one that is already active keeps
    // its place, so it does not jump.
    if (!tap || tap->GetGameObject()->ActiveSelf()) continue;
    engine::Vector3 local = tap->LocalPosition();
    local.y = -10;
    tap->SetLocalPosition(local);
    tap->GetGameObject()->SetActive(true);
  }
  // Called after the areas are active and lowered, so that their way back up starts from below.
  controller->UpdateTapAreaPosition(0.5f);
  if (MapData* map = controller->mapData.Get()) map->ResetVideoPlayerPositionToDefault();
  SetPlayObjectsShown(true);
  AdsManager::Instance()->hideBannerView(false);
}

// --- Countdown ------------------------------------------------------------------------------------------

void GameUI::StartGameCount() {
  const engine::TimeState& clock = engine::Time::State();
  // The countdown's length is in game seconds and "Go" is set in real ones: at a time scale of 2
  // the 2 game seconds take 1 real second. A frozen clock counts as scale 1, which also avoids
  // dividing by zero.
  const double scale = clock.timeScale > 0 ? clock.timeScale : 1;
  StartGameCountTo(engine::AudioSystem::Current().ScheduleHorizon(clock.unscaledDeltaTime) +
                   kCountdownSeconds / scale);
}

void GameUI::StartGameCountTo(double goHeardAt) {
  if (countdownRoutine) StopCoroutine(countdownRoutine);
  // This must come before the new routine starts: that routine records its voices in the same
  // list, and they would be stopped and cleared with the old ones.
  SilenceCountdownVoices();
  countdownRoutine = StartCoroutine(CountdownRoutine(goHeardAt));
}

void GameUI::SilenceCountdownVoices() {
  const double now = engine::Time::State().unscaledTime;
  // Only voices still to be heard are stopped; one whose time has passed is left to sound to its
  // end.
  for (const ScheduledVoice& voice : scheduledVoices_)
    if (engine::AudioSource* source = voice.source.Get();
        source && source->IsPlaying() && voice.heardAt > now)
      source->Stop();
  scheduledVoices_.clear();
}

void GameUI::ScheduleCountdownVoice(engine::AudioClip* clip, double heardAt) {
  AudioManager2* audio = AudioManager2::Instance();
  if (!clip || !audio) return;
  // The time is kept beside the source because SilenceCountdownVoices needs it to tell a waiting
  // voice from a sounding one.
  scheduledVoices_.push_back({audio->PlaySFXHeardAt(clip, heardAt), heardAt});
}

IntroData* GameUI::CountdownSet() {
  MapData* map = RunningMap();
  IntroData* stageSet = map ? map->introAsset.Get() : nullptr;
  if (!stageSet) {
    engine::GameObject* holder = gStartGameCountDown.Get();
    if (!holder) return nullptr;
    IntroData* set = holder->GetComponent<IntroData>();
    if (!set) set = holder->AddComponent<IntroData>();
    // An index beyond the list gives an empty reference, so a short list costs an image while the
    // voice of that step still plays.
    const auto image = [&](size_t index) {
      return index < listCountDown.size() ? listCountDown[index] : engine::Ref<engine::GameObject>();
    };
    // The list runs backwards from the order of play: go at 0, set at 1, ready at 2.
    set->readySprite = image(2);
    set->setSprite = image(1);
    set->goSprite = image(0);
    set->intro1Clip = engine::Resources::Load<engine::AudioClip>("Audio/intro1");
    set->intro2Clip = engine::Resources::Load<engine::AudioClip>("Audio/intro2");
    set->intro3Clip = engine::Resources::Load<engine::AudioClip>("Audio/intro3");
    set->introGoClip = engine::Resources::Load<engine::AudioClip>("Audio/intro4");
    return set;
  }
  // Having a parent is the test for being in the scene already; such a set is used directly.
  if (stageSet->GetTransform()->Parent()) return stageSet;
  // A set outside the scene is copied under the map, once for the play: resumes reuse the copy.
  if (stageSetSource_.Get() != stageSet || !stageSetCopy_) {
    engine::GameObject* copy = engine::Instantiate(stageSet->GetGameObject(), map->GetTransform(), false);
    stageSetCopy_ = copy ? copy->GetComponent<IntroData>() : nullptr;
    // CountdownRoutine works out the copy's scale from originScale, so the copy must have the
    // value of its source.
    if (IntroData* made = stageSetCopy_.Get()) made->originScale = stageSet->originScale;
    // Remembering the source makes a change of the stage's set produce a new copy, as does the
    // loss of the old copy.
    stageSetSource_ = stageSet;
  }
  return stageSetCopy_.Get();
}

engine::Routine GameUI::CountdownRoutine(double goHeardAt) {
  const GameController* controller = GameController::THIS.Get();
  const MusicController* music = controller ? controller->musicController.Get() : nullptr;
  // A tempo of zero or less would give no usable beat, so the countdown ends before anything is
  // shown.
  if (!music || music->bpm <= 0) co_return;
  // At 120 BPM a beat is about 0.5 s of game time.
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
    // Dividing by the map's scale cancels what the set inherits from it: an original scale of 1
    // under a map at 2 becomes 0.5 locally and 1 on screen. Only x is read, so the map is taken to
    // be scaled evenly; a zero scale is skipped.
    if (mapScale != 0) transform->SetLocalScale(chosen->originScale / mapScale);
  }
  const engine::Ref<IntroData> set = chosen;
  // Step 4 ("Go") is heard at `goHeardAt`, each step before it a beat earlier, on the song's own grid; the
  // voices go onto the mixer at once, so no frame or audio block moves them, and each image shows (and
  // starts its fade) at the instant its voice is heard. At a tempo so slow that the first steps would be
  // heard before a sound asked for now can be, the countdown starts at the first step that can.
  const engine::TimeState& clock = engine::Time::State();
  const bool scheduled = clock.timeScale > 0;  // a frozen clock voices each step in its frame
  const double scale = scheduled ? clock.timeScale : 1;
  // These two are copied as a fixed pair linking game and real time, while `clock` is read again
  // after each wait. The conversion holds as long as the time scale stays what it was here.
  const double origin = clock.time;
  const double originReal = clock.unscaledTime;
  // With "Go" at 10, a beat of 0.5 and scale 1, step 1 is heard at 8.5 and step 5 falls at 10.5.
  // At scale 2 a beat takes only 0.25 real seconds.
  const auto heardAt = [&](int step) { return goHeardAt - (4 - step) * beat / scale; };
  // Turns a real time into the game time the waits below use: with game time 40 at real time 100
  // and a scale of 2, a voice heard at 101 is due at 42.
  const auto gameTimeOf = [&](double heard) { return origin + (heard - originReal) * scale; };
  const double earliest = engine::AudioSystem::Current().ScheduleHorizon(clock.unscaledDeltaTime);
  // Step 0 has no image or voice of its own; it is only a beat ahead of the first image. The loop
  // below stops at 4, so "Go" is kept however late it is: with a beat of 1, "Go" at 12 and 10 as
  // the earliest time, step 1 at 9 is dropped and step 2 opens the countdown.
  int firstStep = chosen->firstSprite ? 0 : 1;
  // (A step within a millisecond of that is kept: the beat's float length must not drop it.)
  while (firstStep < 4 && heardAt(firstStep) < earliest - 0.001) ++firstStep;
  const auto clipOf = [](const IntroData& data, int step) -> engine::AudioClip* {
    const std::array<engine::AudioClip*, 4> clips{data.intro3Clip.Get(), data.intro2Clip.Get(),
                                                  data.intro1Clip.Get(), data.introGoClip.Get()};
    return step >= 1 && step <= 4 ? clips[static_cast<size_t>(step - 1)] : nullptr;
  };
  // A restart takes down the image of the countdown it replaces.
  for (engine::GameObject* image : {chosen->firstSprite.Get(), chosen->readySprite.Get(),
                                    chosen->setSprite.Get(), chosen->goSprite.Get()})
    SetShown(image, false);
  if (scheduled)
    for (int step = std::max(firstStep, 1); step <= 4; ++step)
      ScheduleCountdownVoice(clipOf(*chosen, step), heardAt(step));
  // Step 5 comes a beat after "Go" and has neither image nor voice: it takes down the "Go" image
  // before the set itself is hidden.
  for (int step = firstStep; step <= 5; ++step) {
    // Each due time is worked out from "Go" and not from the previous step, so late frames do not
    // add up. A step already due runs at once, without a wait.
    if (const double due = gameTimeOf(heardAt(step)); due > clock.time)
      co_yield engine::Wait::Seconds(static_cast<float>(due - clock.time));
    // The set can be destroyed during a wait, so it is fetched and tested again before its images
    // are touched.
    IntroData* current = set.Get();
    if (!current) co_return;
    const std::array<engine::GameObject*, 4> images{current->firstSprite.Get(), current->readySprite.Get(),
                                                    current->setSprite.Get(), current->goSprite.Get()};
    // Image i belongs to step i + 1, so this shows one image at most and hides the others; steps 0
    // and 5 hide all four.
    for (size_t i = 0; i < images.size(); ++i) SetShown(images[i], static_cast<int>(i) + 1 == step);
    if (step < 1 || step > 4) continue;
    // A time of 0 is already past, so the voice starts in this frame, and a later restart does not
    // count it as still waiting.
    if (!scheduled) ScheduleCountdownVoice(clipOf(*current, step), 0);
    // A frame at 8.52 for a step due at 8.50 starts the fade 0.02 s in. The lower bound of 0
    // covers a wait that ends slightly early through rounding.
    if (engine::GameObject* image = images[static_cast<size_t>(step - 1)])
      FadeCountdownImage(image, beat,
                         static_cast<float>(std::max(0.0, clock.time - gameTimeOf(heardAt(step)))));
  }
  if (IntroData* current = set.Get()) current->GetGameObject()->SetActive(false);
}

}  // namespace tapline
