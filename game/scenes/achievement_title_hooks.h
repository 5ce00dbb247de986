#pragma once

namespace tapline {

// Achievement and challenge-step titles read in the current language: the text table gives their
// templates, keywords and all, and a title the table lacks shows as it is stored.
void ConnectAchievementTitles();

}  // namespace tapline
