#include "game/scenes/mode_locks_content.h"

#include <string>

#include "engine/core/component_type.h"
#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"
#include "game/menus/home/mode_locker.h"
#include "game/menus/home/mode_select_controller.h"
#include "game/scenes/scene_widgets.h"
#include "game/ui/popups/dialogs/something_went_wrong.h"

namespace tapline {
namespace {

using engine::RectTransform;
using engine::Transform;

// The warning on a canvas of its own over the screen (under the settings panel and the popups): a shade
// that takes the touches, the message and its OK.
SomethingWentWrong* ComposeModeWarning() {
  RectTransform* shade = MakePanel("ModeWarning", MakeScreenCanvas("ModeWarningCanvas", 150)->GetTransform(),
                                   {0, 0}, {1, 1}, kShadeColor, true);
  auto* warning = shade->GetGameObject()->AddComponent<SomethingWentWrong>();
  Transform* box =
      MakeMenuPanel("Box", shade->GetTransform(), {0.06f, 0.36f}, {0.94f, 0.64f}, kCellColor)->GetTransform();
  engine::UiText* message = MakeLabel(MakeRect("Message", box, {0.05f, 0.32f}, {0.95f, 0.95f}), "", 28);
  message->SetWrap(true);
  warning->txtContent = message;
  Bind(MakeButton("BtnOk", box, {0.3f, 0.06f}, {0.7f, 0.26f}, "OK"), warning, "Hide");
  shade->GetGameObject()->SetActive(false);
  return warning;
}

// The lock mark in the button's upper left corner and the locker that shows it.
template <class Locker>
void Guard(engine::Button* button, SomethingWentWrong* warning) {
  auto* locker = button->GetGameObject()->AddComponent<Locker>();
  locker->lockIcon =
      MakeMenuImage(MakeRect("Lock", button->GetTransform(), {0.02f, 0.1f}, {0.17f, 0.9f}), "lock")
          ->GetGameObject();
  locker->modeWarning = warning;
}

struct GuardedMode {
  const char* name;
  const char* label;
  const char* handler;
  void (*guard)(engine::Button*, SomethingWentWrong*);
};

constexpr GuardedMode kRow[] = {
    {"BtnNoteUpMode", "Rising Notes", "OnClickStoryModeNoteUp", Guard<NodeUpModeLocker>},
    {"BtnShooterMode", "Shooter", "OnClickFreePlayShottingGame", Guard<ShottingGameModeLocker>},
    {"BtnHopBallMode", "Hop Ball", "OnClickRiduzIvuFreePlay", Guard<RiduzIvuModeLocker>},
    {"BtnTwoPlayerMode", "Two Players", "OnClickFreePlayTwoMarlix", Guard<TwoMarlixModeLocker>},
    // The food table has no lock.
    {"BtnFoodMode", "Food", "OnClickFoodMode", nullptr},
    {"BtnSoloTestMode", "Solo Test", "OnClickCharacterTestV2Mode", Guard<CharacterTestModeLocker>},
};

}  // namespace

void ComposeModeLocks(Transform* canvas, ModeSelectController* modeSelect, engine::Vector2 rowMin,
                      engine::Vector2 rowMax) {
  SomethingWentWrong* warning = ComposeModeWarning();
  constexpr float kGap = 0.01f;
  const float cell = (rowMax.x - rowMin.x - kGap * (std::size(kRow) - 1)) / std::size(kRow);
  for (size_t i = 0; i < std::size(kRow); ++i) {
    const float left = rowMin.x + static_cast<float>(i) * (cell + kGap);
    engine::Button* button =
        MakeButton(kRow[i].name, canvas, {left, rowMin.y}, {left + cell, rowMax.y}, kRow[i].label);
    // The label keeps clear of the lock mark and of the button's edges.
    engine::RectTransform* label = engine::RectTransform::Of(*LabelOf(button)->GetGameObject());
    label->SetAnchorMin({0.17f, 0.1f});
    label->SetAnchorMax({0.96f, 0.9f});
    FitToBox(LabelOf(button), 22);
    // A mode's name of two words takes two lines in a language whose words are long.
    LabelOf(button)->SetWrap(true);
    Bind(button, modeSelect, kRow[i].handler);
    if (kRow[i].guard) kRow[i].guard(button, warning);
  }
  // The tiles composed beside the row.
  if (Transform* tile = canvas->Find("BtnCharacterTest"))
    Guard<CharacterTestModeLocker>(tile->GetGameObject()->GetComponent<engine::Button>(), warning);
  if (Transform* tile = canvas->Find("BtnChallenge"))
    Guard<ChallengeModeLocker>(tile->GetGameObject()->GetComponent<engine::Button>(), warning);
}

void RegisterModeLocksContent() {
  engine::ComponentType::Of<SomethingWentWrong>();
  engine::ComponentType::Of<ChallengeModeLocker>();
  engine::ComponentType::Of<CharacterTestModeLocker>();
  engine::ComponentType::Of<NodeUpModeLocker>();
  engine::ComponentType::Of<ShottingGameModeLocker>();
  engine::ComponentType::Of<RiduzIvuModeLocker>();
  engine::ComponentType::Of<TwoMarlixModeLocker>();
}

}  // namespace tapline
