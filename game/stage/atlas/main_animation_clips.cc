// Movie clips and graphic symbols: a symbol's own timeline laid out over the frames its instance spans.
#include <algorithm>
#include <limits>

#include "game/stage/atlas/main_animation.h"

namespace tapline {
namespace {

// Saturates instead of wrapping, so a frame number past the int range is kept as the nearest int
// limit.
int ClampToInt(int64_t value) {
  return static_cast<int>(
      std::clamp<int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

// Lays each layer over the main-timeline frames first to first + count - 1, in passes, because the
// clip may be shorter than the span. With one layer of 4 frames, no stored cursor, first 10 and
// count 10, the passes start at 10, 14 and 18, and the last is cut to 2 frames. The result is the
// sorting order after the last layer's band.
engine::Result<int> MainAnimation::ProcessMovieClip(const TimeLine& timeline, int64_t first, int64_t count,
                                                    const std::string& name, TimelineObjectState* instance,
                                                    int order) {
  const AtlasKeySet keys = Keys();
  const int64_t end = first + count;
  int64_t result = order;
  int64_t reached = 0;
  int64_t advance = 0;
  // Each layer takes a band of sorting orders as wide as the widest keyframe met so far, not only
  // its own. Layers of 1, 3 and 2 elements starting at order 5 move the order to 6, 9 and 12.
  size_t widest = 0;  // never reset
  while (true) {
    const int64_t base = first + advance;
    const bool firstPass = reached == 0;
    const int64_t reachedBefore = reached;
    std::map<std::string, int> resumes;
    for (const Layer& layer : Keyed(keys, timeline.LAYERS, timeline.L)) {
      if (engine::Status spent = Spend(first, 0, 0, result, name); !spent)
        return engine::Error{spent.ErrorMessage()};
      engine::Result<TimelineObjectState*> initialised = LayerInitialize(instance, layer, name, instance);
      if (!initialised) return engine::Error{initialised.ErrorMessage()};
      TimelineObjectState* state = initialised.Value();
      const std::string key = name + Keyed(keys, layer.Layer_name, layer.LN).value_or("");
      const std::vector<Frame>& keyframes = Keyed(keys, layer.Frames, layer.FR);
      int64_t resume = 0;
      size_t k0 = 0;
      if (firstPass) {
        if (engine::Status spent = Spend(first, 1, 1, result, state->name); !spent)
          return engine::Error{spent.ErrorMessage()};
        state->sortingOrders[static_cast<int>(first)] = static_cast<int>(result);
        if (auto cursor = clipFrameCursors.find(key); cursor != clipFrameCursors.end())
          resume = cursor->second;
        k0 = KeyframeHolding(keyframes, resume, keys);
      }
      int64_t v = base;
      for (size_t k = k0; k < keyframes.size(); ++k) {
        const Frame& keyframe = keyframes[k];
        const int64_t duration = Keyed(keys, keyframe.duration, keyframe.DU);
        // The starting keyframe gives only what remains after the cursor: index 4, duration 6 and
        // cursor 7 leave 3 frames.
        const int64_t span = k == k0 ? Keyed(keys, keyframe.index, keyframe.I) + duration - resume : duration;
        widest = std::max(widest, Keyed(keys, keyframe.elements, keyframe.E).size());
        const int64_t length = v + span < end ? span : end - v;
        engine::Result<int> laid =
            LayOutElements(keyframe, v, length, state, static_cast<int>(result), SpriteNaming::Plain);
        if (!laid) return laid;
        v += length;
        if (reached < v) advance += length;
        reached = std::max(reached, v);
        if (v >= end) break;
      }
      // The cursor is the main-timeline frame reached, wrapped by the clip's duration: 25 in a
      // clip of 10 frames gives 5. A duration of 0 skips the remainder, which would divide by
      // zero.
      resumes[key] = ClampToInt(timeline.TimelineDuration != 0 ? v % timeline.TimelineDuration : v);
      LayerStateObjDICT.emplace(state->name, state);
      result += static_cast<int64_t>(widest);
    }
    // Cursors are written once the pass is over, so layers of the same name, which share a key,
    // read the same cursor from before this call.
    for (const auto& [key, frame] : resumes) clipFrameCursors[key] = frame;
    // A pass that reaches no further would repeat without end.
    if (reached >= end || reached <= reachedBefore) break;
  }
  // The order is summed in 64 bits, so passing the int range is seen here as an error and not
  // returned as an overflowed value.
  if (result > std::numeric_limits<int>::max())
    return engine::Error{"'" + name + "': sorting orders run past the integer range"};
  return static_cast<int>(result);
}

// SingleFrame holds the starting keyframe for the whole span, Loop repeats the layers until the
// span is full, and any other mode lays them out once. Unlike ProcessMovieClip, it keeps no cursor
// between calls.
engine::Result<int> MainAnimation::ProcessGraphic(GraphicMode mode, const Element& element,
                                                  const TimeLine& timeline, int64_t first, int64_t count,
                                                  const std::string& name, TimelineObjectState* instance,
                                                  int order) {
  const AtlasKeySet keys = Keys();
  const InstanceProperties& properties = Keyed(keys, element.SYMBOL_Instance, element.SI);
  // The stored number is lowered by one, so 5 starts at symbol frame 4; widening it first keeps
  // the subtraction from overflowing.
  const int64_t f0 = int64_t{Keyed(keys, properties.firstFrame, properties.FF)} - 1;
  const int64_t end = first + count;
  int64_t running = order;
  size_t band = 0;  // most elements of one keyframe met so far in this call

  // Lays one layer out from `start`, from its starting keyframe or its first one; returns the frame reached.
  const auto layOut = [&](const Layer& layer, int64_t start,
                          bool fromStartingKeyframe) -> engine::Result<int64_t> {
    if (engine::Status spent = Spend(first, 0, 0, running, name); !spent)
      return engine::Error{spent.ErrorMessage()};
    engine::Result<TimelineObjectState*> initialised = LayerInitialize(instance, layer, name, instance);
    if (!initialised) return engine::Error{initialised.ErrorMessage()};
    TimelineObjectState* state = initialised.Value();
    const std::vector<Frame>& keyframes = Keyed(keys, layer.Frames, layer.FR);
    const size_t startKeyframe = fromStartingKeyframe ? KeyframeHolding(keyframes, f0, keys) : 0;
    int64_t at = start;
    const size_t last =
        mode == GraphicMode::SingleFrame ? std::min(keyframes.size(), startKeyframe + 1) : keyframes.size();
    for (size_t k = startKeyframe; k < last; ++k) {
      const Frame& keyframe = keyframes[k];
      band = std::max(band, Keyed(keys, keyframe.elements, keyframe.E).size());
      const int64_t duration = Keyed(keys, keyframe.duration, keyframe.DU);
      const int64_t from = fromStartingKeyframe ? f0 : 0;
      // With f0 at 4, a starting keyframe of index 3 and duration 5 has 4 frames left. When no
      // keyframe holds f0, keyframe 0 is the start and the length can be negative; it is then
      // skipped and the layer goes on with keyframe 1.
      const int64_t length = mode == GraphicMode::SingleFrame ? count
                             : k == startKeyframe ? Keyed(keys, keyframe.index, keyframe.I) + duration - from
                                                  : duration;
      const int64_t frames = std::min(length, end - at);
      // A placement of no length places nothing.
      if (frames <= 0) continue;
      engine::Result<int> laid =
          LayOutElements(keyframe, at, frames, state, static_cast<int>(running),
                         mode == GraphicMode::SingleFrame ? SpriteNaming::Plain : SpriteNaming::Counted);
      if (!laid) return engine::Error{laid.ErrorMessage()};
      at += frames;
      if (at >= end) break;
    }
    LayerStateObjDICT.emplace(state->name, state);
    running += static_cast<int64_t>(band);
    // Checked after each layer, so that the next layer can cast the running order to int without
    // loss.
    if (running > std::numeric_limits<int>::max())
      return engine::Error{"'" + name + "': sorting orders run past the integer range"};
    return at;
  };

  const std::vector<Layer>& layers = Keyed(keys, timeline.LAYERS, timeline.L);
  int64_t start = first;
  bool firstRepetition = true;
  while (true) {
    // The next repetition starts all layers at the farthest frame reached, which keeps them in
    // step: layers of 6 and 10 frames both start again at 10.
    int64_t reached = start;
    for (const Layer& layer : layers) {
      engine::Result<int64_t> at = layOut(layer, start, firstRepetition);
      if (!at) return engine::Error{at.ErrorMessage()};
      reached = std::max(reached, at.Value());
    }
    // Only a loop repeats, and only while a repetition advances.
    if (mode != GraphicMode::Loop || reached >= end || reached <= start) break;
    start = reached;
    firstRepetition = false;
  }
  return static_cast<int>(running);
}

}  // namespace tapline
