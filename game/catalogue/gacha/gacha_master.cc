/*
 * Decides whether a gacha is on sale and supplies its texts and the id of its draw item.
 * IsActiveAt parses the period texts anew at each call through PeriodDate, so an unreadable text
 * is logged each time it is asked about.
 */
#include "game/catalogue/gacha/gacha_master.h"

#include <optional>

#include "engine/core/log.h"
#include "game/core/settings_store.h"

namespace tapline {
namespace {

// The date of a period text; none, logged, when it cannot be read.
std::optional<engine::DateTime> PeriodDate(const GachaMaster& gacha, const std::string& text) {
  engine::Result<engine::DateTime> date = engine::DateTime::Parse(text);
  if (date) return *date;
  engine::Log::Error("[Gacha] " + gacha.id + " stays closed: " + date.ErrorMessage());
  return std::nullopt;
}

}  // namespace

void GachaMaster::Describe(engine::RecordBuilder<GachaMaster>& record) {
  record.Field("id", &GachaMaster::id)
      .Field("itemRequire", &GachaMaster::itemRequire)
      .Field("numItemPerRound", &GachaMaster::numItemPerRound)
      .Field("description", &GachaMaster::description)
      .Field("descriptions", &GachaMaster::descriptions)
      .Field("listRewards", &GachaMaster::listRewards)
      .Field("startTime", &GachaMaster::startTime)
      .Field("endTime", &GachaMaster::endTime)
      .Field("customGachaPopup", &GachaMaster::customGachaPopup);
}

const std::string& GachaMaster::DescriptionByCurrentLanguage() const {
  return SettingsStore::TextInCurrentLanguage(description, descriptions);
}

bool GachaMaster::IsActiveAt(engine::DateTime now) const {
  if (!startTime.empty()) {
    const std::optional<engine::DateTime> start = PeriodDate(*this, startTime);
    // A start that cannot be read closes the gacha at once, and the end text is then not looked
    // at.
    if (!start || now < *start) return false;
  }
  if (endTime.empty()) return true;
  const std::optional<engine::DateTime> end = PeriodDate(*this, endTime);
  return end && now < *end;
}

const std::string& GachaMaster::ItemId() const {
  // The method returns a reference, so the empty answer has to be an object that outlives the
  // call.
  static const std::string kNone;
  const ItemMaster* item = itemRequire.Get();
  return item ? item->id : kNone;
}

}  // namespace tapline
