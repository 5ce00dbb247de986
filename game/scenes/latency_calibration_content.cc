/*
 * Builds the audio latency screen, the music delay screen and the dialogue that advises
 * calibration, and registers each as a template under a path. Each composer makes its widgets,
 * binds the buttons to controller methods by name, and fills the controller's references with the
 * pieces it made. PlaceCalibrationScreens then copies the two screens into a parent and adds a
 * button that opens each one. Registration has to come first, because a template that can't be
 * loaded is passed over without a message.
 */
#include "game/scenes/latency_calibration_content.h"

#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/component_type.h"
#include "engine/core/game_object.h"
#include "engine/core/instantiate.h"
#include "engine/core/persistent_call.h"
#include "engine/core/templates.h"
#include "engine/resources/resources.h"
#include "engine/ui/mask.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/slider.h"
#include "game/gameplay/level_data.h"
#include "game/gameplay/notes/music_player.h"
#include "game/menus/home/music_note_ui.h"
#include "game/menus/home/recommend_adjust_latency_dialog.h"
#include "game/menus/home/setting_adjust_latency_audio_controller.h"
#include "game/menus/home/setting_music_delay_controller.h"
#include "game/scenes/back_key_content.h"
#include "game/scenes/banner_strip_content.h"
#include "game/scenes/scene_widgets.h"
#include "game/scenes/tutorial_content.h"

namespace tapline {
namespace {

using engine::Color;
using engine::RectTransform;
using engine::Transform;
using engine::Vector2;

const Color kNoteColor{0.3f, 0.75f, 1, 1};
// Green links the offset's marker, its number and the delay slider's fill; the orange below does
// the same for the measured tap and its two texts.
const Color kOffsetMarkerColor{0.2f, 0.9f, 0.3f, 1};
const Color kTapMarkerColor{1, 0.6f, 0.1f, 1};

// A rect of `size` centred on its parent's pivot, placed by local position.
RectTransform* MakeBlock(const std::string& name, Transform* parent, Vector2 size, Color color) {
  // Both anchors meet at the parent's centre, so the size delta is the whole size: {160, 40} gives
  // a block of 160 by 40 however large the parent is.
  RectTransform* rect = MakePanel(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, color, false);
  rect->SetSizeDelta(size);
  return rect;
}

// A point marker (no layout of its own) at a local position of `parent`.
Transform* MakeMarker(const std::string& name, Transform* parent, engine::Vector3 localPosition) {
  Transform* marker = engine::GameObject::Create(name)->GetTransform();
  marker->SetParent(parent, false);
  marker->SetLocalPosition(localPosition);
  return marker;
}

// Every button's caption on one line, shrunk where a language's word is longer than the button.
void FitButtonLabels(engine::GameObject& screen) {
  // The search takes in inactive objects, so buttons that start hidden are fitted too. It must run
  // after the last button is made; tap areas have no "Text" child and are skipped.
  for (engine::Button* button : screen.GetComponentsInChildren<engine::Button>(true))
    if (Transform* text = button->GetTransform()->Find("Text"))
      if (auto* label = text->GetGameObject()->GetComponent<engine::UiText>())
        FitToBox(label, label->FontSize());
}

// A see-through area that takes taps.
engine::Button* MakeTapArea(const std::string& name, Transform* parent, Vector2 anchorMin,
                            Vector2 anchorMax) {
  // The panel is fully transparent but still there to receive the touch for its Button.
  RectTransform* area = MakePanel(name, parent, anchorMin, anchorMax, {1, 1, 1, 0}, true);
  return area->GetGameObject()->AddComponent<engine::Button>();
}

engine::GameObject* ComposeLatencyScreen() {
  // The root has no parent, since it is a template; PlaceCalibrationScreens gives the copy its
  // place.
  RectTransform* screen =
      MakePanel("SettingAdjustLatencyAudioScreen", nullptr, {0, 0}, {1, 1}, kScreenColor, true);
  engine::GameObject* root = screen->GetGameObject();
  auto* latency = root->AddComponent<SettingAdjustLatencyAudioController>();
  // Its controls stand on the bottom banner's strip; the screen covers the panel under it whole.
  Transform* top = MakeStripClearArea(screen->GetTransform());
  MakeLabel(MakeRect("Title", top, {0.05f, 0.9f}, {0.95f, 0.96f}), "Audio latency", 48)->SetBold(true);
  MakeLabel(MakeRect("Hint", top, {0.05f, 0.85f}, {0.95f, 0.89f}), "Tap when you hear the click", 28);
  // Taps anywhere over the falling note count.
  Bind(MakeTapArea("BtnLatencyTouch", top, {0, 0.3f}, {1, 0.84f}), latency, "OnClickButtonTouchNote");

  // The lane's origin is the tap line; the note starts 1.5 s above it. The lane shows only between the
  // buttons and the tap's result, so a marker far off the line never runs over a label.
  RectTransform* track = MakeRect("Track", top, {0, 0.3f}, {1, 0.725f});
  track->GetGameObject()->AddComponent<engine::RectMask2D>();
  // The anchors meet at 14% of the track's height, which is 0.3 + 0.14 * 0.425, or about 0.36 of
  // the area. That leaves some of the track below the line, where a marker can still be seen.
  RectTransform* lane = MakeRect("Lane", track->GetTransform(), {0.5f, 0.14f}, {0.5f, 0.14f});
  lane->SetSizeDelta({220, 8});
  Transform* laneTop = lane->GetTransform();
  MakePanel("TapLine", laneTop, {0, 0}, {1, 1}, Color::White(), false);
  // Derived from NOTE_SPEED, so a change of speed moves the start with it and the fall still takes
  // 1.5 s.
  Transform* start =
      MakeMarker("NoteStart", laneTop, {0, 1.5f * SettingAdjustLatencyAudioController::NOTE_SPEED, 0});
  RectTransform* note = MakeBlock("Note", laneTop, {160, 40}, kNoteColor);
  // Made after the note, so both markers draw over it when they meet.
  RectTransform* offsetMarker = MakeBlock("OffsetMarker", laneTop, {300, 6}, kOffsetMarkerColor);
  RectTransform* tapMarker = MakeBlock("TapMarker", laneTop, {300, 6}, kTapMarkerColor);

  engine::UiText* tapText = MakeLabel(MakeRect("TouchResult", top, {0.05f, 0.78f}, {0.95f, 0.84f}), "", 44);
  tapText->SetColor(kTapMarkerColor);
  engine::UiText* meanText = MakeLabel(MakeRect("TouchAverage", top, {0.05f, 0.73f}, {0.95f, 0.78f}), "", 32);
  meanText->SetColor(kTapMarkerColor);
  Bind(MakeButton("BtnLatencyUseAverage", top, {0.25f, 0.235f}, {0.75f, 0.295f}, "Use average"), latency,
       "ApplyMeasuredOffset");
  engine::UiText* offsetText = MakeLabel(MakeRect("Offset", top, {0.3f, 0.15f}, {0.7f, 0.22f}), "", 44);
  offsetText->SetColor(kOffsetMarkerColor);
  Bind(MakeButton("BtnLatencyMinus", top, {0.08f, 0.15f}, {0.28f, 0.22f}, "-"), latency,
       "DecreaseOffsetTime");
  // The method is found by name, so the odd capital C must stay the same as in the controller.
  Bind(MakeButton("BtnLatencyPlus", top, {0.72f, 0.15f}, {0.92f, 0.22f}, "+"), latency, "InCreaseOffsetTime");
  Bind(MakeButton("BtnLatencyReset", top, {0.08f, 0.05f}, {0.48f, 0.12f}, "Reset"), latency,
       "OnClickButtonResetOffsetTime");
  engine::Button* done = MakeButton("BtnLatencyDone", top, {0.52f, 0.05f}, {0.92f, 0.12f}, "Done");
  Bind(done, latency, "OnClickButtonDone");
  MarkBackButton(done);
  // It stands inside the area of BtnLatencyTouch (0.3 to 0.84) and is made later, so it lies on
  // top and gets its own taps.
  engine::Button* startButton = MakeButton("BtnLatencyStart", top, {0.3f, 0.45f}, {0.7f, 0.52f}, "Start");
  Bind(startButton, latency, "OnClickButtonStart");

  auto* source = root->AddComponent<engine::AudioSource>();
  // Otherwise the source could play by itself when the screen wakes. The click is handed to the
  // controller and not set on the source here.
  source->SetPlayOnAwake(false);
  latency->audioSource = source;
  latency->clip = engine::Resources::Load<engine::AudioClip>("Audio/latencyClick");
  // The note, its start marker and both coloured markers share the lane as parent, so their local
  // heights can be compared directly, with the tap line at 0.
  latency->noteTransform = note->GetTransform();
  latency->defaultNoteTransform = start;
  // This is the green offset marker; the white "TapLine" is not handed to the controller.
  latency->lineTransform = offsetMarker->GetTransform();
  latency->lineTouchTransform = tapMarker->GetTransform();
  latency->offsetTimeText = offsetText;
  latency->offsetTimeTouchText = tapText;
  latency->meanTimeText = meanText;
  latency->startButton = startButton->GetGameObject();
  FitButtonLabels(*root);
  root->SetActive(false);
  return root;
}

// One timeline note: a disc with its deviation above it.
engine::GameObject* ComposeTimelineNote(Transform* parent) {
  RectTransform* note = MakeBlock("MusicNote", parent, {28, 28}, kNoteColor);
  RectTransform* label = MakeRect("OffsetTime", note->GetTransform(), {0.5f, 1}, {0.5f, 1});
  label->SetSizeDelta({120, 30});
  // The label's centre goes 34 above the disc's. The disc reaches 14 up and the label 15 down,
  // which leaves a gap of 5.
  label->GetTransform()->SetLocalPosition({0, 34, 0});
  auto* ui = note->GetGameObject()->AddComponent<MusicNoteUI>();
  ui->offsetTimeText = MakeLabel(label, "", 22);
  // A copy starts hidden like its template, so whoever makes one has to switch it on.
  note->GetGameObject()->SetActive(false);
  return note->GetGameObject();
}

// Stacks a sideways-scrolling timeline, a touch area over it and the controls below. The
// controller gets templates for the notes and dots and fills the timeline itself, so the container
// and timeline are made here with no width.
engine::GameObject* ComposeMusicDelayScreen() {
  RectTransform* screen = MakePanel("SettingMusicDelayScreen", nullptr, {0, 0}, {1, 1}, kScreenColor, true);
  engine::GameObject* root = screen->GetGameObject();
  auto* delay = root->AddComponent<SettingMusicDelayController>();
  // Its controls stand on the bottom banner's strip; the screen covers the panel under it whole.
  Transform* top = MakeStripClearArea(screen->GetTransform());
  engine::UiText* title = MakeLabel(MakeRect("Title", top, {0.15f, 0.9f}, {0.85f, 0.96f}), "Music delay", 48);
  title->SetBold(true);
  FitToBox(title, 48);
  engine::Button* close = MakeButton("BtnMusicClose", top, {0.86f, 0.9f}, {0.98f, 0.96f}, "x");
  Bind(close, delay, "OnClose");
  MarkBackButton(close);
  delay->offsetText = MakeLabel(MakeRect("OffsetText", top, {0.05f, 0.83f}, {0.95f, 0.88f}), "", 36);

  // The scroll view: the container starts at the viewport's left edge, the timeline's tap line 10% up.
  RectTransform* view = MakePanel("Scroll", top, {0, 0.3f}, {1, 0.8f}, {0, 0, 0, 0.3f}, false);
  auto* scroll = view->GetGameObject()->AddComponent<engine::ScrollRect>();
  scroll->SetVertical(false);
  RectTransform* viewport = MakeRect("Viewport", view->GetTransform(), {0, 0}, {1, 1});
  RectTransform* container = MakeRect("Content", viewport->GetTransform(), {0, 0}, {0, 1});
  // Anchors and pivot all lie on the left edge, so a width set later grows to the right and the
  // left end stays in place.
  container->SetPivot({0, 0.5f});
  RectTransform* timeline = MakeRect("TimeLine", container->GetTransform(), {0, 0.1f}, {0, 0.1f});
  timeline->SetPivot({0, 0.5f});
  timeline->SetSizeDelta({0, 10});
  scroll->SetViewport(viewport);
  scroll->SetContent(container);
  // The line spans 0.095 to 0.105, centred on the timeline's height of 0.1. It and the "Now" bar
  // are children of the viewport and not of the container, so they stand still while the notes
  // scroll past.
  MakePanel("TapLine", viewport->GetTransform(), {0, 0.095f}, {1, 0.105f}, Color::White(), false);
  MakePanel("Now", viewport->GetTransform(), {0.498f, 0}, {0.502f, 1}, {1, 1, 1, 0.4f}, false);
  // As a child of the timeline, the marker has its height counted from the tap line.
  Transform* start = MakeMarker("NoteStart", timeline->GetTransform(),
                                {0, SettingMusicDelayController::kNoteStartHeight, 0});

  // The templates the timeline copies, hidden.
  Transform* templates = MakeRect("Templates", top, {0, 0}, {1, 1})->GetTransform();
  delay->musicNoteUIPrefab = ComposeTimelineNote(templates);
  RectTransform* dot = MakeBlock("StartDot", templates, {16, 16}, Color::White());
  dot->GetGameObject()->SetActive(false);
  delay->dotObjectPrefab = dot->GetGameObject();

  // It covers the same band as the scroll view and is made later, so while it is active touches
  // land on it and not on the timeline.
  engine::Button* touch = MakeTapArea("BtnMusicTouch", top, {0, 0.3f}, {1, 0.8f});
  Bind(touch, delay, "HandleTouchInput");
  delay->btnTouch = touch->GetGameObject();

  RectTransform* track = MakePanel("OffsetSlider", top, {0.2f, 0.2f}, {0.8f, 0.24f}, {1, 1, 1, 0.3f}, true);
  auto* slider = track->GetGameObject()->AddComponent<engine::Slider>();
  // The range is symmetric, so an offset of 0 stands in the middle and 500 fills (500 + 1000) /
  // 2000 = 0.75 of the track.
  slider->SetMinValue(-1000);
  slider->SetMaxValue(1000);
  RectTransform* fill = MakePanel("Fill", track->GetTransform(), {0, 0}, {1, 1}, kOffsetMarkerColor, false);
  slider->SetFillRect(fill);
  // Attached after the range is set, so a value change caused by setting the limits can't reach
  // the controller while its references are still empty.
  slider->onValueChanged.AddPersistentListener(
      {engine::Ref<engine::Object>(delay), "OnOffsetTimeSliderChanged", engine::Argument()});
  delay->offsetTimeSlider = slider;
  delay->minOffsetTimeSliderText = MakeLabel(MakeRect("Min", top, {0.01f, 0.2f}, {0.19f, 0.24f}), "", 26);
  delay->maxOffsetTimeSliderText = MakeLabel(MakeRect("Max", top, {0.81f, 0.2f}, {0.99f, 0.24f}), "", 26);
  delay->currentOffsetTimeSliderText =
      MakeLabel(MakeRect("Current", top, {0.3f, 0.25f}, {0.7f, 0.29f}), "", 30);

  engine::Button* startButton = MakeButton("BtnMusicStart", top, {0.08f, 0.1f}, {0.48f, 0.17f}, "Start");
  Bind(startButton, delay, "StartChecking");
  // Save takes the same rectangle as Start, so the two must not be shown together.
  engine::Button* save = MakeButton("BtnMusicSave", top, {0.08f, 0.1f}, {0.48f, 0.17f}, "Save");
  Bind(save, delay, "SaveOffsetTime");
  engine::Button* replay = MakeButton("BtnMusicReplay", top, {0.52f, 0.1f}, {0.92f, 0.17f}, "Replay");
  Bind(replay, delay, "OnReplay");
  Bind(MakeButton("BtnMusicApply", top, {0.3f, 0.02f}, {0.7f, 0.08f}, "Apply"), delay,
       "ApplyOffsetTimeToSlider");
  // Start, Save and the touch area begin hidden, and the controller holds a reference to each for
  // showing it; Replay and Apply are visible from the beginning.
  for (engine::Button* hidden : {startButton, save, touch}) hidden->GetGameObject()->SetActive(false);

  // The player and the chart hang under the screen so that they belong to the template and are
  // copied and destroyed with it.
  auto* player = engine::GameObject::Create("MusicPlayer")->AddComponent<MusicPlayer>();
  player->GetTransform()->SetParent(top, false);
  auto* chart = engine::GameObject::Create("LevelData")->AddComponent<LevelData>();
  chart->GetTransform()->SetParent(top, false);
  delay->musicPlayer = player;
  delay->levelData = chart;
  delay->listNoteContainer = container;
  delay->timeLineRect = timeline;
  delay->listNoteScrollRect = scroll;
  delay->listNoteViewPortRect = viewport;
  delay->defaultNotePosition = start;
  delay->btnStart = startButton->GetGameObject();
  delay->btnSave = save->GetGameObject();
  delay->btnReplay = replay->GetGameObject();
  FitButtonLabels(*root);
  root->SetActive(false);
  return root;
}

// The advice: Yes opens the calibration, No ends the box, Continue goes on to its last words.
engine::GameObject* ComposeLatencyAdvice() {
  // Unlike the two screens, the dialogue brings its own canvas and its root is left active. The
  // constant that names the canvas is also the template's path.
  engine::Canvas* canvas = MakeScreenCanvas(GameController::kLatencyAdviceDialog, kDialogueCanvasOrder);
  engine::GameObject* root = canvas->GetGameObject();
  auto* advice = root->AddComponent<RecommendAdjustLatencyDialog>();
  RectTransform* box = DressDialogueBox(*advice, "latency-advice", {0.74f, 0.98f});
  Transform* inside = box->GetTransform();
  // The anchors from -0.3 to 0 hang the buttons below the box, at 30% of its height.
  engine::Button* yes = MakeButton("BtnAdviceYes", inside, {0.3f, -0.3f}, {0.62f, 0}, "Yes");
  Bind(yes, advice, "OnClickYes");
  engine::Button* no = MakeButton("BtnAdviceNo", inside, {0.66f, -0.3f}, {0.98f, 0}, "No");
  Bind(no, advice, "End");
  // Continue takes the same place as No and starts hidden, so No has to go when Continue appears.
  engine::Button* next = MakeButton("BtnAdviceContinue", inside, {0.66f, -0.3f}, {0.98f, 0}, "Continue");
  Bind(next, advice, "NextLine");
  next->GetGameObject()->SetActive(false);
  advice->buttonYes = yes->GetGameObject();
  advice->buttonNo = no->GetGameObject();
  advice->buttonContinue = next->GetGameObject();
  return root;
}

}  // namespace

// For each entry this copies the screen under `screensParent` and puts its opening button in
// `buttonRow`, the two side by side with a gap of 0.02 between them.
void PlaceCalibrationScreens(Transform* screensParent, Transform* buttonRow) {
  struct Entry {
    const char* path;
    const char* button;
    const char* caption;
    Vector2 anchorMin, anchorMax;
  };
  const Entry entries[] = {
      {kLatencyScreenPath, "BtnLatency", "Latency", {0.02f, 0.1f}, {0.49f, 0.9f}},
      {kMusicDelayScreenPath, "BtnMusicDelay", "Music delay", {0.51f, 0.1f}, {0.98f, 0.9f}},
  };
  for (const Entry& entry : entries) {
    const engine::GameObject* source = engine::Templates::Load(entry.path);
    // Skipping the entry here leaves out its button as well, so no button is made without a screen
    // to open.
    if (!source) continue;
    engine::GameObject* screen = engine::Instantiate(source, screensParent);
    engine::Button* open =
        MakeButton(entry.button, buttonRow, entry.anchorMin, entry.anchorMax, entry.caption);
    // This relies on MakeButton giving the button a "Text" child that holds a UiText.
    FitToBox(open->GetTransform()->Find("Text")->GetGameObject()->GetComponent<engine::UiText>(), 40);
    // The copy keeps the template's switched-off state; the button shows it by calling SetActive
    // with the fixed argument true.
    open->onClick.AddPersistentListener(
        {engine::Ref<engine::Object>(screen), "SetActive", engine::Argument(true)});
  }
}

void RegisterLatencyCalibrationContent() {
  engine::ComponentType::Of<SettingAdjustLatencyAudioController>();
  engine::ComponentType::Of<SettingMusicDelayController>();
  engine::ComponentType::Of<MusicNoteUI>();
  engine::ComponentType::Of<RecommendAdjustLatencyDialog>();
  // The composers are passed as functions and not called here. The paths are the same constants
  // PlaceCalibrationScreens loads by.
  engine::Templates::Register(kLatencyScreenPath, ComposeLatencyScreen);
  engine::Templates::Register(kMusicDelayScreenPath, ComposeMusicDelayScreen);
  engine::Templates::Register(GameController::kLatencyAdviceDialog, ComposeLatencyAdvice);
}

}  // namespace tapline
