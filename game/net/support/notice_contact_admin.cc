/*
 * Starts a country lookup with the component and switches on a panel when the answer is on a
 * configured list.
 */
#include "game/net/support/notice_contact_admin.h"

#include <string>

#include "game/core/game_config.h"
#include "game/net/geo_country.h"

namespace tapline {

void NoticeContactAdmin::Describe(engine::TypeBuilder<NoticeContactAdmin>& type) {
  type.Field("bg", &NoticeContactAdmin::bg);
}

// For "US,VN" it compares "US", then "VN". In "US, VN" the second piece is " VN", so VN is not
// found. An empty list is one empty piece.
bool NoticeContactAdmin::Lists(std::string_view list, std::string_view code) {
  size_t start = 0;
  while (true) {
    const size_t comma = list.find(',', start);
    if (list.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start) == code)
      return true;
    if (comma == std::string_view::npos) return false;
    start = comma + 1;
  }
}

void NoticeContactAdmin::Start() {
  const engine::Ref<NoticeContactAdmin> self(this);
  StartCoroutine(GeoCountry::GetCurrentGeoCountry([self](bool ok, const std::string& code) {
    // Null when the component went away during the lookup.
    NoticeContactAdmin* notice = self.Get();
    // The list is read now: a remote value applied while the lookup ran counts.
    if (!notice || !ok || !Lists(GameConfig::COUNTRY_NEED_CONTACT_ADMIN, code)) return;
    if (engine::GameObject* panel = notice->bg.Get()) panel->SetActive(true);
  }));
}

}  // namespace tapline
