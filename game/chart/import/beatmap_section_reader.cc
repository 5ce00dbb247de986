/*
 * Reads beatmap text in one forward pass and fills a ParsedBeatmap owned by the caller. ReadFile
 * checks the size, loads and decodes the bytes, then passes them to ReadText, which cuts the lines
 * and gives the non-blank ones to ProcessLine. The current section decides which reader takes a
 * line. Order matters: a hit object looks up a timing point as it is read, so timing points must
 * come first. The first failure stops the pass, and what was stored before it stays in the target.
 */
#include "game/chart/import/beatmap_section_reader.h"

#include <cmath>
#include <filesystem>
#include <regex>
#include <vector>

#include "engine/io/files.h"
#include "engine/io/text_encoding.h"
#include "engine/text/culture.h"
#include "engine/text/number_parse.h"
#include "engine/text/strings.h"
#include "engine/text/text_case.h"

namespace tapline {

namespace {

using engine::Strings;

// Always returns at least one piece, so callers may read index 0 unchecked. Empty fields are kept:
// "a,,b" gives three pieces and "a," gives two. The pieces are views into the text, which must
// outlive them.
std::vector<std::string_view> SplitAt(std::string_view text, char separator) {
  std::vector<std::string_view> pieces;
  size_t start = 0;
  for (size_t i = 0; i <= text.size(); ++i) {
    if (i == text.size() || text[i] == separator) {
      pieces.push_back(text.substr(start, i - start));
      start = i + 1;
    }
  }
  return pieces;
}

std::string Lower(std::string_view text) {
  return engine::TextCase::ToLowerAscii(text);
}

std::string WithoutQuotes(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c != '"') out += c;
  }
  return out;
}

bool EndsWith(std::string_view text, std::string_view suffix) {
  // The length test comes first, since the subtraction would wrap around for a text shorter than
  // the suffix.
  return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

}  // namespace

// Keeps a reference to the target, which must outlive the reader.
BeatmapSectionReader::BeatmapSectionReader(std::string path, ParsedBeatmap& target, bool readHitObjects,
                                           BeatmapLimits limits)
    : path_(std::move(path)), target_(target), readHitObjects_(readHitObjects), limits_(limits) {}

engine::Status BeatmapSectionReader::Fail(const std::string& why) const {
  std::string file = std::filesystem::path(path_).filename().string();
  // Zero means that no line is being read, as with a size or file error, so the message names only
  // the file.
  if (lineNumber_ == 0) return engine::Error{"beatmap " + file + ": " + why};
  return engine::Error{"beatmap " + file + ": line " + std::to_string(lineNumber_) + ": " + why};
}

engine::Status BeatmapSectionReader::ReadFile() {
  std::error_code ec;
  const auto size = std::filesystem::file_size(path_, ec);
  // Checked before reading, so an oversized file is not loaded into memory. If the size can't be
  // found, the read goes on and the check on the loaded bytes decides.
  if (!ec && size > limits_.maxBytes) return Fail("the file is larger than 8 MiB");
  auto bytes = engine::Files::ReadAllBytes(path_);
  if (!bytes) return Fail(bytes.ErrorMessage());
  if (bytes->size() > limits_.maxBytes) return Fail("the file is larger than 8 MiB");
  return ReadText(engine::DecodeText(bytes.Value()));
}

engine::Status BeatmapSectionReader::ReadText(std::string_view text) {
  // Needed for callers that come here directly, and because decoding can change the length of the
  // text.
  if (text.size() > limits_.maxBytes) return Fail("the file is larger than 8 MiB");
  size_t start = 0;
  lineNumber_ = 0;
  while (start < text.size()) {
    size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    start = end;
    // A carriage return followed by a line feed is one break, so "a\r\nb" is two lines; either
    // character alone also ends a line.
    if (start < text.size() && text[start] == '\r') {
      ++start;
      if (start < text.size() && text[start] == '\n') ++start;
    } else if (start < text.size()) {
      ++start;
    }
    // Counted before blank lines are skipped, so the number in an error matches the file.
    ++lineNumber_;
    // The header line has set the section by now, so reading stops at the line after it. The
    // remaining text is not checked at all, not even for line length.
    if (!readHitObjects_ && section_ == "[hitobjects]") break;
    if (line.size() > limits_.maxLineBytes) return Fail("the line is longer than 64 KiB");
    if (Strings::Trim(line).empty()) continue;
    engine::Status status = ProcessLine(line);
    if (!status) return status;
  }
  // Clears the number so that a later Fail outside a line names none.
  lineNumber_ = 0;
  return engine::OkStatus();
}

engine::Status BeatmapSectionReader::ProcessLine(std::string_view line) {
  if (line.starts_with("[")) {
    // Stored with its brackets and in lower case, the form the comparisons below expect.
    section_ = Lower(line);
    return engine::OkStatus();
  }
  if (line.starts_with("osu file")) section_ = "header";
  if (section_ == "header" || section_ == "[general]" || section_ == "[metadata]" ||
      section_ == "[difficulty]") {
    return ReadKeyValue(line);
  }
  if (section_ == "[events]") {
    ReadEvent(line);
    return engine::OkStatus();
  }
  if (section_ == "[timingpoints]") return ReadTimingPoint(line);
  if (section_ == "[hitobjects]") return ReadHitObject(line);
  // Lines of other sections, and lines before the first header, are accepted and ignored.
  return engine::OkStatus();
}

int32_t BeatmapSectionReader::ParseInt(std::string_view text) {
  return engine::NumberParse::TryParseInt32(text, engine::CultureInfo::Invariant()).value_or(0);
}

float BeatmapSectionReader::ParseCoordinate(std::string_view text) {
  if (text.find("1E+") != std::string_view::npos) return 1.0f;
  auto value = engine::NumberParse::TryParseFloat(text, engine::CultureInfo::Invariant());
  // Infinity and NaN become 0, so they can't spread into the bounds or curve points.
  return value && std::isfinite(*value) ? *value : 0.0f;
}

// Stricter than ParseCoordinate: a text such as "1,000" gives 0 here.
float BeatmapSectionReader::ParseDecimal(std::string_view text) {
  if (text.empty()) return 0.0f;
  // No group separators, currency or parentheses here, unlike a coordinate.
  if (text.find_first_of(",$()") != std::string_view::npos) return 0.0f;
  auto value = engine::NumberParse::TryParseFloat(text, engine::CultureInfo::Invariant());
  return value && std::isfinite(*value) ? *value : 0.0f;
}

// Accepts 1 or true in any letter case, with blanks around it; other text, 2 included, is false.
bool BeatmapSectionReader::ParseFlag(std::string_view text) {
  std::string_view trimmed = Strings::Trim(text);
  return trimmed == "1" || Lower(trimmed) == "true";
}

engine::Status BeatmapSectionReader::ReadKeyValue(std::string_view line) {
  // Handled before the colon test, because the format line has no colon and would fail there. "osu
  // file format v14" stores "14"; a line without a number stores an empty text.
  if (Lower(line).starts_with("osu file")) {
    static const std::regex version("osu file format v(\\d+)", std::regex::icase);
    std::match_results<std::string_view::const_iterator> match;
    target_.FormatVersion = std::regex_search(line.begin(), line.end(), match, version) ? match[1].str() : "";
    return engine::OkStatus();
  }
  // Guarantees at least two pieces, so that pieces[1] below exists.
  if (line.find(':') == std::string_view::npos) return Fail("a key line without ':'");
  std::vector<std::string_view> pieces = SplitAt(line, ':');
  const std::string key = Lower(Strings::Trim(pieces[0]));
  const std::string value(Strings::Trim(pieces[1]));
  ParsedBeatmap& t = target_;
  if (key == "audiofilename") {
    t.AudioFileName = value;
  } else if (key == "audioleadin") {
    t.AudioLeadIn = ParseInt(value);
  } else if (key == "mode") {
    t.Mode = ParseInt(value);
  } else if (key == "title") {
    t.Title = value;
  } else if (key == "artist") {
    t.Artist = value;
  } else if (key == "creator") {
    t.Creator = value;
  } else if (key == "version") {
    t.Version = value;
  } else if (key == "source") {
    t.Source = value;
  } else if (key == "tags") {
    // A fresh list replaces the old one, so a second tags line overrides the first instead of
    // adding to it.
    auto tags = std::make_shared<std::vector<std::string>>();
    for (std::string_view tag : SplitAt(value, ' ')) tags->push_back(Lower(tag));
    t.Tags = std::move(tags);
  } else if (key == "hpdrainrate") {
    t.HPDrainRate = ParseDecimal(value);
  } else if (key == "circlesize") {
    t.CircleSize = ParseDecimal(value);
  } else if (key == "overalldifficulty") {
    t.OverallDifficulty = ParseDecimal(value);
  } else if (key == "approachrate") {
    t.ApproachRate = ParseDecimal(value);
  } else if (key == "slidermultiplier") {
    t.SliderMultiplier = ParseDecimal(value);
  } else if (key == "slidertickrate") {
    t.SliderTickRate = ParseDecimal(value);
  }
  // Unknown keys end here without an error.
  return engine::OkStatus();
}

// Returns nothing because events can't fail: short or unknown ones are dropped. The first field
// picks the kind, so "2,1000,5000" adds a break from 1000 to 5000.
void BeatmapSectionReader::ReadEvent(std::string_view line) {
  std::vector<std::string_view> pieces = SplitAt(Strings::Trim(line), ',');
  if (pieces.size() < 3) return;
  if (pieces[0] == "0") {
    std::string name = WithoutQuotes(pieces[2]);
    std::string lower = Lower(name);
    // The extension is compared in lower case, but the name is stored with its own letters. A
    // later image replaces an earlier one.
    if (EndsWith(lower, ".jpg") || EndsWith(lower, ".png")) target_.Background = name;
  }
  if (pieces[0] == "Video") {
    target_.Video = WithoutQuotes(pieces[2]);
    target_.VideoStartUp = ParseInt(pieces[1]);
  }
  if (pieces[0] == "2") {
    target_.Breaks.push_back(BeatmapBreak{ParseInt(pieces[1]), ParseInt(pieces[2])});
  }
}

engine::Status BeatmapSectionReader::ReadTimingPoint(std::string_view line) {
  std::vector<std::string_view> p = SplitAt(line, ',');
  const size_t n = p.size();
  // Three to five values are refused, since the sample fields are read as a block up to p[5]. With
  // two values the other fields keep the defaults of TimingPoint.
  if (n < 2 || (n > 2 && n < 6)) {
    return Fail("a timing point of " + std::to_string(n) + " values (2, 6, 7 or 8 are read)");
  }
  if (target_.TimingPoints->size() >= limits_.maxTimingPoints) return Fail("more than 10000 timing points");
  TimingPoint point;
  point.Offset = ParseInt(p[0]);
  point.BeatLength = ParseCoordinate(p[1]);
  if (n >= 6) {
    point.Meter = ParseInt(p[2]);
    point.SampleSet = ParseInt(p[3]);
    point.SampleIndex = ParseInt(p[4]);
    point.Volume = ParseInt(p[5]);
    // Without a seventh value the sign decides: 500 is uninherited, -50 is inherited.
    point.Uninherited = n == 6 ? point.BeatLength > 0 : ParseFlag(p[6]);
  }
  if (n >= 8) point.Kiai = ParseFlag(p[7]);
  target_.TimingPoints->push_back(point);
  return engine::OkStatus();
}

const TimingPoint* BeatmapSectionReader::FindVelocityTimingPoint(int32_t time) const {
  const auto& points = *target_.TimingPoints;
  if (points.empty()) return nullptr;
  // Searching backwards lets the later of two inherited points with equal offsets win. The
  // fallback may be uninherited or lie after the time, so the result is null only for an empty
  // list.
  for (size_t i = points.size(); i-- > 0;) {
    if (points[i].Offset <= time && !points[i].Uninherited) return &points[i];
  }
  return &points[0];
}

engine::Status BeatmapSectionReader::ReadHitObject(std::string_view line) {
  std::vector<std::string_view> p = SplitAt(line, ',');
  if (p.size() < 5) return engine::OkStatus();
  const int32_t type = ParseInt(p[3]);
  std::unique_ptr<ParsedHitObject> object;
  ParsedSlider* slider = nullptr;
  bool hold = false;
  // The type is a set of bits and the first match wins. Type 5 is 1 + 4, a circle that starts a
  // new combo; type 12 is 8 + 4, a spinner that does.
  if (type & 1) {
    object = std::make_unique<ParsedCircle>();
  } else if (type & 2) {
    object = std::make_unique<ParsedSlider>();
  } else if (type & 8) {
    object = std::make_unique<ParsedSpinner>();
  } else if (type & 128) {
    // A hold is stored as a slider; the flag makes the curve step below read its end time.
    object = std::make_unique<ParsedSlider>();
    hold = true;
  } else {
    return engine::OkStatus();
  }
  // Comes after the type test, so ignored lines do not count towards the limit.
  if (target_.HitObjects.size() >= limits_.maxHitObjects) return Fail("more than 100000 hit objects");
  object->x = ParseCoordinate(p[0]);
  object->y = ParseCoordinate(p[1]);
  target_.MaxX = std::max(target_.MaxX, object->x);
  target_.MaxY = std::max(target_.MaxY, object->y);
  target_.MinX = std::min(target_.MinX, object->x);
  target_.MinY = std::min(target_.MinY, object->y);
  object->Time = ParseInt(p[2]);
  object->HitSound = ParseInt(p[4]);
  object->NewCombo = (type & 4) != 0;
  const TimingPoint* velocity = FindVelocityTimingPoint(object->Time);
  // Applies to circles and spinners too, although only sliders use the point.
  if (velocity == nullptr) return Fail("a hit object before any timing point");
  if (object->Kind == ParsedKind::Slider) {
    slider = static_cast<ParsedSlider*>(object.get());
    // Copied, because a pointer into the list would not survive its growth.
    slider->Timing = *velocity;
    if (p.size() >= 6) {
      std::vector<std::string_view> parts = SplitAt(p[5], '|');
      const std::string curve = Lower(Strings::Trim(parts[0]));
      slider->Curve = curve == "b"   ? CurveType::BREZIER
                      : curve == "c" ? CurveType::CATMULL
                      : curve == "l" ? CurveType::LINEAR
                      : curve == "p" ? CurveType::PASSTHROUGH
                                     : CurveType::NONE;
      if (hold) {
        slider->Curve = CurveType::LONGNOTE;
        // The end time stands before the first colon, so "2000:0:0:0" gives 2000. Without a colon
        // the whole field is read.
        slider->HoldEnd = ParseInt(Strings::Trim(p[5].substr(0, p[5].find(':'))));
      }
      // Starts at 1 because parts[0] is the curve letter. "B|200:150|300:100" gives two points,
      // (200, 150) and (300, 100); a part that is not a pair is skipped.
      for (size_t i = 1; i < parts.size(); ++i) {
        std::vector<std::string_view> xy = SplitAt(parts[i], ':');
        if (xy.size() == 2)
          slider->CurvePoints.push_back(CurvePoint{ParseCoordinate(xy[0]), ParseCoordinate(xy[1])});
      }
    }
    if (p.size() >= 7) slider->Slides = ParseInt(p[6]);
    // Only the first six characters count, so "123.456789" is read as 123.45.
    if (p.size() >= 8) slider->PixelLength = ParseCoordinate(p[7].substr(0, 6));
  } else if (object->Kind == ParsedKind::Spinner && p.size() >= 6) {
    static_cast<ParsedSpinner*>(object.get())->EndTime = ParseInt(p[5]);
  }
  target_.HitObjects.push_back(std::move(object));
  return engine::OkStatus();
}

}  // namespace tapline
