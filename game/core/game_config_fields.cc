/*
 * Lets GameConfig members be listed, read and written by name, as integers or as text. One table
 * pairs names with the addresses of static members, so an entry holds no value of its own: a read
 * sees the present value, and a write changes the variable the game itself reads. A call by name
 * goes through an index over that table to the entry, which chooses its conversion by the type it
 * points to. Reading and writing text use matching forms for each type, and a text that cannot be
 * parsed leaves the field as it was. Table and index are built on first use.
 */
#include "game/core/game_config_fields.h"

#include <unordered_map>

#include "engine/core/overloaded.h"
#include "engine/render/html_color.h"
#include "engine/text/number_format.h"
#include "engine/text/number_parse.h"
#include "engine/text/strings.h"
#include "game/core/game_config.h"

namespace tapline {
namespace {

// Numbers are written and parsed under this one culture, so a text made on a device with one
// language reads back the same on another.
const engine::CultureInfo& Invariant() {
  return engine::CultureInfo::Invariant();
}

// The fixed culture matters most here, because commas separate list items: a decimal comma would
// turn the two numbers 0.5 and 1 into "0,5,1", which reads back as three. It is a named function
// so that Join can take it directly as its converter.
std::string FloatText(float value) {
  return engine::NumberFormat::ToString(value, Invariant());
}

// Builds one text from a list, with the caller's function turning each item into text. Nested
// lists work by passing a function that calls Join again, as the grid case in Text does.
template <class T, class F>
std::string Join(const std::vector<T>& items, std::string_view separator, F&& text) {
  // An empty list skips the loop and gives an empty text.
  std::string out;
  for (size_t i = 0; i < items.size(); ++i) {
    // The separator goes before every item but the first, so there is none at the end: 1, 2 and 3
    // with "," give "1,2,3". A trailing one would add an extra piece when the text is split again.
    if (i > 0) out += separator;
    out += text(items[i]);
  }
  return out;
}

// Parses a comma-separated list, all or nothing. SetText uses it both for lists of any length and
// for a Vector3, so the number of items is left for the caller to check.
engine::Result<std::vector<float>> ParseFloats(std::string_view text) {
  std::vector<float> out;
  for (const auto& piece : engine::Strings::Split(text, ",")) {
    auto value = engine::NumberParse::ParseFloat(piece, Invariant());
    // The first bad piece ends the parse and the numbers collected so far are dropped: "1,x,3"
    // gives an error, not a list holding 1.
    if (!value) return engine::Error{value.ErrorMessage()};
    out.push_back(value.Value());
  }
  return out;
}

// The integer counterpart of ParseFloats, used for one row of a grid at a time. The caller has
// already cut the text at semicolons, so only commas are left to split.
engine::Result<std::vector<int>> ParseInts(std::string_view text) {
  std::vector<int> out;
  for (const auto& piece : engine::Strings::Split(text, ",")) {
    auto value = engine::NumberParse::ParseInt32(piece, Invariant());
    // A piece with a fraction, such as "1.5" in "1,1.5", fails the whole row instead of being
    // rounded.
    if (!value) return engine::Error{value.ErrorMessage()};
    out.push_back(value.Value());
  }
  return out;
}

// Puts the field name before the reason, so a message can be traced to its setting: for MAX_HEALTH
// and the text abc it begins "GameConfig.MAX_HEALTH: not an integer:" and ends with the quoted
// text. The callers' reasons end in a colon because the refused text follows directly.
engine::Status Fail(std::string_view field, std::string_view what, std::string_view text) {
  return engine::Error{"GameConfig." + std::string(field) + ": " + std::string(what) + " " +
                       engine::Strings::QuoteForMessage(text)};
}

// The single table behind every lookup in this file. A new GameConfig member can be reached by
// name only after it gets a line here. The key is a plain string that the compiler does not
// compare with the member beside it, so a copied line with one half unchanged still builds and
// ties a name to the wrong variable.
const std::vector<GameConfigField>& Registry() {
  // Built once, on the first call, and const from then on. That matters because Find hands out
  // pointers to these elements and All a span over them; a vector that grew later could move its
  // elements and leave both dangling. Each entry takes the address of a member, and the pointer's
  // type decides which conversions apply to it.
  static const std::vector<GameConfigField> fields = {
      {"GAME_VERSION_STR", &GameConfig::GAME_VERSION_STR},
      {"SONG_DATA_VERSION", &GameConfig::SONG_DATA_VERSION},
      {"YOUTUBE_SONG_DATA_VERSION", &GameConfig::YOUTUBE_SONG_DATA_VERSION},
      {"MODE_SELECT_3", &GameConfig::MODE_SELECT_3},
      {"GAME_RESULT", &GameConfig::GAME_RESULT},
      {"MAIN_GAME_SCENE", &GameConfig::MAIN_GAME_SCENE},
      {"IS_GO_TO_SCENE_GAME_IN_FIRST_TIME", &GameConfig::IS_GO_TO_SCENE_GAME_IN_FIRST_TIME},
      {"ANIM_TIME", &GameConfig::ANIM_TIME},
      {"AUTO_PLAY", &GameConfig::AUTO_PLAY},
      {"DEBUG_MODE_ENABLE", &GameConfig::DEBUG_MODE_ENABLE},
      {"LOAD_LAST_REMOTE_CONFIG_FROM_MEMORY", &GameConfig::LOAD_LAST_REMOTE_CONFIG_FROM_MEMORY},
      {"IS_CALL_API_REQUEST", &GameConfig::IS_CALL_API_REQUEST},
      {"request_time_out", &GameConfig::request_time_out},
      {"NUMBER_TIME_PLAY_GAME_TO_LOGIN_GS", &GameConfig::NUMBER_TIME_PLAY_GAME_TO_LOGIN_GS},
      {"IS_USE_BACKUP_SERVER", &GameConfig::IS_USE_BACKUP_SERVER},
      {"TIME_WAIT_DOWNLOAD_TO_CHANGE_SERVER", &GameConfig::TIME_WAIT_DOWNLOAD_TO_CHANGE_SERVER},
      {"ENABLE_TO_LOAD_SONG_DATA", &GameConfig::ENABLE_TO_LOAD_SONG_DATA},
      {"ENABLE_TO_LOAD_SONG_DATA_ADS", &GameConfig::ENABLE_TO_LOAD_SONG_DATA_ADS},
      {"TIME_WAIT_LOAD_SONG_DATA", &GameConfig::TIME_WAIT_LOAD_SONG_DATA},
      {"NUM_HOUR_EXPIRE_SONGDATA", &GameConfig::NUM_HOUR_EXPIRE_SONGDATA},
      {"NUM_HOUR_EXPIRE_SONGDATA_ADS", &GameConfig::NUM_HOUR_EXPIRE_SONGDATA_ADS},
      {"NUM_HOUR_EXPIRE_DOWNLOAD_DATA", &GameConfig::NUM_HOUR_EXPIRE_DOWNLOAD_DATA},
      {"ENABLE_GOOGLE_ASSET_BUNDLE", &GameConfig::ENABLE_GOOGLE_ASSET_BUNDLE},
      {"GOOGLE_ASSET_BUNDLE_DEBUG_1", &GameConfig::GOOGLE_ASSET_BUNDLE_DEBUG_1},
      {"DOWNLOAD_WEEK_ENABLE", &GameConfig::DOWNLOAD_WEEK_ENABLE},
      {"ENABLE_DOWNLOAD_CHARACTER_BUTTON", &GameConfig::ENABLE_DOWNLOAD_CHARACTER_BUTTON},
      {"ENABLE_DOWNLOAD_SONG_BUTTON", &GameConfig::ENABLE_DOWNLOAD_SONG_BUTTON},
      {"IS_DOWNLOAD_BACKUP_DATA", &GameConfig::IS_DOWNLOAD_BACKUP_DATA},
      {"BANNER_IMAGE_CACHE_IN_HOURS", &GameConfig::BANNER_IMAGE_CACHE_IN_HOURS},
      {"CLOUD_ADS_BANNER_EXPIRED_HOURS", &GameConfig::CLOUD_ADS_BANNER_EXPIRED_HOURS},
      {"PLAYER_INFO_CLOUD_ENABLE", &GameConfig::PLAYER_INFO_CLOUD_ENABLE},
      {"PLAYER_INFO_TABLE_KEY", &GameConfig::PLAYER_INFO_TABLE_KEY},
      {"COUNTRY_NEED_CONTACT_ADMIN", &GameConfig::COUNTRY_NEED_CONTACT_ADMIN},
      {"SONG_DATA_URL", &GameConfig::SONG_DATA_URL},
      {"SONG_DATA_BACKUP_URL", &GameConfig::SONG_DATA_BACKUP_URL},
      {"SONG_DATA_ADS_URL", &GameConfig::SONG_DATA_ADS_URL},
      {"CHARACTER_CLOUD_URL", &GameConfig::CHARACTER_CLOUD_URL},
      {"CUSTOM_CHARACTER_CLOUD_URL", &GameConfig::CUSTOM_CHARACTER_CLOUD_URL},
      {"NOTE_CLOUD_URL", &GameConfig::NOTE_CLOUD_URL},
      {"HEALTHBAR_CLOUD_URL", &GameConfig::HEALTHBAR_CLOUD_URL},
      {"TOUCH_EFFECT_CLOUD_URL", &GameConfig::TOUCH_EFFECT_CLOUD_URL},
      {"COMBO_TEXT_EFFECT_CLOUD_URL", &GameConfig::COMBO_TEXT_EFFECT_CLOUD_URL},
      {"COUNT_DOWN_START_GAME_CLOUD_URL", &GameConfig::COUNT_DOWN_START_GAME_CLOUD_URL},
      {"COMBO_TEXT_EACH_TURN_CLOUD_URL", &GameConfig::COMBO_TEXT_EACH_TURN_CLOUD_URL},
      {"HTML5_GAME_URL", &GameConfig::HTML5_GAME_URL},
      {"DISCORD_URL", &GameConfig::DISCORD_URL},
      {"FACEBOOK_URL", &GameConfig::FACEBOOK_URL},
      {"TIKTOK_URL", &GameConfig::TIKTOK_URL},
      {"YOUTUBE_URL", &GameConfig::YOUTUBE_URL},
      {"PRIVACY_POLICY_URL", &GameConfig::PRIVACY_POLICY_URL},
      {"CREDIT_URL", &GameConfig::CREDIT_URL},
      {"PP_RANKING_HELP_URL", &GameConfig::PP_RANKING_HELP_URL},
      {"GUIDE_USE_VPN_URL", &GameConfig::GUIDE_USE_VPN_URL},
      {"DEFAULT_SONG_ADS_TARGET_URL", &GameConfig::DEFAULT_SONG_ADS_TARGET_URL},
      {"NEW_VERSION_GAME_URL", &GameConfig::NEW_VERSION_GAME_URL},
      {"NEW_VERSION_GAME_URL_FORCE_UPDATE", &GameConfig::NEW_VERSION_GAME_URL_FORCE_UPDATE},
      {"DEFAULT_BOX_SPEED", &GameConfig::DEFAULT_BOX_SPEED},
      {"DEFAULT_BOX_SIZE", &GameConfig::DEFAULT_BOX_SIZE},
      {"NOTE_SCALE_RATIO", &GameConfig::NOTE_SCALE_RATIO},
      {"OFFSET_BOX_TOUCHED", &GameConfig::OFFSET_BOX_TOUCHED},
      {"MAX_NUM_BOX_GEN", &GameConfig::MAX_NUM_BOX_GEN},
      {"MAX_MULTI_TOUCH_AREA", &GameConfig::MAX_MULTI_TOUCH_AREA},
      {"DELAY_TIME_PLAY_MUSIC", &GameConfig::DELAY_TIME_PLAY_MUSIC},
      {"DELAY_TIME_CUSTOM_DEFAULT", &GameConfig::DELAY_TIME_CUSTOM_DEFAULT},
      {"OFFSET_TIME_MUST_UPDATE_MUSIC_TIME", &GameConfig::OFFSET_TIME_MUST_UPDATE_MUSIC_TIME},
      {"MIN_TIME_SHOW_OP_AFTER_MY_NOTE", &GameConfig::MIN_TIME_SHOW_OP_AFTER_MY_NOTE},
      {"TIME_BETWEEN_2_NOTE_CAN_IGNORE", &GameConfig::TIME_BETWEEN_2_NOTE_CAN_IGNORE},
      {"MIN_TIME_SHOW_MY_NOTE", &GameConfig::MIN_TIME_SHOW_MY_NOTE},
      {"MIN_TIME_MY_NOTE_CHANGE_LANE", &GameConfig::MIN_TIME_MY_NOTE_CHANGE_LANE},
      {"NUM_BEAT_COMBINE_NOTE", &GameConfig::NUM_BEAT_COMBINE_NOTE},
      {"MULTI_NOTE_HIT_FADE_EFFECT_ENABLE", &GameConfig::MULTI_NOTE_HIT_FADE_EFFECT_ENABLE},
      {"MIN_TIME_SHOW_MULTI_NOTE_HIT_FADE_EFFECT", &GameConfig::MIN_TIME_SHOW_MULTI_NOTE_HIT_FADE_EFFECT},
      {"CUSTOM_SONG_BEAT_CHANGE_PLAYER", &GameConfig::CUSTOM_SONG_BEAT_CHANGE_PLAYER},
      {"MIN_TIME_CHANGE_FOCUS", &GameConfig::MIN_TIME_CHANGE_FOCUS},
      {"MIN_DIS_CHANGE_FOCUS", &GameConfig::MIN_DIS_CHANGE_FOCUS},
      {"NUM_BPM_CHANGE_FOCUS_CHARACTER", &GameConfig::NUM_BPM_CHANGE_FOCUS_CHARACTER},
      {"NUM_BEAT_SHOW_SUB_CHAR", &GameConfig::NUM_BEAT_SHOW_SUB_CHAR},
      {"VOICE_BPM_BEFORE", &GameConfig::VOICE_BPM_BEFORE},
      {"VOICE_BPM_AFTER", &GameConfig::VOICE_BPM_AFTER},
      {"LINE_POS_Y", &GameConfig::LINE_POS_Y},
      {"LINE_POS_Y_LOW", &GameConfig::LINE_POS_Y_LOW},
      {"LINE_POS_Y_HIGH", &GameConfig::LINE_POS_Y_HIGH},
      {"LINE_POS_Y_OFFSET_LOW", &GameConfig::LINE_POS_Y_OFFSET_LOW},
      {"PERFECT_LINE_POS_Y", &GameConfig::PERFECT_LINE_POS_Y},
      {"LANDSCAPE_LINE_POS_Y", &GameConfig::LANDSCAPE_LINE_POS_Y},
      {"LANDSCAPE_HAS_BANNER_LINE_POS_Y", &GameConfig::LANDSCAPE_HAS_BANNER_LINE_POS_Y},
      {"LANDSCAPE_LINE_POS_Y_OFFSET", &GameConfig::LANDSCAPE_LINE_POS_Y_OFFSET},
      {"LANDSCAPE_CAMERA_ZOOM_OUT", &GameConfig::LANDSCAPE_CAMERA_ZOOM_OUT},
      {"DEFAULT_ORTHOGRAPHIC_SIZE", &GameConfig::DEFAULT_ORTHOGRAPHIC_SIZE},
      {"DEFAULT_ORTHOGRAPHIC_SIZE_LANDSCAPE", &GameConfig::DEFAULT_ORTHOGRAPHIC_SIZE_LANDSCAPE},
      {"CAMERA_DEFAULT_WIDTH", &GameConfig::CAMERA_DEFAULT_WIDTH},
      {"MAX_DEVICE_ASPECT", &GameConfig::MAX_DEVICE_ASPECT},
      {"OFFSET_PAUSE_TUTORIAL_POS_Y", &GameConfig::OFFSET_PAUSE_TUTORIAL_POS_Y},
      {"OFFSET_MIDI_NOTE_ID_WRONG", &GameConfig::OFFSET_MIDI_NOTE_ID_WRONG},
      {"OFFSET_TIME_TURN_OFF_DV_VOICE", &GameConfig::OFFSET_TIME_TURN_OFF_DV_VOICE},
      {"MAX_HEALTH", &GameConfig::MAX_HEALTH},
      {"HEALTH_INCREASE_AMOUNT", &GameConfig::HEALTH_INCREASE_AMOUNT},
      {"HEALTH_DESCREASE_AMOUNT", &GameConfig::HEALTH_DESCREASE_AMOUNT},
      {"MAX_HEALTH_LONG_NOTE_CHANGE", &GameConfig::MAX_HEALTH_LONG_NOTE_CHANGE},
      {"HP_BONUS_BY_LONG_NOTE_RATIO", &GameConfig::HP_BONUS_BY_LONG_NOTE_RATIO},
      {"MAX_COMBO_SCORE_BONUS", &GameConfig::MAX_COMBO_SCORE_BONUS},
      {"NUMBER_REVIVAL_TIME", &GameConfig::NUMBER_REVIVAL_TIME},
      {"TIME_PLAY_GAME_FREE_REVIVAL", &GameConfig::TIME_PLAY_GAME_FREE_REVIVAL},
      {"TIME_PLAY_SONG_FREE_REVIVAL", &GameConfig::TIME_PLAY_SONG_FREE_REVIVAL},
      {"TIME_UNDYING_AFTER_REVIVAL", &GameConfig::TIME_UNDYING_AFTER_REVIVAL},
      {"TIME_MUSIC_ROLLBACK_AFTER_REVIVAL", &GameConfig::TIME_MUSIC_ROLLBACK_AFTER_REVIVAL},
      {"DEFAULT_GAME_DIFFICULT_MODE", &GameConfig::DEFAULT_GAME_DIFFICULT_MODE},
      {"HELL_MODE_ENEMY_DAMAGE", &GameConfig::HELL_MODE_ENEMY_DAMAGE},
      {"HELL_MODE_ENEMY_DAMAGE_MIN_HEALTH", &GameConfig::HELL_MODE_ENEMY_DAMAGE_MIN_HEALTH},
      {"HELL_MODE_MIN_SPEED", &GameConfig::HELL_MODE_MIN_SPEED},
      {"TWO_MARLIX_DEFAULT_BOX_SPEED", &GameConfig::TWO_MARLIX_DEFAULT_BOX_SPEED},
      {"TWO_MARLIX_LINE_POS_Y", &GameConfig::TWO_MARLIX_LINE_POS_Y},
      {"TWO_MARLIX_HAS_BANNER_LINE_POS_Y", &GameConfig::TWO_MARLIX_HAS_BANNER_LINE_POS_Y},
      {"TWO_MARLIX_MIN_TIME_CHANGE_FOCUS", &GameConfig::TWO_MARLIX_MIN_TIME_CHANGE_FOCUS},
      {"TWO_MARLIX_MIN_DIS_CHANGE_FOCUS", &GameConfig::TWO_MARLIX_MIN_DIS_CHANGE_FOCUS},
      {"TWO_MARLIX_MAX_HEALTH", &GameConfig::TWO_MARLIX_MAX_HEALTH},
      {"TWO_MARLIX_START_HEALTH", &GameConfig::TWO_MARLIX_START_HEALTH},
      {"SHOTTING_GAME_DEFAULT_BOX_SPEED", &GameConfig::SHOTTING_GAME_DEFAULT_BOX_SPEED},
      {"SHOTTING_GAME_OFFSET_BOX_TOUCHED", &GameConfig::SHOTTING_GAME_OFFSET_BOX_TOUCHED},
      {"SHOTTING_GAME_LINE_POS_Y", &GameConfig::SHOTTING_GAME_LINE_POS_Y},
      {"DEFAULT_GUN_ID", &GameConfig::DEFAULT_GUN_ID},
      {"TIME_FOOD_SONG", &GameConfig::TIME_FOOD_SONG},
      {"MAX_HEALTH_FOOD_SONG", &GameConfig::MAX_HEALTH_FOOD_SONG},
      {"DEFAULT_HEALTH_INCREASE_FOOD", &GameConfig::DEFAULT_HEALTH_INCREASE_FOOD},
      {"TIME_CHARACTER_TEST_SONG", &GameConfig::TIME_CHARACTER_TEST_SONG},
      {"MIN_TIME_BETWEEN_TWO_TURN", &GameConfig::MIN_TIME_BETWEEN_TWO_TURN},
      {"MIN_TIME_RECORD", &GameConfig::MIN_TIME_RECORD},
      {"MAX_TIME_RECORD", &GameConfig::MAX_TIME_RECORD},
      {"ENABLE_RECORDED_ACTION_TRACKING", &GameConfig::ENABLE_RECORDED_ACTION_TRACKING},
      {"WUMBIX_MOBILE_OR_HTML", &GameConfig::WUMBIX_MOBILE_OR_HTML},
      {"SCORE_STAR_1", &GameConfig::SCORE_STAR_1},
      {"SCORE_STAR_2", &GameConfig::SCORE_STAR_2},
      {"SCORE_STAR_3", &GameConfig::SCORE_STAR_3},
      {"NUMBER_NOTE_STAR_1_RATIO", &GameConfig::NUMBER_NOTE_STAR_1_RATIO},
      {"NUMBER_NOTE_STAR_2_RATIO", &GameConfig::NUMBER_NOTE_STAR_2_RATIO},
      {"NUMBER_NOTE_STAR_3_RATIO", &GameConfig::NUMBER_NOTE_STAR_3_RATIO},
      {"NUMBER_STAR_TO_UNLOCK_SONG", &GameConfig::NUMBER_STAR_TO_UNLOCK_SONG},
      {"NUMBER_ADS_TO_UNLOCK_SONG", &GameConfig::NUMBER_ADS_TO_UNLOCK_SONG},
      {"NUMBER_SONG_OFFLINE", &GameConfig::NUMBER_SONG_OFFLINE},
      {"NUMBER_SONG_LAST_UNLOCK", &GameConfig::NUMBER_SONG_LAST_UNLOCK},
      {"CAN_UNLOCK_SONG_WHEN_PLAY_STORY_MODE", &GameConfig::CAN_UNLOCK_SONG_WHEN_PLAY_STORY_MODE},
      {"NUM_SONGS_NEW_IN_LIST", &GameConfig::NUM_SONGS_NEW_IN_LIST},
      {"MAX_WEEK_SHOW_IN_GAME", &GameConfig::MAX_WEEK_SHOW_IN_GAME},
      {"MIN_WEEK_IN_MOD_TO_UNLOCK_FIRST_WEEK", &GameConfig::MIN_WEEK_IN_MOD_TO_UNLOCK_FIRST_WEEK},
      {"SONG_DATA_WEEK_SORT", &GameConfig::SONG_DATA_WEEK_SORT},
      {"LIST_MOD_ID_SORTED", &GameConfig::LIST_MOD_ID_SORTED},
      {"TUTORIAL_SONG_ID", &GameConfig::TUTORIAL_SONG_ID},
      {"UNLOCK_CHARACTER_ID_DEFAULT", &GameConfig::UNLOCK_CHARACTER_ID_DEFAULT},
      {"DEFAULT_NOTE_DIRECTION", &GameConfig::DEFAULT_NOTE_DIRECTION},
      {"WEEK_ID_HAS_NEW_VERSION", &GameConfig::WEEK_ID_HAS_NEW_VERSION},
      {"NEW_VERSION_GAME_DIALOG_MESSAGE", &GameConfig::NEW_VERSION_GAME_DIALOG_MESSAGE},
      {"IS_SHOW_FORCE_UPDATE_WHEN_CLEAR_WEEK", &GameConfig::IS_SHOW_FORCE_UPDATE_WHEN_CLEAR_WEEK},
      {"NUM_WEEK_CLEARED_WILL_SHOW_FORCE_UPDATE", &GameConfig::NUM_WEEK_CLEARED_WILL_SHOW_FORCE_UPDATE},
      {"TWO_MARLIX_MODE_UNLOCK_WEEK", &GameConfig::TWO_MARLIX_MODE_UNLOCK_WEEK},
      {"NODE_UP_MODE_UNLOCK_WEEk", &GameConfig::NODE_UP_MODE_UNLOCK_WEEk},
      {"CHALLENGE_UNLOCK_WEEK", &GameConfig::CHALLENGE_UNLOCK_WEEK},
      {"RIDUZ_IVU_MODE_UNLOCK_WEEK", &GameConfig::RIDUZ_IVU_MODE_UNLOCK_WEEK},
      {"SHOTTING_GAME_MODE_UNLOCK_WEEK", &GameConfig::SHOTTING_GAME_MODE_UNLOCK_WEEK},
      {"CHARACTER_TEST_MODE_UNLOCK_WEEK", &GameConfig::CHARACTER_TEST_MODE_UNLOCK_WEEK},
      {"IS_COIN_SYSTEM_ENABLED", &GameConfig::IS_COIN_SYSTEM_ENABLED},
      {"DEFAULT_PLAYER_COIN", &GameConfig::DEFAULT_PLAYER_COIN},
      {"NUM_COIN_BONUS_EACH_SONG", &GameConfig::NUM_COIN_BONUS_EACH_SONG},
      {"NUM_COIN_BONUS_EACH_SONG_EASY", &GameConfig::NUM_COIN_BONUS_EACH_SONG_EASY},
      {"NUM_COIN_BONUS_EACH_SONG_HARD", &GameConfig::NUM_COIN_BONUS_EACH_SONG_HARD},
      {"NUM_COIN_BONUS_EACH_SONG_HELL", &GameConfig::NUM_COIN_BONUS_EACH_SONG_HELL},
      {"NUM_COIN_BONUS_EACH_SONG_WEEK_CLEAR", &GameConfig::NUM_COIN_BONUS_EACH_SONG_WEEK_CLEAR},
      {"NUM_COIN_BONUS_EACH_SONG_WEEK_CLEAR_EASY", &GameConfig::NUM_COIN_BONUS_EACH_SONG_WEEK_CLEAR_EASY},
      {"NUM_COIN_BONUS_EACH_SONG_WEEK_CLEAR_HARD", &GameConfig::NUM_COIN_BONUS_EACH_SONG_WEEK_CLEAR_HARD},
      {"NUM_COIN_BONUS_EACH_SONG_WEEK_CLEAR_HELL", &GameConfig::NUM_COIN_BONUS_EACH_SONG_WEEK_CLEAR_HELL},
      {"NUM_COIN_BONUS_EACH_SONG_SHOOTING_GAME", &GameConfig::NUM_COIN_BONUS_EACH_SONG_SHOOTING_GAME},
      {"NUM_COIN_BONUS_EACH_SONG_SHOOTING_GAME_EASY",
       &GameConfig::NUM_COIN_BONUS_EACH_SONG_SHOOTING_GAME_EASY},
      {"NUM_COIN_BONUS_EACH_SONG_SHOOTING_GAME_HARD",
       &GameConfig::NUM_COIN_BONUS_EACH_SONG_SHOOTING_GAME_HARD},
      {"NUM_COIN_BONUS_EACH_SONG_SHOOTING_GAME_HELL",
       &GameConfig::NUM_COIN_BONUS_EACH_SONG_SHOOTING_GAME_HELL},
      {"NUM_COIN_BONUS_EACH_SONG_RIDUZ_IVU", &GameConfig::NUM_COIN_BONUS_EACH_SONG_RIDUZ_IVU},
      {"NUM_COIN_BONUS_EACH_SONG_CHALLENGE", &GameConfig::NUM_COIN_BONUS_EACH_SONG_CHALLENGE},
      {"NUM_COIN_BONUS_EACH_SONG_CHALLENGE_EASY", &GameConfig::NUM_COIN_BONUS_EACH_SONG_CHALLENGE_EASY},
      {"NUM_COIN_BONUS_EACH_SONG_CHALLENGE_HARD", &GameConfig::NUM_COIN_BONUS_EACH_SONG_CHALLENGE_HARD},
      {"NUM_COIN_BONUS_EACH_SONG_CHALLENGE_HELL", &GameConfig::NUM_COIN_BONUS_EACH_SONG_CHALLENGE_HELL},
      {"NUM_COIN_BONUS_EACH_SONG_CHARACTER_TEST", &GameConfig::NUM_COIN_BONUS_EACH_SONG_CHARACTER_TEST},
      {"NUM_COIN_UNLOCK_EACH_SONG", &GameConfig::NUM_COIN_UNLOCK_EACH_SONG},
      {"NUM_SONG_BEFORE_SONG_MUST_UNLOCK_BY_COIN", &GameConfig::NUM_SONG_BEFORE_SONG_MUST_UNLOCK_BY_COIN},
      {"NUM_COIN_INCREASE_FOR_EACH_SONG_NEED_UNLOCK",
       &GameConfig::NUM_COIN_INCREASE_FOR_EACH_SONG_NEED_UNLOCK},
      {"MAX_COIN_NEED_TO_UNLOCK_SONG", &GameConfig::MAX_COIN_NEED_TO_UNLOCK_SONG},
      {"NUM_CHARACTER_BEFORE_CHARACTER_MUST_UNLOCK_BY_COIN",
       &GameConfig::NUM_CHARACTER_BEFORE_CHARACTER_MUST_UNLOCK_BY_COIN},
      {"NUM_COIN_INCREASE_FOR_EACH_CHARACTER_NEED_UNLOCK",
       &GameConfig::NUM_COIN_INCREASE_FOR_EACH_CHARACTER_NEED_UNLOCK},
      {"NUM_COIN_UNLOCK_CHARACTER_DEFAULT", &GameConfig::NUM_COIN_UNLOCK_CHARACTER_DEFAULT},
      {"MAX_COIN_NEED_TO_UNLOCK_CHARACTER", &GameConfig::MAX_COIN_NEED_TO_UNLOCK_CHARACTER},
      {"GET_MORE_COIN_BY_ADS_ENABLE", &GameConfig::GET_MORE_COIN_BY_ADS_ENABLE},
      {"COIN_BOOST_RATE_BY_ADS", &GameConfig::COIN_BOOST_RATE_BY_ADS},
      {"NUM_COIN_GET_MORE_BY_ADS", &GameConfig::NUM_COIN_GET_MORE_BY_ADS},
      {"NUM_TIME_GET_MORE_COIN_BY_ADS_PER_DAY", &GameConfig::NUM_TIME_GET_MORE_COIN_BY_ADS_PER_DAY},
      {"NUM_COIN_PER_ITEM", &GameConfig::NUM_COIN_PER_ITEM},
      {"MAX_NUM_ITEM_BONUS_EACH_SONG", &GameConfig::MAX_NUM_ITEM_BONUS_EACH_SONG},
      {"GACHA_SYSTEM_ENABLE", &GameConfig::GACHA_SYSTEM_ENABLE},
      {"BOOST_HEALTH_RATE", &GameConfig::BOOST_HEALTH_RATE},
      {"BOOST_SPEED_DOWN_RATE", &GameConfig::BOOST_SPEED_DOWN_RATE},
      {"BOOST_SPEED_UP_RATE", &GameConfig::BOOST_SPEED_UP_RATE},
      {"ENABLE_CHARACTER_SKILL", &GameConfig::ENABLE_CHARACTER_SKILL},
      {"NUMBER_TIME_PLAY_GAME_CAN_SHOW_ADS", &GameConfig::NUMBER_TIME_PLAY_GAME_CAN_SHOW_ADS},
      {"TIME_BETWEEN_TWO_ADS_VIDEO", &GameConfig::TIME_BETWEEN_TWO_ADS_VIDEO},
      {"TIME_BETWEEN_TWO_ADS_VIDEO_2", &GameConfig::TIME_BETWEEN_TWO_ADS_VIDEO_2},
      {"TIME_PLAY_GAME_SHOW_CHANGE_SCREEN_ADS", &GameConfig::TIME_PLAY_GAME_SHOW_CHANGE_SCREEN_ADS},
      {"TIME_PLAY_GAME_SHOW_RATE", &GameConfig::TIME_PLAY_GAME_SHOW_RATE},
      {"IS_SHOW_BANNER_IN_GAME", &GameConfig::IS_SHOW_BANNER_IN_GAME},
      {"NUM_LEVEL_SHOW_BANNER_IN_GAME", &GameConfig::NUM_LEVEL_SHOW_BANNER_IN_GAME},
      {"IS_GET_BANNER_FROM_VELMAR", &GameConfig::IS_GET_BANNER_FROM_VELMAR},
      {"IS_FORCE_SHOW_VELMAR_ADS", &GameConfig::IS_FORCE_SHOW_VELMAR_ADS},
      {"MEDIATION_APP_KEY", &GameConfig::MEDIATION_APP_KEY},
      {"LEVEL_PLAY_ADS_ID", &GameConfig::LEVEL_PLAY_ADS_ID},
      {"IS_SHOW_MY_ADS_POPUP", &GameConfig::IS_SHOW_MY_ADS_POPUP},
      {"USE_KESH_ADS_BANNER", &GameConfig::USE_KESH_ADS_BANNER},
      {"CLOUD_ADS_BANNER_FULL_ENABLE", &GameConfig::CLOUD_ADS_BANNER_FULL_ENABLE},
      {"LOCAL_ADS_BANNER_ENABLE", &GameConfig::LOCAL_ADS_BANNER_ENABLE},
      {"IS_LOAD_ADS_SINGLE", &GameConfig::IS_LOAD_ADS_SINGLE},
      {"ADMOB_ADS_EXPIRED_MINUTES", &GameConfig::ADMOB_ADS_EXPIRED_MINUTES},
      {"ADMOB_ADS_VOLUME", &GameConfig::ADMOB_ADS_VOLUME},
      {"ADMOB_BANNER_ID", &GameConfig::ADMOB_BANNER_ID},
      {"ADMOB_BANNER_NO_REFRESH_ID", &GameConfig::ADMOB_BANNER_NO_REFRESH_ID},
      {"ADMOB_FULL_ID", &GameConfig::ADMOB_FULL_ID},
      {"ADMOB_REWARD_ID", &GameConfig::ADMOB_REWARD_ID},
      {"ADMOB_REWARD_FULL_ID", &GameConfig::ADMOB_REWARD_FULL_ID},
      {"ADMOB_OPEN_ADS_ID", &GameConfig::ADMOB_OPEN_ADS_ID},
      {"USE_BANNER_ADS_NO_REFRESH_IN_GAME", &GameConfig::USE_BANNER_ADS_NO_REFRESH_IN_GAME},
      {"IS_ENABLE_COLLAPSIBLE_BANNER", &GameConfig::IS_ENABLE_COLLAPSIBLE_BANNER},
      {"TIME_BETWEEN_NORMAL_ADS_AND_APP_OPEN_ADS", &GameConfig::TIME_BETWEEN_NORMAL_ADS_AND_APP_OPEN_ADS},
      {"TIME_WAIT_LOAD_APP_OPEN_ADS", &GameConfig::TIME_WAIT_LOAD_APP_OPEN_ADS},
      {"NUMBER_TIME_SHOW_APP_OPEN_ADS", &GameConfig::NUMBER_TIME_SHOW_APP_OPEN_ADS},
      {"NUMBER_TIME_PLAY_GAME_CAN_SHOW_OPEN_ADS", &GameConfig::NUMBER_TIME_PLAY_GAME_CAN_SHOW_OPEN_ADS},
      {"NUMBER_TIME_PLAY_GAME_TO_SHOW_BANNER_REWARD",
       &GameConfig::NUMBER_TIME_PLAY_GAME_TO_SHOW_BANNER_REWARD},
      {"TIME_OUT_GAME_AFTER_CLICK_BANNER", &GameConfig::TIME_OUT_GAME_AFTER_CLICK_BANNER},
      {"NUM_AD_ACCUMULATE_PER_REWARD", &GameConfig::NUM_AD_ACCUMULATE_PER_REWARD},
      {"NUM_REWARD_OF_AD_ACCUMULATE_PER_DAY", &GameConfig::NUM_REWARD_OF_AD_ACCUMULATE_PER_DAY},
      {"IS_SHOW_ADS_WHEN_DOWNLOAD_SONG", &GameConfig::IS_SHOW_ADS_WHEN_DOWNLOAD_SONG},
      {"NUM_LOOP_CHARACTER_SHOW_ADS", &GameConfig::NUM_LOOP_CHARACTER_SHOW_ADS},
      {"ENABLE_BANNER_IN_TWO_MARLIX", &GameConfig::ENABLE_BANNER_IN_TWO_MARLIX},
      {"ENABLE_BANNER_IN_LANDSCAPE_CONTROL_2", &GameConfig::ENABLE_BANNER_IN_LANDSCAPE_CONTROL_2},
      {"ENABLE_BANNER_IN_LANDSCAPE_CONTROL_3", &GameConfig::ENABLE_BANNER_IN_LANDSCAPE_CONTROL_3},
      {"IS_GDPR_ENABLE", &GameConfig::IS_GDPR_ENABLE},
      {"IS_SHOW_CHARACTER", &GameConfig::IS_SHOW_CHARACTER},
      {"IS_SHOW_CHARCTER_SELECTION", &GameConfig::IS_SHOW_CHARCTER_SELECTION},
      {"IS_SHOW_OP_NOTE_IN_TUTORIAL", &GameConfig::IS_SHOW_OP_NOTE_IN_TUTORIAL},
      {"IS_SHOW_ANIMATION_START_END_IN_FREEPLAY", &GameConfig::IS_SHOW_ANIMATION_START_END_IN_FREEPLAY},
      {"SHOW_COMBO_IN_TURN_ENABLE", &GameConfig::SHOW_COMBO_IN_TURN_ENABLE},
      {"IS_REWARD_ACHIEVEMENT_ENABLED", &GameConfig::IS_REWARD_ACHIEVEMENT_ENABLED},
      {"IS_LOGIN_BONUS_ENABLED", &GameConfig::IS_LOGIN_BONUS_ENABLED},
      {"EVENT_SYSTEM_ENABLE", &GameConfig::EVENT_SYSTEM_ENABLE},
      {"EVENT_XMAS", &GameConfig::EVENT_XMAS},
      {"PRACTICE_MODE_ENABLE", &GameConfig::PRACTICE_MODE_ENABLE},
      {"CHARACTER_BUILDER_ENABLE", &GameConfig::CHARACTER_BUILDER_ENABLE},
      {"IS_LOCK_NOTE_UP", &GameConfig::IS_LOCK_NOTE_UP},
      {"IS_LOCK_SWAP_CHARACTER", &GameConfig::IS_LOCK_SWAP_CHARACTER},
      {"IS_ENABLE_SONG_LEADERBOARD", &GameConfig::IS_ENABLE_SONG_LEADERBOARD},
      {"ENABLE_RECOMMEND_SONG_IN_RESULT", &GameConfig::ENABLE_RECOMMEND_SONG_IN_RESULT},
      {"SONG_MUSIC_PREVIEW_ENABLE", &GameConfig::SONG_MUSIC_PREVIEW_ENABLE},
      {"SONG_UI_CUSTOM", &GameConfig::SONG_UI_CUSTOM},
      {"ENABLE_INTRO_TEXT", &GameConfig::ENABLE_INTRO_TEXT},
      {"REPLAY_DIALOG_TYPE", &GameConfig::REPLAY_DIALOG_TYPE},
      {"RATE_APP_TOP_PERCENT", &GameConfig::RATE_APP_TOP_PERCENT},
      {"MIN_HOUR_TO_SHOW_RATE_APP", &GameConfig::MIN_HOUR_TO_SHOW_RATE_APP},
      {"TIME_WAIT_YOUTUBE_LOAD", &GameConfig::TIME_WAIT_YOUTUBE_LOAD},
      {"DISABLE_ALL", &GameConfig::DISABLE_ALL},
      {"ENABLE_ALL", &GameConfig::ENABLE_ALL},
      {"CUSTOM_MAP_OR_SONG_ENABLE", &GameConfig::CUSTOM_MAP_OR_SONG_ENABLE},
      {"CUSTOM_MAP_ENABLE", &GameConfig::CUSTOM_MAP_ENABLE},
      {"CUSTOM_SONG_ENABLE", &GameConfig::CUSTOM_SONG_ENABLE},
      {"CUSTOM_HEALTH_BAR_ENABLE", &GameConfig::CUSTOM_HEALTH_BAR_ENABLE},
      {"CUSTOM_TOUCH_EFFECT_ENABLE", &GameConfig::CUSTOM_TOUCH_EFFECT_ENABLE},
      {"CUSTOM_COMBO_TEXT_ENABLE", &GameConfig::CUSTOM_COMBO_TEXT_ENABLE},
      {"CUSTOM_COMBO_TEXT_EACH_TURN_ENABLE", &GameConfig::CUSTOM_COMBO_TEXT_EACH_TURN_ENABLE},
      {"COUNT_DOWN_START_GAME_ENABLE", &GameConfig::COUNT_DOWN_START_GAME_ENABLE},
      {"CUSTOM_SONG_OPTION_ENABLE", &GameConfig::CUSTOM_SONG_OPTION_ENABLE},
      {"CUSTOM_SONG_OPTION_2_ENABLE", &GameConfig::CUSTOM_SONG_OPTION_2_ENABLE},
      {"UNLOCK_CUSTOM_SONG_OPTION_DEFAULT", &GameConfig::UNLOCK_CUSTOM_SONG_OPTION_DEFAULT},
      {"SETTING_LANGUAGE_ENABLE", &GameConfig::SETTING_LANGUAGE_ENABLE},
      {"DEFAULT_QUALITY_LEVEL", &GameConfig::DEFAULT_QUALITY_LEVEL},
      {"DEFAULT_FPS", &GameConfig::DEFAULT_FPS},
      {"TAP_AREA_POS_SETTING", &GameConfig::TAP_AREA_POS_SETTING},
      {"CUSTOM_TAP_AREA_POSITION_ENABLE", &GameConfig::CUSTOM_TAP_AREA_POSITION_ENABLE},
      {"ADJUST_LATENCY_ENABLE", &GameConfig::ADJUST_LATENCY_ENABLE},
      {"ADJUST_LATENCY_TIME_STEP", &GameConfig::ADJUST_LATENCY_TIME_STEP},
      {"MAX_LATENCY_AUDIO_TIME", &GameConfig::MAX_LATENCY_AUDIO_TIME},
      {"DEFAULT_LATENCY_TIME", &GameConfig::DEFAULT_LATENCY_TIME},
      {"DEFAULT_LATENCY_BLUETOOTH_TIME", &GameConfig::DEFAULT_LATENCY_BLUETOOTH_TIME},
      {"PP_RANKING_ENABLE", &GameConfig::PP_RANKING_ENABLE},
      {"PP_RANKING_TABLE_KEY", &GameConfig::PP_RANKING_TABLE_KEY},
      {"TOP_PP_EACH_PLAYER", &GameConfig::TOP_PP_EACH_PLAYER},
      {"TOP_PLAYER_PP_RANKING", &GameConfig::TOP_PLAYER_PP_RANKING},
      {"TOTAL_PLAYER_PP_RANKING", &GameConfig::TOTAL_PLAYER_PP_RANKING},
      {"NUM_PLAYER_PP_BEFORE", &GameConfig::NUM_PLAYER_PP_BEFORE},
      {"TOP_PERCENT_PLAYER_CAN_SUBMIT_PP", &GameConfig::TOP_PERCENT_PLAYER_CAN_SUBMIT_PP},
      {"MAX_PP_RATIO_EASY", &GameConfig::MAX_PP_RATIO_EASY},
      {"MAX_PP_RATIO_NORMAL", &GameConfig::MAX_PP_RATIO_NORMAL},
      {"MAX_PP_RATIO_HARD", &GameConfig::MAX_PP_RATIO_HARD},
      {"MAX_PP_RATIO_HELL", &GameConfig::MAX_PP_RATIO_HELL},
      {"mainColor", &GameConfig::mainColor},
      {"disableColor", &GameConfig::disableColor},
      {"brighterOffset", &GameConfig::brighterOffset},
      {"buttonColor", &GameConfig::buttonColor},
      {"uiButtonColor", &GameConfig::uiButtonColor},
      {"brighterColor", &GameConfig::brighterColor},
      {"darkerColor", &GameConfig::darkerColor},
      {"LANGUAGES_CODE", &GameConfig::LANGUAGES_CODE},
      {"LANGUAGES_NAME", &GameConfig::LANGUAGES_NAME},
      {"LIST_COIN_BOOST_RATE_BY_ADS", &GameConfig::LIST_COIN_BOOST_RATE_BY_ADS},
      {"NUMBER_ADS_TO_UNLOCK_SONG_BY_SEGMENT", &GameConfig::NUMBER_ADS_TO_UNLOCK_SONG_BY_SEGMENT},
      {"NUMBER_STAR_TO_UNLOCK_SONG_BY_SEGMENT", &GameConfig::NUMBER_STAR_TO_UNLOCK_SONG_BY_SEGMENT},
  };
  // Returned by reference, so callers share the one table and pointers to its entries stay usable
  // after the call.
  return fields;
}

}  // namespace

// Gives a number for int and bool fields only. A float such as ANIM_TIME yields nothing instead of
// a rounded value, and so do strings, lists, colours and vectors.
std::optional<int> GameConfigField::IntValue() const {
  // As gives a null pointer when the field holds another type, so these tests double as the choice
  // of type.
  if (int* value = As<int>()) return *value;
  // A bool is reported as 1 or 0, which lets callers treat AUTO_PLAY like the integer switches.
  if (bool* flag = As<bool>()) return *flag ? 1 : 0;
  // No value means "not an integer field", which stays distinct from a field whose value is 0.
  return std::nullopt;
}

// Writes through the stored pointer. The method is const because the entry itself does not change,
// only the variable it points to, so even the const entries handed out by All and Find can be used
// to change the configuration.
bool GameConfigField::SetInt(int value) const {
  if (int* target = As<int>()) {
    *target = value;
    // True says that the type fitted and the value was stored. No range is checked: a negative
    // number goes into an int field unchanged.
    return true;
  }
  // Any number but 0 becomes true, so 2 and -1 both switch the flag on, and IntValue then reports
  // 1, not the number written.
  if (bool* flag = As<bool>()) {
    *flag = value != 0;
    return true;
  }
  // Reached for the other types, with the field untouched. A float field refuses even a whole
  // number; SetText is the way to write it.
  return false;
}

// Turns the present value into the form that SetText reads for the same type. The form of a list
// has no escaping, so a string item that itself contains a comma comes back as two items.
std::string GameConfigField::Text() const {
  // std::visit needs a case for every type the target can have, so adding a type there does not
  // compile until this method and SetText both handle it. All cases must also return the same
  // type, which is why the bool case wraps its literals in std::string.
  return std::visit(
      engine::Overloaded{
          [](int* v) { return engine::NumberFormat::ToString(*v, Invariant()); },
          [](float* v) { return FloatText(*v); },
          [](bool* v) { return std::string(*v ? "True" : "False"); },
          [](std::string* v) { return *v; },
          [](std::vector<std::string>* v) { return Join(*v, ",", [](const std::string& s) { return s; }); },
          [](std::vector<float>* v) { return Join(*v, ",", FloatText); },
          [](std::vector<std::vector<int>>* v) {
            // Rows are joined by semicolons and the numbers in a row by commas. With {{1, 1},
            // {99999, 3}} the inner Join gives "1,1" and "99999,3", and the outer one
            // "1,1;99999,3".
            return Join(*v, ";", [](const std::vector<int>& row) {
              // Wrapped in a lambda because NumberFormat::ToString also needs the culture, while
              // Join calls its converter with the item alone.
              return Join(row, ",", [](int n) { return engine::NumberFormat::ToString(n, Invariant()); });
            });
          },
          [](engine::Color* v) { return "#" + engine::ToHtmlRgba(*v); },
          [](engine::Vector3* v) { return FloatText(v->x) + "," + FloatText(v->y) + "," + FloatText(v->z); },
      },
      target_);
}

// Parses the text by the type of the target and stores the result only after the whole text has
// been accepted, so an error means the old value is still in place. It writes this one field and
// nothing that was worked out from it: a new mainColor does not change brighterColor or
// darkerColor.
engine::Status GameConfigField::SetText(std::string_view text) const {
  // The cases name their return type because std::visit requires one common result. They capture
  // by reference to reach the text and the entry's name, and they run before this call returns, so
  // those references stay valid.
  return std::visit(engine::Overloaded{
                        [&](int* v) -> engine::Status {
                          // Parsed into a local first, so that a failure cannot leave a half-made
                          // value in the field.
                          auto parsed = engine::NumberParse::ParseInt32(text, Invariant());
                          // A fraction such as "2.5" ends here as well, because nothing is rounded
                          // to fit an int field.
                          if (!parsed) return Fail(name_, "not an integer:", text);
                          *v = parsed.Value();
                          return engine::OkStatus();
                        },
                        [&](float* v) -> engine::Status {
                          // Expects a decimal point under the fixed culture, as FloatText writes
                          // it; a field like IS_GDPR_ENABLE, which SetInt refuses, is written
                          // through this case.
                          auto parsed = engine::NumberParse::ParseFloat(text, Invariant());
                          // The message quotes the refused text, and the field keeps its earlier
                          // number.
                          if (!parsed) return Fail(name_, "not a number:", text);
                          *v = parsed.Value();
                          return engine::OkStatus();
                        },
                        [&](bool* v) -> engine::Status {
                          // Spaces around the word are dropped and case is ignored, so " true "
                          // and the "True" that Text writes both work.
                          const auto trimmed = engine::Strings::Trim(text);
                          if (engine::Strings::EqualsIgnoreCase(trimmed, "true")) {
                            *v = true;
                          } else if (engine::Strings::EqualsIgnoreCase(trimmed, "false")) {
                            *v = false;
                          } else {
                            // Only the two words count. "1" and "0" are refused here, although
                            // SetInt accepts the numbers 1 and 0 for the same field.
                            return Fail(name_, "not True or False:", text);
                          }
                          return engine::OkStatus();
                        },
                        [&](std::string* v) -> engine::Status {
                          *v = std::string(text);
                          // This case cannot fail: the text is copied without trimming, so spaces
                          // and an empty text are stored as given. The copy is needed because the
                          // view may point into memory that the caller soon releases.
                          return engine::OkStatus();
                        },
                        [&](std::vector<std::string>* v) -> engine::Status {
                          *v = text.empty() ? std::vector<std::string>{} : engine::Strings::Split(text, ",");
                          // Empty text is handled before Split and gives a list with no items,
                          // which matches what Text writes for such a list. A list holding one
                          // empty string also has an empty text, so it reads back as no items.
                          // Items are not trimmed: "de, en" stores the second one with its leading
                          // space.
                          return engine::OkStatus();
                        },
                        [&](std::vector<float>* v) -> engine::Status {
                          // Replaces the whole list; there is no way to change one position by
                          // name.
                          auto parsed = ParseFloats(text);
                          // The parser's own message is dropped in favour of one that names the
                          // field and quotes the full text, not just the bad piece.
                          if (!parsed) return Fail(name_, "not a list of numbers:", text);
                          *v = std::move(parsed).Value();
                          return engine::OkStatus();
                        },
                        [&](std::vector<std::vector<int>>* v) -> engine::Status {
                          // Rows gather in a local grid and are moved into the field at the end,
                          // so a bad third row does not leave the first two behind.
                          std::vector<std::vector<int>> grid;
                          // Semicolons are cut first and commas second, the reverse of how Text
                          // joins them; splitting at commas first would run the end of one row
                          // into the start of the next.
                          for (const auto& rowText : engine::Strings::Split(text, ";")) {
                            auto row = ParseInts(rowText);
                            // The first row sets the width for the rest: "1,1;1,2;99999,3" passes
                            // with two numbers in each row, while "1,2;3" fails on its second. The
                            // order of the tests matters: a failed row is never asked for its
                            // size, and front() is not called while the grid is still empty.
                            if (!row || (!grid.empty() && row->size() != grid.front().size()))
                              return Fail(name_, "not a grid of integers:", text);
                            // Moved, not copied, since the parsed row is not used again.
                            grid.push_back(std::move(row).Value());
                          }
                          *v = std::move(grid);
                          // Success says that the text is a rectangular grid of integers. It does
                          // not say that the width or the number of rows suits the code that reads
                          // the field.
                          return engine::OkStatus();
                        },
                        [&](engine::Color* v) -> engine::Status {
                          // Accepts what Text writes, a "#" followed by the channels, with spaces
                          // around it removed first. Hexadecimal colour text has no digits for a
                          // channel above 1, so the default brighterColor does not come back
                          // exactly after a trip through text.
                          auto parsed = engine::ParseHtmlColor(engine::Strings::Trim(text));
                          // A colour that cannot be read leaves the field as it was, where falling
                          // back to some default colour would hide the mistake.
                          if (!parsed) return Fail(name_, "not an HTML colour:", text);
                          *v = *parsed;
                          return engine::OkStatus();
                        },
                        [&](engine::Vector3* v) -> engine::Status {
                          // Shares the list parser, since the x, y and z of a vector are written
                          // as three numbers with commas between them.
                          auto parsed = ParseFloats(text);
                          // The count has to be exactly three: "0.5,0.2" and "1,2,3,4" are both
                          // refused. Success is tested first because a failed parse has no list
                          // whose size could be read, and the next statement relies on indexes 0
                          // to 2 being present.
                          if (!parsed || parsed->size() != 3) return Fail(name_, "not three numbers:", text);
                          *v = engine::Vector3((*parsed)[0], (*parsed)[1], (*parsed)[2]);
                          // The numbers are not limited to the range 0 to 1, so an offset may be
                          // negative or larger than a colour channel.
                          return engine::OkStatus();
                        },
                    },
                    target_);
}

// Gives the entries in table order, without copying them. The span views the static table, so it
// may be kept and walked again later; it shows the fields themselves, and reading an entry
// afterwards gives the value of that moment.
std::span<const GameConfigField> GameConfigFields::All() {
  return Registry();
}

// Looks a name up exactly, upper and lower case included: "auto_play" does not find AUTO_PLAY. The
// other calls by name all start here, so they share that rule.
const GameConfigField* GameConfigFields::Find(std::string_view name) {
  // The lambda runs once, on the first lookup, which makes later ones a hash search instead of a
  // walk over some three hundred entries. It calls Registry while the map is being built, so the
  // table is complete first and is destroyed after the map whose pointers lead into it.
  static const std::unordered_map<std::string_view, const GameConfigField*> byName = [] {
    std::unordered_map<std::string_view, const GameConfigField*> map;
    // Taking the entry by reference is essential: the address of a loop copy would be useless
    // after the iteration. The keys are views, so the names they show have to live as long as the
    // map. Should a name ever stand in the table twice, emplace keeps the first entry, while All
    // would show both.
    for (const auto& field : Registry()) map.emplace(field.Name(), &field);
    return map;
  }();
  auto it = byName.find(name);
  // Null is the normal answer for an unknown name, so a caller has to test it before use. The
  // pointer otherwise leads into the static table and must not be deleted.
  return it == byName.end() ? nullptr : it->second;
}

// Combines the lookup with IntValue. An empty result covers two cases, an unknown name and a field
// that is neither int nor bool; a caller that must tell them apart can use Find first.
std::optional<int> GameConfigFields::GetInt(std::string_view name) {
  const GameConfigField* field = Find(name);
  return field ? field->IntValue() : std::nullopt;
}

// Returns true only when the name exists and its field takes an integer, and it gives no reason
// when it returns false. SetText reports the cause as a message.
bool GameConfigFields::SetInt(std::string_view name, int value) {
  const GameConfigField* field = Find(name);
  // The null test comes first, so an unknown name ends here without touching an entry.
  return field && field->SetInt(value);
}

// Works for every registered type, so an empty optional has just one meaning here: there is no
// such field.
std::optional<std::string> GameConfigFields::GetText(std::string_view name) {
  const GameConfigField* field = Find(name);
  if (!field) return std::nullopt;
  // A field whose text is empty still gives a value, an empty string, which differs from the
  // result for an unknown name.
  return field->Text();
}

// The call by name that reports why it failed: either the name is unknown or the text does not fit
// the field's type.
engine::Status GameConfigFields::SetText(std::string_view name, std::string_view text) {
  const GameConfigField* field = Find(name);
  // An unknown name is reported as an error that quotes it, so a misspelled key shows up instead
  // of being passed over.
  if (!field) return engine::Error{"GameConfig has no field " + engine::Strings::QuoteForMessage(name)};
  // The entry's own status is passed on unchanged; its message already names the field, so nothing
  // is added here.
  return field->SetText(text);
}

}  // namespace tapline
