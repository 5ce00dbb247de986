#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "game/ui/popups/dialogs/something_went_wrong.h"

namespace tapline {

// Keeps the mode its button opens closed until story mode has unlocked a week beyond the required one.
// Decided once, when the button starts: a locked button turns grey, shows its lock and, in place of its
// own click actions, warns which week to clear. Subclasses fix the required week and the warning.
class ModeLocker : public engine::Component {
 public:
  static constexpr engine::Color kLockedColor{0.5f, 0.5f, 0.5f, 1};

  engine::Ref<engine::GameObject> lockIcon;
  engine::Ref<SomethingWentWrong> modeWarning;
  engine::Ref<engine::Button> button;

  void Start() override;
  virtual void ShowLockWarning();
  // The story week to clear: the configured one, never past the catalogue's last week.
  virtual int GetRequiredWeek() const = 0;
  bool IsLocked() const;
  // The first song's singer of the required week; "Week " and its ordinal without songs, and the plain
  // number for a week below 1.
  std::string GetRequiredWeekName() const;

  static void Describe(engine::TypeBuilder<ModeLocker>& type);

 protected:
  // `configured` held to the catalogue's last week.
  static int RequiredWeekOf(int configured);
  // Shows the translation of `englishText` (found by its English text) with {0} the required week's name.
  void ShowWarning(const std::string& textId, const std::string& englishText);
};

// One locker per guarded mode.
class ChallengeModeLocker : public ModeLocker {
 public:
  void ShowLockWarning() override;
  int GetRequiredWeek() const override;
  static void Describe(engine::TypeBuilder<ChallengeModeLocker>& type) { type.Inherit<ModeLocker>(); }
};
class CharacterTestModeLocker : public ModeLocker {
 public:
  void ShowLockWarning() override;
  int GetRequiredWeek() const override;
  static void Describe(engine::TypeBuilder<CharacterTestModeLocker>& type) { type.Inherit<ModeLocker>(); }
};
class NodeUpModeLocker : public ModeLocker {
 public:
  void ShowLockWarning() override;
  int GetRequiredWeek() const override;
  static void Describe(engine::TypeBuilder<NodeUpModeLocker>& type) { type.Inherit<ModeLocker>(); }
};
class ShottingGameModeLocker : public ModeLocker {
 public:
  void ShowLockWarning() override;
  int GetRequiredWeek() const override;
  static void Describe(engine::TypeBuilder<ShottingGameModeLocker>& type) { type.Inherit<ModeLocker>(); }
};
class RiduzIvuModeLocker : public ModeLocker {
 public:
  void ShowLockWarning() override;
  int GetRequiredWeek() const override;
  static void Describe(engine::TypeBuilder<RiduzIvuModeLocker>& type) { type.Inherit<ModeLocker>(); }
};
class TwoMarlixModeLocker : public ModeLocker {
 public:
  void ShowLockWarning() override;
  int GetRequiredWeek() const override;
  static void Describe(engine::TypeBuilder<TwoMarlixModeLocker>& type) { type.Inherit<ModeLocker>(); }
};

}  // namespace tapline
