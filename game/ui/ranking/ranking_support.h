#pragma once

#include <string>

namespace tapline {

// What the ranking screens share of the popups' services.

// The English text of a ranking screen in the current language (the text itself without a table).
std::string RankingText(const std::string& english);
// The small loading indicator without its dim background, and its hiding.
void ShowSmallLoading();
void HideSmallLoading();

}  // namespace tapline
