#pragma once

namespace tapline {

// Makes the widget toolkit's component types known by name, so scene data and bundles can place them.
void RegisterUiToolkitContent();

}  // namespace tapline
