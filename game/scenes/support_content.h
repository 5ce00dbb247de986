#pragma once

namespace tapline {

// The support panel's template (CustomerSupportController::kTemplatePath) with its two forms and links.
void RegisterSupportContent();

}  // namespace tapline
