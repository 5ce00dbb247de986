/*
 * Runs the game-over panel along one of two paths, chosen by whether the running stage has a
 * custom game-over animation. OnEnable prepares the path and OnClickNextBtn tests the stage again
 * to leave by the same one: at once for the character image, or through a timed routine for the
 * custom animation. Both ways out hide the panel and then hand over to the controller's revival
 * check.
 */
#include "game/gameplay/hud/game_over_controller.h"

#include "engine/anim/animator.h"
#include "engine/core/wait.h"
#include "engine/tween/tweens.h"
#include "engine/ui/ui_image.h"
#include "game/gameplay/game_controller.h"
#include "game/stage/character.h"
#include "game/stage/effects/text_animation.h"
#include "game/stage/map_data.h"

namespace tapline {
namespace {

const MapData* RunningStage() {
  const GameController* controller = GameController::THIS.Get();
  return controller ? controller->mapData.Get() : nullptr;
}

}  // namespace

void GameOverController::Describe(engine::TypeBuilder<GameOverController>& type) {
  type.Field("listGameOverObject", &GameOverController::listGameOverObject)
      .Field("animator", &GameOverController::animator)
      .Field("charSprite", &GameOverController::charSprite)
      .Field("btnNext", &GameOverController::btnNext)
      .Field("charPosStart", &GameOverController::charPosStart)
      .Operation("OnClickNextBtn", &GameOverController::OnClickNextBtn);
}

void GameOverController::OnEnable() {
  const MapData* stage = RunningStage();
  if (stage && stage->animCustomGameOver) {
    for (const engine::Ref<engine::GameObject>& picture : listGameOverObject)
      if (engine::GameObject* object = picture.Get()) object->SetActive(false);
  } else if (engine::Transform* character = charSprite.Get()) {
    // Position and button scale are reset at each showing, since the last one left the image at
    // the centre and the button grown. Without a character image the whole branch is skipped, so
    // the button is not left at scale zero with no slide to grow it.
    character->SetPosition(charPosStart);
    if (engine::Transform* next = btnNext.Get()) next->SetLocalScale({0, 0, 0});
    // The slide's callback may run after the panel is destroyed, so it holds a reference it can
    // test instead of a bare `this`.
    const engine::Ref<GameOverController> self(this);
    engine::Tweens::Move(character, {0, 0, 0}, kSlideSeconds).OnComplete([self] {
      if (GameOverController* live = self.Get()) live->ShowNextButton();
    });
  }
  if (stage)
    for (TextAnimation* text : stage->GetGameObject()->GetComponentsInChildren<TextAnimation>(false))
      text->GetGameObject()->SetActive(false);
}

void GameOverController::ShowNextButton() {
  if (engine::Transform* next = btnNext.Get())
    engine::Tweens::Scale(next, {kButtonScale, kButtonScale, kButtonScale}, kButtonSeconds);
}

void GameOverController::OnClickNextBtn() {
  const MapData* stage = RunningStage();
  if (stage && stage->animCustomGameOver) {
    // Without an animator only the trigger is skipped; the wait below still runs and leads on to
    // the revival check.
    if (engine::Animator* custom = animator.Get()) custom->SetTrigger("Confirm");
    StartCoroutine(FinishCustomGameOverCor());
    return;
  }
  GetGameObject()->SetActive(false);
  if (GameController* controller = GameController::THIS.Get()) controller->CheckAndShowRevivalPopup();
}

void GameOverController::ShowFigureOf(const Character& character) {
  engine::Transform* picture = charSprite.Get();
  auto* image = picture ? picture->GetGameObject()->GetComponent<engine::UiImage>() : nullptr;
  if (!image) return;
  engine::Sprite* figure =
      character.gameOverSprite ? character.gameOverSprite.Get() : character.iconDie.Get();
  image->SetSprite(figure);
  // Disabling the image on a null figure also means a later call with a figure must enable it
  // again, which this same line does.
  image->SetEnabled(figure != nullptr);
}

engine::Routine GameOverController::FinishCustomGameOverCor() {
  co_yield engine::Wait::Seconds(kConfirmSeconds);
  FinishCustomGameOver();
}

void GameOverController::FinishCustomGameOver() {
  // Hiding the panel ends this routine, so the custom animation is read first.
  const MapData* stage = RunningStage();
  engine::Animator* custom = stage ? stage->animCustomGameOver.Get() : nullptr;
  GetGameObject()->SetActive(false);
  if (GameController* controller = GameController::THIS.Get()) controller->CheckAndShowRevivalPopup();
  // The custom animation lives on the stage, not on this panel, so hiding the panel does not take
  // it down.
  if (custom) custom->GetGameObject()->SetActive(false);
}

}  // namespace tapline
