/*
 * Shows one week at a time, with its track names, high score, lock state and a stage item, and
 * lets the player step through weeks or download one. The week itself lives in
 * LevelController::currentWeek; most ways of changing it write that field and then call
 * RefreshWeek, which redraws everything from it. A refresh fills the item already on screen at
 * once, while a coroutine loads the week's own template and swaps it in later. Each refresh with
 * songs also tells ModListUI which week is shown.
 */
#include "game/menus/browse/weeks/week_select.h"

#include <algorithm>
#include <memory>

#include "engine/core/instantiate.h"
#include "engine/core/log.h"
#include "engine/core/templates.h"
#include "engine/core/wait.h"
#include "engine/core/world.h"
#include "engine/data/record_json.h"
#include "engine/text/text_case.h"
#include "game/ads/ads_manager.h"
#include "game/ads/banner_ads.h"
#include "game/catalogue/level_controller.h"
#include "game/catalogue/song_data_loader_controller.h"
#include "game/core/debug_logger.h"
#include "game/core/game_config.h"
#include "game/core/game_object_extensions.h"
#include "game/core/settings_store.h"
#include "game/downloads/asset_delivery_download.h"
#include "game/menus/browse/weeks/mod_list_ui.h"
#include "game/progression/ad_claims.h"
#include "game/results/high_score.h"
#include "game/stage/bpm_tick.h"
#include "game/ui/layout/text_scroller.h"
#include "game/ui/popups/dialogs/common_popup.h"
#include "game/ui/popups/loading/scene_loading.h"
#include "game/ui/popups/localisation/text_translator.h"
#include "game/ui/popups/localisation/text_translator_ui.h"
#include "game/ui/popups/toasts/translated_toast.h"

namespace tapline {
namespace {

void HidePopup() {
  if (CommonPopup* popup = CommonPopup::ins()) popup->Hide();
}

// A week item copy under the holder, at its origin and unrotated.
WeekSelectItem* PlaceItem(const engine::GameObject& itemTemplate, engine::Transform* holder) {
  engine::GameObject* copy = engine::Instantiate(&itemTemplate, holder);
  if (!copy) return nullptr;
  copy->GetTransform()->SetLocalPosition({0, 0, 0});
  copy->GetTransform()->SetLocalRotation(engine::Quaternion::Identity());
  return copy->GetComponent<WeekSelectItem>();
}

// The lowest week of the mode's list: the tutorial in story mode, the first week with a note-up song in
// Rising Notes, whose list has no tutorial.
int FirstWeekWithSong(const LevelController& level) {
  // Songs in weeks 7, 3 and 5 give 3, whatever their order in the list; an empty list gives 0.
  const auto lowest = std::min_element(level.listSong.begin(), level.listSong.end(),
                                       [](const SongPtr& a, const SongPtr& b) { return a->week < b->week; });
  return lowest == level.listSong.end() ? 0 : (*lowest)->week;
}

}  // namespace

void WeekSelect::Describe(engine::TypeBuilder<WeekSelect>& type) {
  type.Field("highScore", &WeekSelect::highScore)
      .Field("listTracks", &WeekSelect::listTracks)
      .Field("currentWeek", &WeekSelect::currentWeek)
      .Field("tryWeekText", &WeekSelect::tryWeekText)
      .Field("gLockWeek", &WeekSelect::gLockWeek)
      .Field("gStartGame", &WeekSelect::gStartGame)
      .Field("bannerAds", &WeekSelect::bannerAds)
      .Field("tWeekItemHolder", &WeekSelect::tWeekItemHolder)
      .Field("bPMTick", &WeekSelect::bPMTick)
      .Field("btnDownloadWeek", &WeekSelect::btnDownloadWeek)
      .Field("defaultItem", &WeekSelect::defaultItem)
      .Operation<int>("SelectWeek", &WeekSelect::SelectWeek)
      .Operation("NextWeek", &WeekSelect::NextWeek)
      .Operation("PrevWeek", &WeekSelect::PrevWeek)
      .Operation("DownloadWeekData", &WeekSelect::DownloadWeekData);
}

void WeekSelect::Awake() {
  ins = this;
}

void WeekSelect::Start() {
  if (engine::UiText* caption = tryWeekText.Get()) {
    caption->SetText(TranslatedToast::Translate("UNLOCK"));
    if (const TextTranslator* translator = TextTranslator::Instance())
      caption->SetFont(translator->GetFontByCurrentLanguage(caption->Font()));
    if (auto* follower = caption->GetComponent<InScriptTextTranslatorUI>()) follower->SetOriginText("UNLOCK");
  }
  // The listener captures this without a check, so the handle is kept and OnDestroy has to remove
  // it before the screen is gone.
  if (SongDataLoaderController* loader = SongDataLoaderController::ins.Get())
    songDataListener_ = loader->onDownloadedSongData.Add([this] { OnSongDataDownloaded(); });
}

void WeekSelect::OnEnable() {
  EnterScreen();
}

void WeekSelect::OnDestroy() {
  // Cleared only if it still points here, so a newer screen that has taken over ins keeps its
  // place.
  if (ins.Get() == this) ins.Reset();
  if (SongDataLoaderController* loader = SongDataLoaderController::ins.Get())
    loader->onDownloadedSongData.Remove(songDataListener_);
}

void WeekSelect::SelectWeek(int week) {
  LevelController* level = LevelController::ins.Get();
  // Ends the exchange with ModListUI. RefreshWeek tells the list, the list selects the week and
  // calls back here, and by then currentWeek already equals it.
  if (!level || level->currentWeek == week) return;
  level->currentWeek = week;
  RefreshWeek();
}

// Corrects the week in three steps, each relying on the one before, and then draws it. A week
// below 1 becomes the highest unlocked one. If that has no songs in the current mode, the lowest
// week with songs is taken. The clamp finally keeps the number within the catalogue.
void WeekSelect::EnterScreen() {
  LevelController* level = LevelController::ins.Get();
  if (!level) return;
  if (level->currentWeek < 1) level->currentWeek = level->GetMaxWeekUnlocked(level->gameMode);
  if (level->GetWeekSong(level->currentWeek).empty()) level->currentWeek = FirstWeekWithSong(*level);
  level->currentWeek = std::clamp(level->currentWeek, 0, level->GetMaxWeek());
  RefreshWeek();
}

// Returns whether there was anything to show for the week, either its songs or a banner. NextWeek
// and PrevWeek use a false result to step over the week.
bool WeekSelect::RefreshWeek() {
  LevelController* level = LevelController::ins.Get();
  if (!level) return false;
  const int week = level->currentWeek;
  const std::vector<SongPtr> songs = level->GetWeekSong(week);
  if (songs.empty()) return ShowBannerWeek(week);

  // The step before may have shown a banner, which would otherwise stay over this week's item.
  if (BannerAds* banner = bannerAds.Get()) banner->GetGameObject()->SetActive(false);
  // Filled right away so the new track names appear without waiting for the template; the routine
  // started next fills the item again after the swap.
  FillWeekItem();
  StartCoroutine(LoadWeekItemRoutine());
  const Song& first = *songs.front();
  if (HighScore* score = highScore.Get())
    score->RefreshInfo(level->gameMode, level->eventId + "week-" + first.weekId);
  ShowTitle(first.singer);
  const bool unlocked = level->IsWeekUnlocked(level->gameMode, week);
  // Exactly one of the two is requested visible, so a locked week never offers the start button.
  SetShown(gLockWeek, !unlocked);
  SetShown(gStartGame, unlocked);
  if (ModListUI* mods = ModListUI::ins.Get()) mods->OnSelectWeekItem(week);
  return true;
}

// Called only for a week without songs. The caller has already checked that the level controller
// exists, so it is used here without a test.
bool WeekSelect::ShowBannerWeek(int week) {
  const LevelController* level = LevelController::ins.Get();
  if (week <= level->GetMaxWeekLocal()) return false;
  const int index = level->GetWeekBannerIndex();
  BannerAds* banner = bannerAds.Get();
  // The index is checked against the banner list as it is now; a missing record makes the week one
  // to be stepped over.
  if (!banner || index < 0 || index >= static_cast<int>(BannerAds::listWeekBanner.size())) return false;
  const BannerData& record = BannerAds::listWeekBanner[index];
  DebugLogger::Log("Show banner " + engine::ToJsonText(record, -1));
  // The data goes in before the banner is shown, so it does not appear with the content of an
  // earlier week.
  banner->SetData(record);
  banner->GetGameObject()->SetActive(true);
  ShowTitle(record.week);
  return true;
}

void WeekSelect::ShowTitle(const std::string& name) {
  engine::UiText* title = currentWeek.Get();
  if (!title) return;
  // Most titles are names, the same in every language: those have no entry and log nothing.
  const std::string shown = engine::TextCase::ToUpper(name);
  const TextTranslator* translator = TextTranslator::Instance();
  const std::string own = translator && GameConfig::SETTING_LANGUAGE_ENABLE > 0
                              ? translator->GetText(shown, SettingsStore::CurrentLanguageCode())
                              : std::string();
  // An empty answer, or translation being switched off, leaves the upper-cased name itself. The
  // font is still chosen for the language below.
  title->SetText(own.empty() ? shown : own);
  if (translator) title->SetFont(translator->GetFontByCurrentLanguage(title->Font()));
}

void WeekSelect::NextWeek() {
  LevelController* level = LevelController::ins.Get();
  if (!level) return;
  // Steps over weeks with nothing to show: from week 3, if week 4 has neither songs nor a banner,
  // the loop goes on to week 5. At the last week it wraps to 0 and stops there whatever
  // RefreshWeek returns, so the loop ends even if no week can be shown.
  while (true) {
    if (level->currentWeek >= level->GetMaxWeek()) {
      level->currentWeek = 0;
      RefreshWeek();
      return;
    }
    ++level->currentWeek;
    if (RefreshWeek()) return;
  }
}

void WeekSelect::PrevWeek() {
  LevelController* level = LevelController::ins.Get();
  if (!level) return;
  while (true) {
    // Wraps only from week 0, so stepping back from week 1 still tries week 0 first. The result at
    // the last week is ignored, which bounds the loop as in NextWeek.
    if (level->currentWeek < 1) {
      level->currentWeek = level->GetMaxWeek();
      RefreshWeek();
      return;
    }
    --level->currentWeek;
    if (RefreshWeek()) return;
  }
}

// Writes the current week's songs into whichever item is current. It runs once for the old item on
// a refresh and once more after the swap, so it reads the week and the tracks anew each time.
void WeekSelect::FillWeekItem() {
  const LevelController* level = LevelController::ins.Get();
  if (!level) return;
  const std::vector<SongPtr> songs = level->GetWeekSong(level->currentWeek);
  // Before any template has been placed, the default item, if there is one, serves as the current
  // one.
  if (!currentItem) currentItem = defaultItem;
  WeekSelectItem* item = currentItem.Get();
  if (!item) return;
  listTracks = item->listTrack;
  if (const Character* character = item->character.Get())
    if (BPMTick* clock = bPMTick.Get()) clock->Add(character->GetGameObject());
  for (size_t i = 0; i < listTracks.size(); ++i) {
    engine::UiText* track = listTracks[i].Get();
    if (!track) continue;
    // Spare lines are hidden and surplus songs are left out: two songs on an item with three lines
    // hide the third, and five songs show only the first three.
    const bool shown = i < songs.size();
    track->GetGameObject()->SetActive(shown);
    if (!shown) continue;
    track->SetText(songs[i]->songName);
    if (auto* marquee = track->GetComponent<TextScroller>()) {
      // The scroller is prepared and stopped after the new text is set, so the overflow test is
      // about this song's name and not the one shown before. Only a name too long for its line
      // starts to move.
      marquee->Init();
      marquee->Stop();
      if (marquee->IsOverflow()) marquee->OnTextChange();
    }
  }
  item->GetGameObject()->SetActive(true);
  if (!songs.empty()) UpdateDownloadButton(songs.front()->weekId);
}

engine::Routine WeekSelect::LoadWeekItemRoutine() {
  if (!tWeekItemHolder) co_return;
  const LevelController* level = LevelController::ins.Get();
  const std::vector<SongPtr> songs = level ? level->GetWeekSong(level->currentWeek) : std::vector<SongPtr>{};
  // The template's name is built from the first song's week id, so a week without songs has
  // nothing to load.
  if (songs.empty()) co_return;
  const std::string path = kTemplatePrefix + songs.front()->weekId;
  const std::shared_ptr<engine::TemplateRequest> request = engine::Templates::LoadAsync(path);
  // The old item stays on screen during both waits; nothing is removed until it is known what
  // replaces it.
  co_yield engine::Wait::For(request);
  co_yield engine::Wait::Seconds(kItemLoadDelaySeconds);
  const engine::GameObject* weekTemplate = request->Asset();
  if (!weekTemplate) {
    engine::Log::Warning("Week select: no template \"" + path + "\"; the week shows the default item");
    if (!defaultItem) {
      const std::shared_ptr<engine::TemplateRequest> fallback =
          engine::Templates::LoadAsync(kDefaultTemplate);
      co_yield engine::Wait::For(fallback);
      // Tested again after the wait: each refresh starts its own routine, and another one may have
      // placed the default item meanwhile.
      if (!defaultItem) {
        if (const engine::GameObject* shape = fallback->Asset())
          defaultItem = PlaceItem(*shape, tWeekItemHolder.Get());
        else
          engine::Log::Error(std::string("Week select: no template \"") + kDefaultTemplate + "\"");
      }
    }
  }
  if (WeekSelectItem* shown = currentItem.Get()) {
    engine::GameObject* object = shown->GetGameObject();
    // An item with "Default" in its object name is only hidden, because defaultItem may be needed
    // for a later week. Other items belong to one week and are destroyed. The name decides this,
    // so renaming the default template's object would change it.
    if (object->Name().find("Default") != std::string::npos)
      object->SetActive(false);
    else
      engine::Destroy(object);
  }
  currentItem = weekTemplate ? PlaceItem(*weekTemplate, tWeekItemHolder.Get()) : defaultItem.Get();
  if (WeekSelectItem* item = currentItem.Get()) {
    // Needed when the default item follows itself, since it was hidden just above.
    item->GetGameObject()->SetActive(true);
    // A freshly placed item has its own track lines, which still need this week's songs.
    FillWeekItem();
  }
}

void WeekSelect::UpdateDownloadButton(const std::string& weekId) {
  engine::GameObject* button = btnDownloadWeek.Get();
  if (!button) return;
  // A setting below 1 hides the button for every week, without asking whether the week is
  // downloaded.
  if (GameConfig::DOWNLOAD_WEEK_ENABLE < 1) {
    button->SetActive(false);
    return;
  }
  LevelController* level = LevelController::ins.Get();
  button->SetActive(level && !level->IsWeekDownloaded(weekId));
}

// Only asks; nothing is downloaded until the player agrees and the ad grants its reward.
void WeekSelect::DownloadWeekData() {
  CommonPopup* popup = CommonPopup::ins();
  if (!popup) return;
  const engine::Ref<WeekSelect> self(this);
  popup->Show(
      TranslatedToast::Translate("DOWNLOAD SONG"),
      TranslatedToast::Translate("Watch an ads to download song and play it offline? Thank for support us!"),
      TranslatedToast::Translate("Yes"),
      [self] {
        if (WeekSelect* screen = self.Get()) screen->WatchAdForDownload();
      },
      TranslatedToast::Translate("No"), HidePopup, true);
}

void WeekSelect::WatchAdForDownload() {
  const engine::Ref<WeekSelect> self(this);
  AdsManager::Instance()->ShowRewardedAd(
      [self] {
        // The ad may outlast the screen, so the routine starts only if the screen is still there,
        // and it runs on the screen itself.
        if (WeekSelect* screen = self.Get()) screen->StartCoroutine(screen->DownloadWeekRoutine());
      },
      [] {
        TranslatedToast::ShowById("text_3001", "No ads or network is not available, please try again later");
      },
      [] { TranslatedToast::Show("This ad is skipped"); }, true, AdClaims::ThisRunOnly("a week's download"));
  // Runs as soon as the ad has been asked for; the popup does not wait for the ad's outcome.
  HidePopup();
}

engine::Routine WeekSelect::DownloadWeekRoutine() {
  LevelController* level = LevelController::ins.Get();
  if (!level) co_return;
  // Taken once at the start, so every later check concerns the week the download began with, even
  // if another week is selected in the meantime.
  const std::string weekId = level->GetWeekIdByWeek(level->currentWeek);
  // Returns before the loading screen is raised, so there is nothing to take down.
  if (level->IsWeekDownloaded(weekId)) co_return;
  if (SceneLoading* loading = SceneLoading::Instance()) loading->StartLoading();
  const std::vector<SongPtr> songs = level->GetWeekSong(level->currentWeek);
  for (size_t i = 0; i < songs.size(); ++i) {
    // An ad comes between songs, not before the first: a week of three songs asks for two.
    if (i > 0) AdsManager::Instance()->ShowAdsAndLoading(true, nullptr, nullptr);
    // A copy, so the record stays the same across the wait below, even if the song list is
    // reloaded.
    const Song song = *songs[i];
    engine::RoutineHandle download =
        StartCoroutine(AssetDeliveryDownload::Instance()->CheckAndDownloadMap(song, true, true, nullptr));
    // Songs are fetched one after another; the next does not start until this one has finished.
    co_yield download;
    // The routine's end does not say whether it succeeded, so the song's state is asked for. The
    // first failure ends the whole run and the remaining songs are not tried.
    if (!AssetDeliveryDownload::IsDownloaded(song)) {
      DebugLogger::LogError("Download song " + song.id + " failure");
      // The player hears of the failure, and the button stays offered for another try.
      TranslatedToast::ShowById("text_3006", "Download failed");
      UpdateDownloadButton(weekId);
      SceneLoading::EndIfShowing();
      co_return;
    }
    TranslatedToast::Show("Downloaded successfully");
  }
  UpdateDownloadButton(weekId);
  // Both ways out after StartLoading end the loading screen; a new early return has to do the
  // same.
  SceneLoading::EndIfShowing();
}

// Runs when the loader reports new song data. A visible screen asks the player first, because the
// refresh rebuilds the list in front of them.
void WeekSelect::OnSongDataDownloaded() {
  if (!GetGameObject()->ActiveInHierarchy()) {
    // With the screen hidden there is no one to ask. The mod list is marked stale and rebuilds
    // itself when next enabled, while this screen redraws through EnterScreen in its own OnEnable.
    if (ModListUI* mods = ModListUI::ins.Get()) mods->needReloadData = true;
    return;
  }
  CommonPopup* popup = CommonPopup::ins();
  if (!popup) return;
  const engine::Ref<WeekSelect> self(this);
  popup->Show(
      "", TranslatedToast::Translate("New song data is downloaded, do you want to refresh list song now?"),
      TranslatedToast::Translate("Yes"),
      [self] {
        if (WeekSelect* screen = self.Get()) screen->ReloadAfterSongData();
      },
      TranslatedToast::Translate("No"), HidePopup, true);
}

void WeekSelect::ReloadAfterSongData() {
  // The rows are rebuilt first. If EnterScreen then settles on a different week, it tells the
  // list, which looks for that week among the new rows.
  if (ModListUI* mods = ModListUI::ins.Get()) mods->ReloadData();
  EnterScreen();
  HidePopup();
}

}  // namespace tapline
