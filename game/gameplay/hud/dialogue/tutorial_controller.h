#pragma once

#include <functional>

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/math/vector.h"
#include "game/gameplay/game_controller.h"

namespace tapline {

class BoxBase;

// The tutorial song's teacher, on the game controller's object: a player note reaching the line holds the
// song (PAUSE_TUTORIAL) with a hand until a note is touched; the first opponent note (once the player has
// ended such a hold), the first long note and the first wrong tap hold it with a short dialogue instead,
// and the song goes on when that dialogue ends.
class TutorialController : public engine::Component {
 public:
  static constexpr const char* kHand = "tutorial-hand";
  static constexpr const char* kWarning = "tutorial-warning";
  static constexpr const char* kOpponentNote = "tutorial-opponent-note";
  static constexpr const char* kLongNote = "tutorial-long-note";
  static constexpr const char* kWrongTap = "tutorial-wrong-tap";
  // Drawn in front of the hint while its dialogue explains it.
  static constexpr int kHighlightSortingOrder = 200;

  // The hand or warning of the current hint; a resume destroys it.
  engine::Ref<engine::GameObject> hintObject;
  bool opponentHintShown = false;
  bool longNoteHintShown = false;
  bool wrongTapHintShown = false;

  static void Describe(engine::TypeBuilder<TutorialController>& type);

  void Start() override;
  void OnDestroy() override;
  void Update() override;

  void OnTouchBox(BoxBase* note);
  void OnMissOrWrongTap(BoxBase* note);

 private:
  GameController* Controller() const;
  void CheckShortNote(GameController& game, BoxBase& note);
  void CheckLongNote(GameController& game, BoxBase& note);
  // A copy of the template at the scene's root, or null (logged) when the template cannot be had.
  static engine::GameObject* Create(const char* path);
  // The hand or warning takes the slot (the one there before is destroyed) and stands at `position`.
  void PlaceHint(const char* path, engine::Vector3 position);
  // (x, the tap area's height, 0).
  engine::Vector3 HintPosition(const GameController& game, float x) const;
  // Loads the box's dialogue; at its end, while this component lives, the song resumes, `restore` runs
  // and the hint is destroyed.
  void ShowDialogue(engine::GameObject* box, std::function<void()> restore);
  void DestroyHint();

  engine::Ref<GameController> subscribed_;
  GameController::NoteCallbackId touchListener_{};
  GameController::NoteCallbackId missListener_{};
};

}  // namespace tapline
