/*
 * Fills the engine's registries with the loaders, types and templates that data refers to, and
 * plugs callbacks into the static members of classes such as SceneController and DownloadAsset.
 * Most of the code is a run of registration calls made for their effect, with no result kept. The
 * callbacks come after them and fetch the ads manager, loading screen, translator or popup at the
 * moment they are called, so they can be assigned before those objects exist. Both functions
 * change program-wide state, and neither calls the other.
 */
#include "game/scenes/game_scenes.h"

#include <functional>
#include <string>
#include <utility>

#include "engine/anim/animator_controller.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/component_type.h"
#include "engine/core/layers.h"
#include "engine/data/data_assets.h"
#include "engine/physics/physics_2d.h"
#include "engine/physics/physics_3d.h"
#include "engine/render/render_resources.h"
#include "engine/services/services.h"
#include "engine/video/video_clip.h"
#include "game/achievements/achievement_types.h"
#include "game/achievements/filters/counting/countable_filters.h"
#include "game/achievements/filters/progress/progress_filter_types.h"
#include "game/ads/ads_manager.h"
#include "game/audio/audio_manager2.h"
#include "game/audio/auto_set_main_camera.h"
#include "game/audio/load_video_title_to_text.h"
#include "game/audio/screen_shot_store2.h"
#include "game/audio/sound_effect_components.h"
#include "game/audio/video_player_controller.h"
#include "game/audio/video_player_listener.h"
#include "game/catalogue/events/event_data_master.h"
#include "game/catalogue/level_controller.h"
#include "game/catalogue/song_data.h"
#include "game/catalogue/song_data_loader_controller.h"
#include "game/chart/note_mapping_data.h"
#include "game/core/deployment_settings.h"
#include "game/core/text_translation.h"
#include "game/cosmetics/custom_object_cache_manager.h"
#include "game/cosmetics/note_theme_data.h"
#include "game/downloads/asset_delivery_download.h"
#include "game/downloads/download_asset.h"
#include "game/events/auto_event_mapping.h"
#include "game/events/data_event_handler.h"
#include "game/events/event_handler.h"
#include "game/events/triggers/animation_clip_trigger.h"
#include "game/events/triggers/beat_trigger_manager.h"
#include "game/events/triggers/button_trigger.h"
#include "game/events/triggers/time_level_load_trigger_manager.h"
#include "game/events/triggers/time_music_trigger_manager.h"
#include "game/gameplay/animation_tool.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/hud/death_sound_cues.h"
#include "game/gameplay/hud/dialogue/dialog.h"
#include "game/gameplay/hud/fps_counter.h"
#include "game/gameplay/hud/game_over_controller.h"
#include "game/gameplay/hud/game_ui.h"
#include "game/gameplay/hud/health_bar.h"
#include "game/gameplay/hud/health_bar_animation.h"
#include "game/gameplay/hud/pre_game_over_controller.h"
#include "game/gameplay/hud/replay_game.h"
#include "game/gameplay/level_data.h"
#include "game/gameplay/notes/box_base.h"
#include "game/gameplay/notes/move_to_lane.h"
#include "game/gameplay/notes/music_controller.h"
#include "game/gameplay/notes/music_video_player.h"
#include "game/gameplay/notes/note_sprite_list.h"
#include "game/gameplay/notes/on_tap_sprite.h"
#include "game/gameplay/notes/player_health2.h"
#include "game/gameplay/notes/player_property.h"
#include "game/gameplay/notes/tap_area_controller.h"
#include "game/gameplay/notes/touch_effect.h"
#include "game/gameplay/notes/youtube_video_player.h"
#include "game/gameplay/world_object_position_controller.h"
#include "game/modes/loop/character_loop_trigger.h"
#include "game/modes/loop/loop_character.h"
#include "game/modes/loop/loop_character_icon.h"
#include "game/modes/loop/loop_character_icon_drag_and_drop.h"
#include "game/modes/loop/loop_character_slot.h"
#include "game/modes/loop/loop_music_controller.h"
#include "game/modes/loop/music_battle_character.h"
#include "game/modes/loop/music_loop_game_controller.h"
#include "game/modes/note_up/dtu_game_controller.h"
#include "game/modes/word/text_game_controller.h"
#include "game/net/asset_bundle_center.h"
#include "game/net/cached_file_downloader.h"
#include "game/net/remote/remote_config.h"
#include "game/net/remote/remote_config_source.h"
#include "game/progression/challenges/challenge_types.h"
#include "game/scenes/achievement_layer_content.h"
#include "game/scenes/achievement_text_hooks.h"
#include "game/scenes/ads_hooks.h"
#include "game/scenes/built_in_stages.h"
#include "game/scenes/character_content.h"
#include "game/scenes/cosmetic_content.h"
#include "game/scenes/gacha_popup_content.h"
#include "game/scenes/hud_content.h"
#include "game/scenes/latency_calibration_content.h"
#include "game/scenes/level_controller_hooks.h"
#include "game/scenes/note_theme_content.h"
#include "game/scenes/pause_game_ui.h"
#include "game/scenes/player_info_hooks.h"
#include "game/scenes/reward_content.h"
#include "game/scenes/scene_content.h"
#include "game/scenes/stage_effects_content.h"
#include "game/scenes/store_review_hooks.h"
#include "game/scenes/tutorial_content.h"
#include "game/stage/all_mod_loader.h"
#include "game/stage/bpm_tick.h"
#include "game/stage/character_dialog.h"
#include "game/stage/effects/combo_text_effect.h"
#include "game/stage/effects/text_animation.h"
#include "game/stage/effects/text_score_bonus_effect.h"
#include "game/stage/game_accuracy_handler.h"
#include "game/stage/game_value_change_event_handler.h"
#include "game/stage/in_game_animation_control.h"
#include "game/stage/intro_data.h"
#include "game/stage/map_data.h"
#include "game/ui/popups/dialogs/common_popup.h"
#include "game/ui/popups/loading/scene_loading.h"
#include "game/ui/popups/localisation/set_ui_text_from_file.h"
#include "game/ui/popups/localisation/text_translator.h"
#include "game/ui/popups/popup_templates.h"
#include "game/ui/screens/scene_controller.h"
#include "game/ui/ui_toolkit_content.h"

namespace tapline {

// Covers only what belongs to the engine: resource loaders for images, audio and video, then the
// animation and physics types. The game's own types are added by RegisterGameContent, so a program
// that needs both has to call both.
void RegisterEngineKinds() {
  engine::RegisterImageLoaders();
  engine::AudioClip::RegisterResourceLoader();
  engine::VideoClip::RegisterResourceLoader();
  engine::RegisterAnimationTypes();
  engine::RegisterPhysics2DTypes();
  engine::RegisterPhysics3DTypes();
}

// Works from the general to the particular: layers, allowed hosts and remote configuration first,
// then types, then the callbacks between subsystems, and last the content of the screens. A new
// component or data type belongs in the run of registrations, a new link between subsystems among
// the callbacks.
void RegisterGameContent() {
  // The game's own layers: the stage, drawn by the stage camera, and the lucky items.
  engine::Layers::Define(8, "Map");
  engine::Layers::Define(9, "DerodEded");

  // The pages the game opens (support, help, store) are allowed by host, as the deployment names them.
  for (const std::string& host : DeploymentSettings::Shipped().linkHosts)
    engine::Services::Urls().AllowHost(host);
  // Takes the same deployment settings that supplied the allowed hosts above, so one deployment
  // description drives both the links and the remote configuration.
  ConnectRemoteConfig(DeploymentSettings::Shipped());

  // Types that templates and bundles name in their data.
  NoteMappingData::RegisterType();
  // The calls to Of from here on drop whatever they return: naming the type once is the whole
  // point. Each line handles one type, so a component that a template or bundle names needs a line
  // of its own or a place in one of the Register functions called below.
  engine::ComponentType::Of<AudioManager2>();
  engine::ComponentType::Of<PlaySoundOnEnable>();
  engine::ComponentType::Of<PlaySoundOnDisable>();
  engine::ComponentType::Of<ButtonSound>();
  engine::ComponentType::Of<MapData>();
  engine::ComponentType::Of<NoteThemeData>();
  engine::ComponentType::Of<CharacterDialog>();
  engine::ComponentType::Of<GameHealthChangeEventHandler>();
  // Data types go through DataAssets instead of ComponentType, because they are loaded as assets
  // and not attached to a game object. SongData and EventDataMaster below follow the same rule.
  engine::DataAssets::RegisterType<Food>();
  RegisterAchievementTypes();
  RegisterChallengeTypes();
  engine::ComponentType::Of<AnimationTool>();
  engine::ComponentType::Of<LevelController>();
  ConnectLevelController();
  ConnectAds();
  ConnectPlayerInfoController();
  ConnectStoreReview();
  ConnectAchievementTexts();
  engine::ComponentType::Of<SongDataLoaderController>();
  engine::ComponentType::Of<AllModLoader>();
  engine::ComponentType::Of<RemoteConfig>();
  engine::DataAssets::RegisterType<SongData>();
  engine::DataAssets::RegisterType<EventDataMaster>();
  RegisterRewardContent();
  RegisterAchievementLayerContent();
  engine::ComponentType::Of<LevelData>();
  engine::ComponentType::Of<BPMTick>();
  engine::ComponentType::Of<MusicPlayer>();
  engine::ComponentType::Of<MusicVideoPlayer>();
  engine::ComponentType::Of<MusicController>();
  engine::ComponentType::Of<BoxBase>();
  engine::ComponentType::Of<NoteSpriteList>();
  engine::ComponentType::Of<TapAreaController>();
  engine::ComponentType::Of<TouchEffect>();
  engine::ComponentType::Of<NoteThemeData>();
  engine::ComponentType::Of<CustomObjectCacheManager>();
  engine::ComponentType::Of<OnTapSprite>();
  engine::ComponentType::Of<MoveToLane>();
  engine::ComponentType::Of<TapAreaGroupButton>();
  engine::ComponentType::Of<GameController>();
  // The note-up layout puts this controller on the controller's object where the falling layout
  // puts GameController, so both types are registered.
  engine::ComponentType::Of<DTUGameController>();
  engine::ComponentType::Of<GameUI>();
  engine::ComponentType::Of<HealthBar>();
  engine::ComponentType::Of<TextScoreBonusEffect>();
  engine::ComponentType::Of<ComboTextEffect>();
  engine::ComponentType::Of<TextAnimation>();
  engine::ComponentType::Of<GameAccuracyHandler>();
  // Health, losing, reviving and the end of a song.
  engine::ComponentType::Of<GameValueChangeEventHandler>();
  engine::ComponentType::Of<PlayerHealth2>();
  engine::ComponentType::Of<PlayerProperty>();
  engine::ComponentType::Of<HealthBarAnimation>();
  engine::ComponentType::Of<PreGameOverController>();
  engine::ComponentType::Of<GameOverController>();
  engine::ComponentType::Of<DeathSoundCues>();
  engine::ComponentType::Of<ReplayGame>();
  engine::ComponentType::Of<InGameAnimationControl>();
  engine::ComponentType::Of<PauseGameUI>();
  // Story dialogue, tutorial hints and paged texts.
  engine::ComponentType::Of<Dialog>();
  RegisterTutorialContent();
  engine::ComponentType::Of<SetUITextFromFile>();
  RegisterGachaContent();
  RegisterCharacterContent();
  RegisterCosmeticContent();
  RegisterBuiltInStages();
  RegisterStageEffectsContent();

  RegisterHudContent();
  RegisterNoteThemeContent();
  engine::ComponentType::Of<EventHandler>();
  engine::ComponentType::Of<DataEventHandler>();
  // Stage triggers.
  engine::ComponentType::Of<AnimationClipTrigger>();
  engine::ComponentType::Of<TimeMusicTrigger>();
  engine::ComponentType::Of<BeatTrigger>();
  engine::ComponentType::Of<ButtonTrigger>();
  // Managers are listed apart from the triggers they go with. Adding a new kind of trigger that
  // has a manager therefore takes two lines, one for each type.
  engine::ComponentType::Of<TimeMusicTriggerManager>();
  engine::ComponentType::Of<TimeLevelLoadTriggerManager>();
  engine::ComponentType::Of<BeatTriggerManager>();
  engine::ComponentType::Of<YoutubeVideoPlayer>();
  // The video-site player's stream, the engine video it renders into and its small companions, placed by
  // scene data.
  engine::ComponentType::Of<engine::VideoSiteStream>();
  // An engine type, yet it is registered here with the game's video components and does not appear
  // in the list in RegisterEngineKinds.
  engine::ComponentType::Of<engine::VideoPlayer>();
  engine::ComponentType::Of<VideoPlayerListener>();
  engine::ComponentType::Of<LoadVideoTitleToText>();
  engine::ComponentType::Of<AutoSetMainCamera>();
  engine::ComponentType::Of<VideoPlayerController>();
  engine::ComponentType::Of<ScreenShotStore2>();
  engine::DataAssets::RegisterType<TestGameConfig>();
  engine::DataAssets::RegisterType<AutoEventMapping>();
  engine::ComponentType::Of<WorldObjectPositionController>();
  engine::ComponentType::Of<IntroData>();
  // The loop-mixing stage's parts, named by stage data; an icon downloads its figure.
  engine::ComponentType::Of<LoopCharacterIcon>();
  engine::ComponentType::Of<LoopCharacter>();
  engine::ComponentType::Of<LoopCharacterSlot>();
  engine::ComponentType::Of<LoopMusicController>();
  engine::ComponentType::Of<MusicLoopGameController>();
  engine::ComponentType::Of<MusicBattleCharacter>();
  engine::ComponentType::Of<CharacterLoopTrigger>();
  engine::ComponentType::Of<CharacterLoopTriggerManager>();
  engine::ComponentType::Of<LoopCharacterIconDragAndDrop>();
  // The word puzzle a stage can pop up.
  engine::ComponentType::Of<TextGameController>();
  // Scene changes show their interstitials through the ad manager.
  AssetDeliveryDownload::isStage = IsStageTemplate;
  // Lets a scene change ask for an ad through a callback instead of naming AdsManager itself. The
  // manager is looked up when the change happens, not when this assignment runs.
  SceneController::showAdsAndLoading = [](bool isMain, std::function<void(bool)> onResult,
                                          std::function<void()> onClosed) {
    // Both callbacks arrive by value and are moved on, so this lambda keeps no copy. From here it
    // is up to the ads manager to report the result and the closing.
    AdsManager::Instance()->ShowAdsAndLoading(isMain, std::move(onResult), std::move(onClosed));
  };
  // The loading screen is looked up on every call, so no pointer is held that could outlive it.
  // When there is no loading screen the text is dropped and the caller is not told.
  SongDataLoaderController::showLoadingText = [](const std::string& text) {
    if (SceneLoading* loading = SceneLoading::Instance()) loading->ShowCustomLoadingText(text);
  };
  // Copies the callback assigned just above, so the order matters: placed earlier, this would copy
  // whatever the loader held before. Changing the loader's callback later does not change this
  // copy.
  AssetBundleCenter::showLoadingText = SongDataLoaderController::showLoadingText;
  // Without a translator the text comes back as it was given, so \"Yes\" stays \"Yes\" and a
  // screen still shows readable words.
  TextTranslation::translate = [](const std::string& text) {
    TextTranslator* translator = TextTranslator::Instance();
    return translator ? translator->GetCurrentLanguageTextByContentDefault(text) : text;
  };
  RegisterCountingFilterTypes();
  RegisterProgressFilterTypes();
  // The three callbacks are matched to fullLoading by position: open the loading screen with a
  // text, close it, and look up a text by key. Keep this order when editing, since the first and
  // third both take a string and a mix-up between them is easy to miss when reading.
  DownloadAsset::fullLoading = {[](const std::string& text) {
                                  if (SceneLoading* loading = SceneLoading::Instance()) {
                                    loading->StartLoading();
                                    loading->ShowCustomLoadingText(text);
                                  }
                                },
                                [] {
                                  // Closing is a no-op when no loading screen exists, so a
                                  // download may end after the screen has gone.
                                  if (SceneLoading* loading = SceneLoading::Instance()) loading->EndLoading();
                                },
                                [](const std::string& key) {
                                  TextTranslator* translator = TextTranslator::Instance();
                                  // The fallback differs from the translate callback above: the
                                  // argument here is a key and not a sentence, so without a
                                  // translator the result is an empty string and the bare key is
                                  // not returned.
                                  return translator ? translator->GetText(key, "en") : std::string();
                                }};
  // Wrapped in a lambda so that each call reads the current value of UseMem. Storing the number
  // itself would fix it at what it was during registration.
  CachedFileDownloader::usedMemory = [] { return FpsCounter::UseMem; };
  // Two callbacks matched by position: the first opens the question and receives the action for
  // Yes, the second takes the question down again.
  CachedFileDownloader::slowServerPrompt = {
      [](std::function<void()> onYes) {
        CommonPopup* popup = CommonPopup::ins();
        // With no popup to ask through, the question is skipped and onYes is not called, which has
        // the same outcome as answering No.
        if (!popup) return;
        // The words are translated each time the question opens, so they follow the translator as
        // it is then and not as it was at registration.
        auto words = [](const std::string& text) { return TextTranslation::Translate(text); };
        popup->SetBGEnable(false);
        // Each label is followed directly by its own action: Yes with the one that calls onYes, No
        // with the one that only hides the popup. Labels and actions have to be moved in pairs.
        popup->Show(
            "", words("The server is too slow, do you want to change to another server?"), words("Yes"),
            [onYes] {
              // The popup is fetched again because the button is pressed later, when the pointer
              // from the opening call may no longer be valid. Hiding comes before onYes so that a
              // popup opened by onYes is not closed straight away.
              if (CommonPopup* shown = CommonPopup::ins()) shown->Hide();
              // Runs even if the popup has gone by now. The lambda holds its own copy of onYes,
              // since the parameter ends with the opening call; the caller must pass a function
              // that can be called, as it is not tested for empty.
              onYes();
            },
            words("No"),
            [] {
              // Declining only hides the popup. The copy of onYes belongs to the other button, so
              // nothing is reported back to the downloader from here.
              if (CommonPopup* shown = CommonPopup::ins()) shown->Hide();
            },
            false);
      },
      [] {
        // Lets the downloader withdraw the question without an answer; this callback itself runs
        // neither button's action.
        if (CommonPopup* popup = CommonPopup::ins()) popup->Hide();
      }};
  // Each screen family adds its scene and templates here as it is built.
  RegisterPopupContent();
  RegisterUiToolkitContent();
  // By this point the component types and callbacks above are in place, so the scenes and
  // templates added here can count on them. Content that depends on a new type should stay below
  // that type's registration.
  RegisterSceneContent();
  // The latency calibration screens and the advice to use them.
  RegisterLatencyCalibrationContent();
}

}  // namespace tapline
