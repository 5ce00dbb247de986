/*
 * Lets the player find a note delay by tapping along to the "tutorial" song, and stores it for the
 * selected audio output. Start loads the chart and the audio, OnMusicLoaded builds a timeline of
 * falling notes, and the run then goes from PREPARING through PLAYING to PAUSE. Each tap that
 * finds a note adds a deviation, and the mean of these can be moved to the slider. The slider's
 * value, offsetTime, shifts the falling notes at once but is stored only by SaveOffsetTime. Note
 * and music times are in seconds, delays in milliseconds.
 */
#include "game/menus/home/setting_music_delay_controller.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <string>

#include "engine/core/instantiate.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "game/catalogue/level_controller.h"
#include "game/core/game_object_extensions.h"
#include "game/downloads/asset_delivery_download.h"
#include "game/gameplay/notes/heard_time.h"
#include "game/menus/home/delay_text.h"
#include "game/menus/home/setting_controller.h"
#include "game/menus/home/tap_time.h"
#include "game/stage/map_data.h"
#include "game/ui/popups/toasts/translated_toast.h"

namespace tapline {
namespace {

// "Offset time: 12ms", its words in the chosen language.
std::string OffsetLine(float milliseconds) {
  return TranslatedToast::Translate("Offset time") + ": " + DelayText(milliseconds);
}

constexpr const char* kSongId = "tutorial";

// The song in the full catalogue, whatever the current mode's list holds.
SongPtr FindCatalogueSong(const std::string& id) {
  // Gives null both when there is no level controller and when no song has this id; LoadSong
  // reports either case as a missing song.
  const LevelController* level = LevelController::ins.Get();
  if (!level) return nullptr;
  for (const SongPtr& song : level->listSongAll)
    if (song && song->id == id) return song;
  return nullptr;
}

}  // namespace

// The strings are the registered names of fields and handlers and do not follow a renamed member
// by themselves.
void SettingMusicDelayController::Describe(engine::TypeBuilder<SettingMusicDelayController>& type) {
  using C = SettingMusicDelayController;
  type.Field("levelData", &C::levelData)
      .Field("musicPlayer", &C::musicPlayer)
      .Field("musicNoteUIPrefab", &C::musicNoteUIPrefab)
      .Field("dotObjectPrefab", &C::dotObjectPrefab)
      .Field("listNoteContainer", &C::listNoteContainer)
      .Field("timeLineRect", &C::timeLineRect)
      .Field("listNoteScrollRect", &C::listNoteScrollRect)
      .Field("listNoteViewPortRect", &C::listNoteViewPortRect)
      .Field("defaultNotePosition", &C::defaultNotePosition)
      .Field("offsetText", &C::offsetText)
      .Field("offsetTimeSlider", &C::offsetTimeSlider)
      .Field("currentOffsetTimeSliderText", &C::currentOffsetTimeSliderText)
      .Field("minOffsetTimeSliderText", &C::minOffsetTimeSliderText)
      .Field("maxOffsetTimeSliderText", &C::maxOffsetTimeSliderText)
      .Field("btnStart", &C::btnStart)
      .Field("btnTouch", &C::btnTouch)
      .Field("btnSave", &C::btnSave)
      .Field("btnReplay", &C::btnReplay)
      .Field("timeLineSpeed", &C::timeLineSpeed)
      .Operation("StartChecking", &C::StartChecking)
      .Operation("HandleTouchInput", &C::HandleTouchInput)
      .Operation("OnOffsetTimeSliderChanged", &C::OnOffsetTimeSliderChanged)
      .Operation("ApplyOffsetTimeToSlider", &C::ApplyOffsetTimeToSlider)
      .Operation("OnReplay", &C::OnReplay)
      .Operation("SaveOffsetTime", &C::SaveOffsetTime)
      .Operation("OnClose", &C::OnClose);
}

// The first showing comes before Start, so the stored delay meets the template's slider range then.
void SettingMusicDelayController::OnEnable() {
  // A later showing starts over from the beginning; on the first one nothing is loaded yet, so
  // there is nothing to reset.
  if (isLoaded) OnReplay();
  const float stored =
      SettingController::GetTimeNoteDelay(SettingController::CurrentAudioOutputDeviceSelected);
  SetSliderValue(std::clamp(stored, -maxOffset, maxOffset));
  // Paired with Restore in OnDisable.
  backdrop.Suspend();
}

void SettingMusicDelayController::Start() {
  if (MusicPlayer* player = musicPlayer.Get()) {
    // The callbacks hold a Ref instead of a bare pointer, so a load that ends after the screen is
    // destroyed finds nothing and does nothing.
    const engine::Ref<SettingMusicDelayController> self(this);
    player->onLoadMusicCompleted.Add([self] {
      if (SettingMusicDelayController* screen = self.Get()) screen->OnMusicLoaded();
    });
    player->onLoadMusicError.Add([self] {
      if (SettingMusicDelayController* screen = self.Get()) {
        // A failed load is no longer pending; without this, hiding and showing the screen would
        // count it as interrupted and start it again.
        screen->loadPending_ = false;
        TranslatedToast::ShowById("text_3008", "Failed");
      }
    });
  }
  // Comes after both listeners are added, since the audio may be ready at once and its completion
  // would otherwise go unheard.
  LoadSong();
  if (engine::Slider* slider = offsetTimeSlider.Get()) {
    slider->SetMinValue(-maxOffset);
    slider->SetMaxValue(maxOffset);
  }
  if (engine::UiText* text = minOffsetTimeSliderText.Get()) text->SetText(DelayText(-maxOffset));
  if (engine::UiText* text = maxOffsetTimeSliderText.Get()) text->SetText(DelayText(maxOffset));
  if (engine::ScrollRect* scroll = listNoteScrollRect.Get()) scroll->SetHorizontal(false);
}

// A load still pending is marked as stopped, and the first Update after the next showing starts it
// anew. A finished or failed load has already cleared loadPending_.
void SettingMusicDelayController::OnDisable() {
  // Hiding the screen ends the player's loading routines with it: the next showing loads again.
  loadStopped_ = loadPending_;
  backdrop.Restore();
}

void SettingMusicDelayController::LoadSong() {
  const SongPtr found = FindCatalogueSong(kSongId);
  MusicPlayer* player = musicPlayer.Get();
  if (!found || !player) {
    engine::Log::Error(std::string("The music delay screen has no ") +
                       (found ? "music player" : "\"tutorial\" song"));
    TranslatedToast::ShowById("text_3008", "Failed");
    return;
  }
  Song song = *found;
  engine::GameObject* stage = AssetDeliveryDownload::Instance()->GetMap(song);
  MapData* map = stage ? stage->GetComponent<MapData>() : nullptr;
  // The chart first: the timeline is built from it once the audio is in, which may be at once.
  const LevelController* level = LevelController::ins.Get();
  if (LevelData* chart = levelData.Get()) {
    const std::string chartName =
        song.GetFileIdOrId() + (level ? level->gameDifficultyText() : std::string());
    // A chart that does not load is logged, and the audio is loaded all the same.
    if (engine::Status loaded = chart->Init(song.id, chartName, map); !loaded.Ok())
      engine::Log::Error("The music delay chart does not load: " + loaded.ErrorMessage());
  }
  // Set before the call, because completion may arrive inside it and clear the flag; set
  // afterwards, the flag would stay on for a load that is already over.
  loadPending_ = true;
  player->LoadSongAudio(song, map);
}

void SettingMusicDelayController::OnMusicLoaded() {
  loadPending_ = false;
  isLoaded = true;
  SetShown(btnStart, true);
  BuildTimeline();
}

void SettingMusicDelayController::BuildTimeline() {
  engine::RectTransform* timeline = timeLineRect.Get();
  const engine::RectTransform* viewport = listNoteViewPortRect.Get();
  MusicPlayer* player = musicPlayer.Get();
  if (!timeline || !player) return;
  const float h = viewport ? viewport->Width() / 2 : 0;
  const float width = h + player->GetLength() * timeLineSpeed;
  timeline->SetSizeWithCurrentAnchors(engine::RectAxis::Horizontal, width);
  timeline->SetSizeWithCurrentAnchors(engine::RectAxis::Vertical, 10);
  // The scroll view reaches as far as the content spans.
  if (engine::RectTransform* container = listNoteContainer.Get())
    container->SetSizeWithCurrentAnchors(engine::RectAxis::Horizontal, width);
  if (engine::GameObject* old = dot_.Get()) engine::Destroy(old);
  if (const engine::GameObject* prefab = dotObjectPrefab.Get()) {
    engine::GameObject* dot = engine::Instantiate(prefab, timeline->GetTransform());
    dot->SetActive(true);
    dot->GetTransform()->SetLocalPosition({h, 0, 0});
    dot_ = dot;
  }
  for (const engine::Ref<MusicNoteUI>& note : notes)
    if (note) engine::Destroy(note->GetGameObject());
  notes.clear();
  const engine::GameObject* prefab = musicNoteUIPrefab.Get();
  const LevelData* chart = levelData.Get();
  if (prefab && chart) {
    notes.reserve(chart->boxesOriginal.size());
    // Chart order is kept, because HandleTouchInput searches the notes as a list sorted by time.
    // The index becomes the note's id.
    for (size_t i = 0; i < chart->boxesOriginal.size(); ++i) {
      const float start = chart->boxesOriginal[i].start_time;
      engine::GameObject* copy = engine::Instantiate(prefab, timeline->GetTransform());
      copy->SetActive(true);
      MusicNoteUI* note = copy->GetComponent<MusicNoteUI>();
      if (!note) continue;
      note->SetInfo(this, static_cast<int>(i), start, {h + start * timeLineSpeed, kNoteStartHeight, 0});
      notes.emplace_back(note);
    }
  }
  // The time a note needs to fall from its starting height to zero: a height of 600 at a speed of
  // 200 takes 3 seconds.
  timeMoving = kNoteStartHeight / timeLineSpeed;
}

void SettingMusicDelayController::Update() {
  // Checked before isLoaded, which is still false after an interrupted first load. The flag is
  // cleared first, so the load is restarted once and not in each frame.
  if (loadStopped_) {
    loadStopped_ = false;
    LoadSong();
  }
  if (!isLoaded) return;
  const float now = MusicTime();
  const float fall = timeLineSpeed * engine::Time::DeltaTime();
  // Falling does not depend on the state: the notes that IsMoving accepts for the current music
  // time go down by this frame's share.
  for (const engine::Ref<MusicNoteUI>& ref : notes)
    if (MusicNoteUI* note = ref.Get(); note && note->IsMoving(now)) {
      engine::Transform* place = note->GetTransform();
      place->SetLocalPosition(place->LocalPosition() - engine::Vector3(0, fall, 0));
    }
  if (state != State::PLAYING) return;
  // The scrolling follows frame time, not the music clock.
  if (engine::RectTransform* container = listNoteContainer.Get()) {
    engine::Vector2 at = container->AnchoredPosition();
    at.x -= timeLineSpeed * engine::Time::SmoothDeltaTime();
    container->SetAnchoredPosition(at);
  }
  // The run ends one second before the music does: for a song of 30 seconds, once the time passes
  // 29.
  if (now > musicPlayer->GetLength() - 1) {
    // The music plays on to its end; the player may scroll back over the marked notes.
    SetShown(btnSave, true);
    SetShown(btnTouch, false);
    state = State::PAUSE;
    if (engine::ScrollRect* scroll = listNoteScrollRect.Get()) scroll->SetHorizontal(true);
  }
}

void SettingMusicDelayController::StartChecking() {
  if (!isLoaded) return;
  state = State::PLAYING;
  musicPlayer->Play();
  SetShown(btnStart, false);
  SetShown(btnTouch, true);
}

// Matches a tap to the nearest untouched note within maxOffset either way. With a maxOffset of
// 500, a tap at 10.0 considers notes from 9.5 to 10.5. On a tie the earlier note wins, and a tap
// with no note in reach changes nothing.
void SettingMusicDelayController::HandleTouchInput() {
  if (state != State::PLAYING) return;
  // The music heard when the press that made this tap happened, not when a frame read it.
  MusicPlayer* player = musicPlayer.Get();
  const float t = player ? player->GetTimeHeardAt(TapPressTime()) : 0;
  const float window = maxOffset / 1000;
  // The notes are in chart order, which is time order: the window's candidates lie together.
  const auto first = std::partition_point(
      notes.begin(), notes.end(),
      [&](const engine::Ref<MusicNoteUI>& note) { return !note || note->startTime < t - window; });
  MusicNoteUI* nearest = nullptr;
  for (auto it = first; it != notes.end(); ++it) {
    MusicNoteUI* note = it->Get();
    // A touched note is passed over, so a second tap close by goes to another note instead of
    // counting the same one twice.
    if (!note || note->isTouched) continue;
    // Later notes lie even further away, so the search can stop here.
    if (note->startTime > t + window) break;
    if (note->startTime < t - window) continue;
    if (!nearest || std::abs(note->startTime - t) < std::abs(nearest->startTime - t)) nearest = note;
  }
  if (!nearest) return;
  // In the note delay's unit: what a note of this time needs beyond the configured shift (HeardTime).
  tapDeviations.push_back((t - nearest->startTime - HeardTime::AudioDelayShift()) * 1000);
  nearest->OnTouchedNote(t);
  if (engine::UiText* text = offsetText.Get()) text->SetText(OffsetLine(std::round(MeanDeviation())));
}

// The music time at which a note reaches height zero. Start 10.0, shift 0.05 and an offset of 70
// give 10.12, the very tap time that would produce a deviation of 70.
float SettingMusicDelayController::ArrivalOf(float startTime) const {
  return startTime + HeardTime::AudioDelayShift() + offsetTime / 1000;
}

// No taps give 0, which also avoids dividing by zero. Deviations of 60 and 80 give 70.
float SettingMusicDelayController::MeanDeviation() const {
  if (tapDeviations.empty()) return 0;
  const double sum = std::accumulate(tapDeviations.begin(), tapDeviations.end(), 0.0);
  return static_cast<float>(sum / static_cast<double>(tapDeviations.size()));
}

void SettingMusicDelayController::OnOffsetTimeSliderChanged() {
  const engine::Slider* slider = offsetTimeSlider.Get();
  offsetTime = slider ? slider->Value() : offsetTime;
  // Rounded down just as SaveOffsetTime does, so the label shows the number that would be stored.
  if (engine::UiText* text = currentOffsetTimeSliderText.Get())
    text->SetText(DelayText(std::floor(offsetTime)));
  if (!isLoaded) return;
  const float t = MusicTime();
  for (const engine::Ref<MusicNoteUI>& ref : notes)
    if (MusicNoteUI* note = ref.Get(); note && note->IsMoving(t)) {
      engine::Transform* place = note->GetTransform();
      const engine::Vector3 at = place->LocalPosition();
      // The height is computed afresh from the time left, as Update merely subtracts from it and
      // would keep the old offset. At a speed of 200, a note due in 0.12 seconds sits at 24.
      place->SetLocalPosition({at.x, timeLineSpeed * (ArrivalOf(note->startTime) - t), at.z});
    }
}

// Takes over the mean deviation as the new offset but does not store it. A mean of 41.6 becomes
// 42.
void SettingMusicDelayController::ApplyOffsetTimeToSlider() {
  // To the nearest millisecond: the slider shows and saves whole milliseconds rounded down, which would
  // take up to one from a mean just below a whole number.
  SetSliderValue(std::clamp(std::round(MeanDeviation()), -maxOffset, maxOffset));
}

// Returns to PREPARING with the notes back at their starting height, the timeline scrolled to its
// start and the taps forgotten. The slider keeps its value, so a new run can test the offset just
// chosen.
void SettingMusicDelayController::OnReplay() {
  if (!isLoaded) return;
  const float startHeight = defaultNotePosition ? defaultNotePosition->LocalPosition().y : kNoteStartHeight;
  for (const engine::Ref<MusicNoteUI>& ref : notes)
    if (MusicNoteUI* note = ref.Get())
      note->SetInfo(this, note->id, note->startTime,
                    {note->GetTransform()->LocalPosition().x, startHeight, 0});
  if (engine::RectTransform* container = listNoteContainer.Get())
    container->SetAnchoredPosition({0, container->AnchoredPosition().y});
  SetShown(btnStart, true);
  SetShown(btnSave, false);
  SetShown(btnTouch, false);
  tapDeviations.clear();
  if (engine::UiText* text = offsetText.Get()) text->SetText(OffsetLine(0));
  // The music is stopped and wound back to 0, ready for StartChecking to play it from the
  // beginning.
  musicPlayer->Pause();
  musicPlayer->ChangeTime(0);
  state = State::PREPARING;
  if (engine::ScrollRect* scroll = listNoteScrollRect.Get()) scroll->SetHorizontal(false);
}

// Stores whole milliseconds, rounded down also below zero: -12.5 becomes -13. The value goes to
// the output selected on the settings screen, and the other output's delay stays as it is.
void SettingMusicDelayController::SaveOffsetTime() {
  const engine::Slider* slider = offsetTimeSlider.Get();
  const float value = slider ? slider->Value() : offsetTime;
  SettingController::SetTimeNoteDelay(std::floor(value), SettingController::CurrentAudioOutputDeviceSelected);
  TranslatedToast::ShowById("text_3007", "Successfully");
}

// Closing deactivates the object, which leads to OnDisable. An offset that was not saved is not
// stored.
void SettingMusicDelayController::OnClose() {
  GetGameObject()->SetActive(false);
}

float SettingMusicDelayController::MusicTime() {
  MusicPlayer* player = musicPlayer.Get();
  return player ? player->GetTime() : 0;
}

// The slider is set silently and the handler then called directly, so the label and the notes are
// updated once, even when the value is the same as before.
void SettingMusicDelayController::SetSliderValue(float milliseconds) {
  if (engine::Slider* slider = offsetTimeSlider.Get()) slider->SetValueWithoutNotify(milliseconds);
  OnOffsetTimeSliderChanged();
}

}  // namespace tapline
