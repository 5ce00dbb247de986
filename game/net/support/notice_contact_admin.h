#pragma once

#include <string_view>

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"

namespace tapline {

// Shows `bg` to players whose country is on GameConfig::COUNTRY_NEED_CONTACT_ADMIN, once the country
// lookup started with the component has answered. Nothing hides it again.
class NoticeContactAdmin : public engine::Component {
 public:
  engine::Ref<engine::GameObject> bg;

  void Start() override;

  // Whether the comma-separated `list` holds `code` exactly; pieces are neither trimmed nor dropped.
  static bool Lists(std::string_view list, std::string_view code);

  static void Describe(engine::TypeBuilder<NoticeContactAdmin>& type);
};

}  // namespace tapline
