/*
 * Builds an in-memory beatmap from its JSON form and answers timing questions about it. Load reads
 * a file's text and hands it to FromJsonText, which converts values through the small helpers and
 * returns either a finished model or the first error it meets, with the path in the message. The
 * timing lookups scan TimingPoints and change nothing; they treat an absent list and an empty list
 * as different cases. A model built here from JSON has no timing point list until a caller sets
 * one.
 */
#include "game/chart/import/beatmap_model.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/io/files.h"
#include "engine/text/culture.h"
#include "engine/text/number_format.h"
#include "engine/text/number_parse.h"

namespace tapline {

namespace {

using engine::Error;

// Shared by the lookups, so that an empty list gives the same error whichever of them is asked.
Error EmptyList() {
  return Error{"the beatmap has no timing point"};
}

// The invariant culture keeps the output the same whatever the machine's locale.
std::string Text(float value) {
  return engine::NumberFormat::ToString(value, engine::CultureInfo::Invariant());
}

// The value's text read as a number: a JSON number or a string holding one.
engine::Result<double> NumberOf(const nlohmann::json& object, const char* key) {
  auto it = object.find(key);
  if (it == object.end()) return Error{std::string("missing key \"") + key + "\""};
  // A string yields its content without the JSON quotes, while other values yield their JSON text,
  // so 5 and "5" both parse as 5. A null becomes the text null and is refused as no number.
  std::string text = it->is_string() ? it->get<std::string>() : it->dump();
  auto value = engine::NumberParse::TryParseDouble(text, engine::CultureInfo::Invariant());
  if (!value || !std::isfinite(*value)) return Error{std::string("key \"") + key + "\" is no number"};
  return *value;
}

// Parses as 32 bits although it returns 64, so a value beyond the int32 range is an error. That is
// why the later cast of SleepTime to int32_t loses nothing.
engine::Result<int64_t> IntegerOf(const nlohmann::json& object, const char* key) {
  auto it = object.find(key);
  if (it == object.end()) return Error{std::string("missing key \"") + key + "\""};
  std::string text = it->is_string() ? it->get<std::string>() : it->dump();
  auto value = engine::NumberParse::TryParseInt32(text, engine::CultureInfo::Invariant());
  if (!value) return Error{std::string("key \"") + key + "\" is no whole number"};
  return int64_t{*value};
}

// Meant for optional text: a missing key and a null both give an empty string instead of an error,
// and a number or other value gives its JSON text.
std::string TextOf(const nlohmann::json& object, const char* key) {
  auto it = object.find(key);
  if (it == object.end() || it->is_null()) return {};
  return it->is_string() ? it->get<std::string>() : it->dump();
}

}  // namespace

// Scans from the back, so of several points with the same offset the last in the list wins. With
// offsets 0, 1000 and 2000, t = 1500 gives the point at 1000 and t = -5 falls back to the one at
// 0. The pointer leads into the list and is valid only until the list changes.
engine::Result<const TimingPoint*> RhythmBeatMap::GetTimingPointAt(int64_t t) const {
  if (!TimingPoints) return static_cast<const TimingPoint*>(nullptr);
  const auto& points = *TimingPoints;
  if (points.empty()) return EmptyList();
  for (size_t i = points.size(); i-- > 0;) {
    if (points[i].Offset <= t) return &points[i];
  }
  return &points[0];
}

engine::Result<const TimingPoint*> RhythmBeatMap::GetNextTimingPoint(int64_t t) const {
  if (!TimingPoints) return static_cast<const TimingPoint*>(nullptr);
  const auto& points = *TimingPoints;
  if (points.empty()) return EmptyList();
  // The scan starts at the last but one point, so that i + 1 stays inside the list. With offsets
  // 0, 1000 and 2000, t = 500 gives the point at 1000, and t = 2500 gives 2000, the last point
  // itself. A single point skips the loop and is returned.
  for (size_t i = points.size() - 1; i-- > 0;) {
    if (points[i].Offset <= t) return &points[i + 1];
  }
  return &points[0];
}

// Returns a copy, unlike the pointer lookups, so the caller may change it without touching the
// list. Here a missing list is an error too, because there is no null to return.
engine::Result<TimingPoint> RhythmBeatMap::GetTimingPoint(int64_t t, bool samples) const {
  if (!TimingPoints) return Error{"the beatmap has no timing point list"};
  const auto& points = *TimingPoints;
  if (points.empty()) return EmptyList();
  const TimingPoint& first = points[0];
  // Time zero takes the first point without looking at the sign of its beat length.
  if (t == 0 && !samples) return first;
  if (t == 0) {
    TimingPoint point = first;
    point.Offset = 0;
    point.BeatLength = -100.0f;
    point.Uninherited = true;
    point.Kiai = false;
    return point;
  }
  if (!samples) {
    for (size_t i = points.size(); i-- > 0;) {
      // A negative beat length marks an inherited point, which is passed over. With beat length
      // 500 at offset 0 and -50 at offset 1000, t = 1200 gives the point at 0.
      if (points[i].Offset > t || points[i].BeatLength < 0) continue;
      return points[i];
    }
  }
  return first;
}

// Scans forward and returns the first match in list order, which is the nearest in time only if
// the list is sorted by offset. The pointer leads into the list.
const TimingPoint* RhythmBeatMap::FindVelocityPointFrom(int64_t t) const {
  if (!TimingPoints) return nullptr;
  for (const TimingPoint& point : *TimingPoints) {
    if (point.BeatLength < 0 && point.Offset >= t) return &point;
  }
  return nullptr;
}

const char* RhythmBeatMap::GameModeName(BeatmapGameMode mode) {
  switch (mode) {
    case BeatmapGameMode::Mania:
      return "Mania";
    case BeatmapGameMode::CTB:
      return "CTB";
    case BeatmapGameMode::Taiko:
      return "Taiko";
    // Leaves the switch for the shared return below, which also answers for a value outside the
    // enum.
    case BeatmapGameMode::Standard:
      break;
  }
  return "Standard";
}

std::string RhythmBeatMap::Describe() const {
  // An absent list prints as nothing, while a present but empty one prints as List(0).
  auto list = [](bool present, size_t n) {
    return present ? "List(" + std::to_string(n) + ")" : std::string();
  };
  std::string out;
  out += "Title: " + Title;
  out += " Artist: " + Artist;
  out += " Creator: " + Creator;
  out += " Version: " + Version;
  // The size is evaluated before the call, so the pointer needs its own null test here.
  out += " Tags: " + list(Tags != nullptr, Tags ? Tags->size() : 0);
  out += " BPM: " + Text(BPM);
  out += " MSPB: " + std::to_string(MSPB);
  out += " HitObjects: " + std::to_string(HitObjects.size());
  out += " SongPath: " + SongPath;
  out += " HPDrainRate: " + Text(HPDrainRate);
  out += " OverallDifficulty: " + Text(OverallDifficulty);
  out += " ApproachRate: " + Text(ApproachRate);
  out += " Background: " + Background;
  out += " Video: " + Video;
  out += " VideoStartUp: " + std::to_string(VideoStartUp);
  out += " SleepTime: " + std::to_string(SleepTime);
  out += " Breaks: " + list(Breaks != nullptr, Breaks ? Breaks->size() : 0);
  out += " TimingPoints: " + list(TimingPoints != nullptr, TimingPoints ? TimingPoints->size() : 0);
  out += " beatmapType: " + std::to_string(beatmapType);
  out += " SliderMultiplier: " + Text(SliderMultiplier);
  out += " CircleSizeBase: " + Text(CircleSizeBase);
  out += " cs: " + Text(cs);
  out += std::string(" GameMode: ") + GameModeName(GameMode);
  // May differ from the cs printed before it: with cs 0 and a base of 3 this shows 3.
  out += " CircleSize: " + Text(CircleSize());
  out += " Timing300: 0 Timing100: 0 Timing50: 0";
  out += " FilePath: " + FilePath;
  return out;
}

engine::Result<std::unique_ptr<RhythmBeatMap>> RhythmBeatMap::Load(const std::string& path) {
  auto text = engine::Files::ReadAllText(path);
  if (!text) return Error{text.ErrorMessage()};
  return FromJsonText(text.Value(), path);
}

engine::Result<std::unique_ptr<RhythmBeatMap>> RhythmBeatMap::FromJsonText(std::string_view text,
                                                                           const std::string& path) {
  // Exceptions are switched off for the parse, so malformed text comes back as a discarded value
  // and is reported as an Error.
  nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
  if (root.is_discarded() || !root.is_object()) return Error{"beatmap model " + path + ": not a JSON object"};
  auto fail = [&path](const std::string& why) { return Error{"beatmap model " + path + ": " + why}; };
  auto map = std::make_unique<RhythmBeatMap>();
  auto approach = NumberOf(root, "approachRate");
  auto drain = NumberOf(root, "HPDrain");
  auto sleep = IntegerOf(root, "sleep");
  auto overall = NumberOf(root, "overallDifficulty");
  auto videoStart = IntegerOf(root, "videoStartUp");
  // The numbers are checked before any Value() is read. Two loops are needed because the two kinds
  // of Result have different types.
  for (const auto* failed : {&approach, &drain, &overall}) {
    if (!failed->Ok()) return fail(failed->ErrorMessage());
  }
  for (const auto* failed : {&sleep, &videoStart}) {
    if (!failed->Ok()) return fail(failed->ErrorMessage());
  }
  map->ApproachRate = static_cast<float>(approach.Value());
  map->HPDrainRate = static_cast<float>(drain.Value());
  map->SleepTime = static_cast<int32_t>(sleep.Value());
  map->OverallDifficulty = static_cast<float>(overall.Value());
  map->VideoStartUp = videoStart.Value();
  map->Artist = TextOf(root, "artist");
  map->Creator = TextOf(root, "creator");
  map->SongPath = TextOf(root, "songPath");
  map->Version = TextOf(root, "version");
  map->Title = TextOf(root, "title");
  map->Background = TextOf(root, "background");
  map->Video = TextOf(root, "video");
  map->Tags = std::make_shared<std::vector<std::string>>();
  map->FilePath = path;
  map->GameMode = BeatmapGameMode::Standard;

  auto objectsText = root.find("objects");
  if (objectsText == root.end() || !objectsText->is_string()) return fail("missing key \"objects\"");
  // The array is stored as text inside the outer JSON, so it needs a parse of its own with its own
  // check.
  nlohmann::json objects = nlohmann::json::parse(objectsText->get<std::string>(), nullptr, false);
  if (objects.is_discarded() || !objects.is_array()) return fail("\"objects\" holds no JSON array");
  for (const nlohmann::json& element : objects) {
    if (!element.is_object()) return fail("a hit object is no JSON object");
    auto type = element.find("type");
    if (type == element.end()) return fail("missing key \"type\"");
    auto start = IntegerOf(element, "start");
    auto key = IntegerOf(element, "location");
    if (!start) return fail(start.ErrorMessage());
    if (!key) return fail(key.ErrorMessage());
    std::unique_ptr<IHitObject> object;
    // Any type other than "Hit" is taken as a hold and must then carry both "end" and "length".
    if (TextOf(element, "type") == "Hit") {
      object = std::make_unique<SingleHitObject>();
    } else {
      auto end = IntegerOf(element, "end");
      auto length = IntegerOf(element, "length");
      if (!end) return fail(end.ErrorMessage());
      if (!length) return fail(length.ErrorMessage());
      auto hold = std::make_unique<HoldHitObject>();
      // An end of 0 makes EndTime() answer with the start time. Duration comes from "length" and
      // is not compared with end minus start.
      hold->StoredEndTime = engine::Decimal(end.Value());
      hold->Duration = engine::Decimal(length.Value());
      object = std::move(hold);
    }
    object->StartTime = engine::Decimal(start.Value());
    object->Key = static_cast<int32_t>(key.Value());
    // The back pointer stays valid after the return, because moving the unique_ptr does not move
    // the beatmap it owns.
    object->OwnerBeatmap = map.get();
    map->HitObjects.push_back(std::move(object));
  }
  return map;
}

}  // namespace tapline
