#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/object.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/resources/text_asset.h"
#include "game/stage/atlas/parsed_animation.h"
#include "game/stage/atlas/timeline_object_state.h"

namespace tapline {

// Bounds on what one export may make the player build, so a symbol that places itself or a huge span
// fails set-up instead of running without end. Entries count table entries written, plus one per
// keyframe placement and element laid out.
struct AtlasLimits {
  int maxNesting = 64;
  int64_t maxFrame = 1'000'000;  // placements lie within frames -maxFrame to maxFrame
  int64_t maxEntries = 4'000'000;
};

// Plays a texture-atlas timeline export: Init flattens the animation file (either key set) and its sprite
// map into one TimelineObjectState per layer, symbol instance and sprite, each with per-frame tables;
// UpdateTimeline applies a frame to the sprite objects, and PlayAnimation plays a named state of an
// animator on the figure instead. Set-up gives every sprite object a SpriteRenderer.
class MainAnimation : public engine::Component {
 public:
  // Inputs (scene settings).
  std::vector<engine::Ref<engine::Sprite>> sprites;
  engine::Ref<engine::TextAsset> animationJson;
  engine::Ref<engine::TextAsset> spritemapJson;
  engine::Ref<engine::Texture2D> spritemap;  // kept, not read
  AtlasLimits limits;

  // Built by Init.
  float framerate = 0;
  std::map<std::string, AtlasSpriteEntry> spriteTable;
  std::map<std::string, const TimeLine*> symbolTimelines;
  std::map<std::string, int> clipFrameCursors;
  std::map<std::string, int> frameLabels;
  std::vector<std::string> FrameLevel;
  std::map<std::string, TimelineObjectState*> LayerStateObjDICT;
  TimelineObjectState* mainGameObject = nullptr;
  std::shared_ptr<const Matrix3> mainMatrix = std::make_shared<Matrix3>();
  std::shared_ptr<const decomposedMat> mainDecomposedMatrix = std::make_shared<decomposedMat>();
  bool useShortKeys = false;

  // Playback.
  int currentFrame = 0;
  int startFrame = 0;
  int endFrame = 0;

  MainAnimation();
  // A copy takes the settings only; it is set up on its own.
  MainAnimation(const MainAnimation& other);

  static void Describe(engine::TypeBuilder<MainAnimation>& type);

  const TimeLine& MainTimeline() const { return *mainTimeline_; }

  // Stores the inputs, then runs Init(). A failure is logged and returned, naming the file and the
  // point; what was built before it stays.
  engine::Status Init(engine::TextAsset* animation, engine::TextAsset* spriteMap, engine::Texture2D* atlas,
                      std::vector<engine::Ref<engine::Sprite>> cutSprites);
  engine::Status Init();

  engine::Vector3 GetScaling() const { return mainDecomposedMatrix->Scaling; }
  // Multiplies the root object's scale by the main timeline's (again on every call).
  void ApplyMainScaling();

  // Applies frame `currentFrame` to every sprite object, then steps the counter within the play range.
  void UpdateTimeline(float elapsed);
  // With an animator on this object: hides the timeline's sprites and plays the state; else
  // PlayAnimationInChild.
  void PlayAnimation(const std::string& state);
  // Plays a range of the timeline: a label's frames up to the next label (else the last frame), an unknown
  // name the whole timeline, stepped once per 1/framerate s of scaled time. As a timeline shows its
  // elements, each sprite object shows on the frames that hold it only, not on after its last one.
  void PlayAnimation(const std::string& clip, engine::GameObject* target);
  void PlayAnimationInChild(const std::string& state);
  // Walks the objects below the named one; changes nothing. Returns how many it visited.
  int PlayGameObject(const std::string& objectName, const std::string& clip);
  void HideAllGameObjects();
  // Files directly in `folder` whose extension contains "png" and whose name contains "spritemap".
  static engine::Result<int> SpriteCount(const std::filesystem::path& folder);

  void Update() override;

 private:
  enum class SpriteNaming { Plain, Counted };

  // Switches on the renderers of the sprite objects that `frame` holds and off the others'.
  void ShowOnlyFrame(int frame);
  enum class GraphicMode { Loop, PlayOnce, SingleFrame };

  engine::Status SpriteSlice();
  engine::Status AnimationParser();
  engine::Status AnimationPreprocessor();

  TimelineObjectState* NewState(const std::string& name);
  // The stored state of a sprite or instance, or a new one under `parent` with its scene object and clip
  // player; true when new.
  std::pair<TimelineObjectState*, bool> PlacedState(const std::string& name, TimelineObjectState* parent);
  engine::Result<TimelineObjectState*> LayerInitialize(TimelineObjectState* parent, const Layer& layer,
                                                       const std::string& prefix,
                                                       TimelineObjectState* ownerSymbol);
  engine::Status AtlasSpriteInitialize(const AtlasSprite& sprite, int64_t first, int64_t count,
                                       const std::string& prefix, TimelineObjectState* parent, int64_t order,
                                       float zDepth, const std::string& kind);

  engine::Result<int> ProcessMainLayer(const Layer& layer, int64_t first, TimelineObjectState* parent,
                                       int order, TimelineObjectState* ownerSymbol);
  engine::Result<int> ProcessMainFrame(const Frame& keyframe, int64_t first, TimelineObjectState* layer,
                                       int order);
  // The elements of a keyframe, last to first, from `order` up; returns the running order after them.
  engine::Result<int> LayOutElements(const Frame& keyframe, int64_t first, int64_t count,
                                     TimelineObjectState* layer, int order, SpriteNaming naming);
  engine::Result<int> ProcessSymbolInstance(const Element& element, float zDepth, int64_t first,
                                            int64_t count, const std::string& name,
                                            TimelineObjectState* layer, int order);
  engine::Status ColourTransforms(const InstanceProperties& instance, TimelineObjectState* state,
                                  int64_t first, int64_t count);
  engine::Result<int> ProcessMovieClip(const TimeLine& timeline, int64_t first, int64_t count,
                                       const std::string& name, TimelineObjectState* instance, int order);
  engine::Result<int> ProcessGraphic(GraphicMode mode, const Element& element, const TimeLine& timeline,
                                     int64_t first, int64_t count, const std::string& name,
                                     TimelineObjectState* instance, int order);

  // Charges one entry plus `entriesPerFrame` per frame; fails once the placement leaves the frame range, the
  // order the integer range, or the entries run out.
  engine::Status Spend(int64_t first, int64_t count, int64_t entriesPerFrame, int64_t order,
                       const std::string& where);
  AtlasKeySet Keys() const { return useShortKeys ? AtlasKeySet::Short : AtlasKeySet::Long; }
  const std::optional<std::string>& LayerTypeOf(const TimelineObjectState& state) const;
  std::optional<std::string>& LayerTypeOf(TimelineObjectState& state) const;
  bool IsMaskLayer(const TimelineObjectState* layer) const;

  ParsedAnimation parsed_;
  TimeLine emptyTimeline_;
  const TimeLine* mainTimeline_ = &emptyTimeline_;
  std::vector<std::unique_ptr<TimelineObjectState>> states_;  // owns every state, stored or not
  int nesting_ = 0;
  int64_t entries_ = 0;
  bool playing_ = false;
  float stepTime_ = 0;  // scaled seconds towards the next step of a playing range
};

}  // namespace tapline
