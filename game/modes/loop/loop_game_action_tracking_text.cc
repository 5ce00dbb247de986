// The stored and shared forms of a recording.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/services/services.h"
#include "engine/text/strings.h"
#include "game/core/debug_logger.h"
#include "game/modes/loop/loop_game_action_tracking_controller.h"
#include "game/storage/dat_file_store.h"
#include "game/storage/game_clock.h"
#include "game/storage/player_data_store.h"
#include "game/ui/popups/toasts/toast_manager.h"

namespace tapline {

namespace {

// Long member names and their short forms, in the order the writer replaces them.
constexpr std::pair<const char*, const char*> kShortKeys[] = {
    {"actionTrackingDatas", "a000"}, {"actionType", "a001"}, {"slotIndex", "a002"},
    {"characterIndex", "a003"},      {"time", "a004"},       {"songId", "a005"},
};

// The buffer fits any finite float: the largest has 39 digits before the point, so sign, point and
// two decimals make 43 characters plus the terminator.
std::string TwoDecimals(float seconds) {
  char text[64];
  std::snprintf(text, sizeof text, "%.2f", static_cast<double>(seconds));
  return text;
}

}  // namespace

// The empty id needs its own test, since all_of holds for an empty range.
bool LoopGameActionTrackingController::IsRecordedId(std::string_view id) {
  return !id.empty() && std::ranges::all_of(id, [](char c) { return c >= '0' && c <= '9'; });
}

engine::Status LoopGameActionTrackingController::SaveRecordedAction(const std::string& songId) {
  std::vector<std::string> ids = PlayerDataStore::GetRecordedList(songId);
  const std::string id = std::to_string(GameClock::UnixTimeMilliseconds());
  // The file is written before the list is touched, so a failure returns with the song's list
  // unchanged and no listed id lacks its file because of it.
  if (engine::Status saved = DatFileStore::Instance().Save(trackingDatas, id); !saved) {
    DebugLogger::LogError("SaveRecordedAction failed: " + saved.ErrorMessage());
    return saved;
  }
  // The list here is a local copy: the new id goes last and counts only once the whole list is
  // handed back.
  ids.push_back(id);
  PlayerDataStore::SetRecordedList(songId, ids);
  DebugLogger::Log("SaveRecordedAction: " + id);
  return engine::OkStatus();
}

void LoopGameActionTrackingController::ShareRecordedAction(const std::string& songId,
                                                           std::vector<LoopGameActionTrackingData>& actions) {
  const std::string text = CompressActionTrackingData(songId, actions);
  DebugLogger::Log("ShareRecordedAction: " + text);
  engine::Services::Device().SetClipboardText(text);
  ToastManager::Instance()->showToast("Copied to clipboard, share to friends");
}

// Writes the JSON by hand with the long keys and then shortens them. Song "s1" with one action of
// type 1 at 1.5 seconds, slot 2, character 3 gives
// {"a005":"s1","a000":[{"a001":1,"a004":1.50,"a002":2,"a003":3}]}. An empty list still gives a
// text, with an empty array.
std::string LoopGameActionTrackingController::CompressActionTrackingData(
    const std::string& songId, std::vector<LoopGameActionTrackingData>& actions) {
  std::string text = R"({"songId":)" + nlohmann::json(songId).dump() + R"(,"actionTrackingDatas":[)";
  for (size_t i = 0; i < actions.size(); ++i) {
    LoopGameActionTrackingData& action = actions[i];
    // The time goes to text and back so that the list holds the very value the text carries:
    // 3.14159 becomes "3.14" and then the float nearest to it.
    const std::string time = TwoDecimals(RoundTime(action.time));
    action.time = std::stof(time);
    if (i > 0) text += ',';
    // The action type travels as its number, so renumbering the enumerators would change the
    // meaning of texts already shared.
    text += R"({"actionType":)" + std::to_string(static_cast<int>(action.actionType)) + R"(,"time":)" + time +
            R"(,"slotIndex":)" + std::to_string(action.slotIndex) + R"(,"characterIndex":)" +
            std::to_string(action.characterIndex) + "}";
  }
  text += "]}";
  std::erase_if(text, [](char c) { return c == ' ' || c == '\n' || c == '\r'; });
  for (const auto& [longKey, shortKey] : kShortKeys) text = engine::Strings::Replace(text, longKey, shortKey);
  return text;
}

// Restores the long keys, then parses and checks field by field. An absent field keeps its
// default, while a present one of the wrong kind fails the whole text, so a caller gets no
// half-read list.
engine::Result<LoopGameActionTrackingDataWrapper>
LoopGameActionTrackingController::DecompressActionTrackingData(std::string text) {
  // Uses the writer's table in reverse. Changing a short key there would make older texts lose
  // that field without an error, because an absent key is accepted.
  for (const auto& [longKey, shortKey] : kShortKeys) text = engine::Strings::Replace(text, shortKey, longKey);
  // With exceptions turned off, malformed text comes back as a discarded value, which the next
  // test turns into an error.
  const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
  if (json.is_discarded() || !json.is_object()) return engine::Error{"the text is not a JSON object"};
  LoopGameActionTrackingDataWrapper wrapper;
  if (const auto id = json.find("songId"); id != json.end()) {
    if (!id->is_string()) return engine::Error{"songId is not a text"};
    wrapper.songId = id->get<std::string>();
  }
  const auto list = json.find("actionTrackingDatas");
  if (list == json.end()) return wrapper;
  if (!list->is_array()) return engine::Error{"actionTrackingDatas is not a list"};
  for (const nlohmann::json& item : *list) {
    if (!item.is_object()) return engine::Error{"an action is not an object"};
    LoopGameActionTrackingData action;
    auto integer = [&item](const char* key, int& into) {
      const auto found = item.find(key);
      if (found == item.end()) return true;
      if (!found->is_number_integer()) return false;
      // Read in 64 bits first, so that 3000000000 is refused instead of being cut down to an int.
      const int64_t wide = found->get<int64_t>();
      if (wide < std::numeric_limits<int>::min() || wide > std::numeric_limits<int>::max()) return false;
      into = static_cast<int>(wide);
      return true;
    };
    // The number is read into a plain int because the helper fills an int; an absent type stays 0.
    int type = 0;
    if (!integer("actionType", type) || !integer("slotIndex", action.slotIndex) ||
        !integer("characterIndex", action.characterIndex))
      return engine::Error{"an action holds a field that is not a whole number"};
    action.actionType = static_cast<LoopGameActionType>(type);
    if (const auto time = item.find("time"); time != item.end()) {
      if (!time->is_number()) return engine::Error{"an action's time is not a number"};
      const double seconds = time->get<double>();
      // Tested as a double before narrowing: 1e39 is a valid double but lies beyond the largest
      // float, about 3.4e38. The negated form would also refuse a NaN.
      if (!(std::abs(seconds) <= std::numeric_limits<float>::max()))
        return engine::Error{"an action's time is out of range"};
      action.time = static_cast<float>(seconds);
    }
    wrapper.actionTrackingDatas.push_back(action);
  }
  return wrapper;
}

}  // namespace tapline
