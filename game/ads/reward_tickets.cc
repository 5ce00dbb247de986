/*
 * Keeps a persistent ledger of rewarded-ad tickets so that each ad is paid once, even across
 * restarts. The ledger is one JSON text in the preferences, read afresh by each operation and
 * written back whole. Earn adds a ticket to the earned list; Settle moves it to the settled list
 * and runs the grant. GrantUnsettled does the same at start-up for tickets whose grant never ran,
 * finding the handler by the claim's name. Claim handlers must therefore be registered before it
 * is called.
 */
#include "game/ads/reward_tickets.h"

#include <optional>
#include <string>
#include <utility>

#include "engine/core/log.h"
#include "engine/formats/json_tree.h"
#include "engine/prefs/player_prefs.h"

namespace tapline {
namespace {

using engine::JsonNode;
using engine::PlayerPrefs;

// {"earned": [{"ticket": id, "claim": name, "argument": text}, …], "settled": [id, …]}, oldest first.
constexpr const char* kEarned = "earned";
constexpr const char* kSettled = "settled";

JsonNode Empty() {
  JsonNode doc = JsonNode::MakeObject();
  doc.Set(kEarned, JsonNode::MakeArray());
  doc.Set(kSettled, JsonNode::MakeArray());
  return doc;
}

// A missing list counts as an empty one; Read then adds it, so later code can index both lists
// freely.
bool IsListOrMissing(const JsonNode& node) {
  return !node.Exists() || node.IsArray();
}

// The stored tickets; none (logged) when the stored text does not read as them.
std::optional<JsonNode> Read() {
  const std::string text = PlayerPrefs::GetString(RewardTickets::kPrefKey);
  // No stored text is the normal first-run state, not an error.
  if (text.empty()) return Empty();
  engine::Result<JsonNode> parsed = JsonNode::Parse(text);
  if (!parsed || !parsed->IsObject() || !IsListOrMissing((*parsed)[kEarned]) ||
      !IsListOrMissing((*parsed)[kSettled])) {
    engine::Log::Error("ads: the stored reward tickets do not read" +
                       (parsed ? std::string() : ": " + parsed.ErrorMessage()));
    return std::nullopt;
  }
  JsonNode doc = std::move(parsed).Value();
  if (!doc[kEarned].Exists()) doc.Set(kEarned, JsonNode::MakeArray());
  if (!doc[kSettled].Exists()) doc.Set(kSettled, JsonNode::MakeArray());
  return doc;
}

void Write(const JsonNode& doc) {
  PlayerPrefs::SetString(RewardTickets::kPrefKey, doc.ToJsonText());
}

// An empty result means the entry has no readable ticket, which GrantUnsettled uses to recognise a
// damaged entry.
std::string TicketOf(const JsonNode& entry) {
  const JsonNode& ticket = entry["ticket"];
  return ticket.IsText() ? ticket.AsText() : std::string();
}

std::optional<size_t> FindEarned(const JsonNode& doc, const std::string& ticket) {
  const auto earned = doc[kEarned].Items();
  for (size_t i = 0; i < earned.size(); ++i)
    if (TicketOf(earned[i]) == ticket) return i;
  return std::nullopt;
}

bool IsSettled(const JsonNode& doc, const std::string& ticket) {
  for (const JsonNode& settled : doc[kSettled].Items())
    if (settled.IsText() && settled.AsText() == ticket) return true;
  return false;
}

// Takes the earned entry at `index` out; its ticket.
std::string TakeEarned(JsonNode& doc, size_t index) {
  const auto earnedItems = doc[kEarned].Items();
  const std::string ticket = TicketOf(earnedItems[index]);
  JsonNode earned = JsonNode::MakeArray();
  for (size_t i = 0; i < earnedItems.size(); ++i)
    if (i != index) earned.Add(earnedItems[i]);
  doc.Set(kEarned, std::move(earned));
  return ticket;
}

// Moves the earned entry at `index` to the settled tickets, keeping the newest kSettledKept of them.
void MoveToSettled(JsonNode& doc, size_t index) {
  const std::string ticket = TakeEarned(doc, index);
  const auto settledItems = doc[kSettled].Items();
  // One place is left for the ticket added below. With 64 settled tickets keepFrom is 64 - 64 + 1
  // = 1, so the oldest is dropped and 63 + 1 = 64 remain; with 63 it is 0 and none is dropped.
  const size_t keepFrom = settledItems.size() >= RewardTickets::kSettledKept
                              ? settledItems.size() - RewardTickets::kSettledKept + 1
                              : 0;
  JsonNode settled = JsonNode::MakeArray();
  for (size_t i = keepFrom; i < settledItems.size(); ++i) settled.Add(settledItems[i]);
  settled.Add(JsonNode::MakeText(ticket));
  doc.Set(kSettled, std::move(settled));
}

}  // namespace

std::map<std::string, RewardTickets::Handler>& RewardTickets::Claims() {
  // A function-local static is built on first use, so a claim can be registered at any point, even
  // during static initialisation.
  static std::map<std::string, Handler> claims;
  return claims;
}

bool RewardTickets::Earn(const std::string& ticket, const std::optional<RewardClaim>& claim) {
  std::optional<JsonNode> doc = Read();
  if (!doc) {
    // The new ticket needs the key; what did not read is kept beside it, untouched.
    PlayerPrefs::SetString(kUnreadablePrefKey, PlayerPrefs::GetString(kPrefKey));
    doc = Empty();
  }
  // Both lists are checked: the earned one catches a second event for an unpaid ad, the settled
  // one a replay after payment.
  if (FindEarned(*doc, ticket) || IsSettled(*doc, ticket)) {
    engine::Log::Warning("ads: reward ticket " + ticket + " was paid already");
    return false;
  }
  JsonNode entry = JsonNode::MakeObject();
  entry.Set("ticket", JsonNode::MakeText(ticket));
  // A ticket without a claim can still be settled by the running game, but GrantUnsettled has
  // nothing to pay for it after a restart.
  if (claim) {
    entry.Set("claim", JsonNode::MakeText(claim->name));
    entry.Set("argument", JsonNode::MakeText(claim->argument));
  }
  JsonNode earned = (*doc)[kEarned];
  earned.Add(std::move(entry));
  doc->Set(kEarned, std::move(earned));
  Write(*doc);
  return true;
}

bool RewardTickets::Settle(const std::string& ticket, const std::function<void()>& grant) {
  std::optional<JsonNode> doc = Read();
  const std::optional<size_t> index = doc ? FindEarned(*doc, ticket) : std::nullopt;
  // This also covers a store that does not read: no grant runs, and the stored text is left as it
  // was.
  if (!index) return false;
  // A grant may save after each of its writes; they all reach the store with the settling.
  const PlayerPrefs::OneCommit commit;
  // The ticket is settled before the grant runs, so a grant that leads back here with the same
  // ticket finds it no longer earned. The commit object must outlive both steps, which is why it
  // is declared above them.
  MoveToSettled(*doc, *index);
  Write(*doc);
  if (grant) grant();
  return true;
}

void RewardTickets::GrantUnsettled() {
  std::optional<JsonNode> doc = Read();
  if (!doc) return;
  size_t index = 0;
  // The index advances past entries that are kept. A dropped or granted entry leaves the list, so
  // the next one moves into its place: with A kept and B granted, index 1 then holds C.
  while (index < (*doc)[kEarned].Count()) {
    // The entry is copied because the document is changed below while the entry is still needed
    // for its claim and for logging.
    const JsonNode entry = (*doc)[kEarned][index];
    const std::string ticket = TicketOf(entry);
    if (ticket.empty()) {
      engine::Log::Error("ads: a stored reward ticket does not read: " + entry.ToJsonText());
      ++index;
      continue;
    }
    // A store restored or edited by hand may hold a ticket paid already, or one ticket twice.
    if (IsSettled(*doc, ticket)) {
      engine::Log::Warning("ads: reward ticket " + ticket + " was paid already; dropped");
      // The ticket is already in the settled list, so it is taken out of the earned list without
      // being added there a second time.
      TakeEarned(*doc, index);
      Write(*doc);
      continue;
    }
    if (!entry["claim"].Exists()) {
      engine::Log::Warning("ads: reward ticket " + ticket + " has no claim to grant; dropped");
      // Moving it to the settled list, rather than deleting it, keeps a later replay of the same
      // ad from being accepted as new.
      MoveToSettled(*doc, index);
      Write(*doc);
      continue;
    }
    const auto handler = Claims().find(entry["claim"].AsText());
    // An entry with an unknown claim is kept, so a later start that does register the claim can
    // still pay it.
    if (!entry["claim"].IsText() || handler == Claims().end() || !handler->second) {
      engine::Log::Error("ads: reward ticket " + ticket + " names no known claim: " + entry.ToJsonText());
      ++index;
      continue;
    }
    const PlayerPrefs::OneCommit commit;
    // Both the tree and the raw text are saved, so a refusal restores the stored string exactly,
    // including any old settled ticket that MoveToSettled pushed out.
    const JsonNode before = *doc;
    const std::string beforeText = PlayerPrefs::GetString(kPrefKey);
    MoveToSettled(*doc, index);
    Write(*doc);
    // Undoing the ledger is right because a handler that returns false has granted nothing.
    // Handlers must keep to that, or the ticket would pay again at the next start.
    if (!handler->second(entry["argument"].AsText())) {
      engine::Log::Error("ads: reward ticket " + ticket +
                         " has a claim that does not read: " + entry.ToJsonText());
      *doc = before;
      PlayerPrefs::SetString(kPrefKey, beforeText);
      ++index;
      continue;
    }
    engine::Log::Info("ads: granted the unsettled reward ticket " + ticket);
  }
}

}  // namespace tapline
