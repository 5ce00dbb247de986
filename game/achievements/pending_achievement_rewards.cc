/*
 * Keeps a list of ids as a JSON array of texts under one preference key. Add and Remove each read
 * the whole list, change it and write it back, so nothing stays in memory between calls.
 */
#include "game/achievements/pending_achievement_rewards.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/formats/json_tree.h"
#include "engine/prefs/player_prefs.h"

namespace tapline {
namespace {

// An empty list is stored as no key at all, not as "[]".
void Write(const std::vector<std::string>& ids) {
  if (ids.empty()) {
    engine::PlayerPrefs::DeleteKey(PendingAchievementRewards::kPrefKey);
    return;
  }
  engine::JsonNode list = engine::JsonNode::MakeArray();
  for (const std::string& id : ids) list.Add(engine::JsonNode::MakeText(id));
  engine::PlayerPrefs::SetString(PendingAchievementRewards::kPrefKey, list.ToJsonText());
}

}  // namespace

std::vector<std::string> PendingAchievementRewards::Ids() {
  const std::string text = engine::PlayerPrefs::GetString(kPrefKey);
  if (text.empty()) return {};
  engine::Result<engine::JsonNode> parsed = engine::JsonNode::Parse(text);
  if (!parsed || !parsed->IsArray()) {
    engine::Log::Error("The promised achievement rewards do not read; none are handed over");
    return {};
  }
  std::vector<std::string> ids;
  // Entries that are not text are skipped; the rest of the list still counts.
  for (const engine::JsonNode& id : parsed->Items())
    if (id.IsText()) ids.push_back(id.AsText());
  return ids;
}

void PendingAchievementRewards::Add(const std::vector<std::string>& ids) {
  std::vector<std::string> pending = Ids();
  // Searches the growing list, so repeats inside `ids` are dropped too: pending [a] plus [b, b, a]
  // gives [a, b].
  for (const std::string& id : ids)
    if (std::find(pending.begin(), pending.end(), id) == pending.end()) pending.push_back(id);
  Write(pending);
}

void PendingAchievementRewards::Remove(const std::vector<std::string>& ids) {
  std::vector<std::string> pending = Ids();
  std::erase_if(pending,
                [&](const std::string& id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); });
  Write(pending);
}

}  // namespace tapline
