/*
 * Decides at start whether a mode's button is locked and, if so, rewires it to show a warning.
 * Start asks IsLocked, which compares story progress with the subclass's GetRequiredWeek. A press
 * on a locked button then runs the subclass's ShowLockWarning, which hands a text to ShowWarning,
 * where it is translated and gets the week's name. LevelController supplies the progress, the last
 * week and the songs.
 */
#include "game/menus/home/mode_locker.h"

#include <algorithm>
#include <vector>

#include "engine/text/strings.h"
#include "game/catalogue/level_controller.h"
#include "game/core/common_util.h"
#include "game/core/game_config.h"
#include "game/core/game_mode.h"
#include "game/ui/popups/localisation/text_translator.h"

namespace tapline {
namespace {

constexpr const char* kWarningHead = "Clear {0} in STORY MODE to unlock.\n----------------\n";

// Leaves {0} in the text, since the whole string serves as the English text for the translation
// and is filled in only afterwards. The mode's description follows the dashed line in green.
std::string ModeText(const char* description) {
  return std::string(kWarningHead) + "<color=#1AA200>" + description + "</color>";
}

}  // namespace

void ModeLocker::Start() {
  button = GetGameObject()->GetComponent<engine::Button>();
  const bool locked = IsLocked();
  if (engine::GameObject* icon = lockIcon.Get()) icon->SetActive(locked);
  engine::Button* target = button.Get();
  // An open button leaves here with its own colours and click actions; only its lock icon has been
  // hidden.
  if (!locked || !target) return;
  // Reads the whole colour block and changes one entry, so the colours of the other states are
  // kept.
  engine::ColorBlock colors = target->Colors();
  colors.normalColor = kLockedColor;
  target->SetColors(colors);
  // A face that swaps pictures by state takes no tint from the colours, so it is greyed itself.
  if (engine::Graphic* face = target->TargetGraphic();
      face && target->Transition() != engine::SelectableTransition::ColorTint)
    face->SetColor(kLockedColor);
  // The old listeners must go first, or a press would still open the mode along with the warning.
  CommonUtil::ClearButtonListeners(target);
  target->onClick.AddListener([self = engine::Ref<ModeLocker>(this)] {
    if (ModeLocker* locker = self.Get()) locker->ShowLockWarning();
  });
}

// The general warning, for a subclass that does not override it.
void ModeLocker::ShowLockWarning() {
  ShowWarning("text_3019", "Clear {0} in STORY MODE to unlock this mode");
}

bool ModeLocker::IsLocked() const {
  const LevelController* level = LevelController::ins.Get();
  // The required week itself must be passed: with 3 required, a highest unlocked week of 3 is
  // still locked and 4 opens the mode. Without a level controller progress counts as 0.
  return (level ? level->GetMaxWeekUnlocked(GameMode::StoryMode) : 0) <= GetRequiredWeek();
}

int ModeLocker::RequiredWeekOf(int configured) {
  const LevelController* level = LevelController::ins.Get();
  // A configured week 9 with a last week of 7 gives 7; a configured 5 stays 5.
  return level ? std::min(configured, level->GetMaxWeek()) : configured;
}

std::string ModeLocker::GetRequiredWeekName() const {
  const int week = GetRequiredWeek();
  const LevelController* level = LevelController::ins.Get();
  const std::vector<SongPtr> songs = level ? level->GetWeekSong(week) : std::vector<SongPtr>{};
  if (!songs.empty() && songs.front()) return songs.front()->singer;
  // No ordinal below the first week.
  const engine::Result<std::string> ordinal = CommonUtil::ToOrdinal(week);
  return "Week " + (ordinal ? ordinal.Value() : std::to_string(week));
}

void ModeLocker::ShowWarning(const std::string& textId, const std::string& englishText) {
  // Translated before {0} is replaced, so the lookup does not depend on the week.
  const std::string format = TextTranslator::Instance()->GetCurrentLanguageText(textId, englishText);
  if (SomethingWentWrong* warning = modeWarning.Get())
    warning->ShowWarning(engine::Strings::Replace(format, "{0}", GetRequiredWeekName()));
}

void ModeLocker::Describe(engine::TypeBuilder<ModeLocker>& type) {
  // The button is not listed because Start finds it on the same object. ShowLockWarning is
  // virtual, so the registered operation runs the subclass's version.
  type.Field("lockIcon", &ModeLocker::lockIcon)
      .Field("modeWarning", &ModeLocker::modeWarning)
      .Operation("ShowLockWarning", &ModeLocker::ShowLockWarning);
}

void ChallengeModeLocker::ShowLockWarning() {
  ShowWarning("text_3020", ModeText("Hard mode with multi target, dare you to play."));
}
// Start reaches this through IsLocked, and the warning reaches it through GetRequiredWeekName, so
// both speak of the same week.
int ChallengeModeLocker::GetRequiredWeek() const {
  return RequiredWeekOf(GameConfig::CHALLENGE_UNLOCK_WEEK);
}

void CharacterTestModeLocker::ShowLockWarning() {
  ShowWarning("text_3021", ModeText("Play test your character"));
}
int CharacterTestModeLocker::GetRequiredWeek() const {
  return RequiredWeekOf(GameConfig::CHARACTER_TEST_MODE_UNLOCK_WEEK);
}

void NodeUpModeLocker::ShowLockWarning() {
  ShowWarning("text_3022", ModeText("Music note will move from bottom to top like the classic layout."));
}
int NodeUpModeLocker::GetRequiredWeek() const {
  return RequiredWeekOf(GameConfig::NODE_UP_MODE_UNLOCK_WEEk);
}

void ShottingGameModeLocker::ShowLockWarning() {
  ShowWarning("text_3023", ModeText("Hold and drag the Gun follow the rhythm (music)"));
}
int ShottingGameModeLocker::GetRequiredWeek() const {
  return RequiredWeekOf(GameConfig::SHOTTING_GAME_MODE_UNLOCK_WEEK);
}

void RiduzIvuModeLocker::ShowLockWarning() {
  ShowWarning("text_3024", ModeText("Hop the ball follow the music."));
}
int RiduzIvuModeLocker::GetRequiredWeek() const {
  return RequiredWeekOf(GameConfig::RIDUZ_IVU_MODE_UNLOCK_WEEK);
}

void TwoMarlixModeLocker::ShowLockWarning() {
  ShowWarning("text_3025", ModeText("2 Player vs offline in single screen."));
}
int TwoMarlixModeLocker::GetRequiredWeek() const {
  return RequiredWeekOf(GameConfig::TWO_MARLIX_MODE_UNLOCK_WEEK);
}

}  // namespace tapline
