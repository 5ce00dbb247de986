#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>

#include "engine/core/log.h"
#include "engine/formats/json_tree.h"
#include "engine/prefs/player_prefs.h"
#include "game/ads/reward_tickets.h"

namespace {

using engine::JsonNode;
using engine::PlayerPrefs;
using tapline::RewardTickets;

constexpr const char* kClaim = "fuzz-claim";
int grants = 0;

void Check(bool holds) {
  if (!holds) std::abort();
}

// The tickets of the stored text that a start may grant: earned with a text ticket and the registered
// claim, not settled already, each id once.
size_t Grantable(std::string_view text) {
  engine::Result<JsonNode> doc = JsonNode::Parse(text);
  if (!doc || !doc->IsObject()) return 0;
  std::set<std::string> settled, seen;
  for (const JsonNode& ticket : (*doc)["settled"].Items())
    if (ticket.IsText()) settled.insert(ticket.AsText());
  size_t count = 0;
  for (const JsonNode& entry : (*doc)["earned"].Items()) {
    const JsonNode& ticket = entry["ticket"];
    if (!ticket.IsText() || !entry["claim"].IsText() || entry["claim"].AsText() != kClaim) continue;
    if (!settled.contains(ticket.AsText()) && seen.insert(ticket.AsText()).second) ++count;
  }
  return count;
}

}  // namespace

// Any stored reward tickets, as a kill, a restore or a hand edit may leave them: a start grants each
// unsettled ticket at most once, a second start grants nothing, a text that does not read grants nothing
// and stays as it was, and no ticket seen at a start can be earned again by a replayed ad.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = [] {
    engine::Log::SetMinimumLevel(engine::LogLevel::kNone);
    RewardTickets::RegisterClaim(kClaim, [](const std::string& argument) {
      if (argument == "refused") return false;
      ++grants;
      return true;
    });
    return true;
  }();
  (void)ready;
  const std::string stored(reinterpret_cast<const char*>(data), size);
  PlayerPrefs::DeleteAll();
  PlayerPrefs::SetString(RewardTickets::kPrefKey, stored);
  grants = 0;

  RewardTickets::GrantUnsettled();
  Check(static_cast<size_t>(grants) <= Grantable(stored));
  const std::string afterStart = PlayerPrefs::GetString(RewardTickets::kPrefKey);
  engine::Result<JsonNode> read = JsonNode::Parse(stored);
  const bool readable = read && read->IsObject() &&
                        (!(*read)["earned"].Exists() || (*read)["earned"].IsArray()) &&
                        (!(*read)["settled"].Exists() || (*read)["settled"].IsArray());
  if (!readable) Check(grants == 0 && afterStart == stored);

  const int firstStart = grants;
  RewardTickets::GrantUnsettled();
  Check(grants == firstStart);

  // A replay of every granted or settled ticket earns nothing once it is settled.
  if (engine::Result<JsonNode> now = JsonNode::Parse(afterStart); now && now->IsObject())
    for (const JsonNode& ticket : (*now)["settled"].Items())
      if (ticket.IsText()) Check(!RewardTickets::Earn(ticket.AsText(), tapline::RewardClaim{kClaim, "x"}));
  RewardTickets::GrantUnsettled();
  Check(grants == firstStart);
  return 0;
}
