#include "game/scenes/scene_content.h"

#include <string>
#include <vector>

#include "engine/core/component_type.h"
#include "engine/core/enum_names.h"
#include "engine/core/game_object.h"
#include "engine/core/persistent_call.h"
#include "engine/core/scene_manager.h"
#include "engine/core/templates.h"
#include "engine/core/world.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/ui/ui_image.h"
#include "game/ads/ads_manager.h"
#include "game/ads/banner_area.h"
#include "game/ads/banner_clearance.h"
#include "game/ads/mediation_ads_manager.h"
#include "game/catalogue/level_controller.h"
#include "game/catalogue/song_data_loader_controller.h"
#include "game/core/action_event.h"
#include "game/core/app_tracking_controller.h"
#include "game/core/do_trigger.h"
#include "game/core/event_trigger.h"
#include "game/core/game_activity_center.h"
#include "game/core/game_mode.h"
#include "game/core/logic_trigger.h"
#include "game/gameplay/game_container_controller.h"
#include "game/menus/home/home_controller.h"
#include "game/menus/home/notice_force_update_controller.h"
#include "game/menus/home/select_character_controller.h"
#include "game/menus/home/setting_controller.h"
#include "game/net/remote/remote_config.h"
#include "game/results/challenge_broken_game_result.h"
#include "game/results/challenge_game_result.h"
#include "game/results/challenge_game_result_controller.h"
#include "game/results/coin_animation_controller.h"
#include "game/results/game_result_scene_controller.h"
#include "game/results/high_score.h"
#include "game/results/notice_new_version_controller.h"
#include "game/results/vantor_game_result.h"
#include "game/results/vantor_week_clear.h"
#include "game/rewards/coins/coin_reward_info.h"
#include "game/scenes/achievement_layer_content.h"
#include "game/scenes/anchors.h"
#include "game/scenes/back_key_content.h"
#include "game/scenes/banner_strip_content.h"
#include "game/scenes/battle_scene_content.h"
#include "game/scenes/challenge_game_scene.h"
#include "game/scenes/challenge_result_scene.h"
#include "game/scenes/challenge_screen_content.h"
#include "game/scenes/character_builder_scene_content.h"
#include "game/scenes/character_test_content.h"
#include "game/scenes/character_test_scene_content.h"
#include "game/scenes/debug_console_content.h"
#include "game/scenes/event_content.h"
#include "game/scenes/food_scene_content.h"
#include "game/scenes/force_update_notice_content.h"
#include "game/scenes/free_coins_content.h"
#include "game/scenes/game_intro_content.h"
#include "game/scenes/game_scene.h"
#include "game/scenes/house_banners_content.h"
#include "game/scenes/html5_game_scene_content.h"
#include "game/scenes/landscape_scene_content.h"
#include "game/scenes/lane_key_tap_points.h"
#include "game/scenes/leaderboard_content.h"
#include "game/scenes/login_bonus_content.h"
#include "game/scenes/loop_scene_content.h"
#include "game/scenes/maker_scene_content.h"
#include "game/scenes/mode_select_content.h"
#include "game/scenes/result_scene.h"
#include "game/scenes/scene_widgets.h"
#include "game/scenes/screen_controller.h"
#include "game/scenes/settings_content.h"
#include "game/scenes/shooting_scene_content.h"
#include "game/scenes/support_content.h"
#include "game/scenes/test_scenes_content.h"
#include "game/scenes/two_player_scene_content.h"
#include "game/stage/test_map.h"
#include "game/ui/layout/game_version_info.h"
#include "game/ui/popups/dialogs/rate_popup.h"
#include "game/ui/popups/loading/scene_loading.h"
#include "game/ui/popups/util/popup_sprites.h"
#include "game/ui/screens/scene_controller.h"
#include "game/ui/weeks/week_progression_ui.h"

namespace tapline {
namespace {

using engine::Color;
using engine::GameObject;

const Color kPanelColor{0.22f, 0.24f, 0.42f, 1};

engine::GameObject* ComposeSceneLoadingCanvas() {
  engine::Canvas* canvas = MakeScreenCanvas(SceneLoading::kTemplatePath, 1000);
  GameObject* root = canvas->GetGameObject();
  auto* loading = root->AddComponent<SceneLoading>();
  engine::Transform* top = root->GetTransform();

  engine::RectTransform* bg = MakePanel("BG", top, {0, 0}, {1, 1}, {0, 0, 0, 0.92f}, true);
  engine::RectTransform* content = MakeRect("Content", top, {0, 0}, {1, 1});
  engine::RectTransform* picture =
      MakePanel("LoadingImage", content->GetTransform(), {0.3f, 0.45f}, {0.7f, 0.67f}, Color::White(), false);
  engine::RectTransform* text =
      MakeRect("LoadingText", content->GetTransform(), {0.1f, 0.36f}, {0.9f, 0.43f});
  MakeSpinner(MakeRect("Spinner", content->GetTransform(), {0.42f, 0.27f}, {0.58f, 0.35f}));
  engine::Button* skip = MakeButton("BtnSkip", top, {0.3f, 0.12f}, {0.7f, 0.18f}, "");
  // Set here rather than through MakeButton: a translating label would undo the stall's relabelling.
  LabelOf(skip)->SetText(SceneLoading::kSkipTextId);
  skip->onClick.AddPersistentListener(
      {engine::Ref<engine::Object>(loading), "OnClickSkip", engine::Argument()});

  loading->bg = bg->GetGameObject();
  loading->content = content->GetGameObject();
  loading->loadingImage = picture->GetGameObject()->GetComponent<engine::UiImage>();
  // The picture keeps its shape on a wide screen, where its anchors make a flat box.
  loading->loadingImage->SetPreserveAspect(true);
  loading->loadingSprites = {PopupSprite(PopupShape::GameIcon), PopupSprite(PopupShape::Disc)};
  loading->loadingText = MakeLabel(text, "0%", 48);
  // A download's line ("Downloading map <song>...40% of 12.5MB") shrinks to fit rather than being cut.
  loading->loadingText->SetBestFit(true);
  loading->loadingText->SetMinSize(20);
  loading->btnSkip = skip->GetGameObject();
  for (GameObject* hidden : {bg->GetGameObject(), content->GetGameObject(), skip->GetGameObject()})
    hidden->SetActive(false);
  return root;
}

// What every screen has: a camera that clears the screen, a canvas with the screen's title (none when empty),
// and the screen's controller. Returns the canvas.
template <class Controller = ScreenController>
engine::Canvas* ComposeScreen(const std::string& title) {
  auto* camera = GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
  camera->SetOrthographic(true);
  camera->SetBackgroundColor(kScreenColor);
  GameObject::Create("SceneController")->AddComponent<Controller>();

  engine::Canvas* canvas = MakeScreenCanvas("Canvas", 0);
  if (!title.empty())
    MakeLabel(MakeRect("Title", canvas->GetTransform(), {0.05f, 0.8f}, {0.95f, 0.9f}), title, 64)
        ->SetBold(true);
  return canvas;
}

// A screen still without content of its own: its title and a way back home, so no screen is a dead end.
void ComposePlaceholderScreen(const std::string& name) {
  engine::Canvas* canvas = ComposeScreen(name);
  auto screen = engine::Ref<SceneController>(engine::FindObjectOfType<ScreenController>(true));
  engine::Button* home = MakeButton("BtnHome", canvas->GetTransform(), {0.2f, 0.1f}, {0.8f, 0.18f}, "Home");
  MarkBackButton(home);
  MakeMenuImage(MakeRect("Icon", home->GetTransform(), {0.04f, 0.15f}, {0.2f, 0.85f}), "back");
  home->onClick.AddListener([screen] {
    if (SceneController* controller = screen.Get()) controller->GoToHome();
  });
}

// The loop-mixing games' scene: a camera, the song's title, and the container, which places the song's
// stage under itself; the stage runs its game from there.
void ComposeGameContainer() {
  MakeMainCamera(kScreenColor);
  GameObject::Create("GameContainer")->AddComponent<GameContainerController>();
  const LevelController* level = LevelController::ins.Get();
  const SongPtr song = level ? level->GetCurrentSong() : nullptr;
  engine::Canvas* canvas = MakeScreenCanvas("Canvas", 0);
  FitToBox(MakeLabel(MakeRect("Title", canvas->GetTransform(), {0.05f, 0.96f}, {0.95f, 0.995f}),
                     song ? song->songName : "", 30),
           30);
}

// Where Home's buttons sit: a wide screen's menu is narrower and taller, so that its buttons keep the shape
// they have on a phone.
struct HomeLayout {
  Anchors menu, start, coins, community, settings, language;
};
constexpr HomeLayout kTallHome{.menu = {{0.12f, 0.34f}, {0.88f, 0.6f}},
                               .start = {{0.2f, 0.45f}, {0.8f, 0.53f}},
                               .coins = {{0.16f, 0.36f}, {0.84f, 0.43f}},
                               .community = {{0.3f, 0.27f}, {0.7f, 0.33f}},
                               .settings = {{0.84f, 0.905f}, {0.96f, 0.965f}},
                               .language = {{0.04f, 0.905f}, {0.16f, 0.965f}}};
constexpr HomeLayout kWideHome{.menu = {{0.29f, 0.3f}, {0.71f, 0.6f}},
                               .start = {{0.37f, 0.45f}, {0.63f, 0.56f}},
                               .coins = {{0.32f, 0.33f}, {0.68f, 0.43f}},
                               .community = {{0.4f, 0.19f}, {0.6f, 0.28f}},
                               .settings = {{0.91f, 0.885f}, {0.965f, 0.975f}},
                               .language = {{0.035f, 0.885f}, {0.09f, 0.975f}}};

void ComposeHome() {
  // The start-up managers live across scenes. The remote configuration comes first, so the level
  // controller hears when its values arrive; with no server configured they apply nothing and the
  // catalogue loader finds no address, so the built-in catalogue stays in use.
  if (!RemoteConfig::ins) {
    GameObject* remote = GameObject::Create("RemoteConfig");
    remote->AddComponent<RemoteConfig>();
    engine::DontDestroyOnLoad(remote);
  }
  // Every scene's won songs, lost games and stage actions reach the achievements from here on.
  EnsureAchievementLayer();
  // The player's settings apply before the level controller loads the catalogue. A later Home's copies of
  // these hand over and go.
  SettingController::ApplySetting();
  GameObject::Create("LevelController")->AddComponent<LevelController>();
  GameObject::Create("SongDataLoaderController")->AddComponent<SongDataLoaderController>();
  // The logo is Home's heading.
  engine::Canvas* canvas = ComposeScreen<HomeController>("");
  // Home, down to its version line, keeps clear of a phone's notch and stands above the bottom banner.
  engine::Transform* top = MakeScreenArea(canvas);
  MakeMenuImage(MakeRect("Logo", top, {0.1f, 0.62f}, {0.9f, 0.78f}), "logo");
  const HomeLayout& layout = engine::Screen::IsWide() ? kWideHome : kTallHome;
  MakeMenuPanel("Menu", top, layout.menu.min, layout.menu.max, kPanelColor);
  auto* home = engine::FindObjectOfType<HomeController>(true);
  engine::Button* start = MakeButton("BtnStart", top, layout.start.min, layout.start.max, "Start");
  MakeMenuImage(MakeRect("Icon", start->GetTransform(), {0.04f, 0.15f}, {0.2f, 0.85f}), "play");
  start->onClick.AddPersistentListener({engine::Ref<engine::Object>(home), "EnterGame", engine::Argument()});
  PlayerInfo* coins = ComposeFreeCoinsRow(top, layout.coins.min, layout.coins.max);
  engine::UiText* version = MakeLabel(MakeRect("GameVersion", top, {0.05f, 0.02f}, {0.95f, 0.06f}), "", 32);
  FitToBox(version, 32);
  version->GetGameObject()->AddComponent<GameVersionInfo>()->gameVersionText = version;
  MakeSettingsButton(top, layout.settings.min, layout.settings.max);
  ComposeLanguagePicker(top, layout.language.min, layout.language.max);
  ComposeCommunityButton(top, layout.community.min, layout.community.max);
  home->ratePopup = ComposeRatePopup(top);
  ComposeHomeHouseBanners(top, canvas->GetTransform(), home);
  // Over Home and its house banners.
  ComposeFreeCoinsPanel(top, *coins);
  // Over Home's buttons; the intro covers it while it plays.
  ComposeLoginBonus(canvas->GetTransform());
  // The quit prompt and the intro cover the whole screen.
  PlaceBackKey(canvas->GetTransform(), true);
  // Under the intro, which plays over Home first.
  ComposeForceUpdateNotice(canvas->GetTransform());
  ComposeGameIntro(canvas->GetTransform());
  ComposeDebugTools();
}

}  // namespace

void RegisterSceneContent() {
  engine::ComponentType::Of<DoTrigger>();
  engine::ComponentType::Of<LogicTrigger>();
  engine::ComponentType::Of<EventTrigger>();
  engine::ComponentType::Of<EventTriggerManager>();
  engine::ComponentType::Of<SceneController>();
  engine::ComponentType::Of<ScreenController>();
  engine::ComponentType::Of<GameContainerController>();
  engine::ComponentType::Of<SceneLoading>();
  engine::ComponentType::Of<GameActivityCenter>();
  engine::ComponentType::Of<AppTrackingController>();
  engine::ComponentType::Of<AdsManager>();
  engine::ComponentType::Of<MediationAdsManager>();
  engine::ComponentType::Of<BannerArea>();
  engine::ComponentType::Of<BannerClearance>();
  engine::ComponentType::Of<LaneKeyTapPoints>();
  engine::ComponentType::Of<NoticeForceUpdateController>();
  // The result scene.
  engine::ComponentType::Of<GameResultSceneController>();
  engine::ComponentType::Of<VantorGameResult>();
  engine::ComponentType::Of<NoticeNewVersionController>();
  engine::ComponentType::Of<VantorWeekClear>();
  engine::ComponentType::Of<WeekProgressionUI>();
  engine::ComponentType::Of<CoinAnimationController>();
  engine::ComponentType::Of<CoinRewardInfo>();
  engine::ComponentType::Of<HighScore>();
  engine::ComponentType::Of<TestMap>();
  // The challenge result scene.
  engine::ComponentType::Of<ChallengeGameResultController>();
  engine::ComponentType::Of<ChallengeGameResult>();
  engine::ComponentType::Of<ChallengeBrokenGameResult>();
  ActionEvent::RegisterType();
  RegisterModeSelectContent();
  RegisterLeaderboardContent();
  RegisterSettingsContent();
  RegisterSupportContent();
  RegisterGameIntroContent();
  RegisterCharacterTestContent();
  RegisterLoginBonusContent();
  RegisterEventContent();
  RegisterChallengeGameContent();
  RegisterChallengeScreenContent();
  RegisterHouseBannerContent();
  RegisterLandscapeContent();
  RegisterDebugConsoleContent();
  RegisterTestScenesContent();

  engine::Templates::Register(SceneLoading::kTemplatePath, ComposeSceneLoadingCanvas);

  // The food mode plays in a scene of its own, named after the mode.
  std::vector<std::string> names = SceneController::AllSceneNames();
  names.push_back(SceneController::SCENE_GAME + engine::EnumToName(GameMode::Food));
  for (const std::string& name : names) {
    if (name == SceneController::SCENE_HOME)
      engine::SceneManager::Register(name, ComposeHome);
    else if (name == SceneController::SCENE_MODE_SELECT())
      engine::SceneManager::Register(name, ComposeModeSelect);
    else if (name == SceneController::SCENE_GAME)
      engine::SceneManager::Register(name, [] { ComposeGameSceneOfCurrentSong(NoteTravel::kDown); });
    else if (name == SceneController::SCENE_GAME_NOTE_UP)
      engine::SceneManager::Register(name, [] { ComposeGameSceneOfCurrentSong(NoteTravel::kUp); });
    else if (name == SceneController::SCENE_GAME_RESULT())
      engine::SceneManager::Register(name, ComposeGameResultScene);
    else if (name == SceneController::SCENE_LEADERBOARD)
      engine::SceneManager::Register(name, ComposeLeaderboardScene);
    else if (name == SceneController::SCENE_GAME_CHALLENGE)
      engine::SceneManager::Register(name, [] { ComposeChallengeGameScene(NoteTravel::kDown); });
    else if (name == SceneController::SCENE_GAME_CHALLENGE_NOTE_UP)
      engine::SceneManager::Register(name, [] { ComposeChallengeGameScene(NoteTravel::kUp); });
    else if (name == SceneController::SCENE_GAME_LANDSCAPE)
      engine::SceneManager::Register(name, [] {
        LevelController* level = LevelController::ins.Get();
        ComposeLandscapeGameScene(level ? level->GetCurrentSong().get() : nullptr);
      });
    else if (name == SceneController::SCENE_CHALLENGE_GAME_RESULT)
      engine::SceneManager::Register(name, ComposeChallengeResultScene);
    else if (name == SceneController::SCENE_EVENT_REGULAR)
      engine::SceneManager::Register(name, ComposeEventRegular);
    else if (name == SceneController::SCENE_GAME_CONTAINER ||
             name == SceneController::SCENE_GAME_CONTAINER_LANDSCAPE)
      engine::SceneManager::Register(name, ComposeGameContainer);
    else
      engine::SceneManager::Register(name, [name] { ComposePlaceholderScreen(name); });
  }
  RegisterShootingContent();
  RegisterCharacterTestSimulatorContent();
  RegisterChallengeShootingScene();
  RegisterFoodContent();
  // The character test starts from a scene of its own, which the mode select opens by its name.
  engine::SceneManager::Register(SelectCharacterController::kSceneName, ComposeSelectCharacter);
  RegisterTwoPlayerContent();
  RegisterLoopContent();
  RegisterBattleContent();
  RegisterMakerContent();
  RegisterCharacterBuilderContent();
  RegisterHtml5GameContent();
}

}  // namespace tapline
