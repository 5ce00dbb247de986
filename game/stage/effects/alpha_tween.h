#pragma once

#include "engine/core/object.h"
#include "engine/math/color.h"
#include "engine/tween/tweens.h"

namespace tapline {

// The alpha of anything with a colour (sprite renderers, widgets) to `alpha`; the tween dies with it.
template <class T>
engine::Tween AlphaTween(T* coloured, float alpha, float duration) {
  const engine::Ref<T> ref = coloured;
  return engine::Tweens::ToAlpha([ref] { return ref->GetColor(); },
                                 [ref](engine::Color c) { ref->SetColor(c); }, alpha, duration)
      .SetTarget(coloured);
}

}  // namespace tapline
