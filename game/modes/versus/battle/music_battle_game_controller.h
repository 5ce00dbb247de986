#pragma once

#include <vector>

#include "engine/core/component_type.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/render/camera.h"
#include "game/modes/versus/battle/battle_action.h"
#include "game/modes/versus/battle/music_battle_player_data.h"
#include "game/ui/screens/scene_controller.h"

namespace tapline {

class BattleCharacterSlot;
class LoopCharacter;
class MusicBattleCharacter;
class MusicBattleCharacterDeckUI;
class MusicBattleController;
class MusicBattleGameUI;

// The phase of a battle.
enum class BattleState { PREPARING = 0, ATTACKING = 1, GAME_OVER = 2 };

// Runs a turn-based battle on the battle clock: odd loops prepare (the deck refills from the player's
// roster, the enemy fills its empty slots half a second in, the player places characters from the deck),
// even loops attack (the deck's unpicked entries are placed, every fighter attacks once, fastest first, and
// the hits play back). When a side has no living fighter and nothing left to place the battle ends in a
// win or a loss; nothing is stored.
class MusicBattleGameController : public SceneController {
 public:
  // The running battle; set when its object wakes, never cleared.
  inline static engine::Ref<MusicBattleGameController> instance;

  static constexpr int kDefaultAvailable = 20;
  static constexpr float kEnemyPlaceDelay = 0.5f;
  static constexpr float kPlaybackDelay = 0.5f;
  static constexpr float kHitMoveSeconds = 0.2f;

  engine::Ref<engine::Camera> mainCamera;
  engine::Ref<engine::Camera> mapCamera;
  BattleState gameState = BattleState::PREPARING;
  std::vector<engine::Ref<BattleCharacterSlot>> listPlayerCharacterSlots;
  std::vector<engine::Ref<BattleCharacterSlot>> listEnemyCharacterSlots;
  std::vector<engine::Ref<MusicBattleCharacterDeckUI>> listCharacterDeckUI;
  std::vector<engine::Ref<LoopCharacter>> listPlayerCharacters;
  std::vector<engine::Ref<LoopCharacter>> listEnemyCharacters;
  MusicBattlePlayerData playerData;
  MusicBattlePlayerData enemyData;
  engine::Ref<MusicBattleController> battleMusicLoopController;
  // Lowered by one at each placement, with no floor: the player may place past it (the HUD shows 0).
  int numPlayerCharacterAvailable = kDefaultAvailable;
  int numEnemyCharacterAvailable = kDefaultAvailable;
  int currentTurn = 0;
  engine::Ref<MusicBattleGameUI> gameUI;
  engine::Ref<engine::GameObject> iconHand;
  engine::Ref<BattleCharacterSlot> currentSlotSelected;

  static void Describe(engine::TypeBuilder<MusicBattleGameController>& type);

  void Awake() override;
  // InitBattleScene, then StartBattle.
  void Start() override;

  virtual engine::Routine PlayAttack(engine::Ref<BattleCharacterSlot> attacker,
                                     engine::Ref<BattleCharacterSlot> target, int damage, int targetHp);
  // The attacker's attack minus the defender's defence, unbounded, the same every time.
  virtual int CalculateDamage(const MusicBattleCharacter& attacker, const MusicBattleCharacter& defender);
  // Waits, plays the hits one by one, then checks the end of the battle.
  virtual engine::Routine PlayActions(std::vector<BattleAction> actions);
  virtual void InitBattleScene();
  // The opposing slot at `index` when a living fighter stands there, else the nearest living one below
  // the index, else the nearest above it; null when there is none. An index outside the list starts
  // from the list's last slot.
  virtual BattleCharacterSlot* FindTarget(int index,
                                          const std::vector<engine::Ref<BattleCharacterSlot>>& slots);
  virtual void FitCamerasToScreen();

  void StartBattle();
  void OnLoop();
  void OnBeat() {}
  void StartPreparePhase();
  void StartAttackPhase();
  engine::Routine PlaceEnemyCharacters();
  // A shuffled draw from the side's roster, leaving out the player's offered, unpicked entries: at most
  // as many characters as the deck has entries.
  std::vector<LoopCharacter*> DrawCharacters(const MusicBattlePlayerData& side) const;
  void PlaceRemainingDeckCharacters();
  // Every fighter on the field attacks once, fastest first; all damage is applied before this returns.
  std::vector<BattleAction> ResolveAttacks();
  void CheckGameOver();
  void EndBattle(bool win);

  bool CanPickCharacter(const MusicBattleCharacterDeckUI* entry, const BattleCharacterSlot* slot) const;
  void PickCharacter(MusicBattleCharacterDeckUI* entry, BattleCharacterSlot* slot);
  void SelectNextSlot();
  // The first slot without a living fighter; null when every slot holds one.
  static BattleCharacterSlot* GetEmptySlot(const std::vector<engine::Ref<BattleCharacterSlot>>& slots);
  void OnClickButtonHome();

 private:
  static int CountLivingFighters(const std::vector<engine::Ref<BattleCharacterSlot>>& slots);
  void TweenPhaseTimer(bool prepare);
};

}  // namespace tapline
