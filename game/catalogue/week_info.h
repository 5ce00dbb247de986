#pragma once

#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/value_type.h"
#include "engine/render/sprite.h"

namespace tapline {

// One row of a week list, built from the week's first song.
struct WeekInfo {
  int week = 0;
  std::string weekId;
  std::string weekName;
  std::string modId;
  std::string modName;
  engine::Ref<engine::Sprite> iconMyPlayer;
  engine::Ref<engine::Sprite> iconOP;
  // The row opens to show its weeks when tapped.
  bool canExpand = true;
  bool isExpand = false;
  bool isMainWeek = false;

  static void Describe(engine::RecordBuilder<WeekInfo>& r);
};

// Which weeks follow and precede a week, and which of the following ones its clear unlocks.
struct WeekRelationship {
  std::string weekId;
  std::vector<std::string> nextWeeksId;
  std::vector<std::string> previousWeeksId;
  std::vector<std::string> nextWeeksIdCanUnlock;

  static void Describe(engine::RecordBuilder<WeekRelationship>& r);
};

// A mod's description, carried with the catalogue.
struct ModInfo {
  std::string modId;
  std::string modName;
  engine::Ref<engine::Sprite> icon;
  std::vector<std::string> tags;
  std::vector<std::string> listWeekId;

  static void Describe(engine::RecordBuilder<ModInfo>& r);
};

}  // namespace tapline
