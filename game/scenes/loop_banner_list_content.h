#pragma once

namespace tapline {

// Registers the web mini-games' banner list scene (LoopBannerListScreen::kSceneName) and its types.
void RegisterLoopBannerListContent();

}  // namespace tapline
