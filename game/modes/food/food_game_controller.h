#pragma once

#include <functional>
#include <vector>

#include "engine/core/component_type.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/math/color.h"
#include "game/catalogue/song.h"
#include "game/gameplay/game_controller.h"
#include "game/modes/food/disk.h"
#include "game/stage/food.h"

namespace tapline {

class Character;

// The food mode: a table of covered disks, each dealt a random song. A tapped disk opens and plays an
// excerpt of its song with the scene's own player against the stage's opponent standing at the disk; then
// the disk shows the stage's food, and eating it is the only way to gain health. Songs follow one another
// on the table with health carried over until it runs out and the revivals are used: the food result.
class FoodGameController : public GameController {
 public:
  // The health a free and a paid revival set, of the mode's maximum.
  static constexpr float kFreeRevivalHealth = 15;
  static constexpr float kPaidRevivalHealth = 30;
  // How far below the disk the opponent stands, and below the player's top the food flies to.
  static constexpr float kOpponentBelowDisk = 0.2f;
  static constexpr float kFoodBelowPlayerTop = 3;
  static constexpr float kEatSeconds = 0.5f;
  static constexpr int kOpponentSortingOrder = 21;

  engine::Ref<engine::GameObject> boxSquarePrefabDefault;
  engine::Ref<engine::GameObject> boxSquareLongPrefabDefault;
  // The table, in dealing order.
  std::vector<engine::Ref<Disk>> disks;
  // The scene's own character: the player of every song.
  engine::Ref<Character> defaultPlayer;
  // Songs not yet dealt in this pass over the offline list.
  std::vector<SongPtr> songPool;
  // The disk whose song loads or plays; none between songs.
  engine::Ref<Disk> currentDisk;
  // The eating, intro and end-game clips (played as stage sequence objects); each may be absent.
  engine::Ref<engine::GameObject> videoPlayerEat;
  engine::Ref<engine::GameObject> videoPlayerEnter;
  engine::Ref<engine::GameObject> videoPlayerEndGame;
  // The foods of stages that name none.
  std::vector<engine::Ref<Food>> listFoodDefault;
  int dealCount = 0;

  static void Describe(engine::TypeBuilder<FoodGameController>& type);

  // --- Replaced steps of the base -----------------------------------------------------------------------
  void Start() override;
  void initGame(Song& song, const std::string& chartText, bool reload) override;
  engine::Routine RunStartAnimationsCor() override;
  engine::Routine LoadGameCor(Song song) override;
  void OnMapDataLoaded(MapData* stage) override;
  engine::Routine LoadMyPlayer(engine::Ref<MapData> tMapCharacter) override;
  engine::Routine LoadOPPlayer(engine::Ref<MapData> tMapCharacter) override;
  engine::Routine LoadNoteThemeCor() override;
  void ApplyDifficultyConfig(int difficulty) override;
  void HandleTouchSuccessNote(BoxBase* /*note*/) override {}
  JudgementState PlayBoxTouchedEffectText(BoxBase* note) override;
  void GoToWinResultScreen() override;
  void GoToResultScreen(GameResultType result) override;
  void ShowGameOver() override;
  void Revival(bool halfHealth) override;
  void ResumeGame() override;
  void SkipAnimation() override;
  void DebugNextGame(int index) override;
  bool IsUnDying() override { return false; }
  void FocusCharacter(Character* /*character*/) override {}
  void PushFinishedSongActivity() override {}
  void GrantSongRewards(GameResultType /*result*/) override {}
  void ReportLostGame() override {}
  engine::Routine ReturnToMenuCor() override;
  bool GivesLongNoteHealth() const override { return false; }

  // --- The table ------------------------------------------------------------------------------------------
  // The songs a disk may be dealt: those of the build or downloaded that play a chart.
  static std::vector<SongPtr> DealableSongs();
  void RandomDisks();
  void DealDisk(Disk& disk);
  // Takes a song of the pool (refilled with the dealable songs when empty) into the disk, and returns it.
  SongPtr TakeRandomSong(Disk& disk);
  void OnDiskClicked(Disk* disk);
  void OpenDisk(Disk& disk);
  void EatFood(Disk& disk);
  // The disk's stage made available (downloaded when not in the build), then `then`; a stage that cannot
  // be had shows the download failure and gives the table back.
  engine::Routine EnsureSongMapCor(Song song, std::function<void()> then);
  engine::Routine PlayEatVideoCor();
  // The health a food gives: the difficulty index + DEFAULT_HEALTH_INCREASE_FOOD + the whole speed rate.
  int GetFoodHealth() const;

  // --- Choosing the food
  // ------------------------------------------------------------------------------------ None without an
  // opponent; a random food when the opponent has no bar colour of its own, else the food closest to that
  // colour (the earlier on ties). Null entries are never chosen.
  static Food* GetFood(const std::vector<engine::Ref<Food>>& foods, const MapData& stage);
  // The index of the first colour at the least distance from `target`; -1 for no colours.
  static int FindClosestColorIndex(const std::vector<engine::Color>& colors, engine::Color target);
  // Euclidean distance over red, green and blue; alpha does not count.
  static float ColorDistance(engine::Color a, engine::Color b);

 private:
  // The eating clip's or the end-game clip's marker set back to not played.
  static void Rearm(engine::GameObject* clip);
  // The stage a song ended on: the opponent and the stage copy go.
  void RemoveStage();
  // The table back for another pick after a stage could not be had.
  void GiveBackTable();

  bool healthPrepared_ = false;
  // The food of the stage loaded last; its stage is gone once its song has ended.
  engine::Ref<Food> lastStageFood_;
};

}  // namespace tapline
