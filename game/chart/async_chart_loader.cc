/*
 * Loads a chart file in two stages: a background read of the raw bytes, then a decode and parse in
 * whichever thread first asks the task for its result. The parse checks the type of each value it
 * takes and hands the first failure back as an error message, so a chart is either read whole or
 * not at all. The finished result stays in the task, and later calls return the same one.
 */
#include "game/chart/async_chart_loader.h"

#include <nlohmann/json.hpp>

#include "engine/io/capped_read.h"
#include "engine/io/files.h"
#include "engine/io/text_encoding.h"

namespace tapline {

namespace {

using engine::Error;
using Json = nlohmann::json;

// What a chart file may hold: the longest song's hardest chart takes well under a megabyte.
constexpr size_t kMaxChartBytes = size_t{8} << 20;

engine::Result<double> DecimalOf(const Json& value, const char* what) {
  if (!value.is_number()) return Error{std::string(what) + " is no number"};
  return value.get<double>();
}

// Takes a number written as a float too and drops its fraction: 120.0 and 120.7 both give 120.
engine::Result<int> IntOf(const Json& value, const char* what) {
  if (value.is_number_integer() || value.is_number_unsigned()) {
    const auto n = value.get<int64_t>();
    if (n >= INT32_MIN && n <= INT32_MAX) return static_cast<int>(n);
  } else if (value.is_number_float()) {
    const double d = value.get<double>();
    // The range is tested before the cast because converting a double that does not fit an int is
    // undefined.
    if (d >= INT32_MIN && d <= INT32_MAX) return static_cast<int>(d);
  }
  return Error{std::string(what) + " is no 32-bit whole number"};
}

engine::Result<bool> BoolOf(const Json& value, const char* what) {
  if (!value.is_boolean()) return Error{std::string(what) + " is no boolean"};
  return value.get<bool>();
}

// Null means the key is absent; a key that holds a JSON null still gives a pointer.
const Json* Find(const Json& object, const char* key) {
  auto it = object.find(key);
  return it == object.end() ? nullptr : &*it;
}

engine::Result<Note> ReadSection(const Json& element) {
  if (!element.is_object()) return Error{"a section is no object"};
  Note section;
  static constexpr const char* kKeys[] = {"lengthInSteps",  "bpm",           "changeBPM",
                                          "mustHitSection", "typeOfSection", "sectionNotes"};
  // Every key is looked up first because operator[] on a const JSON object must not be given a
  // missing key.
  for (const char* key : kKeys) {
    if (!Find(element, key)) return Error{std::string("a section lacks \"") + key + "\""};
  }
  auto length = DecimalOf(element["lengthInSteps"], "lengthInSteps");
  auto bpm = IntOf(element["bpm"], "bpm");
  auto change = BoolOf(element["changeBPM"], "changeBPM");
  auto must = BoolOf(element["mustHitSection"], "mustHitSection");
  auto type = IntOf(element["typeOfSection"], "typeOfSection");
  if (!length) return Error{length.ErrorMessage()};
  if (!bpm) return Error{bpm.ErrorMessage()};
  if (!change) return Error{change.ErrorMessage()};
  if (!must) return Error{must.ErrorMessage()};
  if (!type) return Error{type.ErrorMessage()};
  section.lengthInSteps = length.Value();
  section.bpm = bpm.Value();
  section.changeBPM = change.Value();
  section.mustHitSection = must.Value();
  section.typeOfSection = type.Value();
  const Json& notes = element["sectionNotes"];
  if (!notes.is_array()) return Error{"\"sectionNotes\" is no array"};
  for (const Json& entry : notes) {
    if (!entry.is_array()) return Error{"a note is no array"};
    // An entry with fewer than three values is skipped, while a wrong type among the first three
    // fails the whole chart. Further values are ignored: [1200, 5, 0, "x"] gives time 1200, lane 5
    // and length 0, the lane kept as written.
    if (entry.size() < 3) continue;
    auto time = DecimalOf(entry[0], "a note time");
    auto lane = IntOf(entry[1], "a note lane");
    auto hold = DecimalOf(entry[2], "a note length");
    if (!time) return Error{time.ErrorMessage()};
    if (!lane) return Error{lane.ErrorMessage()};
    if (!hold) return Error{hold.ErrorMessage()};
    section.sectionNotes.notes.push_back(SectionNoteEntry{time.Value(), lane.Value(), hold.Value()});
  }
  return section;
}

}  // namespace

engine::Result<AsyncChartLoader> AsyncChartLoader::FromText(std::string text) {
  // JSON allows no raw NUL character, so they are taken out before the parse.
  std::erase(text, '\0');
  // The last argument turns exceptions off: bad text gives a discarded value, which must be tested
  // before any other use.
  Json root = Json::parse(text, nullptr, false);
  if (root.is_discarded()) return Error{"the chart is no valid JSON"};
  if (!root.is_object()) return Error{"the chart is no JSON object"};
  AsyncChartLoader record;
  const Json* song = Find(root, "song");
  const Json* notes = Find(root, "notes");
  if (song && song->is_object()) {
    // The writer's layout: the song object holds the name and the sections.
    const Json* name = Find(*song, "song");
    if (name && name->is_string()) record.songName = name->get<std::string>();
    // A top-level "notes" wins; the one inside the song object is used only when the top level has
    // no such key.
    if (!notes) notes = Find(*song, "notes");
  } else if (song && song->is_string()) {
    record.songName = song->get<std::string>();
  } else if (song && !song->is_null()) {
    return Error{"\"song\" is neither a name nor an object"};
  }
  if (!notes || !notes->is_array()) return Error{"the chart has no \"notes\" array"};
  for (const Json& element : *notes) {
    auto section = ReadSection(element);
    // One bad section ends the load, and the sections read so far go with the record.
    if (!section) return Error{section.ErrorMessage()};
    record.sections.push_back(std::move(section).Value());
  }
  return record;
}

std::shared_ptr<ChartLoadTask> AsyncChartLoader::LoadAsync(const std::string& path) {
  // A missing file gives a task that is done from the start, so callers handle it like any other
  // failed load.
  if (!engine::Files::Exists(path)) return std::make_shared<ChartLoadTask>(Error{"File not found"});
  // The path is captured by value because the read may outlast the caller's string.
  return std::make_shared<ChartLoadTask>(std::make_shared<engine::AsyncFileOperation>(
      [path] { return engine::ReadAllBytesCapped(path, kMaxChartBytes); }));
}

ChartLoadTask::ChartLoadTask(engine::Result<AsyncChartLoader> done) : result_(std::move(done)) {}

ChartLoadTask::ChartLoadTask(std::shared_ptr<engine::AsyncFileOperation> read) : read_(std::move(read)) {}

// Either result_ or read_ is set by the constructors, so read_ is used only while no result
// exists. The filling takes no lock, so calls must not overlap. The reference is good for as long
// as the task lives.
const engine::Result<AsyncChartLoader>& ChartLoadTask::GetResult() {
  if (!result_) {
    const auto& bytes = read_->GetResult();
    if (!bytes) {
      result_.emplace(Error{bytes.ErrorMessage()});
    } else {
      result_.emplace(AsyncChartLoader::FromText(engine::DecodeText(bytes.Value())));
    }
  }
  return *result_;
}

}  // namespace tapline
