// The menus walked by taps in every language the settings offer: no label that reads as words may show the
// same text as in English, except the names the catalogue gives (songs, singers, weeks, mods, characters).
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/input/input.h"
#include "engine/text/text_case.h"
#include "engine/ui/ui_text.h"
#include "game/catalogue/level_controller.h"
#include "game/catalogue/song_data.h"
#include "game/core/game_config.h"
#include "game/core/settings_store.h"
#include "game/menus/browse/custom/base_object_list_controller.h"
#include "game/menus/browse/freeplay/free_play_controller.h"
#include "game/menus/browse/freeplay/list_song_controller.h"
#include "game/menus/browse/freeplay/song_ui.h"
#include "game/menus/challenges/challenge_controller.h"
#include "game/menus/home/character_detail_ui.h"
#include "game/menus/home/character_resource_collection_controller.h"
#include "game/menus/home/home_controller.h"
#include "game/menus/home/select_character_controller.h"
#include "game/menus/home/setting_controller.h"
#include "game/storage/player_data_store.h"
#include "game/storage/storage_registry.h"
#include "game/ui/popups/dialogs/rate_popup.h"
#include "game/ui/popups/localisation/text_translator.h"
#include "tests/game/scenes/menu_tap_fixture.h"
#include "tests/support/label_checks.h"
#include "tests/support/tap.h"

namespace tapline::testing {
namespace {

// Screen name → numbered label path → shown text.
using Shown = std::map<std::string, std::map<std::string, std::string>>;

class MenuTranslationTest : public MenuTapTest {
 protected:
  void UseFreshWorld() {
    world_.reset();
    world_ = std::make_unique<engine::World>();
    RegisterGameContent();
    engine::Screen::SetResolution(540, 960);
    FreePlayController::listSelections().clear();
  }
  // Whether a text reads as words: two letters in a row, a unit after a number ("12ms") left out.
  static bool IsWords(std::string text) {
    if (text.size() > 2 && text.ends_with("ms") &&
        std::isdigit(static_cast<unsigned char>(text[text.size() - 3])))
      text.resize(text.size() - 2);
    for (size_t i = 0; i + 1 < text.size(); ++i)
      if (std::isalpha(static_cast<unsigned char>(text[i])) &&
          std::isalpha(static_cast<unsigned char>(text[i + 1])))
        return true;
    return false;
  }
  void Collect(Shown& shown, const std::string& screen, engine::GameObject* root) {
    ASSERT_NE(root, nullptr) << screen;
    AddNames();
    for (const std::string& problem : engine::testing::LabelProblems(*root))
      ADD_FAILURE() << SettingsStore::CurrentLanguageCode() << " " << screen << ": " << problem;
    for (engine::UiText* label : root->GetComponentsInChildren<engine::UiText>()) {
      if (!label->IsActiveAndEnabled() || !engine::testing::VisibleScreenRect(*label->GetGameObject()))
        continue;
      const std::string text = engine::testing::PlainText(label->Text());
      // Numbered, so the rows of a list, which share a path, are all kept.
      auto& labels = shown[screen];
      if (IsWords(text))
        labels[engine::testing::PathOf(label->GetGameObject()) + " #" + std::to_string(labels.size())] = text;
    }
  }
  // The names the catalogue and the game give, the same in every language.
  void AddNames() {
    const LevelController* level = LevelController::ins.Get();
    if (!level) return;
    for (const SongPtr& song : level->listSong) {
      names_.insert(song->songName);
      names_.insert(song->singer);
      names_.insert(engine::TextCase::ToUpper(song->singer));  // the story's week title
      names_.insert(song->singer + " - " + song->songName);
    }
    for (const WeekInfo& week : level->weeksInfo) names_.insert(week.weekName);
    // The catalogue's own banners come in one language, as its song names do.
    if (const SongData* catalogue = level->songData.Get())
      for (const RawCloudAdsBanner& banner : catalogue->localAdsBanners) {
        names_.insert(banner.text);
        names_.insert(banner.description);
      }
    // The player's name; a player who never chose one is called this in every language.
    names_.insert(StorageRegistry::Instance().PlayerSelections().PlayerName());
    for (auto* list : engine::FindObjectsOfType<CharacterResourceCollectionController>())
      if (list->listedCharacters)
        for (const auto& character : *list->listedCharacters) names_.insert(character->DisplayName());
    for (auto* list : engine::FindObjectsOfType<BaseObjectListController>())
      if (list->collection)
        for (const auto& item : list->collection->collection) names_.insert(item->DisplayName());
  }

  // Home at a returning player's start, with the generator seeded so that it asks for a review (the seed
  // found once, in the first walk).
  RatePopup* OpenAskingHome() {
    for (uint32_t seed = rateSeed_.value_or(0); seed < 40; ++seed) {
      UseFreshWorld();
      OpenHomeOfStart(HomeController::kStartsBeforeRateQuestion - 1, seed);
      RatePopup* rate = engine::FindObjectOfType<HomeController>()->ratePopup.Get();
      if (rate->isShow() || rateSeed_) {
        rateSeed_ = seed;
        return rate;
      }
    }
    ADD_FAILURE() << "Home never asked for a review";
    return nullptr;
  }

  // Walks Home with its review question and its coin offer's panel, the settings with their latency and
  // music-delay screens, the mode select with "Get More Coins", free play with a row's option popup,
  // practice, story, the customisation view with each skin list, the character test with a character's songs,
  // the achievements, the challenge map, the web games, the daily bonus, a paused play and a result, in the
  // language at `index`.
  Shown Walk(int index) {
    Shown shown;
    SettingsStore::SetCurrentLanguage(index);
    if (RatePopup* rate = OpenAskingHome()) {
      Collect(shown, "rate question", rate->GetGameObject());
      EXPECT_TRUE(Tap(rate->btnYes->GetGameObject()));
      Step(20);
      Collect(shown, "rate request", rate->GetGameObject());
      EXPECT_TRUE(Tap(rate->btnNo->GetGameObject()));
      Step();
    }
    Collect(shown, "home", engine::GameObject::Find("Canvas"));
    ReadyRewardedAd();
    EXPECT_TRUE(Tap("BtnFreeCoins"));
    Step();
    Collect(shown, "free coins", engine::GameObject::Find("FreeCoinsPanel"));
    EXPECT_TRUE(Tap("BtnNoThanks"));
    Step();
    EXPECT_TRUE(Tap("BtnSettings"));
    Step(2);
    if (auto* settings = engine::FindObjectOfType<SettingController>()) {
      Collect(shown, "settings", settings->GetGameObject());
      for (const auto& [button, screen] : {std::pair{"BtnLatency", "SettingAdjustLatencyAudioScreen"},
                                           std::pair{"BtnMusicDelay", "SettingMusicDelayScreen"}}) {
        engine::GameObject* open =
            settings->GetTransform()->Find(std::string(kCalibrationRow) + button)->GetGameObject();
        EXPECT_TRUE(engine::testing::ScrollIntoView(
            *world_, *open, *settings->GetTransform()->Find("Scroll")->GetGameObject()));
        EXPECT_TRUE(Tap(open));
        Step(5);
        // The music-delay screen shows its Start once its song has loaded (on another thread); a label
        // takes its language in the frame after it shows.
        if (engine::Transform* start = settings->GetTransform()->Find(std::string(screen) + "/BtnMusicStart"))
          StepUntil([start] { return start->GetGameObject()->ActiveInHierarchy(); }, 5);
        Step(2);
        // The screen lies over the whole panel: its own labels are what shows.
        Collect(shown, screen, settings->GetTransform()->Find(screen)->GetGameObject());
        PressBack();
      }
    }
    UseFreshWorld();
    TapIntoModeSelect();
    Collect(shown, "mode select", engine::GameObject::Find("Canvas"));
    EXPECT_TRUE(Tap("BtnGetMoreCoin"));
    Step();
    Collect(shown, "get more coins", engine::GameObject::Find("CommonPopup"));
    PressBack();
    EXPECT_TRUE(Tap("BtnFreePlay"));
    Step(3);
    Collect(shown, "free play", engine::GameObject::Find("FreePlay"));
    if (auto* freePlay = engine::FindObjectOfType<FreePlayController>())
      for (engine::ListCell* cell : freePlay->listSongController->scroller->ActiveCells())
        if (auto* row = static_cast<SongUI*>(cell); row->songOption && row->songOption->ActiveInHierarchy()) {
          EXPECT_TRUE(engine::testing::Tap(*world_, row->songOption.Get()));
          Step(2);
          Collect(shown, "option popup", engine::GameObject::Find("SongOptionPopup"));
          break;
        }
    CollectFromModeSelect(shown, "BtnPractice", "practice", "PracticeFreePlay");
    CollectFromModeSelect(shown, "BtnStoryMode", "story", "StoryMode");
    UseFreshWorld();
    TapIntoModeSelect();
    EXPECT_TRUE(Tap("BtnCustomise"));
    Step(5);
    Collect(shown, "customise", engine::GameObject::Find("character"));
    for (const char* tab :
         {"TabNotes", "TabHealthBars", "TabCountdowns", "TabTouchEffects", "TabComboTexts", "TabCombos"}) {
      EXPECT_TRUE(Tap(tab));
      Step(10);
      Collect(shown, std::string("customise ") + tab, engine::GameObject::Find("character"));
    }
    UseFreshWorld();
    TapIntoModeSelect();
    EXPECT_TRUE(Tap("BtnCharacterTest"));
    EXPECT_GT(StepUntilScene(SelectCharacterController::kSceneName, 120), 0);
    Step(2);
    StepUntilOverlayGone();
    Collect(shown, "character test", engine::GameObject::Find("Canvas"));
    EXPECT_TRUE(Tap("BtnDetail"));
    Step(2);
    if (CharacterDetailUI* detail = CharacterDetailUI::ins.Get())
      Collect(shown, "character songs", detail->container.Get());
    CollectFromModeSelect(shown, "BtnAchievements", "achievements", "AchievementCenter");
    UseFreshWorld();
    PlayerDataStore::SetWeekUnlocked(GameMode::StoryMode, "week1", 1);  // which opens the challenges
    TapIntoModeSelect();
    EXPECT_TRUE(Tap("BtnChallenge"));
    StepUntilOverlayGone();
    Step(2);
    if (auto* map = engine::FindObjectOfType<ChallengeController>())
      Collect(shown, "challenges", map->GetGameObject());
    CollectFromModeSelect(shown, "BtnWebGames", "web games", "FreePlay");
    UseFreshWorld();
    PlayerDataStore::IsLoginBonusShown = false;
    Open(SceneController::SCENE_HOME);
    Step(3);
    StepUntilOverlayGone();
    Collect(shown, "daily bonus", engine::GameObject::Find("LoginBonusPopup"));
    UseFreshWorld();
    if (FreePlayController* freePlay = TapIntoFreePlay())
      if (PlayRow(*freePlay)) {
        EXPECT_TRUE(Tap("BtnPause"));
        Step();
        Collect(shown, "pause", engine::GameObject::Find("PausePanel"));
      }
    UseFreshWorld();
    OpenWonResult(1);
    Collect(shown, "result", engine::GameObject::Find("Canvas"));
    return shown;
  }

  // A fresh world's mode select, the screen `button` opens there and its labels under the object `root`.
  void CollectFromModeSelect(Shown& shown, const char* button, const std::string& screen, const char* root) {
    UseFreshWorld();
    TapIntoModeSelect();
    EXPECT_TRUE(Tap(button));
    Step(3);
    Collect(shown, screen, engine::GameObject::Find(root));
  }

  void PressBack() {
    engine::Input::State().PushKeyDown(engine::KeyCode::Escape);
    Step();
    engine::Input::State().PushKeyUp(engine::KeyCode::Escape);
    Step();
  }
  static constexpr std::string_view kCalibrationRow = "Scroll/Content/CalibrationRow/";

  // "PP" is the points' short name in every language.
  std::set<std::string> names_ = {"Bluetooth", "PP", "version " + GameConfig::GAME_VERSION_STR};
  std::optional<uint32_t> rateSeed_;
};

TEST_F(MenuTranslationTest, EveryMenuLabelIsTranslatedInEveryLanguage) {
  ConfigOverride<int> languages(GameConfig::SETTING_LANGUAGE_ENABLE, 1);
  // The mode select's ranking buttons show, as where a board service is reachable.
  ConfigOverride<int> calls(GameConfig::IS_CALL_API_REQUEST, 1);
  ConfigOverride<int> ranking(GameConfig::PP_RANKING_ENABLE, 1);
  const Shown english = Walk(1);
  ASSERT_FALSE(english.empty());
  for (size_t index = 0; index < GameConfig::LANGUAGES_CODE.size(); ++index) {
    const std::string code = GameConfig::LANGUAGES_CODE[index];
    if (code == "en") continue;
    SCOPED_TRACE(code);
    const Shown translated = Walk(static_cast<int>(index));
    for (const auto& [screen, labels] : translated)
      for (const auto& [path, text] : labels) {
        const auto before = english.find(screen);
        if (before == english.end()) continue;
        // Any label of the screen in English, not only the one at this path: a list's rows share their
        // paths, and what the walks before collected reorders them.
        if (!std::ranges::any_of(before->second, [&](const auto& shown) { return shown.second == text; }))
          continue;
        // The same words as in English pass only where the table gives the language those very words, or
        // for a name the table does not translate.
        const std::string own = TextTranslator::Instance()->GetText(text, code);
        if (own == text || (own.empty() && names_.contains(text))) continue;
        ADD_FAILURE() << screen << ": " << path << " stays \"" << text << "\""
                      << (own.empty() ? " (no translation)" : " instead of \"" + own + "\"");
      }
  }
}

}  // namespace
}  // namespace tapline::testing
