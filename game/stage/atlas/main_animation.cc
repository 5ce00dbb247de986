/*
 * Flattens a timeline export into per-frame tables of transforms, sorting orders, colours and
 * sprite names, kept in one state per layer, symbol instance and sprite. Init drives it in order:
 * sprites are indexed by name, the animation text is parsed and its key set chosen, then the main
 * layers are walked. A layer leads to its keyframes, a keyframe to its elements, and an element to
 * a sprite or to a symbol instance with content of its own. A running sorting order is passed down
 * this walk and handed back, and states are looked up by name so that a later keyframe can extend
 * an earlier one's tables. An error ends the walk and travels back up to Init, which logs it.
 */
#include "game/stage/atlas/main_animation.h"

#include <algorithm>
#include <limits>
#include <unordered_set>
#include <utility>

#include "engine/core/log.h"
#include "engine/data/record_json.h"
#include "engine/render/sprite_renderer.h"
#include "game/stage/atlas/parsed_sprite_map.h"
#include "game/stage/atlas/transform_decomposition.h"

namespace tapline {
namespace {

// Held as 64 bits so that sums of orders can be compared with the int range before they are
// narrowed to int.
constexpr int64_t kMaxOrder = std::numeric_limits<int>::max();

// An absent placement record reads as one whose members are all absent; one such record serves all.
template <class T>
std::shared_ptr<const T> OrAbsent(const std::shared_ptr<T>& record) {
  // The static lives once per record type T. Callers share it, so it is handed out as const: a
  // write through one placement would show in all the others.
  static const std::shared_ptr<const T> absent = std::make_shared<T>();
  return record ? record : absent;
}

// An absent name and an empty one both become "BlankLayer". LayerInitialize uses the same word
// when it looks up a mask, so the two must change together.
std::string LayerName(const Layer& layer, AtlasKeySet keys) {
  const std::string name = Keyed(keys, layer.Layer_name, layer.LN).value_or("");
  return name.empty() ? "BlankLayer" : name;
}

// `base` followed by the counter, raised until the name is not yet taken in this keyframe.
std::string UniqueName(const std::string& base, std::unordered_set<std::string>& taken, int& counter) {
  // The counter belongs to the caller and rises on a clash only, so it carries over between bases.
  // From 1, the base "L_arm" used twice gives "L_arm1" and "L_arm2", and a following "L_leg" gives
  // "L_leg2", not "L_leg1".
  std::string name = base + std::to_string(counter);
  while (taken.contains(name)) name = base + std::to_string(++counter);
  taken.insert(name);
  return name;
}

}  // namespace

// The root state exists from construction, still nameless, so mainGameObject is not null before
// Init. AnimationParser gives it its name.
MainAnimation::MainAnimation() {
  mainGameObject = NewState({});
}

// The tables and the timeline pointers are left out because they point into the other object's
// states_ and parsed_, and would dangle once that object is gone. The copy gets a fresh root, and
// its mainTimeline_ starts at its own empty timeline.
MainAnimation::MainAnimation(const MainAnimation& other)
    : Component(other),
      sprites(other.sprites),
      animationJson(other.animationJson),
      spritemapJson(other.spritemapJson),
      spritemap(other.spritemap),
      limits(other.limits) {
  mainGameObject = NewState({});
}

void MainAnimation::Describe(engine::TypeBuilder<MainAnimation>& type) {
  // PlayAnimation is overloaded, so the cast is needed to pick the version that takes a single
  // string.
  type.Field("sprites", &MainAnimation::sprites)
      .Field("animationJson", &MainAnimation::animationJson)
      .Field("spritemapJson", &MainAnimation::spritemapJson)
      .Field("spritemap", &MainAnimation::spritemap)
      .Operation("PlayAnimation",
                 static_cast<void (MainAnimation::*)(const std::string&)>(&MainAnimation::PlayAnimation));
}

engine::Status MainAnimation::Init(engine::TextAsset* animation, engine::TextAsset* spriteMap,
                                   engine::Texture2D* atlas,
                                   std::vector<engine::Ref<engine::Sprite>> cutSprites) {
  animationJson = animation;
  spritemapJson = spriteMap;
  spritemap = atlas;
  sprites = std::move(cutSprites);
  return Init();
}

engine::Status MainAnimation::Init() {
  // Logs and returns the same line, so the log and the caller's status agree. The steps below
  // return bare messages, and the file they concern is named here.
  const auto fail = [](const std::string& file, const std::string& message) -> engine::Status {
    const std::string line = "timeline export '" + file + "': " + message;
    engine::Log::Error(line);
    return engine::Error{line};
  };
  // The animation file may itself be the missing input, in which case the message carries an empty
  // file name.
  if (!animationJson || !spritemapJson || sprites.empty())
    return fail(animationJson ? animationJson->Name() : "",
                "the animation file, the sprite map and the sprites must all be set");
  if (engine::Status sliced = SpriteSlice(); !sliced)
    return fail(spritemapJson->Name(), sliced.ErrorMessage());
  if (engine::Status parsed = AnimationParser(); !parsed)
    return fail(animationJson->Name(), parsed.ErrorMessage());
  // The layout has to come last: it reads the key set, the main timeline and the symbol table that
  // AnimationParser fills.
  if (engine::Status laid = AnimationPreprocessor(); !laid)
    return fail(animationJson->Name(), laid.ErrorMessage());
  return engine::OkStatus();
}

// Works in two passes: the sprites are first indexed by name, then the map's rotated entries are
// marked in that index. The second pass needs the complete table, since a rotated entry without a
// sprite is an error.
engine::Status MainAnimation::SpriteSlice() {
  engine::Result<ParsedSpriteMap> map = engine::FromJson<ParsedSpriteMap>(spritemapJson->Text());
  if (!map) return engine::Error{map.ErrorMessage()};
  engine::Log::Info("Sprite Count: " + std::to_string(sprites.size()));
  for (const engine::Ref<engine::Sprite>& sprite : sprites) {
    // Empty slots in the sprite list are skipped, though the count logged above includes them.
    if (!sprite) continue;
    const std::string& name = sprite->Name();
    // emplace leaves an existing entry alone and reports false, which is how a duplicate name is
    // caught instead of one sprite silently replacing the other.
    if (!spriteTable.emplace(name, AtlasSpriteEntry{sprite, name, false}).second)
      return engine::Error{"two sprites are named '" + name + "'"};
  }
  for (const Sprite1& entry : map.Value().ATLAS.SPRITES) {
    // Entries that are not rotated are passed over before the name lookup, so one of those may
    // name a sprite that is not in the list.
    if (!entry.SPRITE.rotated) continue;
    const std::string name = entry.SPRITE.name.value_or("");
    auto found = spriteTable.find(name);
    if (found == spriteTable.end())
      return engine::Error{"sprite '" + name + "' is marked rotated, but no sprite has that name"};
    found->second.rotated = true;
  }
  return engine::OkStatus();
}

engine::Status MainAnimation::AnimationParser() {
  // mainTimeline_ leaves the empty timeline further down, once the file has been read, so this
  // comparison tells whether an earlier run got that far. A run that failed on unreadable JSON
  // does not count as set up.
  if (mainTimeline_ != &emptyTimeline_) return engine::Error{"the animation is set up already"};
  engine::Result<ParsedAnimation> read = engine::FromJson<ParsedAnimation>(animationJson->Text());
  if (!read) return engine::Error{read.ErrorMessage()};
  // The parse result has to reach its final place before any pointer is taken: mainTimeline_ and
  // symbolTimelines point into parsed_. Replacing it or resizing its symbol list later would leave
  // them dangling.
  parsed_ = std::move(read.Value());
  // The presence of the long TIMELINE member decides the key set for the whole file. This must be
  // settled before the first call to Keys(), and it is also what makes dereferencing file.TIMELINE
  // below valid in the long case.
  useShortKeys = !parsed_.ANIMATION.TIMELINE.has_value();
  const AtlasKeySet keys = Keys();
  AnimationFile& file = Keyed(keys, parsed_.ANIMATION, parsed_.AN);
  framerate = Keyed(keys, parsed_.metadata.framerate, parsed_.MD.FRT);
  mainGameObject->name = Keyed(keys, file.SYMBOL_name, file.SN).value_or("");

  const std::optional<InstanceProperties>& stage =
      Keyed(keys, file.StageInstance.SYMBOL_Instance, file.STI.SI);
  TimeLine& main = useShortKeys ? file.TL : *file.TIMELINE;
  mainTimeline_ = &main;
  if (useShortKeys) {
    // The stage instance is optional. Its transform is entered at frame 0 of the root; without it
    // the root gets no transform entry here.
    if (stage) {
      engine::Result<Matrix3> matrix = stage->Maxtrix_M3D();
      if (!matrix) return engine::Error{"AN.STI.SI: " + matrix.ErrorMessage()};
      mainGameObject->decomposedMatrices[0] =
          std::make_shared<decomposedMat>(ComputeDecomposedMat(matrix.Value(), ""));
    }
    // When the main timeline has no matrix, mainMatrix and mainDecomposedMatrix keep the defaults
    // they were built with, so GetScaling always has a record to read.
    if (main.M3D) {
      mainMatrix = main.M3D;
      mainDecomposedMatrix = std::make_shared<decomposedMat>(ComputeDecomposedMat(*main.M3D, ""));
    }
  } else {
    if (stage) mainGameObject->decomposedMatrices[0] = OrAbsent(stage->DecomposedMatrix);
    if (main.DecomposedMatrix) mainDecomposedMatrix = main.DecomposedMatrix;
  }
  // Durations are filled in for the main timeline and every dictionary symbol before any layout,
  // because ProcessSymbolInstance copies TimelineDuration into the states it creates.
  ComputeDurations(main, keys);
  for (Symbol& symbol : Keyed(keys, parsed_.SYMBOL_DICTIONARY.Symbols, parsed_.SD.S)) {
    TimeLine& timeline = Keyed(keys, symbol.TIMELINE, symbol.TL);
    ComputeDurations(timeline, keys);
    // Assignment lets a later symbol of the same name replace the earlier one. Symbols without a
    // name share the empty key.
    symbolTimelines[Keyed(keys, symbol.SYMBOL_name, symbol.SN).value_or("")] = &timeline;
  }
  return engine::OkStatus();
}

engine::Status MainAnimation::AnimationPreprocessor() {
  mainGameObject->sceneObject = engine::GameObject::Create(mainGameObject->name);
  // ProcessMainLayer adds the parent's order at the layer's first frame, so this entry makes the
  // root contribute 0.
  mainGameObject->sortingOrders[0] = 0;
  // Orders run on from layer to layer with a gap of one. A first layer with keyframes of 2 and 1
  // elements starts at 1 and returns 4, so the next layer starts at 5. The range test uses >=
  // because 1 is still to be added.
  int order = 1;
  for (const Layer& layer : Keyed(Keys(), MainTimeline().LAYERS, MainTimeline().L)) {
    engine::Result<int> next = ProcessMainLayer(layer, 0, mainGameObject, order, mainGameObject);
    if (!next) return engine::Error{next.ErrorMessage()};
    if (next.Value() >= kMaxOrder) return engine::Error{"sorting orders run past the integer range"};
    order = next.Value() + 1;
  }
  LayerStateObjDICT[mainGameObject->name] = mainGameObject;
  // Playback shows each sprite object through a renderer of its own.
  for (const auto& [name, state] : LayerStateObjDICT)
    if (!state->spriteNames.empty() && state->sceneObject)
      state->sceneObject->GetOrAddComponent<engine::SpriteRenderer>();
  return engine::OkStatus();
}

// Each state is allocated on its own, so the raw pointers kept in parents, owners and the
// dictionary stay valid when states_ grows.
TimelineObjectState* MainAnimation::NewState(const std::string& name) {
  states_.push_back(std::make_unique<TimelineObjectState>());
  states_.back()->name = name;
  return states_.back().get();
}

// A state found by name comes back with its parent and earlier frames untouched, and the caller
// adds its frames to the same tables. A new one is not yet in LayerStateObjDICT: the callers store
// it at their end, so a placement that fails midway is not entered under its name.
std::pair<TimelineObjectState*, bool> MainAnimation::PlacedState(const std::string& name,
                                                                 TimelineObjectState* parent) {
  if (auto found = LayerStateObjDICT.find(name); found != LayerStateObjDICT.end())
    return {found->second, false};
  TimelineObjectState* state = NewState(name);
  state->parent = parent;
  state->sceneObject = engine::GameObject::Create(name);
  state->animationComponent = state->sceneObject->AddComponent<engine::SpriteAnimation>();
  state->clippedBy = parent->clippedBy;
  return {state, true};
}

const std::optional<std::string>& MainAnimation::LayerTypeOf(const TimelineObjectState& state) const {
  return Keyed(Keys(), state.layerType, state.layerTypeShort);
}

std::optional<std::string>& MainAnimation::LayerTypeOf(TimelineObjectState& state) const {
  return Keyed(Keys(), state.layerType, state.layerTypeShort);
}

// Both a null layer and a layer without a type count as no mask, since an absent optional is
// unequal to any text.
bool MainAnimation::IsMaskLayer(const TimelineObjectState* layer) const {
  return layer && LayerTypeOf(*layer) == (useShortKeys ? "Clp" : "Clipper");
}

engine::Status MainAnimation::Spend(int64_t first, int64_t count, int64_t entriesPerFrame, int64_t order,
                                    const std::string& where) {
  // A negative count is treated as no frames: the frame range is then not checked, but one entry
  // is still charged.
  const int64_t frames = std::max<int64_t>(count, 0);
  // The end is exclusive. With a limit of 1,000,000, ten frames from 999,990 end on 999,999 and
  // pass, while eleven fail.
  if (frames > 0 && (first < -limits.maxFrame || first + frames > limits.maxFrame))
    return engine::Error{"'" + where + "' is placed at frames " + std::to_string(first) + " to " +
                         std::to_string(first + frames - 1) + ", past the limit of " +
                         std::to_string(limits.maxFrame)};
  // An order that passes fits an int, which the callers rely on when they narrow it right after
  // this call.
  if (order > kMaxOrder || order < -kMaxOrder)
    return engine::Error{"'" + where + "': sorting orders run past the integer range"};
  // The total runs over the whole set-up and is never lowered, so many small placements reach the
  // limit just as one long span does.
  entries_ += 1 + frames * entriesPerFrame;
  if (entries_ > limits.maxEntries)
    return engine::Error{"'" + where + "': the animation needs more than " +
                         std::to_string(limits.maxEntries) + " table entries"};
  return engine::OkStatus();
}

engine::Result<TimelineObjectState*> MainAnimation::LayerInitialize(TimelineObjectState* parent,
                                                                    const Layer& layer,
                                                                    const std::string& prefix,
                                                                    TimelineObjectState* ownerSymbol) {
  const std::string name = prefix + LayerName(layer, Keys());
  TimelineObjectState* state = nullptr;
  // A layer met again under the same name keeps the type, clipping and owner it was given the
  // first time.
  if (auto found = LayerStateObjDICT.find(name); found != LayerStateObjDICT.end()) {
    state = found->second;
  } else {
    state = NewState(name);
    state->ownerLayer = parent->ownerLayer;
    state->clippedBy = layer.Clipped_by;
    // A layer inside a symbol takes the type and the clipping mark of the layer the instance lies on.
    const TimelineObjectState* outer = parent->parent;
    std::optional<std::string>& type = LayerTypeOf(*state);
    type = Keyed(Keys(), layer.Layer_type, layer.LT);
    // The outer layer's type must be applied before the test below, which then judges the final
    // type: content lying on a mask layer counts as mask and does not get a clipping mark from its
    // own entry. A mark on the outer layer is still taken over afterwards.
    if (outer && LayerTypeOf(*outer)) type = LayerTypeOf(*outer);
    if (type != (useShortKeys ? "Clp" : "Clipper") && layer.Clipped_by)
      state->clippedMarker = useShortKeys ? "Clpb" : "Clippedby";
    if (outer && outer->clippedMarker) state->clippedMarker = outer->clippedMarker;
    state->sceneObject = engine::GameObject::Create(name);
    state->ownerSymbol = ownerSymbol;
    state->parent = parent;
    if (state->clippedBy) {
      // The mask is looked up under this layer's own prefix, so it must be a sibling. Layers enter
      // the dictionary when ProcessMainLayer ends, so one that is listed later, or the layer
      // itself, is not found.
      const std::string mask = prefix + (state->clippedBy->empty() ? "BlankLayer" : *state->clippedBy);
      auto clipper = LayerStateObjDICT.find(mask);
      if (clipper == LayerStateObjDICT.end())
        return engine::Error{"layer '" + name + "' is clipped by '" + mask +
                             "', which is not an earlier layer"};
      state->clipper = clipper->second;
    }
  }
  parent->AddChild(name);
  return state;
}

engine::Status MainAnimation::AtlasSpriteInitialize(const AtlasSprite& sprite, int64_t first, int64_t count,
                                                    const std::string& prefix, TimelineObjectState* parent,
                                                    int64_t order, float zDepth, const std::string& kind) {
  const std::string spriteName = Keyed(Keys(), sprite.name, sprite.N).value_or("");
  const std::string name = prefix + spriteName;
  // The same sprite under the same prefix resolves to one state, so the fields set on creation
  // come from its first placement.
  auto [state, created] = PlacedState(name, parent);
  if (created) {
    state->zDepth = zDepth;
    state->spriteKind = kind;
    const bool bitmap = kind == "bitmap";
    // A bitmap's parent is the symbol instance itself, so its colours come from that instance and
    // its layer is the one the instance lies on. Other sprites sit directly on a layer and take
    // the colours of the symbol owning that layer.
    state->ownerSymbol = bitmap ? parent : parent->ownerSymbol;
    state->ownerLayer = bitmap ? parent->ownerLayer : parent;
  }
  // Four entries per frame match the four tables the loop below can write: transform, order,
  // colour and name.
  if (engine::Status spent = Spend(first, count, 4, order, name); !spent) return spent;
  // The file supplies just a position, with the other two parts fixed at zeros and ones. One const
  // record serves the whole span.
  const auto placement = std::make_shared<const decomposedMat>(
      decomposedMat{Keyed(Keys(), sprite.Position, sprite.POS), {0, 0, 0}, {1, 1, 1}});
  const std::map<int, std::shared_ptr<const AnimateColorTransform>>* owner =
      state->ownerSymbol ? &state->ownerSymbol->colorTransforms : nullptr;
  // Sprites on a mask layer are listed apart, which also keeps them out of the renderer step at
  // the end of AnimationPreprocessor, as that looks at spriteNames.
  std::map<int, std::string>& names =
      IsMaskLayer(state->ownerLayer) ? state->maskSpriteNames : state->spriteNames;
  // The span excludes its end: first 5 and count 3 write frames 5, 6 and 7. An entry already
  // present for a frame is overwritten.
  for (int f = static_cast<int>(first); f < first + count; ++f) {
    state->decomposedMatrices[f] = placement;
    state->sortingOrders[f] = static_cast<int>(order);
    if (owner)
      if (auto colour = owner->find(f); colour != owner->end()) state->colorTransforms[f] = colour->second;
    names[f] = spriteName;
  }
  if (count > 0 && state->ownerLayer && state->ownerLayer->clippedMarker)
    state->clippedMarker = state->ownerLayer->clippedMarker;
  parent->AddChild(name);
  LayerStateObjDICT[name] = state;
  return engine::OkStatus();
}

engine::Result<int> MainAnimation::ProcessMainLayer(const Layer& layer, int64_t first,
                                                    TimelineObjectState* parent, int order,
                                                    TimelineObjectState* ownerSymbol) {
  engine::Result<TimelineObjectState*> initialised =
      LayerInitialize(parent, layer, parent->name, ownerSymbol);
  if (!initialised) return engine::Error{initialised.ErrorMessage()};
  TimelineObjectState* state = initialised.Value();
  const auto parentOrder = parent->sortingOrders.find(static_cast<int>(first));
  const int64_t front =
      int64_t{order} + (parentOrder == parent->sortingOrders.end() ? 0 : parentOrder->second);
  if (engine::Status spent = Spend(first, 1, 1, front, state->name); !spent)
    return engine::Error{spent.ErrorMessage()};
  state->sortingOrders[static_cast<int>(first)] = static_cast<int>(front);
  // The tables hold orders as counted, whereas layerFrontOrder and maskBackOrder hold them
  // negated. A clipped layer starting at order 4 with three elements gets a front of -4, and its
  // mask gets a back of -7, one step past the last element. Under a shared mask, the layer laid
  // out last sets the value.
  state->layerFrontOrder = -order;
  // Keyframes are laid end to end by their durations; their own indices are not read here.
  int64_t frame = first;
  for (const Frame& keyframe : Keyed(Keys(), layer.Frames, layer.FR)) {
    engine::Result<int> next = ProcessMainFrame(keyframe, frame, state, order);
    if (!next) return next;
    order = next.Value();
    frame += Keyed(Keys(), keyframe.duration, keyframe.DU);
  }
  if (layer.Clipped_by && state->clipper) state->clipper->maskBackOrder = -order;
  LayerStateObjDICT[state->name] = state;
  return order;
}

engine::Result<int> MainAnimation::ProcessMainFrame(const Frame& keyframe, int64_t first,
                                                    TimelineObjectState* layer, int order) {
  if (engine::Status spent = Spend(first, 1, 0, order, layer->name); !spent)
    return engine::Error{spent.ErrorMessage()};
  // A repeated label moves to its latest frame in frameLabels, while FrameLevel keeps each
  // occurrence in the order met.
  if (const std::optional<std::string>& label = Keyed(Keys(), keyframe.name, keyframe.N)) {
    frameLabels[*label] = static_cast<int>(first);
    FrameLevel.push_back(*label);
  }
  const int64_t duration = Keyed(Keys(), keyframe.duration, keyframe.DU);
  engine::Result<int> laid = LayOutElements(keyframe, first, duration, layer, order, SpriteNaming::Plain);
  if (!laid) return laid;
  // What nested instances add is not passed on: the next keyframe goes on from this one's element count.
  const int64_t next =
      int64_t{order} + static_cast<int64_t>(Keyed(Keys(), keyframe.elements, keyframe.E).size());
  if (next > kMaxOrder)
    return engine::Error{"'" + layer->name + "': sorting orders run past the integer range"};
  return static_cast<int>(next);
}

engine::Result<int> MainAnimation::LayOutElements(const Frame& keyframe, int64_t first, int64_t count,
                                                  TimelineObjectState* layer, int order,
                                                  SpriteNaming naming) {
  const std::vector<Element>& elements = Keyed(Keys(), keyframe.elements, keyframe.E);
  // The names taken and the counter start afresh for each keyframe. An element that recurs in the
  // next keyframe can therefore get the same name again, and PlacedState then continues its state
  // instead of making a second one.
  std::unordered_set<std::string> taken;
  int counter = 1;
  int64_t running = order;
  // Going backwards gives the last listed element the lowest order. An element that names neither
  // a sprite nor a symbol places nothing but still uses up one order.
  for (auto element = elements.rbegin(); element != elements.rend(); ++element) {
    // With no frames to place, this charges one entry for the element and proves that the running
    // order fits the int it is cast to below.
    if (engine::Status spent = Spend(first, 0, 0, running, layer->name); !spent)
      return engine::Error{spent.ErrorMessage()};
    const AtlasSprite& sprite = Keyed(Keys(), element->ATLAS_SPRITE_instance, element->ASI);
    const InstanceProperties& instance = Keyed(Keys(), element->SYMBOL_Instance, element->SI);
    if (const std::optional<std::string>& spriteName = Keyed(Keys(), sprite.name, sprite.N)) {
      // AtlasSpriteInitialize appends the sprite name once more. For the sprite "arm" on layer
      // "body", Plain naming gives "bodyarm" and Counted gives "body_arm1arm".
      const std::string prefix = naming == SpriteNaming::Counted
                                     ? UniqueName(layer->name + "_" + *spriteName, taken, counter)
                                     : layer->name;
      if (engine::Status placed =
              AtlasSpriteInitialize(sprite, first, count, prefix, layer, running, keyframe.zDepth, "atlas");
          !placed)
        return engine::Error{placed.ErrorMessage()};
    } else if (const std::optional<std::string>& symbol = Keyed(Keys(), instance.SYMBOL_name, instance.SN)) {
      const std::string name = UniqueName(
          layer->name + "_" + *symbol + Keyed(Keys(), instance.Instance_Name, instance.IN).value_or(""),
          taken, counter);
      engine::Result<int> next = ProcessSymbolInstance(*element, keyframe.zDepth, first, count, name, layer,
                                                       static_cast<int>(running));
      if (!next) return next;
      // The nested content's last running order replaces this one before the step of one: an
      // instance entered at 3 that returns 6 puts the next element at 7.
      running = next.Value();
      layer->AddChild(name);
    }
    ++running;
  }
  if (running > kMaxOrder)
    return engine::Error{"'" + layer->name + "': sorting orders run past the integer range"};
  return static_cast<int>(running);
}

engine::Result<int> MainAnimation::ProcessSymbolInstance(const Element& element, float zDepth, int64_t first,
                                                         int64_t count, const std::string& name,
                                                         TimelineObjectState* layer, int order) {
  // A symbol that places itself would nest without end.
  struct Nesting {
    int& depth;
    explicit Nesting(int& d) : depth(++d) {}
    ~Nesting() { --depth; }
  } nesting(nesting_);
  // The guard's destructor lowers the depth on every return, errors included, so siblings do not
  // add up. With a limit of 64, the 64th level passes and the 65th fails.
  if (nesting_ > limits.maxNesting)
    return engine::Error{"'" + name + "' nests symbols deeper than " + std::to_string(limits.maxNesting) +
                         " levels"};

  const AtlasKeySet keys = Keys();
  const InstanceProperties& instance = Keyed(keys, element.SYMBOL_Instance, element.SI);
  const std::string symbol = Keyed(keys, instance.SYMBOL_name, instance.SN).value_or("");
  // A symbol missing from the dictionary is not an error yet, because an instance that holds a
  // bitmap needs no timeline.
  const auto timeline = symbolTimelines.find(symbol);
  auto [state, created] = PlacedState(name, layer);
  if (created) {
    state->ownerSymbol = layer->ownerSymbol;
    state->ownerLayer = layer;
    if (timeline != symbolTimelines.end()) state->symbolDuration = timeline->second->TimelineDuration;
  }
  if (engine::Status spent = Spend(first, count, 4, order, name); !spent)
    return engine::Error{spent.ErrorMessage()};

  // An empty span skips the matrix as well, so a malformed one is not reported for an instance
  // that covers no frames.
  if (count > 0) {
    std::optional<Matrix3> shortMatrix;
    if (useShortKeys) {
      engine::Result<Matrix3> matrix = instance.Maxtrix_M3D();
      if (!matrix) return engine::Error{"'" + name + "': " + matrix.ErrorMessage()};
      shortMatrix = matrix.Value();
    }
    const std::string instanceName = instance.IN.value_or("");
    for (int f = static_cast<int>(first); f < first + count; ++f) {
      if (shortMatrix) {
        state->decomposedMatrices[f] =
            std::make_shared<const decomposedMat>(ComputeDecomposedMat(*shortMatrix, instanceName));
        state->matrices[f] = std::make_shared<const Matrix3>(*shortMatrix);
      } else {
        state->decomposedMatrices[f] = OrAbsent(instance.DecomposedMatrix);
        state->matrices[f] = OrAbsent(instance.Matrix3D);
      }
      state->sortingOrders[f] = order;
    }
    // Colours must be in place before the content is laid out, because a bitmap reads them from
    // this state frame by frame.
    if (engine::Status coloured = ColourTransforms(instance, state, first, count); !coloured)
      return engine::Error{"'" + name + "': " + coloured.ErrorMessage()};
  }

  // A bitmap takes the place of a symbol timeline. It shares the instance's order, which is
  // returned unchanged, and the instance takes on the layer's clipping and type.
  const AtlasSprite& bitmap = Keyed(keys, instance.bitmap, instance.BM);
  if (Keyed(keys, bitmap.name, bitmap.N)) {
    state->clippedBy = layer->clippedBy;
    LayerTypeOf(*state) = LayerTypeOf(*layer);
    if (engine::Status placed =
            AtlasSpriteInitialize(bitmap, first, count, name, state, order, zDepth, "bitmap");
        !placed)
      return engine::Error{placed.ErrorMessage()};
  } else {
    if (timeline == symbolTimelines.end())
      return engine::Error{"'" + name + "' places symbol '" + symbol +
                           "', which is not in the symbol dictionary"};
    const std::string type = Keyed(keys, instance.symbolType, instance.ST).value_or("");
    const std::string loop = Keyed(keys, instance.loop, instance.LP).value_or("");
    const bool isShort = useShortKeys;
    // Starts as the incoming order, so a type or loop mode not matched below lays out no content
    // and uses no further orders.
    engine::Result<int> next = order;
    if (type == (isShort ? "MC" : "movieclip")) {
      next = ProcessMovieClip(*timeline->second, first, count, name, state, order);
    } else if (type == (isShort ? "G" : "graphic")) {
      if (loop == (isShort ? "LP" : "loop"))
        next =
            ProcessGraphic(GraphicMode::Loop, element, *timeline->second, first, count, name, state, order);
      else if (loop == (isShort ? "PO" : "playonce"))
        next = ProcessGraphic(GraphicMode::PlayOnce, element, *timeline->second, first, count, name, state,
                              order);
      else if (loop == (isShort ? "SF" : "singleframe"))
        next = ProcessGraphic(GraphicMode::SingleFrame, element, *timeline->second, first, count, name, state,
                              order);
    }
    if (!next) return next;
    order = next.Value();
  }
  LayerStateObjDICT[name] = state;
  return order;
}

engine::Status MainAnimation::ColourTransforms(const InstanceProperties& instance, TimelineObjectState* state,
                                               int64_t first, int64_t count) {
  const Colour& colour = instance.color;
  const bool hasMode = Keyed(Keys(), colour.mode, colour.M).has_value();
  std::optional<AnimateColorTransform> own;
  if (hasMode) {
    engine::Result<AnimateColorTransform> converted = ColourEffectTransform(colour, Keys());
    if (!converted) return engine::Error{converted.ErrorMessage()};
    own = converted.Value();
  }
  static const std::map<int, std::shared_ptr<const AnimateColorTransform>> kNone;
  // Without an owning symbol an empty table stands in. The loop treats an empty table differently
  // from one that merely lacks this frame.
  const auto& outer = state->ownerSymbol ? state->ownerSymbol->colorTransforms : kNone;
  for (int f = static_cast<int>(first); f < first + count; ++f) {
    // With no effect of its own, the state gets the identity if the outer table is empty, the
    // outer record if the frame has one, and no entry otherwise. With an effect, every frame gets
    // an entry: the effect itself over an empty table, or else a blend in which a missing outer
    // frame counts as identity.
    const auto entry = outer.find(f);
    const AnimateColorTransform* outerEntry = entry == outer.end() ? nullptr : entry->second.get();
    if (!own) {
      // Without an effect the enclosing transform passes through as the same record.
      if (outer.empty())
        state->colorTransforms[f] =
            std::make_shared<const AnimateColorTransform>(AnimateColorTransform::Identity());
      else if (outerEntry)
        state->colorTransforms[f] = entry->second;
    } else if (outer.empty()) {
      state->colorTransforms[f] = std::make_shared<const AnimateColorTransform>(*own);
    } else {
      state->colorTransforms[f] = std::make_shared<const AnimateColorTransform>(
          BlendColor(*own, outerEntry ? *outerEntry : AnimateColorTransform::Identity()));
    }
  }
  return engine::OkStatus();
}

}  // namespace tapline
