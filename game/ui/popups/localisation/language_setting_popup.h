#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/transform.h"
#include "game/ui/controls/tab_controller.h"

namespace tapline {

// The settings screen's language list: one tab entry per language of the table, each labelled with the
// language's own name, the chosen one highlighted. A choice is stored at once; on screen it takes effect
// when the popup closes (the settings screen re-translates) and when the settings screen closes (the rest
// of the game). Showing and closing are its object's activation.
class LanguageSettingPopup : public engine::Component {
 public:
  engine::Ref<TabHeader> entryTemplate;  // its object carries a Button; its `text` is the label
  engine::Ref<engine::Transform> container;
  engine::Ref<TabController> tabController;

  // Stores the language of `code` as the chosen one. A code the table lacks is ignored (logged), so the
  // stored index stays within the table.
  void OnSelectLanguage(const std::string& code);
  const std::vector<engine::Ref<TabHeader>>& Entries() const { return tabHeaders_; }

  // Builds the list, once.
  void Start() override;
  // Highlights the stored language.
  void OnEnable() override;
  // Has the screen that shows the language (onClosed) show the new one.
  void OnDisable() override;

  // Set by the settings screen while it is enabled; empty without one.
  inline static std::function<void()> onClosed;

  static void Describe(engine::TypeBuilder<LanguageSettingPopup>& type);

 private:
  void BuildLanguageList();

  std::vector<engine::Ref<TabHeader>> tabHeaders_;
  bool isListBuilt_ = false;
};

}  // namespace tapline
