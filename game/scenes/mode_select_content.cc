#include "game/scenes/mode_select_content.h"

#include <string>
#include <tuple>
#include <utility>

#include "engine/audio/audio_source.h"
#include "engine/core/component_type.h"
#include "engine/core/enum_names.h"
#include "engine/core/game_object.h"
#include "engine/core/persistent_call.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/resources/resources.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/input_field.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/mask.h"
#include "engine/ui/recycling_list_view.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/slider.h"
#include "game/devtools/character_data_unit_test.h"
#include "game/downloads/image_loader.h"
#include "game/gameplay/data_transaction.h"
#include "game/menus/browse/download_manager.h"
#include "game/menus/browse/freeplay/free_play_controller.h"
#include "game/menus/browse/freeplay/free_play_tab_header_controller_new.h"
#include "game/menus/browse/freeplay/free_play_tab_header_new.h"
#include "game/menus/browse/freeplay/list_song_controller.h"
#include "game/menus/browse/freeplay/song_ui.h"
#include "game/menus/browse/music_player_screen.h"
#include "game/menus/browse/options/select_mode.h"
#include "game/menus/challenges/challenge_controller.h"
#include "game/menus/home/achievement_center_controller.h"
#include "game/menus/home/home_controller.h"
#include "game/menus/home/mode_select_controller.h"
#include "game/menus/home/select_character_controller.h"
#include "game/menus/home/select_character_view_ui.h"
#include "game/menus/home/select_game_note_direction.h"
#include "game/menus/home/swap_character_select.h"
#include "game/menus/maker/custom_character_list_controller.h"
#include "game/results/high_score.h"
#include "game/scenes/achievement_center_content.h"
#include "game/scenes/anchors.h"
#include "game/scenes/back_key_content.h"
#include "game/scenes/banner_strip_content.h"
#include "game/scenes/beatmap_import_content.h"
#include "game/scenes/challenge_screen_content.h"
#include "game/scenes/character_test_content.h"
#include "game/scenes/character_view_content.h"
#include "game/scenes/debug_console_content.h"
#include "game/scenes/event_content.h"
#include "game/scenes/free_play_layout.h"
#include "game/scenes/gacha_popup_content.h"
#include "game/scenes/house_banners_content.h"
#include "game/scenes/item_panel_content.h"
#include "game/scenes/landscape_free_play_content.h"
#include "game/scenes/leaderboard_content.h"
#include "game/scenes/menu_figure_content.h"
#include "game/scenes/mode_locks_content.h"
#include "game/scenes/note_direction_content.h"
#include "game/scenes/practice_free_play_content.h"
#include "game/scenes/profile_header_content.h"
#include "game/scenes/ranking_screens_content.h"
#include "game/scenes/recordings_content.h"
#include "game/scenes/scene_widgets.h"
#include "game/scenes/settings_content.h"
#include "game/scenes/shooting_free_play_content.h"
#include "game/scenes/song_leaderboard_content.h"
#include "game/scenes/song_option_popup_content.h"
#include "game/scenes/story_mode_content.h"
#include "game/scenes/test_scenes_content.h"
#include "game/scenes/two_player_scene_content.h"
#include "game/ui/controls/tab_controller.h"
#include "game/ui/layout/closing_column.h"
#include "game/ui/popups/localisation/text_translator_ui.h"
#include "game/ui/ranking/song_leaderboard_controller.h"

namespace tapline {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Transform;

const Color kStripColor{0.12f, 0.13f, 0.22f, 1};
// The free-play search field's height and its gap to the list, in canvas units.
constexpr float kSearchFieldHeight = 72;
constexpr float kSearchFieldGap = 8;
const Color kLockedRow{0.25f, 0.16f, 0.2f, 1};
// The song's picture is faded into the row, so the row's colour and its texts stay readable over it.
const Color kRowPictureTint{1, 1, 1, 0.45f};
constexpr const char* kCharacterTestFace = "Sprites/Icons/Mira";

// The rating badge of the row's song in the rect, and the large copy that the reveal of a new rating
// shrinks onto it.
void AddRatingBadge(SongUI& cell, engine::RectTransform* rect) {
  cell.ratingSprites.assign(1, {});  // RatingLevel::None shows no badge
  for (int rating = 1; rating <= static_cast<int>(RatingLevel::PerfectGold); ++rating)
    cell.ratingSprites.emplace_back(MenuSprite("rating" + std::to_string(rating)));
  cell.ratingImage = MakeMenuImage(MakeRect("Badge", rect->GetTransform(), {0, 0}, {1, 1}), "rating1");
  cell.ratingImage->GetGameObject()->SetActive(false);
  cell.animRatingImage = MakeMenuImage(MakeRect("Reveal", rect->GetTransform(), {0, 0}, {1, 1}), "rating1");
  cell.animRatingImage->GetGameObject()->SetActive(false);
}

// The song's downloadable picture over the whole row, drawn first so the texts and buttons lie on it; it
// takes no touches. Until a picture comes it shows the kit's panel.
void AddBackgroundPicture(SongUI& cell, Transform* row) {
  engine::RectTransform* rect = MakeRect("BackgroundPicture", row, {0, 0}, {1, 1});
  auto* image = rect->GetGameObject()->AddComponent<engine::UiImage>();
  SliceMenuSprite(*image, "panel");
  image->SetColor(kRowPictureTint);
  image->SetRaycastTarget(false);
  auto* loader = rect->GetGameObject()->AddComponent<ImageLoader>();
  loader->image = image;
  loader->defaultSprite = MenuSprite("panel");
  cell.backgroundImageLoader = loader;
}

// Under the row number, where a web game's row has neither avatar nor rating: the tag of a web game still
// to be downloaded.
void AddWebGameDownloadTag(SongUI& cell, Transform* row) {
  engine::RectTransform* tag =
      MakePanel("WebGameDownload", row, {0.015f, 0.08f}, {0.2f, 0.3f}, kAccentColor, false);
  engine::UiText* text =
      MakeLabel(MakeRect("Text", tag->GetTransform(), {0.04f, 0}, {0.96f, 1}), "Download", 22);
  text->SetColor(kScreenColor);
  FitToBox(text, 22);
  tag->GetGameObject()->SetActive(false);
  cell.gDownloaded = tag->GetGameObject();
}

}  // namespace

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

engine::RectTransform* MakeScrollColumn(engine::RectTransform* view, float anchorX, float width,
                                        float spacing) {
  view->GetGameObject()->AddComponent<engine::RectMask2D>();
  engine::RectTransform* content = MakeRect("Content", view->GetTransform(), {anchorX, 1}, {anchorX, 1});
  content->SetPivot({anchorX, 1});
  content->SetSizeDelta({width, 0});
  auto* column = content->GetGameObject()->AddComponent<engine::VerticalLayoutGroup>();
  column->SetSpacing(spacing);
  column->SetChildControlWidth(false);
  column->SetChildControlHeight(false);
  column->SetChildForceExpandWidth(false);
  column->SetChildForceExpandHeight(false);
  content->GetGameObject()->AddComponent<engine::ContentSizeFitter>()->SetVerticalFit(
      engine::FitMode::PreferredSize);
  auto* scroll = view->GetGameObject()->AddComponent<engine::ScrollRect>();
  scroll->SetViewport(view);
  scroll->SetContent(content);
  scroll->SetHorizontal(false);
  return content;
}

// A hidden template object under `parent`, sized as one row.
engine::RectTransform* MakeTemplateRoot(const std::string& name, Transform* parent, engine::Vector2 size,
                                        Color color) {
  engine::RectTransform* rect = MakePanel(name, parent, {0, 1}, {0, 1}, color, false);
  rect->SetSizeDelta(size);
  rect->GetGameObject()->SetActive(false);
  return rect;
}

// The song row: its picture behind the rest, name, singer, row number, favourite star, high score, play
// button, and the lock with its ad count and coin price.
SongUI* MakeSongTemplate(Transform* parent, SongUI* (*addCell)(GameObject&)) {
  engine::RectTransform* root = MakeTemplateRoot("SongCell", parent, {700, 150}, kCellColor);
  Transform* top = root->GetTransform();
  SongUI* cell = addCell ? addCell(*root->GetGameObject()) : root->GetGameObject()->AddComponent<SongUI>();
  cell->mainBackground = root->GetGameObject()->GetComponent<engine::UiImage>();
  cell->backgroundColor = {kLockedRow, kCellColor};
  AddBackgroundPicture(*cell, top);
  cell->indexTxt = MakeLabel(MakeRect("Index", top, {0.01f, 0.3f}, {0.08f, 0.7f}), "", 30);
  cell->avatar = MakeMenuImage(MakeRect("Avatar", top, {0.08f, 0.12f}, {0.2f, 0.88f}), "star");
  cell->songNameTxt = MakeLeftLabel(MakeRect("SongName", top, {0.22f, 0.52f}, {0.62f, 0.92f}), "", 40);
  cell->songNameTxt->SetBold(true);
  // A long name (an imported song's title, a debug index before it) shrinks onto its one line.
  cell->songNameTxt->SetWrap(false);
  cell->songNameTxt->SetBestFit(true);
  cell->singerTxt = MakeLeftLabel(MakeRect("Singer", top, {0.22f, 0.3f}, {0.62f, 0.52f}), "", 28);
  AddRatingBadge(*cell, MakeRect("Rating", top, {0.13f, 0.06f}, {0.22f, 0.46f}));
  engine::Button* preview = MakeButton("BtnPreviewMusic", top, {0.63f, 0.56f}, {0.71f, 0.94f}, "");
  MakeMenuImage(MakeRect("Icon", preview->GetTransform(), {0.12f, 0.12f}, {0.88f, 0.88f}), "music");
  Bind(preview, cell, "OnClickPreviewSong");
  cell->btnPreviewMusic = preview->GetGameObject();

  engine::RectTransform* unlocked = MakeRect("UnlockGroup", top, {0, 0}, {1, 1});
  cell->unlockGroup = unlocked->GetGameObject();
  engine::RectTransform* score =
      MakeRect("Highscore", unlocked->GetTransform(), {0.22f, 0.04f}, {0.42f, 0.3f});
  engine::UiText* best = MakeLeftLabel(score, "", 24);
  best->SetColor(kAccentColor);
  // "HighScore: 2,083" on one line in its corner, clear of the singer and the medal.
  FitToBox(best, 24);
  score->GetGameObject()->AddComponent<HighScore>();  // shows the label below it
  // Beside the high score it ranks; shown only while song leaderboards are on.
  engine::Button* board =
      MakeButton("BtnSongLeaderboard", unlocked->GetTransform(), {0.43f, 0.03f}, {0.5f, 0.31f}, "");
  MakeMenuImage(MakeRect("Icon", board->GetTransform(), {0.12f, 0.12f}, {0.88f, 0.88f}), "trophy");
  board->GetGameObject()->SetActive(false);
  cell->songLeaderboardButton = board;
  engine::Button* play = MakeButton("BtnPlay", unlocked->GetTransform(), {0.82f, 0.2f}, {0.98f, 0.8f}, "");
  MakeMenuImage(MakeRect("Icon", play->GetTransform(), {0.2f, 0.15f}, {0.8f, 0.85f}), "play");
  Bind(play, cell, "OnBtnPlayClick");
  Bind(play, cell, "Play");

  // A clear face catches the touches; the star pictures on it take none.
  engine::RectTransform* star =
      MakePanel("FavoriteStar", top, {0.72f, 0.28f}, {0.8f, 0.72f}, {0, 0, 0, 0}, true);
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
  AddPreviewRecordedButton(*cell);
  AddWebGameDownloadTag(*cell, top);
  return cell;
}

SongUI* MakeNoticeTemplate(Transform* parent) {
  engine::RectTransform* root = MakeTemplateRoot("NoticeCell", parent, {700, 120}, kStripColor);
  MakeLabel(MakeRect("Text", root->GetTransform(), {0.05f, 0}, {0.95f, 1}),
            "Clear the story weeks to unlock the songs below", 28);
  return root->GetGameObject()->AddComponent<SongUI>();
}

TabTemplateParts MakeTabTemplateParts(const std::string& name, Transform* parent, const std::string& label,
                                      bool withIcon) {
  TabTemplateParts parts;
  parts.root = MakeTemplateRoot(name, parent, {100, 90}, {0, 0, 0, 0});
  parts.root->GetGameObject()->GetComponent<engine::UiImage>()->SetRaycastTarget(true);
  Transform* top = parts.root->GetTransform();
  parts.idle = MakeMenuImage(MakeRect("Idle", top, {0.04f, 0.04f}, {0.96f, 0.96f}), "tab");
  parts.selected = MakeMenuImage(MakeRect("Selected", top, {0.04f, 0.04f}, {0.96f, 0.96f}), "tab selected");
  if (withIcon) {
    parts.icon = MakeRect("Icon", top, {0.15f, 0.15f}, {0.85f, 0.85f})
                     ->GetGameObject()
                     ->AddComponent<engine::UiImage>();
    parts.icon->SetPreserveAspect(true);
    parts.icon->SetRaycastTarget(false);
  } else {
    parts.label = MakeLabel(MakeRect("Label", top, {0.04f, 0}, {0.96f, 1}), label, 19);
    parts.label->SetBold(true);
    FitToBox(parts.label, 19);
  }
  parts.button = parts.root->GetGameObject()->AddComponent<engine::Button>();
  return parts;
}

namespace {

// A tab: its label or icon, a highlight while active and the click back to the strip.
FreePlayTabHeaderNew* MakeTabTemplate(const std::string& name, Transform* parent, const std::string& label,
                                      bool withIcon) {
  const TabTemplateParts parts = MakeTabTemplateParts(name, parent, label, withIcon);
  auto* cell = parts.root->GetGameObject()->AddComponent<FreePlayTabHeaderNew>();
  if (parts.idle) cell->listObjectsDisable = {parts.idle->GetGameObject()};
  if (parts.selected) cell->listObjectsEnable = {parts.selected->GetGameObject()};
  cell->icon = parts.icon;
  Bind(parts.button, cell, "OnClickTabHeader");
  return cell;
}

// The tab strip over the screen's top; its search field, shown while searching, goes first into
// `searchColumn`.
FreePlayTabHeaderControllerNew* ComposeTabStrip(Transform* screen, Transform* templates,
                                                Transform* searchColumn) {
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

  const FreePlayLayout& layout = FreePlayLayoutForScreen();
  engine::Button* pin = MakeButton("BtnPinMod", bar->GetTransform(), layout.pin.min, layout.pin.max, "");
  strip->pinModButton = pin->GetGameObject()->GetComponent<engine::UiImage>();
  strip->pinModIcon =
      MakeMenuImage(MakeRect("Icon", pin->GetTransform(), {0.2f, 0.2f}, {0.8f, 0.8f}), "star");
  Bind(pin, strip, "OnClickPinModButton");
  pin->GetGameObject()->SetActive(false);

  engine::Button* search =
      MakeButton("BtnSearch", bar->GetTransform(), layout.search.min, layout.search.max, "");
  MakeMenuImage(MakeRect("Icon", search->GetTransform(), {0.12f, 0.12f}, {0.88f, 0.88f}), "search");
  Bind(search, strip, "OpenSearchContainer");
  strip->searchButton = search->GetGameObject();
  engine::Button* close =
      MakeButton("BtnCloseSearch", bar->GetTransform(), layout.search.min, layout.search.max, "x");
  Bind(close, strip, "CloseSearchContainer");
  strip->closeSearchButton = close->GetGameObject();
  close->GetGameObject()->SetActive(false);

  engine::InputField* input =
      MakeTextField("SearchInput", searchColumn, {0, 0}, {1, 1}, kStripColor, "Search", 32);
  engine::GameObject* field = input->GetGameObject();
  auto* height = field->AddComponent<engine::LayoutElement>();
  height->SetMinHeight(kSearchFieldHeight);
  height->SetPreferredHeight(kSearchFieldHeight);
  input->onValueChanged.AddPersistentListener(
      {engine::Ref<engine::Object>(strip), "OnSearchSongValueChanged", engine::Argument()});
  strip->searchInputField = input;
  field->SetActive(false);
  return strip;
}

// The music player, hidden at the left edge until a preview slides it in.
MusicPlayerScreen* ComposeMusicPlayer(Transform* screen) {
  // The player stays active while its panel is switched off, so that the next preview brings it back.
  const FreePlayLayout::Band& at = FreePlayLayoutForScreen().musicPlayer;
  engine::RectTransform* holder = MakeRect("MusicPlayer", screen, at.min, at.max);
  auto* player = holder->GetGameObject()->AddComponent<MusicPlayerScreen>();
  player->audioSource = holder->GetGameObject()->AddComponent<engine::AudioSource>();
  engine::RectTransform* panel = MakeMenuPanel("Panel", holder->GetTransform(), {0, 0}, {1, 1}, kStripColor);
  player->container = panel;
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
  // The player's own buttons carry pictures; the shuffle and repeat faces tint by their state.
  const auto iconButton = [top](const std::string& name, float left, float right, const std::string& icon) {
    engine::Button* button = MakeButton(name, top, {left, 0.05f}, {right, 0.5f}, "");
    MakeMenuImage(MakeRect("Icon", button->GetTransform(), {0.2f, 0.1f}, {0.8f, 0.9f}), icon);
    return button;
  };
  engine::Button* shuffle = iconButton("BtnRandom", 0.47f, 0.59f, "shuffle");
  Bind(shuffle, player, "OnClickButtonRandomMusic");
  player->btnRandomImage = shuffle->GetGameObject()->GetComponent<engine::UiImage>();
  engine::Button* repeat = iconButton("BtnRepeat", 0.61f, 0.73f, "repeat");
  Bind(repeat, player, "OnClickButtonRepeatMusic");
  player->btnRepaeatImage = repeat->GetGameObject()->GetComponent<engine::UiImage>();
  Bind(iconButton("BtnHide", 0.75f, 0.87f, "minimise"), player, "OnClickButtonHide");
  Bind(iconButton("BtnClose", 0.88f, 0.99f, "close"), player, "Hide");
  engine::RectTransform* track =
      MakePanel("Progress", top, {0.03f, 0.46f}, {0.97f, 0.52f}, {1, 1, 1, 0.3f}, true);
  auto* slider = track->GetGameObject()->AddComponent<engine::Slider>();
  slider->onValueChanged.AddPersistentListener(
      {engine::Ref<engine::Object>(player), "OnSongProgressChanged", engine::Argument()}, true);
  player->songPlayProgress = slider;
  return player;
}

// The web games share free play's screen under their own title, with rows that start a game: no note
// direction, song options or download on them (the game's host downloads it), and none of the boosts,
// difficulty or other song's stage and music, which a web game does not use.
void ComposeWebGamesLook(FreePlayController& freePlay, GameObject& difficulty) {
  Transform* top = freePlay.GetTransform();
  SongUI* row = MakeSongTemplate(top->Find(kTemplatesHolder));
  FreePlaySetting web;
  web.gameMode = GameMode::FreePlayHtml5;
  web.songTemplate = row;
  web.songTemplateNew = row;
  web.songAdsTemplate = row;
  web.textNoticeSongTemplate = freePlay.listSongController->textNoticeSongTemplate;
  web.title = "Web Games";
  for (const char* part : {"ItemPanel/BoostItems", "ItemPanel/BtnListMaps", "ItemPanel/BtnListSongs"})
    web.hiddenParts.emplace_back(top->Find(part)->GetGameObject());
  web.hiddenParts.emplace_back(&difficulty);
  freePlay.freePlaySettings.push_back(std::move(web));
}

}  // namespace

FreePlayController* MakeFreePlayScreen(const std::string& name, Transform* canvas, const std::string& title) {
  engine::RectTransform* screen = MakePanel(name, canvas, {0, 0}, {1, 1}, kScreenColor, true);
  screen->GetGameObject()->SetActive(false);
  auto* controller = screen->GetGameObject()->AddComponent<FreePlayController>();
  Transform* top = screen->GetTransform();
  MakeRect(kTemplatesHolder, top, {0, 0}, {1, 1});
  // The heading shows the title of the mode the screen is open in (FreePlayController::ApplySetting).
  const FreePlayLayout& layout = FreePlayLayoutForScreen();
  controller->txtTitle = MakeLabel(MakeRect("Title", top, layout.title.min, layout.title.max), "", 48);
  controller->txtTitle->SetText(title);
  controller->txtTitle->GetGameObject()->AddComponent<InScriptTextTranslatorUI>()->SetOriginText(title);
  controller->txtTitle->SetBold(true);
  // A wide screen's low band, smaller still above a banner, shrinks the title rather than cutting it.
  controller->txtTitle->SetBestFit(true);
  controller->txtTitle->SetMinSize(20);
  controller->title = title;
  Bind(MakeCornerBackButton(top), controller, "OnBackButtonClick");
  return controller;
}

ListSongController* MakeSongList(FreePlayController* screen, engine::Vector2 anchorMin,
                                 engine::Vector2 anchorMax, float rowHeight) {
  Transform* top = screen->GetTransform();
  auto* list = screen->GetGameObject()->AddComponent<ListSongController>();
  list->scroller = MakeList("SongList", top, anchorMin, anchorMax, engine::ListDirection::Vertical, 8);
  list->elementSize = rowHeight;
  list->informText = MakeLabel(MakeRect("InformText", top, {0.1f, 0.4f}, {0.9f, 0.5f}), "No song found", 36)
                         ->GetGameObject();
  list->informText->SetActive(false);
  screen->listSongController = list;
  return list;
}

namespace {

// The free-play screen, hidden until the mode select opens it.
FreePlayController* ComposeFreePlay(Transform* canvas) {
  FreePlayController* freePlay = MakeFreePlayScreen("FreePlay", canvas, "Free Play");
  Transform* top = freePlay->GetTransform();
  const FreePlayLayout& layout = FreePlayLayoutForScreen();
  Transform* templates = top->Find(kTemplatesHolder);

  // Under the tabs, the profile header and the boost row: the search field while it is open, and the song
  // list in all the height left.
  engine::RectTransform* column = MakeRect("ListColumn", top, layout.list.min, layout.list.max);
  auto* stack = column->GetGameObject()->AddComponent<engine::VerticalLayoutGroup>();
  stack->SetSpacing(kSearchFieldGap);
  stack->SetChildForceExpandHeight(false);
  ComposeTabStrip(top, templates, column->GetTransform());

  ListSongController* list = MakeSongList(freePlay, {0, 0}, {1, 1}, 150);
  list->scroller->GetTransform()->SetParent(column->GetTransform(), false);
  list->scroller->GetGameObject()->AddComponent<engine::LayoutElement>()->SetFlexibleHeight(1);
  list->songTemplate = MakeSongTemplate(templates);
  // Only the free-play row chooses the note direction; the result screen's rows use the template without.
  list->songTemplate->selectGameNoteDirection =
      MakeNoteDirection(list->songTemplate->unlockGroup->GetTransform());
  AddSongRowDownloadAndOptions(list->songTemplate.Get());
  list->songAdsTemplate = list->songTemplate;
  list->songTemplateNew = list->songTemplate;
  list->textNoticeSongTemplate = MakeNoticeTemplate(templates);
  engine::Button* random = MakeButton("BtnRandomSong", top, layout.random.min, layout.random.max, "");
  MakeMenuImage(MakeRect("Icon", random->GetTransform(), {0.12f, 0.12f}, {0.88f, 0.88f}), "random");
  Bind(random, list, "OnClickPlayRandomSong");
  // Beside the difficulty, not over the list: there it would cover the play button of the bottom row.
  engine::Button* toTop = MakeButton("BtnGoToTop", top, layout.goToTop.min, layout.goToTop.max, "^");
  Bind(toTop, list, "ScrollToTop");
  list->btnGoToTop = toTop->GetGameObject();
  toTop->GetGameObject()->SetActive(false);

  // In the corner beside the music player, clear of the rows and the buttons.
  engine::RectTransform* corner = MakeRect("Figure", top, layout.figure.min, layout.figure.max);
  corner->SetPivot({1, 0});  // the kept proportions stand in the corner
  list->figure = ComposeMenuFigure(*corner);
  ComposeMusicPlayer(top);
  ComposeItemPanel(top);
  MakeLeaderboardButton(top, GameMode::FreePlay, kFreePlayBoardColor, layout.trophy.min, layout.trophy.max);
  return freePlay;
}

}  // namespace

// EASY, NORMAL, HARD and HELL between the previous and next arrows, shared with every screen through the
// level selection; a tap on the shown label advances it.
SelectMode* ComposeDifficulty(Transform* parent, engine::Vector2 anchorMin, engine::Vector2 anchorMax) {
  engine::RectTransform* row = MakeRect("SelectMode", parent, anchorMin, anchorMax);
  auto* selector = row->GetGameObject()->AddComponent<SelectMode>();
  // The labels shrink to keep a margin inside a low row (the mode select's at 16:9).
  const auto inset = [](engine::UiText* text, int maxSize) {
    engine::RectTransform* rect = engine::RectTransform::Of(*text->GetGameObject());
    rect->SetAnchorMin({0, 0.15f});
    rect->SetAnchorMax({1, 0.85f});
    FitToBox(text, maxSize);
  };
  engine::Button* previous = MakeButton("BtnPreviousMode", row->GetTransform(), {0, 0}, {0.2f, 1}, "<");
  inset(LabelOf(previous), 40);
  Bind(previous, selector, "PreviousMode");
  engine::Button* current = MakeButton("BtnCurrentMode", row->GetTransform(), {0.22f, 0}, {0.78f, 1}, "");
  Bind(current, selector, "OnClickCurrentMode");
  for (const char* label : {"EASY", "NORMAL", "HARD", "HELL"}) {
    engine::UiText* text = MakeLabel(MakeRect(label, current->GetTransform(), {0, 0}, {1, 1}), label, 26);
    text->SetBold(true);
    inset(text, 26);
    selector->listDifficultMode.emplace_back(text->GetGameObject());
  }
  engine::Button* next = MakeButton("BtnNextMode", row->GetTransform(), {0.8f, 0}, {1, 1}, ">");
  inset(LabelOf(next), 40);
  Bind(next, selector, "NextMode");
  return selector;
}

namespace {

// Beside Quick Start: the song's two characters, the chosen one framed, the second locked until an ad.
SwapCharacterSelect* ComposeSwapCharacterSelect(Transform* canvas) {
  engine::RectTransform* panel =
      MakePanel("SwapCharacter", canvas, {0.81f, 0.36f}, {0.99f, 0.44f}, kCellColor, true);
  auto* swap = panel->GetGameObject()->AddComponent<SwapCharacterSelect>();
  const auto side = [&](const char* name, float left, float right, const char* handler) {
    engine::RectTransform* rect =
        MakePanel(name, panel->GetTransform(), {left, 0}, {right, 1}, kCellColor, true);
    GameObject* mark =
        MakePanel("Selected", rect->GetTransform(), {0, 0}, {1, 1}, kAccentColor, false)->GetGameObject();
    auto* image = MakeRect("Icon", rect->GetTransform(), {0.08f, 0.08f}, {0.92f, 0.92f})
                      ->GetGameObject()
                      ->AddComponent<engine::UiImage>();
    image->SetPreserveAspect(true);
    image->SetRaycastTarget(false);
    auto* button = rect->GetGameObject()->AddComponent<engine::Button>();
    Bind(button, swap, handler);
    return std::pair{image, mark};
  };
  std::tie(swap->char1Image, swap->gSelect1) = side("Char1", 0, 0.5f, "SelectChar1");
  std::tie(swap->char2Image, swap->gSelect2) = side("Char2", 0.5f, 1, "SelectChar2");
  engine::RectTransform* lock =
      MakePanel("Lock", swap->char2Image->GetTransform()->Parent(), {0, 0}, {1, 1}, {0, 0, 0, 0.55f}, false);
  MakeMenuImage(MakeRect("Icon", lock->GetTransform(), {0.25f, 0.2f}, {0.75f, 0.8f}), "lock");
  swap->gLockChar2 = lock->GetGameObject();
  return swap;
}

// A tile in the left column, beside Customise and Quick Start, opening the character test's scene: a
// character's face over the words.
void ComposeCharacterTestButton(Transform* canvas, ModeSelectController* modeSelect, float bottom) {
  Bind(MakeIconTile("BtnCharacterTest", canvas, {0.01f, bottom}, {0.19f, 0.44f}, "Character Test",
                    kCharacterTestFace),
       modeSelect, "OnClickEvent", engine::Argument(SelectCharacterController::kSceneName));
}

// A tile in the left column, level with the landscape tile: the character maker's scene.
void ComposeMakerButton(Transform* canvas, ModeSelectController* modeSelect, engine::Vector2 min,
                        engine::Vector2 max) {
  Bind(MakeIconTile("BtnMaker", canvas, min, max, "Maker", "Sprites/Maker/head spiky icon"), modeSelect,
       "OnClickEvent", engine::Argument(std::string("CharacterMaker")));
}

// A tile in the left column, under the character test: the gacha's capsule machine, shown while a gacha is
// open.
void ComposeGachaButton(Transform* canvas) {
  engine::Button* tile =
      MakeIconTile("BtnGacha", canvas, {0.01f, 0.46f}, {0.19f, 0.60f}, "Prize Draw", kGachaButtonPicture);
  Bind(tile, ComposeGachaController(tile->GetGameObject()), "OnClickGachaButton");
}

// Where the main view's parts sit, between the side columns of tiles, in fractions of the screen. Portrait
// stacks tall buttons under a large title; the short landscape screen has lower buttons with smaller
// labels, so that every label keeps room inside its button and the title keeps clear of the header.
struct MainViewLayout {
  Anchors title;
  // The landscape-play tile in the right column, beside Home, clear of the local banners above it.
  Anchors landscapeTile;
  int titleSize;
  int labelSize;
  Anchors practice, story, freePlay, start, customise, rankingRow, home, locksRow;
};

constexpr MainViewLayout kPortrait{.title = {{0.05f, 0.8f}, {0.95f, 0.9f}},
                                   .landscapeTile = {{0.81f, 0.1f}, {0.99f, 0.185f}},
                                   .titleSize = 64,
                                   .labelSize = 40,
                                   .practice = {{0.2f, 0.7f}, {0.8f, 0.78f}},
                                   .story = {{0.2f, 0.6f}, {0.8f, 0.68f}},
                                   .freePlay = {{0.2f, 0.48f}, {0.8f, 0.56f}},
                                   .start = {{0.2f, 0.36f}, {0.8f, 0.44f}},
                                   .customise = {{0.2f, 0.26f}, {0.8f, 0.34f}},
                                   .rankingRow = {{0.05f, 0.19f}, {0.95f, 0.24f}},
                                   .home = {{0.2f, 0.1f}, {0.8f, 0.18f}},
                                   .locksRow = {{0.05f, 0.06f}, {0.95f, 0.097f}}};
constexpr MainViewLayout kLandscape{.title = {{0.05f, 0.77f}, {0.95f, 0.885f}},
                                    .landscapeTile = {{0.81f, 0.152f}, {0.99f, 0.24f}},
                                    .titleSize = 48,
                                    .labelSize = 28,
                                    .practice = {{0.21f, 0.677f}, {0.79f, 0.752f}},
                                    .story = {{0.21f, 0.59f}, {0.79f, 0.665f}},
                                    .freePlay = {{0.21f, 0.503f}, {0.79f, 0.578f}},
                                    .start = {{0.21f, 0.416f}, {0.79f, 0.491f}},
                                    .customise = {{0.21f, 0.329f}, {0.79f, 0.404f}},
                                    .rankingRow = {{0.21f, 0.242f}, {0.79f, 0.317f}},
                                    .home = {{0.21f, 0.155f}, {0.79f, 0.23f}},
                                    .locksRow = {{0.05f, 0.075f}, {0.95f, 0.143f}}};

// A button of the main view's centre column.
engine::Button* MakeColumnButton(const std::string& name, Transform* canvas, const Anchors& at,
                                 const std::string& label, int labelSize) {
  engine::Button* button = MakeButton(name, canvas, at.min, at.max, label);
  LabelOf(button)->SetFontSize(labelSize);
  return button;
}

}  // namespace

void ComposeModeSelect() {
  auto* camera = GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
  camera->SetOrthographic(true);
  camera->SetBackgroundColor(kScreenColor);
  auto* modeSelect = GameObject::Create("SceneController")->AddComponent<ModeSelectController>();
  GameObject::Create("DownloadManager")->AddComponent<DownloadManager>();
  engine::Canvas* canvas = MakeScreenCanvas("Canvas", 0);
  // Every view, sub-screen and popup of the mode select stands clear of a notch and above the banner.
  Transform* top = MakeScreenArea(canvas);
  const MainViewLayout& layout = engine::Screen::IsWide() ? kLandscape : kPortrait;
  const int labelSize = layout.labelSize;
  MakeLabel(MakeRect("Title", top, layout.title.min, layout.title.max), "Mode Select", layout.titleSize)
      ->SetBold(true);
  Bind(MakeColumnButton("BtnStoryMode", top, layout.story, "Story Mode", labelSize), modeSelect,
       "OnClickStoryMode");
  Bind(MakeColumnButton("BtnFreePlay", top, layout.freePlay, "Free Play", labelSize), modeSelect,
       "OnClickFreePlay");
  Bind(MakeColumnButton("BtnStart", top, layout.start, "Quick Start", labelSize), modeSelect, "OnClickStart");
  modeSelect->swapCharacterSelect = ComposeSwapCharacterSelect(top);
  Bind(MakeColumnButton("BtnCustomise", top, layout.customise, "Customise", labelSize), modeSelect,
       "OpenSubScreen", engine::Argument(engine::EnumToName(ModeSubScreen::character)));
  Bind(MakeColumnButton("BtnPractice", top, layout.practice, "Practice", labelSize), modeSelect,
       "OnClickPracticeFreePlay");
  // The left column: Maker level with the landscape tile, under the ranking row; Web Games and the
  // character test share the column's space above that row.
  ComposeMakerButton(top, modeSelect, {0.01f, layout.landscapeTile.min.y},
                     {0.19f, layout.landscapeTile.max.y});
  const Anchors web{{0.01f, 0.26f}, {0.19f, 0.33f}};
  ComposeCharacterTestButton(top, modeSelect, web.max.y + 0.01f);
  engine::Button* webGames =
      MakeIconTile("BtnWebGames", top, web.min, web.max, "Web Games", "Sprites/Loop/Wisp icon");
  FitToBox(LabelOf(webGames), 17);
  Bind(webGames, modeSelect, "OnClickFreePlayHtml5");
  // The achievements' tile in the left column, on the main view under the sub-screens.
  engine::Button* achievementsTile = MakeIconTile("BtnAchievements", top, {0.01f, 0.62f}, {0.19f, 0.78f},
                                                  "Achievements", "Sprites/Ui/achievement medal");
  FitToBox(LabelOf(achievementsTile), 17);
  ComposeGachaButton(top);
  // The challenge road map: a tile in the right column opens it as the "Challenge" sub-screen;
  // the mode locks guard it.
  Bind(MakeIconTile("BtnChallenge", top, {0.81f, 0.62f}, {0.99f, 0.78f}, "Challenge",
                    "Sprites/challenges/difficulty normal"),
       modeSelect, "OnChallengeMenuClicked");
  ComposeModeLocks(top, modeSelect, layout.locksRow.min, layout.locksRow.max);
  ComposeRegularEventButton(top);
  // The local banners in the right column, under the character swap.
  ComposeLocalBanners(top, {0.81f, 0.245f}, {0.99f, 0.355f}, modeSelect);
  ComposeLandscapeTile(top, modeSelect, layout.landscapeTile.min, layout.landscapeTile.max);
  engine::Button* home = MakeColumnButton("BtnHome", top, layout.home, "Home", labelSize);
  MakeMenuImage(MakeRect("Icon", home->GetTransform(), {0.04f, 0.15f}, {0.2f, 0.85f}), "back");
  Bind(home, modeSelect, "OnClickHome");
  MarkBackButton(home);
  MakeSettingsButton(top, {0.84f, 0.905f}, {0.96f, 0.965f});
  PlaceRankingButtons(*modeSelect, top, layout.rankingRow.min, layout.rankingRow.max, labelSize);
  // The centre column closes up where the ranking row stood while the ranking is hidden.
  auto* column = top->GetGameObject()->AddComponent<ClosingColumn>();
  const auto rectOf = [top](const char* name) {
    return engine::RectTransform::Of(*top->Find(name)->GetGameObject());
  };
  for (const char* name : {"BtnPractice", "BtnStoryMode", "BtnFreePlay", "BtnStart", "BtnCustomise"})
    column->AddRow({rectOf(name)});
  column->AddRow({rectOf("BtnLeaderboard"), rectOf("BtnPPRanking")});
  column->AddRow({rectOf("BtnHome")});
  // Under the sub-screens, which cover it; its popups open from this view only.
  ComposeProfileHeader(top, {0.03f, 0.905f}, {0.82f, 0.965f}, top);
#if TAPLINE_DEV_TOOLS
  // Part of the main view, so that the sub-screens and their popups cover it; its panel covers the view.
  engine::GameObject* testScenes = ComposeTestScenesButton(top, modeSelect, engine::Screen::IsWide());
#endif

  engine::GameObject* story = ComposeStoryMode(top, modeSelect);
  modeSelect->weekSelect = story;
  // Over the story screen, in the band that neither it nor the main view uses: story starts read it too.
  modeSelect->selectMode = ComposeDifficulty(top, {0.05f, 0.005f}, {0.95f, 0.055f});

  FreePlayController* freePlay = ComposeFreePlay(top);
  // The difficulty the songs start at.
  const FreePlayLayout& freePlayLayout = FreePlayLayoutForScreen();
  SelectMode* difficulty = ComposeDifficulty(freePlay->GetTransform(), freePlayLayout.difficulty.min,
                                             freePlayLayout.difficulty.max);
  // Under the tabs.
  ComposeProfileHeader(freePlay->GetTransform(), freePlayLayout.header.min, freePlayLayout.header.max,
                       freePlay->GetTransform());
  // Free play's popups over all of its rows, difficulty and header: the boosts' store, the song's
  // leaderboard and, last, the song's options, which cover the whole screen.
  freePlay->GetTransform()->Find("BuyItemStorePopup")->SetAsLastSibling();
  freePlay->listSongController->songLeaderboardController =
      ComposeSongLeaderboardPanel(freePlay->GetTransform());
  ComposeSongOptionPopup(freePlay->GetTransform());
  ComposeShootingFreePlay(freePlay);
  ComposeCharacterTestV2SongList(*freePlay);
  modeSelect->freePlayController = freePlay;
  ComposeTwoPlayerSongList(*freePlay);
  ComposeWebGamesLook(*freePlay, *difficulty->GetGameObject());
  modeSelect->subScenes = {story, freePlay->GetGameObject()};
  ComposePracticeFreePlay(top, modeSelect);
  ComposeLandscapeFreePlay(top, modeSelect);
  GameObject* characterView = ComposeCharacterView(top, modeSelect);
  modeSelect->selectCharacterViewUI = characterView->GetComponent<SelectCharacterViewUI>();
  ComposeOwnSongsRow(*freePlay, *modeSelect->selectCharacterViewUI->listMaps);
  modeSelect->subScenes.emplace_back(characterView);
  // Over every sub-screen: the recordings list opens from the rows of each song list.
  ComposeRecordingsPanel(top);
  PlaceRankingScreens(*modeSelect, top);
  // The achievement centre over the main view and every sub-screen, opened by its tile.
  AchievementCenterController* achievements = ComposeAchievementCenter(top);
  modeSelect->achievement = achievements;
  Bind(achievementsTile, achievements, "ShowAchievementList");
  modeSelect->subScenes.emplace_back(
      ComposeChallengeScreen(top, engine::EnumToName(ModeSubScreen::Challenge))->GetGameObject());
  PlaceBackKey(top, false);
#if TAPLINE_DEV_TOOLS
  ComposeDebugTools({engine::Ref<GameObject>(testScenes)});
#endif
}

void RegisterModeSelectContent() {
  engine::ComponentType::Of<HomeController>();
  engine::ComponentType::Of<ModeSelectController>();
  engine::ComponentType::Of<ClosingColumn>();
  engine::ComponentType::Of<SwapCharacterSelect>();
  engine::ComponentType::Of<SelectMode>();
  RegisterStoryModeContent();
  engine::ComponentType::Of<FreePlayController>();
  engine::ComponentType::Of<ListSongController>();
  engine::ComponentType::Of<SongUI>();
  engine::ComponentType::Of<SelectGameNoteDirection>();
  RegisterProfileHeaderContent();
  engine::ComponentType::Of<ImageLoader>();
  engine::ComponentType::Of<FreePlayTabHeaderNew>();
  engine::ComponentType::Of<FreePlayTabHeaderSearch>();
  engine::ComponentType::Of<FreePlayTabHeaderControllerNew>();
  engine::ComponentType::Of<MusicPlayerScreen>();
  RegisterRankingScreensContent();
  RegisterRecordingsContent();
  RegisterSongOptionContent();
  RegisterPracticeFreePlayContent();
  RegisterShootingFreePlayContent();
  RegisterLandscapeFreePlayContent();
  RegisterCharacterViewContent();
  RegisterItemPanelContent();
  RegisterAchievementCenterContent();
  RegisterModeLocksContent();
  RegisterBeatmapImportContent();
  engine::ComponentType::Of<CustomCharacterListController>();
  CharacterSelect::checkCharacterTemplate = [](const GameObject& object) {
    (void)CharacterDataUnitTest::CheckCharacter(object);
  };
}

}  // namespace tapline
