/*
 * Turns a parsed beatmap into the playable model: it copies the metadata, gives each object a key
 * from 97 to 105 and converts sliders and spinners to holds and the rest to single hits. Load and
 * LoadText differ only in the reader call they pass to ReadAndBuild, which fills a ParsedBeatmap
 * and hands it to Build. The model's objects point into that record, so Build stores it in the
 * model it returns. The first failure ends the build and no partial model comes back.
 */
#include "game/chart/import/imported_beatmap.h"

#include <chrono>
#include <cmath>
#include <filesystem>

#include "engine/core/log.h"
#include "engine/text/culture.h"
#include "engine/text/number_parse.h"

namespace tapline {

namespace {

using engine::Decimal;
using engine::Error;

constexpr int32_t kFirstKey = 97;
// Exclusive, so the random draws cover 97 to 105, the same nine keys that 96 plus a keypad cell
// yields.
constexpr int32_t kKeyEnd = 106;
// Two objects on one key closer than this count as a repeat.
const Decimal kCloseMs(150);

// The keypad cell of a position on the 640 x 480 playfield; an edge exactly on 426 or 320 gives 5.
int GridCell(float x, float y) {
  // Rows run from the top, as on a keypad: (100, 400) is column 0, row 2, so cell 1 and key 97.
  int column = x < 213 ? 0 : x < 426 ? 1 : x > 426 ? 2 : -1;
  int row = y < 160 ? 0 : y < 320 ? 1 : y > 320 ? 2 : -1;
  // A NaN coordinate fails every comparison above and also ends here.
  if (column < 0 || row < 0) return 5;
  static constexpr int kCells[3][3] = {{7, 8, 9}, {4, 5, 6}, {1, 2, 3}};
  return kCells[row][column];
}

engine::Result<Decimal> Exact(float value) {
  return Decimal::FromFloat(value);
}

// Compares two neighbours on one key. A hold from 1000 to 1600 is close to a start at 1500
// although the starts are 500 apart, because it has not ended yet. Starts exactly 150 apart are
// not close, and a difference that cannot be computed counts as not near.
bool Close(const IHitObject& last, const IHitObject& next) {
  auto diff = Decimal::Subtract(last.StartTime, next.StartTime);
  const bool near = diff && diff->Abs() < kCloseMs;
  if (last.IsHold()) return last.EndTime() > next.StartTime || near;
  return last.StartTime == next.StartTime || near;
}

// |(PixelLength x Slides) / (s x 100 x v) x beat length|, truncated to whole milliseconds.
engine::Result<Decimal> SliderDuration(const ParsedSlider& slider, float multiplier, float beatLength) {
  // A negative BeatLength on the slider's own point is a speed in percent: -50 gives velocity 2,
  // while zero or more keeps 1. With 100 pixels, 2 slides, multiplier 1 and a beat of 500 ms this
  // is 200 / (1 x 100 x 2) = 1 beat, so 500 ms.
  float velocity = 1.0f;
  if (slider.Timing.BeatLength < 0) velocity = std::fabs(100.0f / slider.Timing.BeatLength);
  auto v = Exact(velocity);
  auto s = Exact(multiplier);
  auto pixels = Exact(slider.PixelLength);
  auto beat = Exact(beatLength);
  // Each step is checked by itself because every decimal operation can fail, the division on a
  // zero divisor included.
  if (!v || !s || !pixels || !beat) return Error{"a slider length or beat length that is not finite"};
  auto length = Decimal::Multiply(pixels.Value(), Decimal(slider.Slides));
  auto s100 = Decimal::Multiply(s.Value(), Decimal(100));
  if (!length || !s100) return Error{"a slider duration out of range"};
  auto divisor = Decimal::Multiply(s100.Value(), v.Value());
  if (!divisor) return Error{"a slider duration out of range"};
  auto beats = Decimal::Divide(length.Value(), divisor.Value());
  if (!beats) return Error{"a slider duration out of range"};
  auto ms = Decimal::Multiply(beats.Value(), beat.Value());
  if (!ms) return Error{"a slider duration out of range"};
  Decimal duration = ms->Abs().Truncate();
  if (!duration.ToInt64()) return Error{"a slider duration beyond 64 bits"};
  return duration;
}

}  // namespace

engine::RandomSource& ImportedBeatmap::KeyRandom() {
  // Created on the first call and shared by all imports in the process. The seed is the clock's
  // milliseconds modulo 1000, so there are at most 1000 different sequences.
  static engine::RandomSource random([] {
    auto now = std::chrono::system_clock::now().time_since_epoch();
    return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count() % 1000);
  }());
  return random;
}

int32_t ImportedBeatmap::RandomKeyExcept(int32_t lower, int32_t upper, int32_t excluded) {
  // When the range holds a single value the redraw is skipped, since it could not end; the
  // excluded value may then be returned.
  int32_t value = KeyRandom().Range(lower, upper);
  while (value == excluded && upper - lower > 1) value = KeyRandom().Range(lower, upper);
  return value;
}

const TimingPoint* ImportedBeatmap::FindBeatTimingPoint(int32_t time, const ParsedBeatmap& beatmap) {
  const auto& points = *beatmap.TimingPoints;
  if (points.empty()) return nullptr;
  // Walks from the end, so among points with equal offsets the later one in the list wins. "Last"
  // relies on the list being in time order. The result points into the beatmap's list and is valid
  // only while that list is unchanged.
  for (size_t i = points.size(); i-- > 0;) {
    if (points[i].Offset <= time && points[i].Uninherited) return &points[i];
  }
  return &points[0];
}

engine::Result<std::unique_ptr<ImportedBeatmap>> ImportedBeatmap::Load(const std::string& path,
                                                                       bool readHitObjects,
                                                                       BeatmapLimits limits) {
  return ReadAndBuild(path, readHitObjects, limits,
                      [](BeatmapSectionReader& reader) { return reader.ReadFile(); });
}

engine::Result<std::unique_ptr<ImportedBeatmap>> ImportedBeatmap::LoadText(std::string_view text,
                                                                           const std::string& path,
                                                                           bool readHitObjects,
                                                                           BeatmapLimits limits) {
  return ReadAndBuild(path, readHitObjects, limits,
                      [text](BeatmapSectionReader& reader) { return reader.ReadText(text); });
}

engine::Result<std::unique_ptr<ImportedBeatmap>> ImportedBeatmap::ReadAndBuild(
    const std::string& path, bool readHitObjects, BeatmapLimits limits,
    const std::function<engine::Status(BeatmapSectionReader&)>& read) {
  auto parsed = std::make_unique<ParsedBeatmap>();
  parsed->ReadHitObjects = readHitObjects;
  // The reader fills the record through a reference; ownership stays here until Build takes it.
  BeatmapSectionReader reader(path, *parsed, readHitObjects, limits);
  engine::Status status = read(reader);
  if (!status) return Error{status.ErrorMessage()};
  engine::Log::Info("Beatmap parsed successfully! " + path + parsed->Describe());
  return Build(std::move(parsed), path, readHitObjects);
}

engine::Result<std::unique_ptr<ImportedBeatmap>> ImportedBeatmap::Build(std::unique_ptr<ParsedBeatmap> parsed,
                                                                        const std::string& path,
                                                                        bool readHitObjects) {
  const std::string file = std::filesystem::path(path).filename().string();
  auto fail = [&file](const std::string& why) { return Error{"beatmap " + file + ": " + why}; };
  ParsedBeatmap& p = *parsed;
  auto m = std::make_unique<ImportedBeatmap>();
  m->Title = p.Title;
  m->Artist = p.Artist;
  m->Creator = p.Creator;
  m->Version = p.Version;
  m->Tags = p.Tags;
  m->HPDrainRate = p.HPDrainRate;
  m->OverallDifficulty = p.OverallDifficulty;
  m->ApproachRate = p.ApproachRate;
  m->SliderMultiplier = p.SliderMultiplier;
  m->cs = p.CircleSize;
  // The slash is added unconditionally, so an empty name becomes "/".
  m->SongPath = "/" + p.AudioFileName;
  m->Background = "/" + p.Background;
  m->Video = "/" + p.Video;
  m->VideoStartUp = p.VideoStartUp;
  m->TimingPoints = p.TimingPoints;
  m->beatmapType = p.Mode;
  m->GameMode = p.Mode == 1   ? BeatmapGameMode::Taiko
                : p.Mode == 2 ? BeatmapGameMode::CTB
                : p.Mode == 3 ? BeatmapGameMode::Mania
                              : BeatmapGameMode::Standard;
  m->FilePath = path;
  m->SleepTime = 0;

  const auto& points = *p.TimingPoints;
  // The code below takes points[0] and dereferences FindBeatTimingPoint without a null check; both
  // rely on this test.
  if (points.empty()) return fail("no timing point");
  // Only a check: the number is not kept, and a missing version counts as 14.
  if (!engine::NumberParse::TryParseInt32(p.FormatVersion.value_or("14"), engine::CultureInfo::Invariant())) {
    return fail("the format version is no whole number");
  }
  // A beatmap without objects gets one circle that starts a combo, so the record's list is not
  // empty in either mode.
  if (p.HitObjects.empty()) {
    auto circle = std::make_unique<ParsedCircle>();
    circle->NewCombo = true;
    p.HitObjects.push_back(std::move(circle));
  }
  // BeatLength is stored unconverted. This value stands when objects are not read; otherwise it is
  // set again after the loop.
  m->BPM = points[0].BeatLength;
  if (!readHitObjects) {
    m->SourceBeatmap = std::move(parsed);
    return m;
  }

  size_t cursor = 0;
  const TimingPoint* current = &points[0];
  // Zero lies outside the key range, so the first draw excludes nothing.
  int32_t lastDrawn = 0;
  const bool gridKeys = p.Source == "tapline";
  for (const auto& owned : p.HitObjects) {
    const ParsedHitObject& o = *owned;
    if (cursor < points.size() && o.Time < points[cursor].Offset) {
      ++cursor;
      current = cursor < points.size() ? &points[cursor] : &points[0];
    }
    int32_t key;
    if (!gridKeys) {
      // Excluding the last drawn key means that two neighbouring objects do not get the same
      // random key.
      key = RandomKeyExcept(kFirstKey, kKeyEnd, lastDrawn);
      lastDrawn = key;
    } else {
      key = 96 + GridCell(o.x, o.y);
    }
    std::unique_ptr<IHitObject> object;
    if (o.Kind == ParsedKind::Slider) {
      const auto& slider = static_cast<const ParsedSlider&>(o);
      float multiplier = p.SliderMultiplier;
      // Zero would make the divisor in SliderDuration zero. The replacement is also written to the
      // parsed record, so SourceBeatmap shows 1 as well.
      if (multiplier == 0) {
        p.SliderMultiplier = 1.0f;
        multiplier = 1.0f;
      }
      const TimingPoint* beat = FindBeatTimingPoint(o.Time, p);
      auto hold = std::make_unique<HoldHitObject>();
      auto duration = SliderDuration(slider, multiplier, beat->BeatLength);
      if (!duration) return fail(duration.ErrorMessage());
      hold->StartTime = Decimal(o.Time);
      hold->Duration = duration.Value();
      auto end = Decimal::Add(duration.Value(), Decimal(o.Time));
      if (!end) return fail("a slider end beyond range");
      hold->StoredEndTime = end.Value();
      hold->Slides = slider.Slides;
      hold->BeatLength = beat->BeatLength;
      hold->x = o.x;
      hold->y = o.y;
      // A long note carries its own end, which replaces the computed one, though the computation
      // above must still succeed. The duration is the absolute distance: start 2000 and end 2600
      // give 600, start 2000 and end 1900 give 100. The subtraction runs in 64 bits so it cannot
      // overflow.
      if (slider.Curve == CurveType::LONGNOTE) {
        hold->StoredEndTime = Decimal(slider.HoldEnd);
        hold->Duration = Decimal(slider.HoldEnd - int64_t{o.Time} < 0 ? int64_t{o.Time} - slider.HoldEnd
                                                                      : slider.HoldEnd - int64_t{o.Time});
      }
      object = std::move(hold);
    } else if (o.Kind == ParsedKind::Spinner) {
      const auto& spinner = static_cast<const ParsedSpinner&>(o);
      auto hold = std::make_unique<HoldHitObject>();
      hold->StartTime = Decimal(o.Time);
      hold->Duration = Decimal(int64_t{spinner.EndTime} - o.Time);
      hold->StoredEndTime = Decimal(spinner.EndTime);
      // The centre of the 640 x 480 playfield. A grid key was already chosen from the object's own
      // position and is not affected.
      hold->x = 320;
      hold->y = 240;
      hold->BeatLength = FindBeatTimingPoint(o.Time, p)->BeatLength;
      object = std::move(hold);
    } else {
      auto single = std::make_unique<SingleHitObject>();
      single->StartTime = Decimal(o.Time);
      single->x = o.x;
      single->y = o.y;
      single->BeatLength = FindBeatTimingPoint(o.Time, p)->BeatLength;
      object = std::move(single);
    }
    // Both the owner and the source are plain pointers. They stay valid because the model and the
    // parsed objects live on the heap and only their unique_ptrs are moved.
    object->OwnerBeatmap = m.get();
    object->Key = key;
    object->SourceObject = &o;
    object->HitSound = o.HitSound;
    object->NewCombo = o.NewCombo;

    auto& list = m->HitObjects;
    // Two close objects may share a key; a third in a row may not. With keys 100, 100 and then 100
    // again 120 ms later, the third is redrawn until it differs. Random keys already differ from
    // their predecessor, so this acts on grid keys only. The size test guards the access to the
    // object before the last.
    if (!list.empty() && list.back()->Key == object->Key && Close(*list.back(), *object) &&
        list.size() >= 2) {
      while (object->Key == list.back()->Key && object->Key == list[list.size() - 2]->Key) {
        lastDrawn = RandomKeyExcept(kFirstKey, kKeyEnd, lastDrawn);
        object->Key = lastDrawn;
      }
    }
    list.push_back(std::move(object));
  }
  m->BPM = current->BeatLength;
  // Handed over last, because `p`, `points` and `current` all refer into the record.
  m->SourceBeatmap = std::move(parsed);
  return m;
}

}  // namespace tapline
