#pragma once

#include <functional>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/routine.h"
#include "engine/core/transform.h"
#include "engine/math/vector.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/ui_image.h"

namespace tapline {

// Image and placement helpers of the widget layer.
class ImageUtil {
 public:
  // Gives an icon image its sprite's proportions at its current width: only the height of the size delta
  // changes. Nothing happens without a sprite or for a sprite of zero width.
  static void FitHeightToSpriteAspect(engine::UiImage* image);

  // Downloads a picture into `rawImage`, which then owns the texture, and sizes the preferred height of
  // the object's layout element to the picture's proportions at the image's width. The caller steps the
  // routine once per frame. `showLoading` covers the wait with the loading overlay, which is gone before
  // either callback runs (and when the routine is dropped early). A failed download, or an image destroyed
  // meanwhile, leaves the image as it was and calls `failCb`.
  static engine::Routine LoadImageFromUrl(engine::RawImage* rawImage, std::string imagePath,
                                          std::function<void()> completeCb, std::function<void()> failCb,
                                          bool showLoading);

  // A copy of `source` at the world origin, placed under `parent` by AttachToParent.
  static engine::GameObject* AddChild(const engine::GameObject* source, engine::Vector3 position,
                                      engine::Vector3 scale, engine::Transform* parent,
                                      bool keepWorldPosition);
  // The same, giving the copy's component of type T (null when it has none).
  template <class T>
  static T* AddChild(const engine::GameObject* source, engine::Vector3 position, engine::Vector3 scale,
                     engine::Transform* parent, bool keepWorldPosition) {
    engine::GameObject* copy = AddChild(source, position, scale, parent, keepWorldPosition);
    return copy ? copy->GetComponent<T>() : nullptr;
  }
  template <class T>
  static T* AddChild(const engine::GameObject* source, engine::Vector3 position, engine::Transform* parent,
                     bool keepWorldPosition) {
    return AddChild<T>(source, position, engine::Vector3::One(), parent, keepWorldPosition);
  }
  template <class T>
  static T* AddChild(const engine::GameObject* source, engine::Transform* parent, bool keepWorldPosition) {
    return AddChild<T>(source, engine::Vector3{}, engine::Vector3::One(), parent, keepWorldPosition);
  }
  // Parents `object`, sets its local scale and its (anchored) position; a rectangle stretched over its
  // whole parent gets a zero size delta, so it fills the parent exactly.
  static engine::GameObject* AttachToParent(engine::GameObject* object, engine::Vector3 position,
                                            engine::Vector3 scale, engine::Transform* parent,
                                            bool keepWorldPosition);
};

}  // namespace tapline
