#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/sprite_animation.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/render/sprite.h"
#include "game/stage/atlas/animate_color_transform.h"
#include "game/stage/atlas/matrix3.h"

namespace tapline {

// One cut sprite of the atlas, kept under its name.
struct AtlasSpriteEntry {
  engine::Ref<engine::Sprite> sprite;
  std::string name;
  bool rotated = false;
};

// One layer, symbol instance or sprite of a flattened timeline (and the root), with what it shows in each
// main-timeline frame. Frames without an entry leave the property as it was. The links point into the same
// player's set of states.
struct TimelineObjectState {
  engine::Ref<engine::GameObject> sceneObject;
  engine::Ref<engine::SpriteAnimation> animationComponent;  // instances and sprites only; never started
  std::string name;                                         // unique path
  std::optional<std::string> clippedBy;
  std::optional<std::string> layerType, layerTypeShort;  // by key set, inherited into symbols
  std::optional<std::string> clippedMarker;              // "Clippedby" / "Clpb" on a clipped layer
  std::string spriteKind;                                // "atlas", "bitmap" or empty
  float zDepth = 0;
  int maskBackOrder = 0;
  int layerFrontOrder = 0;
  int symbolDuration = 0;

  TimelineObjectState* clipper = nullptr;
  TimelineObjectState* ownerLayer = nullptr;
  TimelineObjectState* parent = nullptr;
  TimelineObjectState* ownerSymbol = nullptr;
  std::vector<std::string> childNames;  // each once, in order of creation

  std::map<int, std::string> maskSpriteNames;
  std::map<int, std::string> spriteNames;
  std::map<int, std::shared_ptr<const decomposedMat>> decomposedMatrices;
  std::map<int, std::shared_ptr<const Matrix3>> matrices;
  std::map<int, int> sortingOrders;  // positive; playback applies the negation
  std::map<int, std::shared_ptr<const AnimateColorTransform>> colorTransforms;

  void AddChild(const std::string& child);
};

}  // namespace tapline
