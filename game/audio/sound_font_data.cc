/*
 * Parses a voice's region list from JSON, filters it and picks the region for a note. Read leaves
 * Items non-empty and sorted by key, which FindRegion's search relies on, and computes averageKey,
 * from which AlignOctaveToLevel derives the octave shift. Unreadable input ends Read with an
 * error, while a region with bad frame bounds is only logged and dropped.
 */
#include "game/audio/sound_font_data.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/data/record_json.h"
#include "engine/formats/json_tree.h"

namespace tapline {

void SFZItem::Describe(engine::RecordBuilder<SFZItem>& record) {
  record.Field("key", &SFZItem::key)
      .Field("lokey", &SFZItem::lokey)
      .Field("hikey", &SFZItem::hikey)
      .Field("pan", &SFZItem::pan)
      .Field("loop_mode", &SFZItem::loop_mode)
      .Field("pitch_keycenter", &SFZItem::pitch_keycenter)
      .Field("region_label", &SFZItem::region_label)
      .Field("tune", &SFZItem::tune)
      .Field("offset", &SFZItem::offset)
      .Field("end", &SFZItem::end)
      .Field("loop_start", &SFZItem::loop_start)
      .Field("loop_end", &SFZItem::loop_end)
      .Field("sample", &SFZItem::sample)
      .Field("lfo06_wave", &SFZItem::lfo06_wave)
      .Field("lfo06_pitch", &SFZItem::lfo06_pitch)
      .Field("lfo06_pitch_oncc129", &SFZItem::lfo06_pitch_oncc129)
      .Field("lfo06_pitch_oncc1", &SFZItem::lfo06_pitch_oncc1)
      .Field("lfo06_freq", &SFZItem::lfo06_freq)
      .Field("amplitude_oncc11", &SFZItem::amplitude_oncc11)
      .Field("amplitude_curvecc11", &SFZItem::amplitude_curvecc11);
}

engine::Result<SoundFontData> SoundFontData::Read(engine::AudioClip* clip, std::string_view regions) {
  engine::Result<engine::JsonNode> tree = engine::JsonNode::Parse(regions);
  if (!tree) return engine::Error{"sound font: " + tree.ErrorMessage()};
  if (!tree->IsArray()) return engine::Error{"sound font: the regions are not an array"};
  SoundFontData data;
  data.clip_ = clip;
  int index = 0;
  for (const engine::JsonNode& element : tree->Items()) {
    // Each element goes back to text for the record parser; one that fails rejects the whole sound
    // font.
    engine::Result<SFZItem> item = engine::FromJson<SFZItem>(element.ToJson().dump());
    if (!item) return engine::Error{"sound font region: " + item.ErrorMessage()};
    if (item->key != -1) {
      data.maxKey_ = std::max(data.maxKey_, item->key);
      data.minKey_ = std::min(data.minKey_, item->key);
    }
    // A region that would sound nothing, or play past the voice clip, is left out.
    const bool keyed = item->key != -1 || item->pitch_keycenter != 0;
    // `end` is exclusive: with a clip of 48000 frames an end of 48000 passes and 48001 is dropped,
    // and offset 500 with end 500 holds no frame. Without a clip only the empty test applies.
    // Regions that are not keyed skip the test, since the erase after the loop removes them
    // without a log.
    if (keyed && (item->end <= item->offset || (clip && item->end > clip->Samples()))) {
      engine::Log::Error("sound font region " + std::to_string(index) + ": its sample from frame " +
                         std::to_string(item->offset) + " to " + std::to_string(item->end) +
                         " is empty or past the voice clip; it is left out");
    } else {
      data.Items.push_back(std::move(item).Value());
    }
    ++index;
  }
  std::erase_if(data.Items, [](const SFZItem& item) { return item.pitch_keycenter == 0 && item.key == -1; });
  if (std::any_of(data.Items.begin(), data.Items.end(), [](const SFZItem& item) { return item.key != -1; }))
    std::erase_if(data.Items, [](const SFZItem& item) { return item.key == -1; });
  if (data.Items.empty()) return engine::Error{"sound font: no usable region"};
  long long sum = 0;
  for (const SFZItem& item : data.Items) sum += item.RootKey();
  // Integer division drops the fraction: root keys 60, 62 and 65 sum to 187 and give 62.
  data.averageKey = static_cast<int>(sum / static_cast<long long>(data.Items.size()));
  if (data.averageKey == 0) data.averageKey = data.Items.front().RootKey();
  engine::Log::Info("Sfz item count " + std::to_string(data.Items.size()) + " average key " +
                    std::to_string(data.averageKey));
  // Stable, so regions sharing a key keep their JSON order and FindRegion's exact pass returns the
  // first of them.
  std::stable_sort(data.Items.begin(), data.Items.end(),
                   [](const SFZItem& a, const SFZItem& b) { return a.key < b.key; });
  return data;
}

// The passes run from best match to worst. With keys 60, 64 and 67 and no ranges set, 64 matches
// exactly, 62 takes the next key up, 64, and 70 falls through to the last region, 67.
const SFZItem& SoundFontData::FindRegion(int key) const {
  // Static, so the returned reference stays valid after the call.
  static const SFZItem kNoRegion;
  if (Items.empty()) return kNoRegion;
  for (const SFZItem& item : Items)
    if (item.key == key) return item;
  for (const SFZItem& item : Items)
    if (item.lokey <= key && key <= item.hikey) return item;
  for (const SFZItem& item : Items)
    if (item.key >= key) return item;
  return key < Items.front().key ? Items.front() : Items.back();
}

void SoundFontData::AlignOctaveToLevel(int levelAverageMidi) {
  // The division truncates toward zero, so a gap under an octave gives no shift: average 60
  // against 71 gives 0, and 50 against 75 gives -25 / 12 * 12 = -24.
  offsetKey = (averageKey - levelAverageMidi) / 12 * 12;
}

}  // namespace tapline
