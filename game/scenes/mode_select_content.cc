#include "game/scenes/mode_select_content.h"

#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/component_type.h"
#include "engine/core/game_object.h"
#include "engine/data/persistent_call.h"
#include "engine/render/camera.h"
#include "engine/ui/input_field.h"
#include "engine/ui/mask.h"
#include "engine/ui/recycling_list_view.h"
#include "engine/ui/slider.h"
#include "game/downloads/image_loader.h"
#include "game/menus/browse/freeplay/free_play_controller.h"
#include "game/menus/browse/freeplay/free_play_tab_header_controller_new.h"
#include "game/menus/browse/freeplay/free_play_tab_header_new.h"
#include "game/menus/browse/freeplay/list_song_controller.h"
#include "game/menus/browse/freeplay/song_ui.h"
#include "game/menus/browse/music_player_screen.h"
#include "game/menus/browse/options/select_mode.h"
#include "game/menus/home/home_controller.h"
#include "game/menus/home/mode_select_controller.h"
#include "game/menus/home/select_game_note_direction.h"
#include "game/ranking/player_info.h"
#include "game/results/high_score.h"
#include "game/scenes/character_view_content.h"
#include "game/scenes/note_color_editor_content.h"
#include "game/scenes/note_direction_content.h"
#include "game/scenes/scene_widgets.h"
#include "game/scenes/settings_content.h"
#include "game/scenes/story_mode_content.h"
#include "game/ui/controls/tab_controller.h"

namespace tapline {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Transform;

const Color kStripColor{0.12f, 0.13f, 0.22f, 1};
const Color kLockedRow{0.25f, 0.16f, 0.2f, 1};

engine::UiText* MakeLeftLabel(engine::RectTransform* rect, const std::string& text, int fontSize) {
  engine::UiText* label = MakeLabel(rect, text, fontSize);
  label->SetAlignment(engine::TextAnchor::MiddleLeft);
  return label;
}

// A scrolling list over the rect, its cells clipped to it.
engine::RecyclingListView* MakeList(const std::string& name, Transform* parent, engine::Vector2 anchorMin,
                                    engine::Vector2 anchorMax, engine::ListDirection direction,
                                    float spacing) {
  engine::RectTransform* rect = MakePanel(name, parent, anchorMin, anchorMax, {0, 0, 0, 0.01f}, true);
  rect->GetGameObject()->AddComponent<engine::RectMask2D>();
  auto* list = rect->GetGameObject()->AddComponent<engine::RecyclingListView>();
  list->SetDirection(direction);
  list->SetSpacing(spacing);
  return list;
}

// A hidden template object under `parent`, sized as one row.
engine::RectTransform* MakeTemplateRoot(const std::string& name, Transform* parent, engine::Vector2 size,
                                        Color color) {
  engine::RectTransform* rect = MakePanel(name, parent, {0, 1}, {0, 1}, color, false);
  rect->SetSizeDelta(size);
  rect->GetGameObject()->SetActive(false);
  return rect;
}

}  // namespace

// The song row: name, singer, row number, favourite star, high score, play button, and the lock with its
// ad count and coin price.
SongUI* MakeSongTemplate(Transform* parent) {
  engine::RectTransform* root = MakeTemplateRoot("SongCell", parent, {700, 150}, kCellColor);
  Transform* top = root->GetTransform();
  auto* cell = root->GetGameObject()->AddComponent<SongUI>();
  cell->mainBackground = root->GetGameObject()->GetComponent<engine::UiImage>();
  cell->backgroundColor = {kLockedRow, kCellColor};
  cell->indexTxt = MakeLabel(MakeRect("Index", top, {0.01f, 0.3f}, {0.08f, 0.7f}), "", 30);
  cell->avatar = MakeMenuImage(MakeRect("Avatar", top, {0.08f, 0.12f}, {0.2f, 0.88f}), "star");
  cell->songNameTxt = MakeLeftLabel(MakeRect("SongName", top, {0.22f, 0.52f}, {0.7f, 0.92f}), "", 40);
  cell->songNameTxt->SetBold(true);
  cell->singerTxt = MakeLeftLabel(MakeRect("Singer", top, {0.22f, 0.3f}, {0.7f, 0.52f}), "", 28);

  engine::RectTransform* unlocked = MakeRect("UnlockGroup", top, {0, 0}, {1, 1});
  cell->unlockGroup = unlocked->GetGameObject();
  engine::RectTransform* score =
      MakeRect("Highscore", unlocked->GetTransform(), {0.22f, 0.04f}, {0.55f, 0.3f});
  MakeLeftLabel(score, "", 24)->SetColor(kAccentColor);
  score->GetGameObject()->AddComponent<HighScore>();  // shows the label below it
  engine::Button* play = MakeButton("BtnPlay", unlocked->GetTransform(), {0.82f, 0.2f}, {0.98f, 0.8f}, "");
  MakeMenuImage(MakeRect("Icon", play->GetTransform(), {0.2f, 0.15f}, {0.8f, 0.85f}), "play");
  Bind(play, cell, "OnBtnPlayClick");
  Bind(play, cell, "Play");

  engine::RectTransform* star = MakeRect("FavoriteStar", top, {0.72f, 0.28f}, {0.8f, 0.72f});
  auto* tab = star->GetGameObject()->AddComponent<TabHeader>();
  engine::UiImage* on = MakeMenuImage(MakeRect("On", star->GetTransform(), {0, 0}, {1, 1}), "star");
  engine::UiImage* off = MakeMenuImage(MakeRect("Off", star->GetTransform(), {0, 0}, {1, 1}), "star");
  if (off) off->SetColor({0.4f, 0.4f, 0.45f, 1});
  if (on) tab->listObjActive = {on->GetGameObject()};
  if (off) tab->objInActive = off->GetGameObject();
  auto* starButton = star->GetGameObject()->AddComponent<engine::Button>();
  Bind(starButton, cell, "toggleLikeSong");
  cell->favoriteStar = tab;

  engine::UiImage* lock = MakeMenuImage(MakeRect("IconLock", top, {0.72f, 0.3f}, {0.8f, 0.7f}), "lock");
  cell->iconLock = lock ? lock->GetGameObject() : MakeRect("IconLock", top, {0, 0}, {0, 0})->GetGameObject();
  engine::Button* ads = MakeButton("BtnUnlockAds", top, {0.82f, 0.52f}, {0.98f, 0.94f}, "");
  cell->numAdsRemainText = ads->GetTransform()->Find("Text")->GetGameObject()->GetComponent<engine::UiText>();
  Bind(ads, cell, "viewAdsToUnlock");
  cell->unlockButton = ads->GetGameObject();
  engine::Button* coins = MakeButton("BtnUnlockCoin", top, {0.82f, 0.06f}, {0.98f, 0.48f}, "");
  MakeMenuImage(MakeRect("Coin", coins->GetTransform(), {0.04f, 0.2f}, {0.34f, 0.8f}), "coin");
  engine::UiText* price =
      coins->GetTransform()->Find("Text")->GetGameObject()->GetComponent<engine::UiText>();
  price->GetComponent<engine::RectTransform>()->SetAnchorMin({0.34f, 0});
  price->SetFontSize(30);
  cell->numCoinNeedText = price;
  Bind(coins, cell, "OnClickUnlockByCoin");
  cell->unlockByCoinObject = coins->GetGameObject();
  return cell;
}

namespace {

SongUI* MakeNoticeTemplate(Transform* parent) {
  engine::RectTransform* root = MakeTemplateRoot("NoticeCell", parent, {700, 120}, kStripColor);
  MakeLabel(MakeRect("Text", root->GetTransform(), {0.05f, 0}, {0.95f, 1}),
            "Clear the story weeks to unlock the songs below", 28);
  return root->GetGameObject()->AddComponent<SongUI>();
}

// A tab: its label or icon, a highlight while active and the click back to the strip.
FreePlayTabHeaderNew* MakeTabTemplate(const std::string& name, Transform* parent, const std::string& label,
                                      bool withIcon) {
  engine::RectTransform* root = MakeTemplateRoot(name, parent, {100, 90}, {0, 0, 0, 0});
  root->GetGameObject()->GetComponent<engine::UiImage>()->SetRaycastTarget(true);
  auto* cell = root->GetGameObject()->AddComponent<FreePlayTabHeaderNew>();
  engine::UiImage* idle =
      MakeMenuImage(MakeRect("Idle", root->GetTransform(), {0.04f, 0.04f}, {0.96f, 0.96f}), "tab");
  engine::UiImage* selected = MakeMenuImage(
      MakeRect("Selected", root->GetTransform(), {0.04f, 0.04f}, {0.96f, 0.96f}), "tab selected");
  if (idle) cell->listObjectsDisable = {idle->GetGameObject()};
  if (selected) cell->listObjectsEnable = {selected->GetGameObject()};
  if (withIcon) {
    auto* icon = MakeRect("Icon", root->GetTransform(), {0.15f, 0.15f}, {0.85f, 0.85f})
                     ->GetGameObject()
                     ->AddComponent<engine::UiImage>();
    icon->SetPreserveAspect(true);
    icon->SetRaycastTarget(false);
    cell->icon = icon;
  } else {
    MakeLabel(MakeRect("Label", root->GetTransform(), {0, 0}, {1, 1}), label, 19)->SetBold(true);
  }
  Bind(root->GetGameObject()->AddComponent<engine::Button>(), cell, "OnClickTabHeader");
  return cell;
}

FreePlayTabHeaderControllerNew* ComposeTabStrip(Transform* screen, Transform* templates) {
  engine::RectTransform* bar = MakePanel("TabStrip", screen, {0, 0.84f}, {1, 0.92f}, kStripColor, false);
  auto* strip = bar->GetGameObject()->AddComponent<FreePlayTabHeaderControllerNew>();
  strip->scroller =
      MakeList("Tabs", bar->GetTransform(), {0, 0}, {0.74f, 1}, engine::ListDirection::Horizontal, 4);
  strip->tabAllTemplate = MakeTabTemplate("TabAll", templates, "ALL", false);
  strip->tabNewTemplate = MakeTabTemplate("TabNew", templates, "NEW", false);
  strip->tabFavoriteTemplate = MakeTabTemplate("TabFavorite", templates, "Favorite", false);
  strip->tabHeaderTemplate = MakeTabTemplate("TabMod", templates, "", true);
  engine::RectTransform* separator = MakeTemplateRoot("TabSeparate", templates, {10, 90}, {0, 0, 0, 0});
  MakePanel("Line", separator->GetTransform(), {0.3f, 0.15f}, {0.7f, 0.85f}, {1, 1, 1, 0.5f}, false);
  strip->tabSeparateTemplate = separator->GetGameObject()->AddComponent<FreePlayTabHeaderNew>();

  engine::Button* pin = MakeButton("BtnPinMod", bar->GetTransform(), {0.75f, 0.12f}, {0.86f, 0.88f}, "");
  strip->pinModButton = pin->GetGameObject()->GetComponent<engine::UiImage>();
  strip->pinModIcon =
      MakeMenuImage(MakeRect("Icon", pin->GetTransform(), {0.2f, 0.2f}, {0.8f, 0.8f}), "star");
  Bind(pin, strip, "OnClickPinModButton");
  pin->GetGameObject()->SetActive(false);

  engine::Button* search = MakeButton("BtnSearch", bar->GetTransform(), {0.87f, 0.12f}, {0.99f, 0.88f}, "?");
  Bind(search, strip, "OpenSearchContainer");
  strip->searchButton = search->GetGameObject();
  engine::Button* close =
      MakeButton("BtnCloseSearch", bar->GetTransform(), {0.87f, 0.12f}, {0.99f, 0.88f}, "x");
  Bind(close, strip, "CloseSearchContainer");
  strip->closeSearchButton = close->GetGameObject();
  close->GetGameObject()->SetActive(false);

  engine::RectTransform* field =
      MakePanel("SearchInput", screen, {0.05f, 0.77f}, {0.95f, 0.83f}, kStripColor, true);
  auto* input = field->GetGameObject()->AddComponent<engine::InputField>();
  input->SetTextComponent(
      MakeLeftLabel(MakeRect("Text", field->GetTransform(), {0.03f, 0}, {0.97f, 1}), "", 32));
  input->onValueChanged.AddPersistentListener(
      {engine::Ref<engine::Object>(strip), "OnSearchSongValueChanged", engine::Argument()});
  strip->searchInputField = input;
  field->GetGameObject()->SetActive(false);
  return strip;
}

// The music player, hidden at the left edge until a preview slides it in.
MusicPlayerScreen* ComposeMusicPlayer(Transform* screen) {
  engine::RectTransform* panel =
      MakeMenuPanel("MusicPlayer", screen, {0, 0.02f}, {0.86f, 0.11f}, kStripColor);
  auto* player = panel->GetGameObject()->AddComponent<MusicPlayerScreen>();
  player->container = panel;
  player->audioSource = panel->GetGameObject()->AddComponent<engine::AudioSource>();
  Transform* top = panel->GetTransform();
  player->songNameTxt = MakeLeftLabel(MakeRect("SongName", top, {0.03f, 0.5f}, {0.6f, 0.95f}), "", 28);
  player->songTimeTxt = MakeLabel(MakeRect("SongTime", top, {0.6f, 0.5f}, {0.78f, 0.95f}), "00:00", 26);
  player->repeatTypeTxt = MakeLabel(MakeRect("RepeatType", top, {0.78f, 0.5f}, {0.9f, 0.95f}), "", 22);
  engine::Button* play = MakeButton("BtnPlay", top, {0.03f, 0.05f}, {0.17f, 0.5f}, "");
  MakeMenuImage(MakeRect("Icon", play->GetTransform(), {0.25f, 0.1f}, {0.75f, 0.9f}), "play");
  Bind(play, player, "OnClickButtonPlay");
  player->btnPlay = play->GetGameObject();
  engine::Button* pause = MakeButton("BtnPause", top, {0.03f, 0.05f}, {0.17f, 0.5f}, "");
  MakeMenuImage(MakeRect("Icon", pause->GetTransform(), {0.25f, 0.1f}, {0.75f, 0.9f}), "pause");
  Bind(pause, player, "OnClickButtonPause");
  player->btnPause = pause->GetGameObject();
  pause->GetGameObject()->SetActive(false);
  Bind(MakeButton("BtnPrevious", top, {0.19f, 0.05f}, {0.31f, 0.5f}, "<"), player, "OnClickButtonPrevious");
  Bind(MakeButton("BtnNext", top, {0.33f, 0.05f}, {0.45f, 0.5f}, ">"), player, "OnClickButtonNext",
       engine::Argument(true));
  engine::Button* shuffle = MakeButton("BtnRandom", top, {0.47f, 0.05f}, {0.59f, 0.5f}, "~");
  Bind(shuffle, player, "OnClickButtonRandomMusic");
  player->btnRandomImage = shuffle->GetGameObject()->GetComponent<engine::UiImage>();
  engine::Button* repeat = MakeButton("BtnRepeat", top, {0.61f, 0.05f}, {0.73f, 0.5f}, "R");
  Bind(repeat, player, "OnClickButtonRepeatMusic");
  player->btnRepaeatImage = repeat->GetGameObject()->GetComponent<engine::UiImage>();
  Bind(MakeButton("BtnHide", top, {0.75f, 0.05f}, {0.87f, 0.5f}, "-"), player, "OnClickButtonHide");
  Bind(MakeButton("BtnClose", top, {0.88f, 0.05f}, {0.99f, 0.5f}, "x"), player, "Hide");
  engine::RectTransform* track =
      MakePanel("Progress", top, {0.03f, 0.46f}, {0.97f, 0.52f}, {1, 1, 1, 0.3f}, true);
  auto* slider = track->GetGameObject()->AddComponent<engine::Slider>();
  slider->onValueChanged.AddPersistentListener(
      {engine::Ref<engine::Object>(player), "OnSongProgressChanged", engine::Argument()}, true);
  player->songPlayProgress = slider;
  return player;
}

// The free-play screen, hidden until the mode select opens it.
FreePlayController* ComposeFreePlay(Transform* canvas) {
  engine::RectTransform* screen = MakePanel("FreePlay", canvas, {0, 0}, {1, 1}, kScreenColor, true);
  screen->GetGameObject()->SetActive(false);
  auto* freePlay = screen->GetGameObject()->AddComponent<FreePlayController>();
  Transform* top = screen->GetTransform();
  Transform* templates = MakeRect("Templates", top, {0, 0}, {1, 1})->GetTransform();

  MakeLabel(MakeRect("Title", top, {0.2f, 0.93f}, {0.8f, 0.99f}), "Free Play", 48)->SetBold(true);
  engine::Button* back = MakeButton("BtnBack", top, {0.02f, 0.93f}, {0.16f, 0.99f}, "");
  MakeMenuImage(MakeRect("Icon", back->GetTransform(), {0.2f, 0.15f}, {0.8f, 0.85f}), "back");
  Bind(back, freePlay, "OnBackButtonClick");

  ComposeTabStrip(top, templates);

  auto* list = screen->GetGameObject()->AddComponent<ListSongController>();
  list->scroller =
      MakeList("SongList", top, {0.02f, 0.2f}, {0.98f, 0.76f}, engine::ListDirection::Vertical, 8);
  list->elementSize = 150;
  list->songTemplate = MakeSongTemplate(templates);
  // Only the free-play row chooses the note direction; the result screen's rows use the template without.
  list->songTemplate->selectGameNoteDirection =
      MakeNoteDirection(list->songTemplate->unlockGroup->GetTransform(), kAccentColor);
  list->songAdsTemplate = list->songTemplate;
  list->songTemplateNew = list->songTemplate;
  list->textNoticeSongTemplate = MakeNoticeTemplate(templates);
  list->informText = MakeLabel(MakeRect("InformText", top, {0.1f, 0.4f}, {0.9f, 0.5f}), "No song found", 36)
                         ->GetGameObject();
  list->informText->SetActive(false);
  engine::Button* random = MakeButton("BtnRandomSong", top, {0.86f, 0.125f}, {0.98f, 0.19f}, "?");
  Bind(random, list, "OnClickPlayRandomSong");
  engine::Button* toTop = MakeButton("BtnGoToTop", top, {0.86f, 0.21f}, {0.98f, 0.26f}, "^");
  Bind(toTop, list, "ScrollToTop");
  list->btnGoToTop = toTop->GetGameObject();
  toTop->GetGameObject()->SetActive(false);
  freePlay->listSongController = list;

  ComposeMusicPlayer(top);
  ComposeNoteColorEditor(top);
  return freePlay;
}

// EASY, NORMAL, HARD and HELL between the previous and next arrows, shared with every screen through the
// level selection; a tap on the shown label advances it.
SelectMode* ComposeDifficulty(Transform* parent, engine::Vector2 anchorMin, engine::Vector2 anchorMax) {
  engine::RectTransform* row = MakeRect("SelectMode", parent, anchorMin, anchorMax);
  auto* selector = row->GetGameObject()->AddComponent<SelectMode>();
  Bind(MakeButton("BtnPreviousMode", row->GetTransform(), {0, 0}, {0.2f, 1}, "<"), selector, "PreviousMode");
  engine::Button* current = MakeButton("BtnCurrentMode", row->GetTransform(), {0.22f, 0}, {0.78f, 1}, "");
  Bind(current, selector, "OnClickCurrentMode");
  for (const char* label : {"EASY", "NORMAL", "HARD", "HELL"}) {
    engine::UiText* text = MakeLabel(MakeRect(label, current->GetTransform(), {0, 0}, {1, 1}), label, 26);
    text->SetBold(true);
    selector->listDifficultMode.emplace_back(text->GetGameObject());
  }
  Bind(MakeButton("BtnNextMode", row->GetTransform(), {0.8f, 0}, {1, 1}, ">"), selector, "NextMode");
  return selector;
}

}  // namespace

void ComposeModeSelect() {
  auto* camera = GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
  camera->SetOrthographic(true);
  camera->SetBackgroundColor(kScreenColor);
  auto* modeSelect = GameObject::Create("SceneController")->AddComponent<ModeSelectController>();
  engine::Canvas* canvas = MakeScreenCanvas("Canvas", 0);
  Transform* top = canvas->GetTransform();
  MakeLabel(MakeRect("Title", top, {0.05f, 0.8f}, {0.95f, 0.9f}), "Mode Select", 64)->SetBold(true);
  Bind(MakeButton("BtnStoryMode", top, {0.2f, 0.6f}, {0.8f, 0.68f}, "Story Mode"), modeSelect,
       "OnClickStoryMode");
  Bind(MakeButton("BtnFreePlay", top, {0.2f, 0.48f}, {0.8f, 0.56f}, "Free Play"), modeSelect,
       "OnClickFreePlay");
  Bind(MakeButton("BtnStart", top, {0.2f, 0.36f}, {0.8f, 0.44f}, "Quick Start"), modeSelect, "OnClickStart");
  engine::Button* home = MakeButton("BtnHome", top, {0.2f, 0.1f}, {0.8f, 0.18f}, "Home");
  MakeMenuImage(MakeRect("Icon", home->GetTransform(), {0.04f, 0.15f}, {0.2f, 0.85f}), "back");
  Bind(home, modeSelect, "OnClickHome");
  modeSelect->selectMode = ComposeDifficulty(top, {0.05f, 0.25f}, {0.95f, 0.31f});
  MakeSettingsButton(top, {0.84f, 0.905f}, {0.96f, 0.965f}, ComposeSettingsPanel().settings);

  engine::GameObject* story = ComposeStoryMode(top, modeSelect);
  modeSelect->weekSelect = story;

  FreePlayController* freePlay = ComposeFreePlay(top);
  // The difficulty the songs start at.
  ComposeDifficulty(freePlay->GetTransform(), {0.02f, 0.125f}, {0.84f, 0.19f});
  modeSelect->freePlayController = freePlay;
  modeSelect->subScenes = {story, freePlay->GetGameObject()};
  modeSelect->subScenes.emplace_back(ComposeCharacterView(top, modeSelect));
}

void RegisterModeSelectContent() {
  engine::ComponentType::Of<HomeController>();
  engine::ComponentType::Of<ModeSelectController>();
  engine::ComponentType::Of<SelectMode>();
  RegisterStoryModeContent();
  engine::ComponentType::Of<FreePlayController>();
  engine::ComponentType::Of<ListSongController>();
  engine::ComponentType::Of<SongUI>();
  engine::ComponentType::Of<SelectGameNoteDirection>();
  engine::ComponentType::Of<PlayerInfo>();
  engine::ComponentType::Of<ImageLoader>();
  engine::ComponentType::Of<FreePlayTabHeaderNew>();
  engine::ComponentType::Of<FreePlayTabHeaderSearch>();
  engine::ComponentType::Of<FreePlayTabHeaderControllerNew>();
  engine::ComponentType::Of<MusicPlayerScreen>();
  RegisterNoteColorEditorContent();
  RegisterCharacterViewContent();
}

}  // namespace tapline
