/*
 * Reads a skeleton file into plain indexed lists and works out where its pictures land at a given
 * time. Parse goes through bones, regions, slots and animations in that order, since each list
 * names entries of earlier ones, and turns every name into an index as it goes. SkeletonReader
 * does the checks and keeps the error text, and the first failure ends the parse. Pose relies on
 * those checks: it uses indices, key order and durations without testing them again. It works on
 * local copies, so one SkeletonData can serve many poses.
 */
#include "engine/anim/skeleton_data.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <tuple>
#include <unordered_map>
#include <utility>

#include "engine/formats/json_tree.h"

namespace engine {
namespace {

constexpr float kMaxMagnitude = 1e6f;  // beyond any sensible position, angle, scale or pixel

// Reads one file, keeping the first complaint with the place it was found.
class SkeletonReader {
 public:
  std::string error;

  // Returns false in every case, so checks can be chained with || and end in one return. Later
  // complaints are ignored, which lets a caller add a general message without hiding a more exact
  // one.
  bool Fail(const std::string& where, const std::string& what) {
    if (error.empty()) error = where + ": " + what;
    return false;
  }

  // A number member, or `fallback` when it is absent.
  bool Number(const JsonNode& object, std::string_view key, float fallback, float& out,
              const std::string& where) {
    if (!object.HasMember(key)) {
      out = fallback;
      return true;
    }
    return Value(object[key], out, where + "." + std::string(key));
  }

  bool Value(const JsonNode& node, float& out, const std::string& where) {
    if (!node.IsNumber()) return Fail(where, "not a number");
    const double value = node.AsNumber();
    // The limit is tested on the double, before narrowing; it also keeps the conversion to int in
    // Pixels within range.
    if (!std::isfinite(value) || std::abs(value) > kMaxMagnitude) return Fail(where, "out of range");
    out = static_cast<float>(value);
    return true;
  }

  bool Pixels(const JsonNode& object, std::string_view key, int& out, const std::string& where) {
    float value = 0;
    if (!Number(object, key, 0, value, where)) return false;
    // Whole numbers up to the magnitude limit are exact in a float, so this comparison is
    // reliable: 12 passes, 12.5 and -1 do not. An absent member reads as 0.
    if (value < 0 || value != std::floor(value))
      return Fail(where + "." + std::string(key), "not a whole pixel");
    out = static_cast<int>(value);
    return true;
  }

  // A unique, non-empty name, recorded in `index`.
  bool Name(const JsonNode& object, std::unordered_map<std::string, int>& index, std::string& out,
            const std::string& where) {
    if (!object["name"].IsText() || object["name"].AsText().empty()) return Fail(where, "has no name");
    out = object["name"].AsText();
    // The size before the insert is the entry's position in its list, so the first name gets 0.
    // This holds because the caller appends one entry for each name accepted. From here on the
    // entry's own name can be looked up as well, though the entry is not in its list yet.
    if (!index.emplace(out, static_cast<int>(index.size())).second)
      return Fail(where, "\"" + out + "\" twice");
    return true;
  }

  // The index of a name that must be known.
  bool Lookup(const JsonNode& node, const std::unordered_map<std::string, int>& index, int& out,
              const std::string& where) {
    const auto found = node.IsText() ? index.find(node.AsText()) : index.end();
    if (found == index.end()) return Fail(where, "names nothing known");
    out = found->second;
    return true;
  }

  // A list member that may be absent; at most `cap` items.
  bool List(const JsonNode& object, std::string_view key, size_t cap, const std::string& where) {
    const JsonNode& list = object[key];
    // An absent list passes, and the loops in Parse then have nothing to go through.
    if (!list.Exists()) return true;
    if (!list.IsArray()) return Fail(where + "." + std::string(key), "not a list");
    if (list.Count() > cap) return Fail(where + "." + std::string(key), "too long");
    return true;
  }

  // Keys of [time, value...] with `values` numbers each, in time order within the clip.
  bool Keys(const JsonNode& list, int values, float duration, std::vector<SkeletonKey>& out,
            const std::string& where) {
    if (!list.IsArray()) return Fail(where, "not a list");
    if (list.Count() > static_cast<size_t>(SkeletonData::kMaxKeys)) return Fail(where, "too many keys");
    for (size_t i = 0; i < list.Count(); ++i) {
      const JsonNode& entry = list[i];
      const std::string at = where + "[" + std::to_string(i) + "]";
      // A rotate key has two items and a translate or scale key three. Checked first, so the reads
      // below stay inside the entry.
      if (!entry.IsArray() || entry.Count() != static_cast<size_t>(values) + 1)
        return Fail(at, "not a time and " + std::to_string(values) + " number(s)");
      SkeletonKey key;
      // The first key is measured against 0, which refuses negative times. With a single value,
      // `b` keeps its 0.
      if (!Time(entry[0], duration, out.empty() ? 0 : out.back().time, key.time, at) ||
          !Value(entry[1], key.a, at) || (values == 2 && !Value(entry[2], key.b, at)))
        return false;
      out.push_back(key);
    }
    return true;
  }

  bool Time(const JsonNode& node, float duration, float after, float& out, const std::string& where) {
    if (!Value(node, out, where)) return false;
    // Equal times are allowed and make a jump: with keys at 0.4 of 6 and then 20, the value climbs
    // to 6 and goes on from 20. A key right at the duration is allowed too.
    if (out < after || out > duration) return Fail(where, "time outside the animation or out of order");
    return true;
  }
};

// A 2D affine map: (u, v) -> (a u + b v + x, c u + d v + y).
struct Affine {
  float a = 1, b = 0, c = 0, d = 1, x = 0, y = 0;

  // Scales first, then rotates, then moves. With x = 2 and 90 degrees at scale 1, the point (1, 0)
  // turns to (0, 1) and lands on (2, 1).
  static Affine Of(float x, float y, float degrees, float scaleX, float scaleY) {
    const float radians = degrees * std::numbers::pi_v<float> / 180, cs = std::cos(radians),
                sn = std::sin(radians);
    return {cs * scaleX, -sn * scaleY, sn * scaleX, cs * scaleY, x, y};
  }
  // The map that applies `local` first and this one after it, so a parent's world map Then a
  // child's local map gives the child's world map. Swapping the two gives a different result.
  Affine Then(const Affine& local) const {
    return {a * local.a + b * local.c, a * local.b + b * local.d,     c * local.a + d * local.c,
            c * local.b + d * local.d, a * local.x + b * local.y + x, c * local.x + d * local.y + y};
  }
  Vector2 Apply(float u, float v) const { return {a * u + b * v + x, c * u + d * v + y}; }
};

// The keys' value at `t`: linear between keys, held outside them; `fallback` without keys.
std::pair<float, float> Sample(const std::vector<SkeletonKey>& keys, float t,
                               std::pair<float, float> fallback) {
  if (keys.empty()) return fallback;
  if (t <= keys.front().time) return {keys.front().a, keys.front().b};
  if (t >= keys.back().time) return {keys.back().a, keys.back().b};
  // Here `t` lies strictly between the first and the last time, so `next` is neither the first key
  // nor the end, and the key before it exists. With keys (0, 0) and (0.4, 6), t = 0.1 gives f =
  // 0.25 and the value 1.5.
  const auto next = std::upper_bound(keys.begin(), keys.end(), t,
                                     [](float time, const SkeletonKey& key) { return time < key.time; });
  const SkeletonKey& to = *next;
  const SkeletonKey& from = *(next - 1);
  const float span = to.time - from.time, f = span > 0 ? (t - from.time) / span : 1;
  return {from.a + (to.a - from.a) * f, from.b + (to.b - from.b) * f};
}

}  // namespace

Result<SkeletonData> SkeletonData::Parse(std::string_view json) {
  auto parsed = JsonNode::Parse(json, {.maxBytes = 4 * 1024 * 1024, .maxDepth = 16, .maxNodes = 200'000});
  if (!parsed) return Error{"skeleton file: " + parsed.ErrorMessage()};
  const JsonNode& root = parsed.Value();
  SkeletonReader read;
  SkeletonData data;
  // Only for use after a reader check has failed, as the text comes from `read.error`; `refuse` is
  // for checks made here, which have to record their complaint first.
  const auto failed = [&read] { return Error{"skeleton file: " + read.error}; };
  const auto refuse = [&](const std::string& where, const std::string& what) {
    read.Fail(where, what);
    return failed();
  };
  if (!root.IsObject() || !root["skeleton"].IsNumber() || root["skeleton"].AsNumber() != 1)
    return Error{"skeleton file: not a skeleton of form 1"};
  if (!read.Number(root, "pixelsPerUnit", 100, data.pixelsPerUnit_, "pixelsPerUnit")) return failed();
  // Pose divides by this value, so zero and negative numbers must not get through.
  if (data.pixelsPerUnit_ < 1) return Error{"skeleton file: pixelsPerUnit below 1"};
  // The caps are checked before any entry is read. A missing list is fine here; only bones are
  // required, by the next check.
  if (!read.List(root, "bones", kMaxBones, "skeleton") ||
      !read.List(root, "regions", kMaxRegions, "skeleton") ||
      !read.List(root, "slots", kMaxSlots, "skeleton") ||
      !read.List(root, "animations", kMaxAnimations, "skeleton"))
    return failed();
  if (root["bones"].Count() == 0) return Error{"skeleton file: no bones"};

  std::unordered_map<std::string, int> boneIndex, regionIndex, slotIndex, animationIndex;
  // Each list builds its own name index, so a slot and a region may share a name.
  for (const JsonNode& node : root["bones"].Items()) {
    const std::string where = "bones[" + std::to_string(data.bones_.size()) + "]";
    SkeletonBone bone;
    if (!node.IsObject()) return refuse(where, "not an object");
    if (!read.Name(node, boneIndex, bone.name, where)) return failed();
    // Only bones already listed can be parents, so the tree has no loops.
    if (node.HasMember("parent") &&
        (!read.Lookup(node["parent"], boneIndex, bone.parent, where + ".parent") ||
         bone.parent == static_cast<int>(data.bones_.size())))
      return refuse(where + ".parent", "names no bone listed before it");
    // Absent scales default to 1 and the rest to 0, so a bone with only a name sits on its parent
    // unchanged.
    if (!read.Number(node, "x", 0, bone.x, where) || !read.Number(node, "y", 0, bone.y, where) ||
        !read.Number(node, "rotation", 0, bone.rotation, where) ||
        !read.Number(node, "scaleX", 1, bone.scaleX, where) ||
        !read.Number(node, "scaleY", 1, bone.scaleY, where))
      return failed();
    data.bones_.push_back(std::move(bone));
  }
  for (const JsonNode& node : root["regions"].Items()) {
    const std::string where = "regions[" + std::to_string(data.regions_.size()) + "]";
    SkeletonRegion region;
    if (!node.IsObject()) return refuse(where, "not an object");
    if (!read.Name(node, regionIndex, region.name, where) || !read.Pixels(node, "x", region.x, where) ||
        !read.Pixels(node, "y", region.y, where) || !read.Pixels(node, "width", region.width, where) ||
        !read.Pixels(node, "height", region.height, where) ||
        !read.Number(node, "pivotX", 0, region.pivotX, where) ||
        !read.Number(node, "pivotY", 0, region.pivotY, where))
      return failed();
    // Also catches a missing width or height, which Pixels reads as 0.
    if (region.width == 0 || region.height == 0) return refuse(where, "empty");
    data.regions_.push_back(std::move(region));
  }
  // An attachment names a region; null (or absent) is none.
  const auto attachment = [&](const JsonNode& node, int& out, const std::string& where) {
    // Set before the lookup, so that null leaves -1, the value Pose takes as nothing to draw.
    out = -1;
    return node.IsNull() || read.Lookup(node, regionIndex, out, where);
  };
  for (const JsonNode& node : root["slots"].Items()) {
    const std::string where = "slots[" + std::to_string(data.slots_.size()) + "]";
    SkeletonSlot slot;
    if (!node.IsObject()) return refuse(where, "not an object");
    // A slot must name a bone, whereas its attachment may be left out.
    if (!read.Name(node, slotIndex, slot.name, where) ||
        !read.Lookup(node["bone"], boneIndex, slot.bone, where + ".bone") ||
        !attachment(node["attachment"], slot.attachment, where + ".attachment"))
      return failed();
    data.slots_.push_back(std::move(slot));
  }
  for (const JsonNode& node : root["animations"].Items()) {
    const std::string where = "animations[" + std::to_string(data.animations_.size()) + "]";
    SkeletonClip clip;
    if (!node.IsObject()) return refuse(where, "not an object");
    if (!read.Name(node, animationIndex, clip.name, where) ||
        !read.Number(node, "duration", 1, clip.duration, where) ||
        !read.List(node, "bones", kMaxBones, where) || !read.List(node, "slots", kMaxSlots, where))
      return failed();
    // Pose takes the time modulo the duration, so it must be above zero. Keys are checked against
    // it too, which is why it is read before the tracks.
    if (!(clip.duration > 0 && clip.duration <= kMaxDuration)) return refuse(where, "duration out of range");
    if (node.HasMember("loop") && !node["loop"].IsBool()) return refuse(where + ".loop", "not true or false");
    // Clips loop unless the file says otherwise.
    clip.loop = !node.HasMember("loop") || node["loop"].AsBool();
    for (size_t i = 0; i < node["bones"].Count(); ++i) {
      const JsonNode& entry = node["bones"][i];
      const std::string at = where + ".bones[" + std::to_string(i) + "]";
      SkeletonBoneTrack track;
      if (!read.Lookup(entry["bone"], boneIndex, track.bone, at + ".bone")) return failed();
      // The three key lists differ only in member name, number of values and destination. One that
      // is absent stays empty, and Sample then returns its neutral fallback.
      for (const auto& [key, values, keys] :
           {std::tuple{"rotate", 1, &track.rotate}, std::tuple{"translate", 2, &track.translate},
            std::tuple{"scale", 2, &track.scale}})
        if (entry.HasMember(key) && !read.Keys(entry[key], values, clip.duration, *keys, at + "." + key))
          return failed();
      clip.bones.push_back(std::move(track));
    }
    for (size_t i = 0; i < node["slots"].Count(); ++i) {
      const JsonNode& entry = node["slots"][i];
      const std::string at = where + ".slots[" + std::to_string(i) + "]";
      SkeletonSlotTrack track;
      if (!read.Lookup(entry["slot"], slotIndex, track.slot, at + ".slot")) return failed();
      const JsonNode& keys = entry["attachment"];
      // Unlike the key lists of a bone, this one is required. It may be empty, and the slot then
      // keeps its own picture.
      if (!keys.IsArray() || keys.Count() > static_cast<size_t>(kMaxKeys))
        return refuse(at + ".attachment", "not a list of keys");
      for (size_t k = 0; k < keys.Count(); ++k) {
        const std::string key = at + ".attachment[" + std::to_string(k) + "]";
        SkeletonAttachmentKey change;
        if (!keys[k].IsArray() || keys[k].Count() != 2) return refuse(key, "not a time and a region");
        // Same time rule as for bone keys. Pose needs the order, because it takes the last key
        // that has been reached.
        if (!read.Time(keys[k][0], clip.duration, track.keys.empty() ? 0 : track.keys.back().time,
                       change.time, key) ||
            !attachment(keys[k][1], change.region, key))
          return failed();
        track.keys.push_back(change);
      }
      clip.slots.push_back(std::move(track));
    }
    data.animations_.push_back(std::move(clip));
  }
  return data;
}

// The result points into `animations_`, so it is good only as long as this data is; null when the
// name is unknown.
const SkeletonClip* SkeletonData::FindAnimation(std::string_view name) const {
  const auto found = std::find_if(animations_.begin(), animations_.end(),
                                  [&](const SkeletonClip& clip) { return clip.name == name; });
  return found == animations_.end() ? nullptr : &*found;
}

// Works in three steps: the bones' own values changed by the clip, then a world map for each bone,
// then the corners of each shown slot. The clip's track indices must refer to this skeleton's
// bones, slots and regions, so pass a clip from the same data.
std::vector<PosedRegion> SkeletonData::Pose(const SkeletonClip* clip, float seconds) const {
  struct Moved {
    float x, y, rotation, scaleX, scaleY;
  };
  std::vector<Moved> moved(bones_.size());
  std::transform(bones_.begin(), bones_.end(), moved.begin(), [](const SkeletonBone& bone) {
    return Moved{bone.x, bone.y, bone.rotation, bone.scaleX, bone.scaleY};
  });
  std::vector<int> shown(slots_.size());
  std::transform(slots_.begin(), slots_.end(), shown.begin(),
                 [](const SkeletonSlot& slot) { return slot.attachment; });
  if (clip) {
    // An infinite or NaN time counts as 0, since fmod would turn it into NaN.
    float t = std::isfinite(seconds) ? seconds : 0;
    // With a duration of 0.8, a looping clip maps 2.0 to 0.4, and -0.2 to 0.6 after the correction
    // below, because fmod keeps the sign. Exactly 0.8 wraps to 0. A clip that does not loop holds
    // 0.8 for later times and 0 for negative ones.
    t = clip->loop ? std::fmod(t, clip->duration) : std::min(t, clip->duration);
    if (t < 0) t = clip->loop ? t + clip->duration : 0;
    // The fallbacks, 0 for sums and 1 for factors, leave a bone as it is where a track has no
    // keys. Tracks may repeat a bone, and their changes then add up.
    for (const SkeletonBoneTrack& track : clip->bones) {
      Moved& bone = moved[track.bone];
      bone.rotation += Sample(track.rotate, t, {0, 0}).first;
      const auto [dx, dy] = Sample(track.translate, t, {0, 0});
      bone.x += dx;
      bone.y += dy;
      const auto [sx, sy] = Sample(track.scale, t, {1, 1});
      bone.scaleX *= sx;
      bone.scaleY *= sy;
    }
    // The keys are in time order, so the last one reached wins. With a region at 0.2 and null at
    // 0.4, t = 0.1 shows the slot's own picture, 0.3 the region and 0.5 nothing.
    for (const SkeletonSlotTrack& track : clip->slots)
      for (const SkeletonAttachmentKey& key : track.keys)
        if (key.time <= t) shown[track.slot] = key.region;
  }
  std::vector<Affine> world(bones_.size());
  // One pass is enough because a parent has a lower index than its children, so its world map is
  // ready when a child needs it.
  for (size_t i = 0; i < bones_.size(); ++i) {
    const Moved& bone = moved[i];
    const Affine local = Affine::Of(bone.x, bone.y, bone.rotation, bone.scaleX, bone.scaleY);
    world[i] = bones_[i].parent < 0 ? local : world[bones_[i].parent].Then(local);
  }
  std::vector<PosedRegion> out;
  // Goes through the slots, not the regions, so the drawing order is kept and one region can
  // appear several times.
  for (size_t i = 0; i < slots_.size(); ++i) {
    if (shown[i] < 0) continue;
    const SkeletonRegion& region = regions_[shown[i]];
    const Affine& at = world[slots_[i].bone];
    // Puts the pivot at the bone's origin and converts pixels to units. For a region 80 wide with
    // pivotX 40 at 100 pixels per unit, left is -0.4 and right is 0.4.
    const float left = -region.pivotX / pixelsPerUnit_,
                right = (region.width - region.pivotX) / pixelsPerUnit_;
    // Region pixels count downward but units go up, so the signs are reversed: with height 120 and
    // pivotY 110, top is 1.1 and bottom is -0.1.
    const float top = region.pivotY / pixelsPerUnit_,
                bottom = (region.pivotY - region.height) / pixelsPerUnit_;
    // Three corners are enough: an affine map turns the rectangle into a parallelogram, whose
    // upper-right corner is lowerRight + upperLeft - lowerLeft.
    out.push_back({shown[i], at.Apply(left, bottom), at.Apply(right, bottom), at.Apply(left, top)});
  }
  return out;
}

}  // namespace engine
