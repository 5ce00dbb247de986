/*
 * Turns a finished play into one JSON text in the preferences and back into a record. Three tables
 * pair a name with a member of MatchRecorder and drive both Store and ReadPlay, so a plain figure
 * needs just one new row; the remaining fields are handled by hand in both and must be kept in
 * step. Reading is all or nothing: a field that is missing or of the wrong type makes the whole
 * play null, so no half-filled record reaches the caller.
 */
#include "game/achievements/play_to_judge.h"

#include <charconv>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/enum_names.h"
#include "engine/core/log.h"
#include "engine/formats/json_tree.h"
#include "engine/prefs/player_prefs.h"

namespace tapline {
namespace {

using engine::JsonNode;

// The play's figures by name; each read back as it was written.
struct IntField {
  const char* name;
  // A pointer to member: it names which figure is meant, and the loops apply it to the play at
  // hand.
  int MatchRecorder::*field;
};
constexpr IntField kIntFields[] = {
    {"score", &MatchRecorder::score},    {"perfect", &MatchRecorder::perfectCount},
    {"good", &MatchRecorder::goodCount}, {"cool", &MatchRecorder::coolCount},
    {"miss", &MatchRecorder::missCount}, {"top_percent", &MatchRecorder::topPercent},
    {"week", &MatchRecorder::week}};
struct BoolField {
  const char* name;
  bool MatchRecorder::*field;
};
constexpr BoolField kBoolFields[] = {{"clear_week", &MatchRecorder::isClearWeek},
                                     {"try_week", &MatchRecorder::isTryWeek},
                                     {"win", &MatchRecorder::isWin}};
struct TextField {
  const char* name;
  std::string MatchRecorder::*field;
};
constexpr TextField kTextFields[] = {{"week_id", &MatchRecorder::weekId}, {"song", &MatchRecorder::songId}};

// The fields that need more than a copy: the mode (which also picks the record's class), the
// difficulty, the date, the accuracy and the lanes.
std::shared_ptr<MatchRecorder> ReadPlay(const JsonNode& doc) {
  if (!doc.IsObject()) return nullptr;
  // The mode is needed before the record can be made, since it picks the class; a name that
  // matches no enum value ends the reading.
  const std::optional<GameMode> mode = engine::TryEnumFromName<GameMode>(doc["mode"].AsText(), false);
  const std::optional<DifficultMode> difficulty =
      engine::TryEnumFromName<DifficultMode>(doc["difficulty"].AsText(), false);
  if (!mode || !difficulty || !doc["date"].IsText() || !doc["accuracy"].IsNumber() || !doc["lanes"].IsArray())
    return nullptr;
  std::shared_ptr<MatchRecorder> play = *mode == GameMode::TwoMarlix
                                            ? std::make_shared<TwoPlayerMatchRecorder>()
                                            : std::make_shared<MatchRecorder>();
  // Each row is required, so a text stored before a row was added no longer reads.
  for (const IntField& each : kIntFields) {
    if (!doc[each.name].IsNumber()) return nullptr;
    (*play).*each.field = doc[each.name].AsInt();
  }
  for (const BoolField& each : kBoolFields) {
    if (!doc[each.name].IsBool()) return nullptr;
    (*play).*each.field = doc[each.name].AsBool();
  }
  for (const TextField& each : kTextFields) {
    if (!doc[each.name].IsText()) return nullptr;
    (*play).*each.field = doc[each.name].AsText();
  }
  play->SetGameMode(*mode);
  play->difficulty = *difficulty;
  play->accuracy = doc["accuracy"].AsFloat();
  // The ticks as text: a number of the document would round them.
  const std::string ticks = doc["date"].AsText();
  int64_t read = 0;
  // Parsing stops at the first character that is no digit, so the end is compared as well: "638x"
  // parses as 638 but is refused because the "x" is left over. An empty text is an error.
  const auto [end, error] = std::from_chars(ticks.data(), ticks.data() + ticks.size(), read);
  // Checked against the enum's range before the cast, so the date never gets a kind outside it.
  const int kind = doc["date_kind"].AsInt();
  if (error != std::errc() || end != ticks.data() + ticks.size() || !doc["date_kind"].IsNumber() ||
      kind < 0 || kind > static_cast<int>(engine::DateTimeKind::kLocal))
    return nullptr;
  play->date = engine::DateTime(read, static_cast<engine::DateTimeKind>(kind));
  for (const JsonNode& lane : doc["lanes"].Items()) {
    if (!lane.IsNumber()) return nullptr;
    play->AddPressedLane(lane.AsInt());
  }
  return play;
}

}  // namespace

void PlayToJudge::Store(const MatchRecorder& play) {
  JsonNode doc = JsonNode::MakeObject();
  for (const IntField& each : kIntFields) doc.Set(each.name, JsonNode::MakeInteger(play.*each.field));
  for (const BoolField& each : kBoolFields) doc.Set(each.name, JsonNode::MakeBool(play.*each.field));
  for (const TextField& each : kTextFields) doc.Set(each.name, JsonNode::MakeText(play.*each.field));
  // Enums are stored by name: reordering their values keeps stored plays readable, renaming one
  // does not.
  doc.Set("mode", JsonNode::MakeText(engine::EnumToName(play.GetGameMode())));
  doc.Set("difficulty", JsonNode::MakeText(engine::EnumToName(play.difficulty)));
  doc.Set("accuracy", JsonNode::MakeNumber(play.accuracy));
  // The ticks alone do not tell local time from UTC, so the kind is stored beside them.
  doc.Set("date", JsonNode::MakeText(std::to_string(play.date.Ticks())));
  doc.Set("date_kind", JsonNode::MakeInteger(static_cast<int>(play.date.Kind())));
  JsonNode lanes = JsonNode::MakeArray();
  for (const int lane : play.PressedLanes()) lanes.Add(JsonNode::MakeInteger(lane));
  doc.Set("lanes", std::move(lanes));
  engine::PlayerPrefs::SetString(kPrefKey, doc.ToJsonText());
}

std::shared_ptr<MatchRecorder> PlayToJudge::Stored() {
  const std::string text = engine::PlayerPrefs::GetString(kPrefKey);
  if (text.empty()) return nullptr;
  engine::Result<JsonNode> parsed = JsonNode::Parse(text);
  // A text that is no JSON and one that lacks a field end the same way, as a null play and one
  // logged error. The text stays stored until Forget or the next Store.
  std::shared_ptr<MatchRecorder> play = parsed ? ReadPlay(*parsed) : nullptr;
  if (!play) engine::Log::Error("The stored play to judge for achievements does not read: " + text);
  return play;
}

void PlayToJudge::Forget() {
  engine::PlayerPrefs::DeleteKey(kPrefKey);
}

}  // namespace tapline
