#pragma once

namespace tapline {

// Registers the popups' component types and the templates of the dialog, the toasts, the loading overlays
// and the language popup ("Prefabs/LanguageSettingPopup").
void RegisterPopupContent();

inline constexpr const char* kLanguageSettingPopupPath = "Prefabs/LanguageSettingPopup";

}  // namespace tapline
