#pragma once

namespace tapline {

// Achievement and challenge-step titles and contents read in the current language: the text table gives
// their templates, keywords and all, and a text the table lacks shows as it is stored.
void ConnectAchievementTexts();

}  // namespace tapline
