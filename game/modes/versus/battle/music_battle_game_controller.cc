/*
 * Runs a turn-based battle between two sides of slots, paced by the music clock. InitBattleScene
 * connects the clock's events and numbers the slots; OnLoop then alternates a prepare phase, which
 * offers deck characters and sends in enemies, with an attack phase. An attack phase first works
 * out its whole result on the fighters' hit points, then replays it in a coroutine of moves,
 * effects and slider changes, and the end of the replay decides whether the battle is over. The
 * phases and the deck entries share the reserve counts, the selected slot and gameState.
 */
#include "game/modes/versus/battle/music_battle_game_controller.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/wait.h"
#include "engine/tween/ease.h"
#include "engine/tween/tweens.h"
#include "game/core/debug_logger.h"
#include "game/modes/loop/loop_camera_fit.h"
#include "game/modes/loop/loop_character.h"
#include "game/modes/loop/music_battle_character.h"
#include "game/modes/versus/battle/battle_character_slot.h"
#include "game/modes/versus/battle/music_battle_character_deck_ui.h"
#include "game/modes/versus/battle/music_battle_controller.h"
#include "game/modes/versus/battle/music_battle_game_ui.h"

namespace tapline {

namespace {

const char* TrueFalse(bool value) {
  return value ? "True" : "False";
}

// An empty slot gives an empty name, so a replayed action can be logged even after its slot has
// been cleared.
std::string NameOf(const BattleCharacterSlot* slot) {
  const LoopCharacter* held = slot ? slot->character.Get() : nullptr;
  return held ? held->GetGameObject()->Name() : std::string();
}

// Fighter values the rolls never give break the battle's balance; they play, but the scene is reported.
void CheckFighterValues(const std::vector<engine::Ref<LoopCharacter>>& roster, const char* side) {
  for (const engine::Ref<LoopCharacter>& character : roster) {
    const MusicBattleCharacter* fighter = character.Get() ? character->musicBattleCharacter.Get() : nullptr;
    if (!fighter) continue;
    const std::string name = character->GetGameObject()->Name();
    if (fighter->maxHp < 1 || fighter->hp < 1)
      engine::Log::Error(std::string("Battle: the ") + side + " fighter " + name +
                         " starts without hit points (hp " + std::to_string(fighter->hp) + ", maxHp " +
                         std::to_string(fighter->maxHp) + ")");
    // A fighter is compared with itself here, not with its opponents; equal values pass, so attack
    // 5 with defence 5 is not reported.
    if (fighter->attack < fighter->defense)
      engine::Log::Error(std::string("Battle: the ") + side + " fighter " + name +
                         " attacks below its defence (" + std::to_string(fighter->attack) + " < " +
                         std::to_string(fighter->defense) + ")");
  }
}

}  // namespace

void MusicBattleGameController::Describe(engine::TypeBuilder<MusicBattleGameController>& type) {
  type.Inherit<SceneController>()
      .Field("listPlayerCharacterSlots", &MusicBattleGameController::listPlayerCharacterSlots)
      .Field("listEnemyCharacterSlots", &MusicBattleGameController::listEnemyCharacterSlots)
      .Field("listCharacterDeckUI", &MusicBattleGameController::listCharacterDeckUI)
      .Field("listPlayerCharacters", &MusicBattleGameController::listPlayerCharacters)
      .Field("listEnemyCharacters", &MusicBattleGameController::listEnemyCharacters)
      .Field("battleMusicLoopController", &MusicBattleGameController::battleMusicLoopController)
      .Field("numPlayerCharacterAvailable", &MusicBattleGameController::numPlayerCharacterAvailable)
      .Field("numEnemyCharacterAvailable", &MusicBattleGameController::numEnemyCharacterAvailable)
      .Field("gameUI", &MusicBattleGameController::gameUI)
      .Field("iconHand", &MusicBattleGameController::iconHand)
      .Operation("OnClickButtonHome", &MusicBattleGameController::OnClickButtonHome);
}

void MusicBattleGameController::Awake() {
  // Deck entries reach the battle through this reference, and so does the music clock unless
  // UseBattle named a battle.
  instance = this;
}

void MusicBattleGameController::Start() {
  InitBattleScene();
  StartBattle();
}

void MusicBattleGameController::InitBattleScene() {
  mainCamera = engine::Camera::Main();
  const engine::GameObject* map = engine::GameObject::Find("MapCamera");
  mapCamera = map ? map->GetComponent<engine::Camera>() : nullptr;
  FitCamerasToScreen();
  if (MusicBattleController* music = battleMusicLoopController.Get()) {
    // The listeners hold a checked reference because the clock's event lists may outlive this
    // controller.
    engine::Ref<MusicBattleGameController> self(this);
    music->onLoop.AddListener([self] {
      if (self.Get()) self->OnLoop();
    });
    music->onBeat.AddListener([self] {
      if (self.Get()) self->OnBeat();
    });
  } else {
    engine::Log::Error("Battle: the scene has no battle music; no phase will start");
  }
  for (size_t i = 0; i < listPlayerCharacterSlots.size(); ++i)
    if (BattleCharacterSlot* slot = listPlayerCharacterSlots[i].Get()) {
      // The index pairs the two sides: FindTarget tries the slot with the attacker's own index
      // first. isMyPlayer later selects which list an attacker aims at, and SetCharacter uses it
      // for mirroring and the entrance side.
      slot->slotIndex = static_cast<int>(i);
      slot->isMyPlayer = true;
    }
  for (size_t i = 0; i < listEnemyCharacterSlots.size(); ++i)
    if (BattleCharacterSlot* slot = listEnemyCharacterSlots[i].Get()) {
      slot->slotIndex = static_cast<int>(i);
      slot->isMyPlayer = false;
    }
  if (listPlayerCharacterSlots.size() != listEnemyCharacterSlots.size())
    engine::Log::Error("Battle: the sides have " + std::to_string(listPlayerCharacterSlots.size()) + " and " +
                       std::to_string(listEnemyCharacterSlots.size()) +
                       " slots; fighters without an opposite take the nearest one");
  if (listCharacterDeckUI.empty())
    engine::Log::Error("Battle: the scene has no deck entries; no side draws a character");
  if (listPlayerCharacters.empty()) engine::Log::Error("Battle: the player's roster is empty");
  if (listEnemyCharacters.empty()) engine::Log::Error("Battle: the enemy's roster is empty");
}

void MusicBattleGameController::FitCamerasToScreen() {
  FitLoopCamerasToScreen(mainCamera.Get(), mapCamera.Get());
}

void MusicBattleGameController::StartBattle() {
  currentTurn = 0;
  // DrawCharacters reads each side's roster from these objects, so they have to be built before
  // the first prepare phase.
  playerData = MusicBattlePlayerData(listPlayerCharacters, numPlayerCharacterAvailable);
  enemyData = MusicBattlePlayerData(listEnemyCharacters, numEnemyCharacterAvailable);
  CheckFighterValues(listPlayerCharacters, "player's");
  CheckFighterValues(listEnemyCharacters, "enemy's");
  if (MusicBattleGameUI* ui = gameUI.Get()) {
    ui->UpdateNumPlayerCharacterAvailable(numPlayerCharacterAvailable);
    ui->UpdateNumEnemyCharacterAvailable(numEnemyCharacterAvailable);
  }
}

void MusicBattleGameController::OnLoop() {
  if (gameState == BattleState::GAME_OVER) return;
  const MusicBattleController* music = battleMusicLoopController.Get();
  if (!music) return;
  const int loopIndex = music->loopIndex();
  // Loops count from 1, so loop 1 prepares, loop 2 attacks, loop 3 prepares again.
  if (loopIndex % 2 != 0)
    StartPreparePhase();
  else
    StartAttackPhase();
  // This runs after the phase has started, so deck characters placed by the attack phase are
  // animated in the same loop. Enemies arrive after a delay and join at the next one.
  for (auto* list : {&listPlayerCharacterSlots, &listEnemyCharacterSlots})
    for (size_t i = 0; i < list->size(); ++i)
      if (BattleCharacterSlot* slot = (*list)[i].Get(); slot && slot->character.Get())
        slot->character->PlayAnimationLoop(loopIndex, music->LoopHeardStart());
}

void MusicBattleGameController::TweenPhaseTimer(bool prepare) {
  MusicBattleGameUI* ui = gameUI.Get();
  if (!ui) return;
  if (engine::GameObject* other = (prepare ? ui->attackPhaseStatus : ui->preparePhaseStatus).Get())
    other->SetActive(false);
  if (engine::GameObject* shown = (prepare ? ui->preparePhaseStatus : ui->attackPhaseStatus).Get())
    shown->SetActive(true);
  engine::UiImage* timer = (prepare ? ui->preparePhaseImage : ui->attackPhaseImage).Get();
  if (!timer) return;
  // The timer image is the tween's target, so a countdown left from an earlier phase is found and
  // dropped before the fill returns to full.
  engine::Tweens::Kill(engine::Ref<engine::Object>(timer));
  timer->SetFillAmount(1);
  // The bar empties over exactly one loop, the length of a phase; without a clock the duration is
  // 0.
  const float seconds = battleMusicLoopController.Get() ? battleMusicLoopController->TIME_LOOP : 0.0f;
  engine::Ref<engine::UiImage> image(timer);
  engine::Tweens::To([image] { return image.Get() ? image->FillAmount() : 0.0f; },
                     [image](float fill) {
                       if (image.Get()) image->SetFillAmount(fill);
                     },
                     0.0f, seconds)
      .SetEase(engine::Ease::Linear)
      .SetTarget(engine::Ref<engine::Object>(timer));
}

void MusicBattleGameController::StartPreparePhase() {
  TweenPhaseTimer(true);
  gameState = BattleState::PREPARING;
  DebugLogger::Log("Prepare phase");
  std::vector<LoopCharacter*> draw = DrawCharacters(playerData);
  // This local copy limits how many offers are made now; the real count falls only when a
  // character is placed. With 2 available and three used entries, the first two are refilled and
  // the third stays dark.
  int available = numPlayerCharacterAvailable;
  for (size_t i = 0; i < listCharacterDeckUI.size(); ++i) {
    MusicBattleCharacterDeckUI* entry = listCharacterDeckUI[i].Get();
    // An entry whose character was not placed last time keeps its offer, since only used entries
    // are refilled.
    if (!entry || !entry->isUsed || draw.empty() || available <= 0) continue;
    entry->SetCharacter(draw.front());
    draw.erase(draw.begin());
    --available;
  }
  StartCoroutine(PlaceEnemyCharacters());
  // The last attack phase may have freed a slot, so the selection is worked out afresh.
  SelectNextSlot();
}

engine::Routine MusicBattleGameController::PlaceEnemyCharacters() {
  co_yield engine::Wait::Seconds(kEnemyPlaceDelay);
  // The draw is made after the wait, so it leaves out what the deck is offering at that moment.
  std::vector<LoopCharacter*> draw = DrawCharacters(enemyData);
  for (size_t i = 0; i < listEnemyCharacterSlots.size(); ++i) {
    BattleCharacterSlot* slot = listEnemyCharacterSlots[i].Get();
    // A slot is passed over while it holds any character, living or not. One enemy is placed per
    // free slot until the draw or the reserve runs out.
    if (!slot || slot->character.Get() || draw.empty() || numEnemyCharacterAvailable < 1) continue;
    slot->SetCharacter(draw.front());
    draw.erase(draw.begin());
    --numEnemyCharacterAvailable;
    if (MusicBattleGameUI* ui = gameUI.Get())
      ui->UpdateNumEnemyCharacterAvailable(numEnemyCharacterAvailable);
  }
}

std::vector<LoopCharacter*> MusicBattleGameController::DrawCharacters(
    const MusicBattlePlayerData& side) const {
  // Characters still on offer in the deck are left out for whichever side is drawing. Those
  // standing on the field are not, so a roster character can be drawn again.
  std::vector<const LoopCharacter*> excluded;
  for (const engine::Ref<MusicBattleCharacterDeckUI>& entry : listCharacterDeckUI)
    if (entry.Get() && entry->character.Get() && !entry->isUsed) excluded.push_back(entry->character.Get());
  std::vector<std::pair<uint32_t, LoopCharacter*>> keyed;
  for (const engine::Ref<LoopCharacter>& character : side.Characters()) {
    LoopCharacter* held = character.Get();
    if (!held || std::ranges::find(excluded, held) != excluded.end()) continue;
    // One non-negative key per character from the shared generator, so a seed fixes a whole battle.
    keyed.emplace_back(static_cast<uint32_t>(engine::Random::Range(0, 0x7fffffff)), held);
  }
  // Sorting by random key shuffles the roster; equal keys keep roster order, so the result depends
  // only on the keys.
  std::ranges::stable_sort(keyed, {}, &std::pair<uint32_t, LoopCharacter*>::first);
  std::vector<LoopCharacter*> draw;
  for (const auto& [key, held] : keyed) {
    // The deck size caps the draw of both sides: a roster of 8 with three entries yields 3
    // characters, and an empty deck yields none.
    if (draw.size() >= listCharacterDeckUI.size()) break;
    draw.push_back(held);
  }
  return draw;
}

void MusicBattleGameController::StartAttackPhase() {
  // From here CanPickCharacter refuses clicks, so the deck cannot change while the attacks are
  // resolved.
  gameState = BattleState::ATTACKING;
  TweenPhaseTimer(false);
  DebugLogger::Log("Attack phase");
  if (engine::GameObject* hand = iconHand.Get()) hand->SetActive(false);
  // Leftover offers go in first, so that these characters already fight in this phase.
  PlaceRemainingDeckCharacters();
  // All hit points are settled before the coroutine is started; the replay only shows the recorded
  // result.
  StartCoroutine(PlayActions(ResolveAttacks()));
}

void MusicBattleGameController::PlaceRemainingDeckCharacters() {
  for (size_t i = 0; i < listCharacterDeckUI.size(); ++i) {
    MusicBattleCharacterDeckUI* entry = listCharacterDeckUI[i].Get();
    BattleCharacterSlot* slot = currentSlotSelected.Get();
    // Once no slot is free the selection is null and the remaining entries keep their offers: with
    // two offers and one free slot, the second waits for a later phase.
    if (!entry || !entry->character.Get() || entry->isUsed || !slot) continue;
    --numPlayerCharacterAvailable;
    if (MusicBattleGameUI* ui = gameUI.Get())
      ui->UpdateNumPlayerCharacterAvailable(numPlayerCharacterAvailable);
    slot->SetCharacter(entry->character.Get());
    // The next pass of the loop reads the selection again, so it must move on after each placement
    // or the same slot would be filled twice.
    SelectNextSlot();
    entry->isUsed = true;
    entry->UpdateIconState();
  }
}

std::vector<BattleAction> MusicBattleGameController::ResolveAttacks() {
  std::vector<BattleCharacterSlot*> attackers;
  // Slots without a fighter are dropped here, which lets the sort below read the speed without a
  // null test.
  for (auto* list : {&listPlayerCharacterSlots, &listEnemyCharacterSlots})
    for (const engine::Ref<BattleCharacterSlot>& slot : *list)
      if (slot.Get() && slot->Fighter()) attackers.push_back(slot.Get());
  // The fastest attacks first. The sort is stable, so on equal speed the player's side goes before
  // the enemy's, and lower slots before higher ones.
  std::ranges::stable_sort(attackers, std::greater<>{},
                           [](const BattleCharacterSlot* slot) { return slot->Fighter()->speed; });
  std::vector<BattleAction> actions;
  for (BattleCharacterSlot* attacker : attackers) {
    MusicBattleCharacter* fighter = attacker->Fighter();
    // Damage is applied as the loop goes, so a fighter brought down by a faster one loses its
    // attack.
    if (!fighter || fighter->IsDead()) continue;
    BattleCharacterSlot* target = FindTarget(
        attacker->slotIndex, attacker->isMyPlayer ? listEnemyCharacterSlots : listPlayerCharacterSlots);
    MusicBattleCharacter* defender = target ? target->Fighter() : nullptr;
    if (!defender || defender->IsDead()) continue;
    const int damage = CalculateDamage(*fighter, *defender);
    defender->hp -= damage;
    // The hit points are stored per action because later attacks lower them further: 10 hit points
    // hit twice for 6 are recorded as 4 and then -2.
    actions.push_back({attacker, target, damage, defender->hp});
  }
  return actions;
}

BattleCharacterSlot* MusicBattleGameController::FindTarget(
    int index, const std::vector<engine::Ref<BattleCharacterSlot>>& slots) {
  const int count = static_cast<int>(slots.size());
  const auto living = [&](int at) -> BattleCharacterSlot* {
    if (at < 0 || at >= count) return nullptr;
    BattleCharacterSlot* slot = slots[static_cast<size_t>(at)].Get();
    return slot && slot->HasLivingFighter() ? slot : nullptr;
  };
  // The opposite slot is preferred, then lower slots going down, then higher ones going up. With
  // living fighters at 0 and 3, an attacker at 2 takes 0, although 3 is closer.
  if (BattleCharacterSlot* facing = living(index)) return facing;
  // An index past the end starts at the last slot: attacker 5 against three slots begins at 2.
  for (int at = std::min(index, count) - 1; at >= 0; --at)
    if (BattleCharacterSlot* below = living(at)) return below;
  for (int at = std::max(index + 1, 0); at < count; ++at)
    if (BattleCharacterSlot* above = living(at)) return above;
  return nullptr;
}

int MusicBattleGameController::CalculateDamage(const MusicBattleCharacter& attacker,
                                               const MusicBattleCharacter& defender) {
  // Attack 12 against defence 5 takes 7 hit points.
  return attacker.attack - defender.defense;
}

// The actions are taken by value because the coroutine goes on after its caller has returned.
engine::Routine MusicBattleGameController::PlayActions(std::vector<BattleAction> actions) {
  co_yield engine::Wait::Seconds(kPlaybackDelay);
  for (const BattleAction& action : actions) {
    const BattleCharacterSlot* attacker = action.attacker.Get();
    const BattleCharacterSlot* target = action.target.Get();
    DebugLogger::Log(
        "attacker :: " + NameOf(attacker) + " isMyPlayer :: " + TrueFalse(attacker && attacker->isMyPlayer) +
        " target :: " + NameOf(target) + " isMyPlayer :: " + TrueFalse(target && target->isMyPlayer) +
        " damage :: " + std::to_string(action.damage));
    // Each attack is waited for, so they play one at a time and a slot is back home before the
    // next move reads its position.
    co_yield PlayAttack(action.attacker, action.target, action.damage, action.targetHp);
  }
  // This is reached even when no attack took place, so a side with neither fighters nor reserves
  // still ends the battle.
  CheckGameOver();
}

engine::Routine MusicBattleGameController::PlayAttack(engine::Ref<BattleCharacterSlot> attacker,
                                                      engine::Ref<BattleCharacterSlot> target, int damage,
                                                      int targetHp) {
  if (!attacker.Get() || !target.Get()) co_return;
  engine::Transform* moving = attacker->GetTransform();
  const engine::Vector3 home = moving->Position();
  engine::Tweens::Move(moving, target->GetTransform()->Position(), kHitMoveSeconds);
  co_yield engine::Wait::Seconds(kHitMoveSeconds);
  // Either slot may have gone during the wait, so both are checked again before use.
  if (!attacker.Get() || !target.Get()) co_return;
  attacker->PlayAttackEffect(target->GetTransform());
  target->PlayDamageReceived(damage);
  // The recorded value decides, not the fighter's current hp, which already includes every attack
  // of the phase. With records 4 and -2, the first hit only lowers the slider and the second
  // removes the character.
  if (targetHp < 1) {
    target->DestroyCharacter();
  } else if (engine::Slider* slider = target->healthSlider.Get()) {
    // The slider runs from 0 to 1: 4 of 10 hit points move it to 0.4.
    const MusicBattleCharacter* fighter = target->Fighter();
    // A fighter set up with no full hit points would divide by zero: its slider shows empty instead.
    const float share = fighter && fighter->maxHp > 0
                            ? static_cast<float>(targetHp) / static_cast<float>(fighter->maxHp)
                            : 0.0f;
    engine::Ref<engine::Slider> bar(slider);
    engine::Tweens::To([bar] { return bar.Get() ? bar->Value() : 0.0f; },
                       [bar](float value) {
                         if (bar.Get()) bar->SetValue(value);
                       },
                       share, kHitMoveSeconds)
        .SetTarget(engine::Ref<engine::Object>(slider));
  }
  engine::Tweens::Move(moving, home, kHitMoveSeconds);
  co_yield engine::Wait::Seconds(kHitMoveSeconds);
}

int MusicBattleGameController::CountLivingFighters(
    const std::vector<engine::Ref<BattleCharacterSlot>>& slots) {
  return static_cast<int>(std::ranges::count_if(slots, [](const engine::Ref<BattleCharacterSlot>& slot) {
    return slot.Get() && slot->HasLivingFighter();
  }));
}

void MusicBattleGameController::CheckGameOver() {
  // An empty field alone loses nothing while reserves remain. The player's side is tested first,
  // so if both sides are spent the battle counts as lost.
  if (CountLivingFighters(listPlayerCharacterSlots) == 0 && numPlayerCharacterAvailable <= 0)
    EndBattle(false);
  else if (CountLivingFighters(listEnemyCharacterSlots) == 0 && numEnemyCharacterAvailable <= 0)
    EndBattle(true);
}

void MusicBattleGameController::EndBattle(bool win) {
  // This state stops the clock's stepping and makes OnLoop return early, so no further phase
  // begins.
  gameState = BattleState::GAME_OVER;
  if (MusicBattleController* music = battleMusicLoopController.Get()) music->StopAllMusic();
  if (MusicBattleGameUI* ui = gameUI.Get()) {
    // The loop clock stands still from here, so the phase timer stops where it is.
    for (engine::UiImage* timer : {ui->preparePhaseImage.Get(), ui->attackPhaseImage.Get()})
      if (timer) engine::Tweens::Kill(engine::Ref<engine::Object>(timer));
    ui->ShowGameOverPopup(win);
  }
}

bool MusicBattleGameController::CanPickCharacter(const MusicBattleCharacterDeckUI* entry,
                                                 const BattleCharacterSlot* slot) const {
  // Whether the entry was already used is not tested here; OnClick checks that before asking.
  return gameState != BattleState::ATTACKING && entry && entry->character.Get() && slot;
}

void MusicBattleGameController::PickCharacter(MusicBattleCharacterDeckUI* entry, BattleCharacterSlot* slot) {
  // Only null arguments are refused. The caller asks CanPickCharacter beforehand, and afterwards
  // marks the entry used and selects the next slot.
  if (!entry || !slot) return;
  slot->SetCharacter(entry->character.Get());
  --numPlayerCharacterAvailable;
  if (MusicBattleGameUI* ui = gameUI.Get())
    ui->UpdateNumPlayerCharacterAvailable(numPlayerCharacterAvailable);
}

void MusicBattleGameController::SelectNextSlot() {
  currentSlotSelected = GetEmptySlot(listPlayerCharacterSlots);
  BattleCharacterSlot* slot = currentSlotSelected.Get();
  // When no slot is free the selection becomes null and the hand stays where it was.
  if (engine::GameObject* hand = iconHand.Get(); hand && slot)
    hand->GetTransform()->SetPosition(slot->GetTransform()->Position());
}

BattleCharacterSlot* MusicBattleGameController::GetEmptySlot(
    const std::vector<engine::Ref<BattleCharacterSlot>>& slots) {
  // The first match in list order wins, so the player's side fills from the lowest index; null
  // means that no slot can take a character.
  for (const engine::Ref<BattleCharacterSlot>& slot : slots)
    if (slot.Get() && !slot->HasLivingFighter()) return slot.Get();
  return nullptr;
}

void MusicBattleGameController::OnClickButtonHome() {
  LoadScene(SCENE_MODE_SELECT());
}

}  // namespace tapline
