/*
 * Holds the values that the rest of the game reads as plain static members, with two functions
 * that work out a version number and a store address on request. Being inline, a member has one
 * definition shared by the translation units that include the header, and no object is needed to
 * reach it. Start values are literals, copies from the deployment settings, or results worked out
 * from fields declared above. The name registry stores addresses of members, so a write by name
 * and a direct read meet in the same variable. There is no change notice: code that copied a value
 * earlier keeps the old one.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "game/core/deployment_settings.h"

namespace tapline {

// The game's one configuration record: tuning, prices, ad frequencies, feature switches, server and cache
// settings, addresses, languages and colours. Every field is static and read at the moment of use, so what
// the remote configuration writes later takes effect for every later read. Integer switches are on when
// above 0 unless their reader says otherwise. Values return to these defaults at every start.
//
// LIST_KEYS and LIST_SECRETS come from the deployment settings file and are not in the name registry,
// so nothing that works by field name can show them.
struct GameConfig {
  // Version, scenes and start-up
  inline static std::string GAME_VERSION_STR = "5.9.1";
  // Integer fields like this one can be reached by name both as a number and as text. The text has
  // to parse as a 32-bit integer, so "5.5" is refused and the present value stays.
  inline static int SONG_DATA_VERSION = 5;
  inline static int YOUTUBE_SONG_DATA_VERSION = 1;
  inline static int MODE_SELECT_3 = 5;
  inline static int GAME_RESULT = 0;
  inline static std::string MAIN_GAME_SCENE = "ShottingGame";
  inline static int IS_GO_TO_SCENE_GAME_IN_FIRST_TIME = 0;
  // A float has no integer view in the registry: GetInt("ANIM_TIME") gives nothing and SetInt
  // returns false, so by name it is read and written as text.
  inline static float ANIM_TIME = 0.1f;
  // The one bool among the fields; the other switches are numbers. By name, SetInt turns any value
  // but 0 into true and GetInt gives 1 or 0. The text form is True or False, so the text "1" is
  // refused here.
  inline static bool AUTO_PLAY = false;
  inline static int DEBUG_MODE_ENABLE = 1;
  inline static int LOAD_LAST_REMOTE_CONFIG_FROM_MEMORY = 0;
  inline static int IS_CALL_API_REQUEST = 0;
  // The lower-case name is also the registry key, and lookup compares exactly: "REQUEST_TIME_OUT"
  // finds nothing.
  inline static int request_time_out = 15000;
  inline static int NUMBER_TIME_PLAY_GAME_TO_LOGIN_GS = 1;

  // Servers, downloads and caches
  inline static int IS_USE_BACKUP_SERVER = 0;
  inline static int TIME_WAIT_DOWNLOAD_TO_CHANGE_SERVER = 30;
  inline static int ENABLE_TO_LOAD_SONG_DATA = 1;
  inline static int ENABLE_TO_LOAD_SONG_DATA_ADS = 1;
  inline static int TIME_WAIT_LOAD_SONG_DATA = 5;
  inline static int NUM_HOUR_EXPIRE_SONGDATA = 12;
  inline static int NUM_HOUR_EXPIRE_SONGDATA_ADS = 48;
  // Taken as hours, 999999 is roughly 114 years, against half a day for NUM_HOUR_EXPIRE_SONGDATA
  // and two days for NUM_HOUR_EXPIRE_SONGDATA_ADS.
  inline static int NUM_HOUR_EXPIRE_DOWNLOAD_DATA = 999999;
  inline static int ENABLE_GOOGLE_ASSET_BUNDLE = 0;
  inline static int GOOGLE_ASSET_BUNDLE_DEBUG_1 = 1;
  inline static int DOWNLOAD_WEEK_ENABLE = 1;
  inline static int ENABLE_DOWNLOAD_CHARACTER_BUTTON = 0;
  inline static int ENABLE_DOWNLOAD_SONG_BUTTON = 1;
  inline static int IS_DOWNLOAD_BACKUP_DATA = 1;
  // Taken as hours, 9999 is about 417 days, against one day for CLOUD_ADS_BANNER_EXPIRED_HOURS.
  inline static int BANNER_IMAGE_CACHE_IN_HOURS = 9999;
  inline static int CLOUD_ADS_BANNER_EXPIRED_HOURS = 24;
  inline static int PLAYER_INFO_CLOUD_ENABLE = 1;
  inline static std::string PLAYER_INFO_TABLE_KEY = "PlayerInfo1";
  // A single string, not a list: text written by name is stored as it stands, commas included.
  inline static std::string COUNTRY_NEED_CONTACT_ADMIN = "CN";
  // Copied from the shipped settings when the static members are initialised, so a later change to
  // the settings object does not reach this copy. Adding this vector or the next to the registry
  // would let GetText return its contents, which is why they have to stay out of that table.
  inline static std::vector<std::string> LIST_KEYS = DeploymentSettings::Shipped().listKeys;
  inline static std::vector<std::string> LIST_SECRETS = DeploymentSettings::Shipped().listSecrets;

  // Addresses (empty: the reader uses the address its data asset or collection carries)
  inline static std::string SONG_DATA_URL;
  inline static std::string SONG_DATA_BACKUP_URL;
  inline static std::string SONG_DATA_ADS_URL;
  inline static std::string CHARACTER_CLOUD_URL;
  inline static std::string CUSTOM_CHARACTER_CLOUD_URL;
  inline static std::string NOTE_CLOUD_URL;
  inline static std::string HEALTHBAR_CLOUD_URL;
  inline static std::string TOUCH_EFFECT_CLOUD_URL;
  inline static std::string COMBO_TEXT_EFFECT_CLOUD_URL;
  inline static std::string COUNT_DOWN_START_GAME_CLOUD_URL;
  inline static std::string COMBO_TEXT_EACH_TURN_CLOUD_URL;
  inline static std::string HTML5_GAME_URL;

  // Links opened in the system browser (texts)
  inline static std::string DISCORD_URL = "https://chat.tapline.example/invite";
  inline static std::string FACEBOOK_URL = "https://social.tapline.example/tapline";
  inline static std::string TIKTOK_URL;
  inline static std::string YOUTUBE_URL = "https://video.tapline.example/tapline";
  inline static std::string PRIVACY_POLICY_URL;
  inline static std::string CREDIT_URL = "https://tapline.example/credits";
  inline static std::string PP_RANKING_HELP_URL = "https://tapline.example/help/pp-ranking";
  inline static std::string GUIDE_USE_VPN_URL = "https://tapline.example/help/vpn";
  inline static std::string DEFAULT_SONG_ADS_TARGET_URL =
      "https://store.tapline.example/store/search?q=tapline";
  inline static std::string NEW_VERSION_GAME_URL;
  inline static std::string NEW_VERSION_GAME_URL_FORCE_UPDATE;

  // Notes, lanes, speed and timing of play
  inline static float DEFAULT_BOX_SPEED = 6.25f;
  inline static float DEFAULT_BOX_SIZE = 1.6f;
  inline static float NOTE_SCALE_RATIO = 1.0f;
  inline static float OFFSET_BOX_TOUCHED = 1.5f;
  inline static int MAX_NUM_BOX_GEN = 16;
  inline static float MAX_MULTI_TOUCH_AREA = 2.0f;
  inline static float DELAY_TIME_PLAY_MUSIC = 0.05f;
  inline static float DELAY_TIME_CUSTOM_DEFAULT = 0.175f;
  inline static float OFFSET_TIME_MUST_UPDATE_MUSIC_TIME = 0.4f;
  inline static float MIN_TIME_SHOW_OP_AFTER_MY_NOTE = 0.5f;
  inline static float TIME_BETWEEN_2_NOTE_CAN_IGNORE = 0.01f;
  inline static float MIN_TIME_SHOW_MY_NOTE = 0.035f;
  inline static float MIN_TIME_MY_NOTE_CHANGE_LANE = 0.08f;
  // A length in beats depends on the tempo: at 120 beats per minute a beat lasts 0.5 seconds, so
  // 0.36 of a beat would be 0.18 seconds.
  inline static float NUM_BEAT_COMBINE_NOTE = 0.36f;
  inline static int MULTI_NOTE_HIT_FADE_EFFECT_ENABLE = 1;
  inline static float MIN_TIME_SHOW_MULTI_NOTE_HIT_FADE_EFFECT = 0.076f;
  inline static int CUSTOM_SONG_BEAT_CHANGE_PLAYER = 16;
  inline static float MIN_TIME_CHANGE_FOCUS = 1.0f;
  inline static float MIN_DIS_CHANGE_FOCUS = 1.0f;
  inline static int NUM_BPM_CHANGE_FOCUS_CHARACTER = 4;
  inline static float NUM_BEAT_SHOW_SUB_CHAR = 0.13f;
  inline static float VOICE_BPM_BEFORE = 0.2f;
  inline static float VOICE_BPM_AFTER = 0.5f;
  // The default lies between the LOW and HIGH values below: -4.5, -2.9, -2.0. A write by name
  // changes one of the three without comparing it with the others, so whoever moves one has to
  // keep the order.
  inline static float LINE_POS_Y = -2.9f;
  inline static float LINE_POS_Y_LOW = -4.5f;
  inline static float LINE_POS_Y_HIGH = -2.0f;
  inline static float LINE_POS_Y_OFFSET_LOW = 2.0f;
  inline static float PERFECT_LINE_POS_Y = 3.8f;
  // Stored apart from LINE_POS_Y: changing the -2.9 above leaves this -2.7 and the banner value
  // -2.0 as they are.
  inline static float LANDSCAPE_LINE_POS_Y = -2.7f;
  inline static float LANDSCAPE_HAS_BANNER_LINE_POS_Y = -2.0f;
  inline static float LANDSCAPE_LINE_POS_Y_OFFSET = 1.3f;
  inline static float LANDSCAPE_CAMERA_ZOOM_OUT = 1.3f;
  inline static float DEFAULT_ORTHOGRAPHIC_SIZE = 3.2f;
  inline static float DEFAULT_ORTHOGRAPHIC_SIZE_LANDSCAPE = 2.6f;
  inline static float CAMERA_DEFAULT_WIDTH = 3.2f;
  inline static float MAX_DEVICE_ASPECT = 0.6f;
  inline static float OFFSET_PAUSE_TUTORIAL_POS_Y = 0.1f;
  inline static int OFFSET_MIDI_NOTE_ID_WRONG = 6;
  inline static float OFFSET_TIME_TURN_OFF_DV_VOICE = 0.0f;

  // Health, revival and difficulty
  inline static int MAX_HEALTH = 30;
  inline static int HEALTH_INCREASE_AMOUNT = 1;
  // The spelling DESCREASE is in the registry key too. The key is a separate string, so a rename
  // has to consider both the member and the string, or values sent under the old name no longer
  // find the field.
  inline static int HEALTH_DESCREASE_AMOUNT = 1;
  inline static int MAX_HEALTH_LONG_NOTE_CHANGE = 3;
  inline static float HP_BONUS_BY_LONG_NOTE_RATIO = 1.0f;
  inline static int MAX_COMBO_SCORE_BONUS = 5;
  inline static int NUMBER_REVIVAL_TIME = 2;
  inline static int TIME_PLAY_GAME_FREE_REVIVAL = 3;
  inline static int TIME_PLAY_SONG_FREE_REVIVAL = 5;
  inline static float TIME_UNDYING_AFTER_REVIVAL = 3.0f;
  inline static float TIME_MUSIC_ROLLBACK_AFTER_REVIVAL = 2.0f;
  inline static int DEFAULT_GAME_DIFFICULT_MODE = 1;
  inline static int HELL_MODE_ENEMY_DAMAGE = 2;
  inline static int HELL_MODE_ENEMY_DAMAGE_MIN_HEALTH = 5;
  // An int, while the box speeds are floats: the text "3.5" is refused for this field and accepted
  // for DEFAULT_BOX_SPEED.
  inline static int HELL_MODE_MIN_SPEED = 3;

  // Mode variants
  inline static float TWO_MARLIX_DEFAULT_BOX_SPEED = 5.0f;
  inline static float TWO_MARLIX_LINE_POS_Y = 4.2f;
  inline static float TWO_MARLIX_HAS_BANNER_LINE_POS_Y = 3.8f;
  inline static float TWO_MARLIX_MIN_TIME_CHANGE_FOCUS = 0.5f;
  inline static float TWO_MARLIX_MIN_DIS_CHANGE_FOCUS = 0.5f;
  // 200 here against 30 in MAX_HEALTH, with the start value below at a quarter of it. The two are
  // written separately, so lowering this one under 50 does not pull TWO_MARLIX_START_HEALTH down
  // with it.
  inline static int TWO_MARLIX_MAX_HEALTH = 200;
  inline static int TWO_MARLIX_START_HEALTH = 50;
  // Spelled SHOTTING here and in the unlock week, but SHOOTING in the coin bonus names further
  // down. Each spelling belongs to its own registry keys, so a name put together from one shared
  // prefix finds only some of these fields.
  inline static float SHOTTING_GAME_DEFAULT_BOX_SPEED = 8.0f;
  inline static float SHOTTING_GAME_OFFSET_BOX_TOUCHED = 1.0f;
  inline static float SHOTTING_GAME_LINE_POS_Y = -2.2f;
  inline static std::string DEFAULT_GUN_ID = "gun-1";
  inline static float TIME_FOOD_SONG = 30.0f;
  inline static int MAX_HEALTH_FOOD_SONG = 100;
  inline static int DEFAULT_HEALTH_INCREASE_FOOD = 3;
  inline static float TIME_CHARACTER_TEST_SONG = 45.0f;
  inline static float MIN_TIME_BETWEEN_TWO_TURN = 2.0f;
  inline static int MIN_TIME_RECORD = 30;
  inline static int MAX_TIME_RECORD = 300;
  inline static int ENABLE_RECORDED_ACTION_TRACKING = 1;
  inline static int WUMBIX_MOBILE_OR_HTML = 1;

  // Scores, stars, songs and weeks
  inline static int SCORE_STAR_1 = 10;
  inline static int SCORE_STAR_2 = 20;
  inline static int SCORE_STAR_3 = 1000;
  // Ratios rather than counts: for a song of 200 notes, 0.25, 0.5 and 1.0 would stand for 50, 100
  // and 200. SCORE_STAR_1 to SCORE_STAR_3 are absolute numbers and do not grow with a song.
  inline static float NUMBER_NOTE_STAR_1_RATIO = 0.25f;
  inline static float NUMBER_NOTE_STAR_2_RATIO = 0.5f;
  inline static float NUMBER_NOTE_STAR_3_RATIO = 1.0f;
  // Independent of NUMBER_STAR_TO_UNLOCK_SONG_BY_SEGMENT at the end, which is a grid; writing one
  // leaves the other unchanged.
  inline static int NUMBER_STAR_TO_UNLOCK_SONG = 3;
  inline static int NUMBER_ADS_TO_UNLOCK_SONG = 0;
  inline static int NUMBER_SONG_OFFLINE = 40;
  inline static int NUMBER_SONG_LAST_UNLOCK = 2;
  inline static int CAN_UNLOCK_SONG_WHEN_PLAY_STORY_MODE = 0;
  inline static int NUM_SONGS_NEW_IN_LIST = 100;
  inline static int MAX_WEEK_SHOW_IN_GAME = 100000;
  inline static int MIN_WEEK_IN_MOD_TO_UNLOCK_FIRST_WEEK = 3;
  inline static int SONG_DATA_WEEK_SORT = 123456789;
  // One string in spite of LIST in the name, so text written by name is stored whole.
  // LIST_COIN_BOOST_RATE_BY_ADS, by contrast, is a vector and its text is split at commas.
  inline static std::string LIST_MOD_ID_SORTED;
  inline static std::string TUTORIAL_SONG_ID;
  // Three identifiers in one string, with commas and no spaces. A write by name neither splits nor
  // trims it, so a space typed after a comma stays in the value.
  inline static std::string UNLOCK_CHARACTER_ID_DEFAULT = "hero,rival,partner";
  inline static int DEFAULT_NOTE_DIRECTION = 0;
  inline static std::string WEEK_ID_HAS_NEW_VERSION;
  // Contains the markers {song_name} and {week_name}. Reading by name returns them unfilled, and a
  // replacement text has to spell them the same way for code that substitutes them.
  inline static std::string NEW_VERSION_GAME_DIALOG_MESSAGE =
      "We have new version of {song_name} of {week_name}, do you want to try?";
  inline static int IS_SHOW_FORCE_UPDATE_WHEN_CLEAR_WEEK = 0;
  // Integer fields accept negative values such as this -1, and a write by name enforces no range.
  inline static int NUM_WEEK_CLEARED_WILL_SHOW_FORCE_UPDATE = -1;
  inline static int TWO_MARLIX_MODE_UNLOCK_WEEK = 0;
  // The last letter is a lower-case k in the member and in its registry key, so
  // "NODE_UP_MODE_UNLOCK_WEEK" is not found.
  inline static int NODE_UP_MODE_UNLOCK_WEEk = 0;
  inline static int CHALLENGE_UNLOCK_WEEK = 0;
  inline static int RIDUZ_IVU_MODE_UNLOCK_WEEK = 0;
  inline static int SHOTTING_GAME_MODE_UNLOCK_WEEK = 0;
  // Starts at -1, where the other five unlock weeks start at 0, so a reader can tell this default
  // from theirs.
  inline static int CHARACTER_TEST_MODE_UNLOCK_WEEK = -1;

  // Coins, prices, items and boosts
  inline static int IS_COIN_SYSTEM_ENABLED = 1;
  inline static int DEFAULT_PLAYER_COIN = 100;
  // Four separate amounts: 5 without a suffix, then 3, 10 and 15 for EASY, HARD and HELL. The
  // WEEK_CLEAR and SHOOTING_GAME sets repeat these numbers as fields of their own, so a new amount
  // for one set has to be written to the others as well if they are to stay equal.
  inline static int NUM_COIN_BONUS_EACH_SONG = 5;
  inline static int NUM_COIN_BONUS_EACH_SONG_EASY = 3;
  inline static int NUM_COIN_BONUS_EACH_SONG_HARD = 10;
  inline static int NUM_COIN_BONUS_EACH_SONG_HELL = 15;
  inline static int NUM_COIN_BONUS_EACH_SONG_WEEK_CLEAR = 5;
  inline static int NUM_COIN_BONUS_EACH_SONG_WEEK_CLEAR_EASY = 3;
  inline static int NUM_COIN_BONUS_EACH_SONG_WEEK_CLEAR_HARD = 10;
  inline static int NUM_COIN_BONUS_EACH_SONG_WEEK_CLEAR_HELL = 15;
  inline static int NUM_COIN_BONUS_EACH_SONG_SHOOTING_GAME = 5;
  inline static int NUM_COIN_BONUS_EACH_SONG_SHOOTING_GAME_EASY = 3;
  inline static int NUM_COIN_BONUS_EACH_SONG_SHOOTING_GAME_HARD = 10;
  inline static int NUM_COIN_BONUS_EACH_SONG_SHOOTING_GAME_HELL = 15;
  inline static int NUM_COIN_BONUS_EACH_SONG_RIDUZ_IVU = 5;
  // This set starts higher than the earlier ones: 10, 5, 15 and 20, which is 5 more in each place
  // except EASY, where it is 2 more.
  inline static int NUM_COIN_BONUS_EACH_SONG_CHALLENGE = 10;
  inline static int NUM_COIN_BONUS_EACH_SONG_CHALLENGE_EASY = 5;
  inline static int NUM_COIN_BONUS_EACH_SONG_CHALLENGE_HARD = 15;
  inline static int NUM_COIN_BONUS_EACH_SONG_CHALLENGE_HELL = 20;
  inline static int NUM_COIN_BONUS_EACH_SONG_CHARACTER_TEST = 5;
  // Three steps of 60, the increase below, lead from 120 to the 300 of
  // MAX_COIN_NEED_TO_UNLOCK_SONG: 180, 240, 300. Start, step and maximum are independent fields,
  // so changing one moves the point where they meet.
  inline static int NUM_COIN_UNLOCK_EACH_SONG = 120;
  inline static int NUM_SONG_BEFORE_SONG_MUST_UNLOCK_BY_COIN = 0;
  inline static int NUM_COIN_INCREASE_FOR_EACH_SONG_NEED_UNLOCK = 60;
  inline static int MAX_COIN_NEED_TO_UNLOCK_SONG = 300;
  inline static int NUM_CHARACTER_BEFORE_CHARACTER_MUST_UNLOCK_BY_COIN = 3;
  inline static int NUM_COIN_INCREASE_FOR_EACH_CHARACTER_NEED_UNLOCK = 100;
  // Adding one step of 100, the increase above, gives 280, which is already over the 250 of
  // MAX_COIN_NEED_TO_UNLOCK_CHARACTER.
  inline static int NUM_COIN_UNLOCK_CHARACTER_DEFAULT = 180;
  inline static int MAX_COIN_NEED_TO_UNLOCK_CHARACTER = 250;
  inline static int GET_MORE_COIN_BY_ADS_ENABLE = 1;
  inline static float COIN_BOOST_RATE_BY_ADS = 3.0f;
  inline static int NUM_COIN_GET_MORE_BY_ADS = 10;
  inline static int NUM_TIME_GET_MORE_COIN_BY_ADS_PER_DAY = 10;
  inline static int NUM_COIN_PER_ITEM = 20;
  inline static int MAX_NUM_ITEM_BONUS_EACH_SONG = 20;
  inline static int GACHA_SYSTEM_ENABLE = 0;
  inline static float BOOST_HEALTH_RATE = 2.0f;
  // As a factor, 0.8 would turn the default box speed of 6.25 into 5.0, and the 2.0 below would
  // turn it into 12.5.
  inline static float BOOST_SPEED_DOWN_RATE = 0.8f;
  inline static float BOOST_SPEED_UP_RATE = 2.0f;
  inline static int ENABLE_CHARACTER_SKILL = 0;

  // Advertising
  inline static int NUMBER_TIME_PLAY_GAME_CAN_SHOW_ADS = 0;
  inline static int TIME_BETWEEN_TWO_ADS_VIDEO = 10;
  inline static int TIME_BETWEEN_TWO_ADS_VIDEO_2 = 30;
  inline static int TIME_PLAY_GAME_SHOW_CHANGE_SCREEN_ADS = 0;
  inline static int TIME_PLAY_GAME_SHOW_RATE = 2;
  inline static int IS_SHOW_BANNER_IN_GAME = 0;
  inline static int NUM_LEVEL_SHOW_BANNER_IN_GAME = 0;
  inline static int IS_GET_BANNER_FROM_VELMAR = 0;
  inline static int IS_FORCE_SHOW_VELMAR_ADS = 0;
  // The mediation SDK's application key; empty: the key of the ad unit record.
  inline static std::string MEDIATION_APP_KEY;
  inline static std::string LEVEL_PLAY_ADS_ID;
  inline static int IS_SHOW_MY_ADS_POPUP = 1;
  inline static int USE_KESH_ADS_BANNER = 0;
  inline static int CLOUD_ADS_BANNER_FULL_ENABLE = 1;
  inline static int LOCAL_ADS_BANNER_ENABLE = 1;
  inline static int IS_LOAD_ADS_SINGLE = 1;
  inline static int ADMOB_ADS_EXPIRED_MINUTES = 60;
  inline static float ADMOB_ADS_VOLUME = 0.5f;
  inline static std::string ADMOB_BANNER_ID;
  inline static std::string ADMOB_BANNER_NO_REFRESH_ID;
  inline static std::string ADMOB_FULL_ID;
  inline static std::string ADMOB_REWARD_ID;
  inline static std::string ADMOB_REWARD_FULL_ID;
  inline static std::string ADMOB_OPEN_ADS_ID;
  inline static int USE_BANNER_ADS_NO_REFRESH_IN_GAME = 0;
  inline static int IS_ENABLE_COLLAPSIBLE_BANNER = 0;
  inline static int TIME_BETWEEN_NORMAL_ADS_AND_APP_OPEN_ADS = 10;
  inline static int TIME_WAIT_LOAD_APP_OPEN_ADS = 1;
  inline static int NUMBER_TIME_SHOW_APP_OPEN_ADS = 100;
  inline static int NUMBER_TIME_PLAY_GAME_CAN_SHOW_OPEN_ADS = 5;
  inline static int NUMBER_TIME_PLAY_GAME_TO_SHOW_BANNER_REWARD = 99999;
  inline static int TIME_OUT_GAME_AFTER_CLICK_BANNER = 10;
  inline static int NUM_AD_ACCUMULATE_PER_REWARD = 5;
  inline static int NUM_REWARD_OF_AD_ACCUMULATE_PER_DAY = 0;
  inline static int IS_SHOW_ADS_WHEN_DOWNLOAD_SONG = 1;
  inline static int NUM_LOOP_CHARACTER_SHOW_ADS = 7;
  inline static int ENABLE_BANNER_IN_TWO_MARLIX = 1;
  inline static int ENABLE_BANNER_IN_LANDSCAPE_CONTROL_2 = 1;
  inline static int ENABLE_BANNER_IN_LANDSCAPE_CONTROL_3 = 1;
  // A float, although it is named like a switch. GetInt and SetInt do not reach it, so by name it
  // has to be handled as text, such as "1".
  inline static float IS_GDPR_ENABLE = 0.0f;

  // Features and display
  inline static int IS_SHOW_CHARACTER = 1;
  // CHARCTER is also how the registry spells this name; the ordinary spelling finds no field.
  inline static int IS_SHOW_CHARCTER_SELECTION = 1;
  inline static int IS_SHOW_OP_NOTE_IN_TUTORIAL = 1;
  inline static int IS_SHOW_ANIMATION_START_END_IN_FREEPLAY = 1;
  inline static int SHOW_COMBO_IN_TURN_ENABLE = 1;
  inline static int IS_REWARD_ACHIEVEMENT_ENABLED = 1;
  inline static int IS_LOGIN_BONUS_ENABLED = 1;
  inline static int EVENT_SYSTEM_ENABLE = 1;
  inline static int EVENT_XMAS = 0;
  inline static int PRACTICE_MODE_ENABLE = 1;
  inline static int CHARACTER_BUILDER_ENABLE = 1;
  inline static int IS_LOCK_NOTE_UP = 1;
  inline static int IS_LOCK_SWAP_CHARACTER = 1;
  inline static int IS_ENABLE_SONG_LEADERBOARD = 0;
  inline static int ENABLE_RECOMMEND_SONG_IN_RESULT = 1;
  inline static int SONG_MUSIC_PREVIEW_ENABLE = 1;
  inline static int SONG_UI_CUSTOM = 1;
  inline static int ENABLE_INTRO_TEXT = 0;
  inline static int REPLAY_DIALOG_TYPE = 0;
  inline static int RATE_APP_TOP_PERCENT = 10;
  inline static int MIN_HOUR_TO_SHOW_RATE_APP = 24;
  inline static float TIME_WAIT_YOUTUBE_LOAD = 5.0f;
  inline static int DISABLE_ALL = 0;
  inline static int ENABLE_ALL = 1;
  // This field and the next two start at 1, 2 and 3. A test for above 0 sees all three as on,
  // while a comparison with exact numbers tells them apart, so setting them all to 1 would lose
  // that difference.
  inline static int CUSTOM_MAP_OR_SONG_ENABLE = 1;
  inline static int CUSTOM_MAP_ENABLE = 2;
  inline static int CUSTOM_SONG_ENABLE = 3;
  inline static int CUSTOM_HEALTH_BAR_ENABLE = 1;
  inline static int CUSTOM_TOUCH_EFFECT_ENABLE = 1;
  inline static int CUSTOM_COMBO_TEXT_ENABLE = 1;
  inline static int CUSTOM_COMBO_TEXT_EACH_TURN_ENABLE = 1;
  inline static int COUNT_DOWN_START_GAME_ENABLE = 1;
  inline static int CUSTOM_SONG_OPTION_ENABLE = 0;
  inline static int CUSTOM_SONG_OPTION_2_ENABLE = 1;
  inline static int UNLOCK_CUSTOM_SONG_OPTION_DEFAULT = 1;

  // Settings defaults, languages and latency
  inline static int SETTING_LANGUAGE_ENABLE = 1;
  inline static int DEFAULT_QUALITY_LEVEL = 2;
  inline static int DEFAULT_FPS = 120;
  inline static int TAP_AREA_POS_SETTING = 1;
  inline static int CUSTOM_TAP_AREA_POSITION_ENABLE = 1;
  inline static int ADJUST_LATENCY_ENABLE = 1;
  // In steps of 10, the 1000 of MAX_LATENCY_AUDIO_TIME is 100 steps away from 0.
  inline static int ADJUST_LATENCY_TIME_STEP = 10;
  inline static int MAX_LATENCY_AUDIO_TIME = 1000;
  inline static float DEFAULT_LATENCY_TIME = 0.0f;
  // A float, while the step and the maximum above are ints: by name it takes text but not SetInt.
  inline static float DEFAULT_LATENCY_BLUETOOTH_TIME = 400.0f;

  // Leaderboards and PP ranking
  inline static int PP_RANKING_ENABLE = 0;
  inline static std::string PP_RANKING_TABLE_KEY = "pp10";
  inline static int TOP_PP_EACH_PLAYER = 25;
  inline static int TOP_PLAYER_PP_RANKING = 100;
  inline static int TOTAL_PLAYER_PP_RANKING = 1000;
  inline static int NUM_PLAYER_PP_BEFORE = 2;
  inline static int TOP_PERCENT_PLAYER_CAN_SUBMIT_PP = 10;
  inline static float MAX_PP_RATIO_EASY = 1.0f;
  inline static float MAX_PP_RATIO_NORMAL = 1.5f;
  inline static float MAX_PP_RATIO_HARD = 2.0f;
  inline static float MAX_PP_RATIO_HELL = 3.0f;

  // Colours (RGBA, each channel from 0 to 1). The brighter and darker colours are worked out once from the
  // defaults of mainColor and brighterOffset; the brighter one has channels above 1.
  inline static engine::Color mainColor = engine::Color(160 / 255.0f, 221 / 255.0f, 1.0f, 1.0f);
  // 107 of 255 is 6B in hexadecimal, so this is the opaque grey #6B6B6B.
  inline static engine::Color disableColor = engine::Color(107 / 255.0f, 107 / 255.0f, 107 / 255.0f, 1.0f);
  // The x, y and z are shifts for red, green and blue, as the two colours worked out below show.
  // The registry writes it as three numbers, not as an HTML colour.
  inline static engine::Vector3 brighterOffset = engine::Vector3(140 / 255.0f, 70 / 255.0f, 110 / 255.0f);
  inline static engine::Color buttonColor = engine::Color(0.0f, 0.0f, 0.0f, 1.0f);
  inline static engine::Color uiButtonColor = engine::Color(8 / 255.0f, 160 / 255.0f, 221 / 255.0f, 1.0f);
  // Reads mainColor and brighterOffset while static members are initialised in order, so both have
  // to stay declared above it. Red is 160/255 + 140/255 = 300/255, about 1.18; green is 291/255,
  // about 1.14; blue is 1 + 110/255, about 1.43. Alpha is a fixed 1 and does not follow mainColor.
  inline static engine::Color brighterColor = engine::Color(
      mainColor.r + brighterOffset.x, mainColor.g + brighterOffset.y, mainColor.b + brighterOffset.z, 1);
  // The same shifts subtracted: red 20/255, green 151/255 and blue 145/255, all still above 0. A
  // shift larger than its channel would make the difference negative.
  inline static engine::Color darkerColor = engine::Color(
      mainColor.r - brighterOffset.x, mainColor.g - brighterOffset.y, mainColor.b - brighterOffset.z, 1);

  // Lists and grids
  inline static std::vector<std::string> LANGUAGES_CODE = {"de", "en", "es", "fr", "it",   "ja",
                                                           "ko", "pt", "ru", "vi", "zh-CN"};
  // Matches LANGUAGES_CODE by position, eleven entries each: index 5 is "ja" there and "日本語" here.
  // Adding, removing or moving a language has to be done in both lists, and each is written by
  // name separately.
  inline static std::vector<std::string> LANGUAGES_NAME = {
      "Deutsch", "English",   "Español",      "Français",   "Italiano", "日本語",
      "한국어",  "Português", "русский язык", "Tiếng Việt", "繁體中文"};
  // Thirteen rates that rise from 2 to a peak of 5 at index 6 and fall back in mirror order. A
  // write by name replaces the whole list and may change its length, so a reader should go by
  // size() and not by 13.
  inline static std::vector<float> LIST_COIN_BOOST_RATE_BY_ADS = {2.0f, 2.0f, 2.0f, 3.0f, 3.0f, 4.0f, 5.0f,
                                                                  4.0f, 3.0f, 3.0f, 2.0f, 2.0f, 2.0f};
  // Rows of equal width; as registry text this is "1,1;1,2;99999,3", with commas inside a row and
  // semicolons between rows. A text whose rows differ in width is refused.
  inline static std::vector<std::vector<int>> NUMBER_ADS_TO_UNLOCK_SONG_BY_SEGMENT = {
      {1, 1}, {1, 2}, {99999, 3}};
  inline static std::vector<std::vector<int>> NUMBER_STAR_TO_UNLOCK_SONG_BY_SEGMENT = {{1, 1}, {99999, 3}};

  // "5.9.1" gives 591: the three numbers weighted 100, 10 and 1 (so 5.10.1 and 6.0.1 both give 601).
  // A missing or unreadable number counts as 0.
  static int GAME_VERSION_INT();
  // The store page of this app: the store's app-details address with the application's identifier.
  static std::string GAME_URL();
};

}  // namespace tapline
