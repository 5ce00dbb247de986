#pragma once

#include <string>

namespace tapline {

// Shows the current language's text for `id` (`fallback` when it has none) as a toast; a toast that
// cannot be shown is logged.
void ShowTranslatedToast(const std::string& id, const std::string& fallback);

}  // namespace tapline
