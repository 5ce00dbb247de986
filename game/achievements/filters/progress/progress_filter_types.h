#pragma once

namespace tapline {

// Makes the single-play filters (judgement counts, score, accuracy, top percent) loadable from asset
// files; call once at start-up.
void RegisterProgressFilterTypes();

}  // namespace tapline
