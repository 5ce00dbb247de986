/*
 * Watches the notes in play and holds the song whenever the player needs a hint. Update looks
 * through both note pools while the game is playing, and the two listeners registered in Start
 * report touches and mistakes. A plain hold ends in OnTouchBox; a hold with a dialogue ends in the
 * callback that ShowDialogue gives to the box. All hints share the single `hintObject` slot, and
 * the shown flags keep the dialogue hints from repeating.
 */
#include "game/gameplay/hud/dialogue/tutorial_controller.h"

#include <utility>

#include "engine/core/instantiate.h"
#include "engine/core/log.h"
#include "engine/core/templates.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/render/sprite_renderer.h"
#include "game/core/game_config.h"
#include "game/core/game_object_pool.h"
#include "game/gameplay/game_static.h"
#include "game/gameplay/hud/dialogue/dialog.h"
#include "game/gameplay/notes/box_base.h"

namespace tapline {

void TutorialController::Describe(engine::TypeBuilder<TutorialController>& type) {
  type.Field("hintObject", &TutorialController::hintObject)
      .Field("opponentHintShown", &TutorialController::opponentHintShown)
      .Field("longNoteHintShown", &TutorialController::longNoteHintShown)
      .Field("wrongTapHintShown", &TutorialController::wrongTapHintShown);
}

GameController* TutorialController::Controller() const {
  return GameStatic::RunningController();
}

void TutorialController::Start() {
  GameController* game = Controller();
  if (!game) {
    engine::Log::Error("TutorialController: no game controller to follow");
    return;
  }
  // Remembered so that OnDestroy removes the listeners from the controller they were added to,
  // even if another one is running by then.
  subscribed_ = game;
  const engine::Ref<TutorialController> self(this);
  touchListener_ = game->onTouchBox([self](BoxBase* note) {
    if (TutorialController* tutorial = self.Get()) tutorial->OnTouchBox(note);
  });
  missListener_ = game->onMissOrWrongTapBox([self](BoxBase* note) {
    if (TutorialController* tutorial = self.Get()) tutorial->OnMissOrWrongTap(note);
  });
  // Keeps the opponent hint back until OnTouchBox sets this to 1, so the player first learns to
  // tap.
  GameConfig::IS_SHOW_OP_NOTE_IN_TUTORIAL = 0;
}

void TutorialController::OnDestroy() {
  if (GameController* game = subscribed_.Get()) {
    game->onTouchBoxRemove(touchListener_);
    game->onMissOrWrongTapBoxRemove(missListener_);
  }
}

void TutorialController::Update() {
  GameController* game = Controller();
  // Only while playing: a hint raised after a game over or the song's end could not pause anything and
  // would only pile up hands.
  if (!game || game->gameState != GameController::GameState::PLAYING) return;
  // Every check of the frame runs, also after one of them has paused the song.
  if (const GameObjectPool* pool = game->boxSquarePool.get())
    for (const auto& object : pool->InUseList())
      if (BoxBase* note = object ? object->GetComponent<BoxBase>() : nullptr) CheckShortNote(*game, *note);
  if (const GameObjectPool* pool = game->boxSquareLongPool.get())
    for (const auto& object : pool->InUseList())
      if (BoxBase* note = object ? object->GetComponent<BoxBase>() : nullptr) CheckLongNote(*game, *note);
}

void TutorialController::CheckShortNote(GameController& game, BoxBase& note) {
  const float x = note.GetTransform()->Position().x;
  // No flag limits this hint: any untouched player note that gets this far over the line holds the
  // song again.
  if (!note.isTouched && !note.isOpponent &&
      game.IsBoxOverLine(&note, GameConfig::OFFSET_BOX_TOUCHED * 0.5f)) {
    game.PauseTutorial();
    PlaceHint(kHand, HintPosition(game, x));
    return;
  }
  if (opponentHintShown || GameConfig::IS_SHOW_OP_NOTE_IN_TUTORIAL < 1 || !note.isOpponent ||
      !game.IsBoxTouchLine(&note))
    return;
  // Set before the dialogue starts, so another opponent note in the same pass over the pool cannot
  // open a second box.
  opponentHintShown = true;
  game.PauseTutorial();
  engine::GameObject* box = Create(kOpponentNote);
  PlaceHint(kWarning, HintPosition(game, x));
  const engine::Ref<engine::SpriteRenderer> icon = note.icon;
  // The order is read before the icon is raised and travels in the callback, which puts it back if
  // the icon still exists when the dialogue ends.
  const int order = icon ? icon->SortingOrder() : 0;
  if (icon) icon->SetSortingOrder(kHighlightSortingOrder);
  ShowDialogue(box, [icon, order] {
    if (engine::SpriteRenderer* live = icon.Get()) live->SetSortingOrder(order);
  });
}

// Tests the line with IsBoxTouchLine and no offset, and only for the first long note of the
// player; later ones pass without a hint.
void TutorialController::CheckLongNote(GameController& game, BoxBase& note) {
  if (note.isTouched || longNoteHintShown || note.isOpponent || !game.IsBoxTouchLine(&note)) return;
  longNoteHintShown = true;
  game.PauseTutorial();
  engine::GameObject* box = Create(kLongNote);
  PlaceHint(kHand, HintPosition(game, note.GetTransform()->Position().x));
  ShowDialogue(box, nullptr);
}

void TutorialController::OnTouchBox(BoxBase* /*note*/) {
  GameController* game = Controller();
  // The touched note itself is not examined, so touching any note ends the hold. While
  // canTouchedNote is false a touch leaves the hold in place.
  if (!game || game->gameState != GameController::GameState::PAUSE_TUTORIAL || !game->canTouchedNote) return;
  game->ResumeTutorial();
  DestroyHint();
  GameConfig::IS_SHOW_OP_NOTE_IN_TUTORIAL = 1;
}

void TutorialController::OnMissOrWrongTap(BoxBase* /*note*/) {
  GameController* game = Controller();
  if (!game || game->gameState != GameController::GameState::PLAYING || !game->canTouchedNote ||
      wrongTapHintShown)
    return;
  wrongTapHintShown = true;
  game->PauseTutorial();
  engine::GameObject* box = Create(kWrongTap);
  // A wrong tap need not belong to a note, so the warning stands at x = 0 instead of over a
  // column.
  PlaceHint(kWarning, HintPosition(*game, 0));
  ShowDialogue(box, nullptr);
}

engine::GameObject* TutorialController::Create(const char* path) {
  const engine::GameObject* prefab = engine::Templates::Load(path);
  if (!prefab) {
    engine::Log::Error(std::string("Tutorial template missing: ") + path);
    return nullptr;
  }
  return engine::Instantiate(prefab);
}

engine::Vector3 TutorialController::HintPosition(const GameController& game, float x) const {
  const engine::Transform* tapArea = game.tTapArea.Get();
  // A note at x = 1.5 with the tap area at height -3 puts the hint at (1.5, -3, 0); without a tap
  // area the height is 0.
  return {x, tapArea ? tapArea->Position().y : 0.0f, 0};
}

void TutorialController::PlaceHint(const char* path, engine::Vector3 position) {
  // Two hints in one frame: the later one takes the slot, and the earlier one must not stay behind.
  DestroyHint();
  engine::GameObject* hint = Create(path);
  if (!hint) return;
  hint->GetTransform()->SetPosition(position);
  hintObject = hint;
}

void TutorialController::ShowDialogue(engine::GameObject* box, std::function<void()> restore) {
  const engine::Ref<TutorialController> self(this);
  auto ended = [self, restore = std::move(restore)] {
    TutorialController* tutorial = self.Get();
    // Once the tutorial is destroyed, the end of the dialogue neither resumes the song nor runs
    // `restore`.
    if (!tutorial) return;
    if (GameController* game = tutorial->Controller()) game->ResumeTutorial();
    if (restore) restore();
    tutorial->DestroyHint();
  };
  Dialog* dialog = box ? box->GetComponent<Dialog>() : nullptr;
  if (!dialog) {
    // Without its dialogue the hint could never end: the song goes on at once.
    engine::Log::Error("Tutorial hint has no dialogue box");
    ended();
    return;
  }
  // The id is empty, so the text has to come from the box's own settings. If none is found,
  // Dialog::Load still ends the box and runs the callback, and the song does not stay held.
  dialog->Load("", std::move(ended));
}

void TutorialController::DestroyHint() {
  if (engine::GameObject* hint = hintObject.Get()) engine::Destroy(hint);
  // Clearing the slot makes a repeated call harmless, as when PlaceHint finds no hint to replace.
  hintObject = {};
}

}  // namespace tapline
