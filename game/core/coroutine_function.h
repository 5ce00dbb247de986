#pragma once

#include "game/core/singleton_component.h"

namespace tapline {

// The persistent host of routines: a component on its own object that survives scene changes and that no
// screen disables. Plain classes start their routines here, and so do components whose routine must outlive
// them or be stopped from elsewhere (StartCoroutine / StopCoroutine of every component).
class CoroutineFunction : public SingletonComponent<CoroutineFunction> {};

}  // namespace tapline
