// The stage in the game scene: its beat listeners, and a song played across the stages of a mod loader on
// the virtual audio device.
#include <set>
#include <string>
#include <vector>

#include "engine/core/transform.h"
#include "game/stage/all_mod_loader.h"
#include "game/stage/character.h"
#include "tests/game/catalogue/mod_stage_templates.h"
#include "tests/game/gameplay/gameplay_test_support.h"

namespace tapline::testing {
namespace {

// The expected order is the main player, the opponent, the other players, the stage's own listTick
// and then the companions, after whatever was registered before. Null entries in the lists are
// passed over.
TEST_F(GameplayTest, AStagesBeatListenersRegisterInOrderOnceEachAndUnregisterTogether) {
  engine::GameObject* stage = map_->GetGameObject();
  Character* player = ListeningCharacter(stage, "player");
  Character* opponent = ListeningCharacter(stage, "opponent");
  Character* secondPlayer = ListeningCharacter(stage, "second player");
  Character* companion = ListeningCharacter(stage, "companion");
  // The lamp has no Character. It reaches the clock through the stage's listTick alone, which
  // shows that listeners need not be characters.
  engine::GameObject* lamp = engine::GameObject::Create("lamp");
  lamp->AddComponent<BeatRecorder>();
  engine::GameObject* other = engine::GameObject::Create("someone else's listener");
  other->AddComponent<BeatRecorder>();
  // This listener is added to the music directly and belongs to no stage. It must keep its first
  // place during AddTick and be the one entry left after RemoveTick.
  music_->Add(other);
  map_->myPlayer = player;
  map_->opPlayer = opponent;
  map_->myPlayers = {player, secondPlayer, nullptr};
  map_->opPlayers = {opponent};
  map_->listTick = {lamp, nullptr};
  // The opponent doubles as the companion; the companion list adds one more.
  map_->selkaPlayer = opponent;
  map_->selkaPlayers = {opponent, companion};

  controller_->AddTick(map_);
  controller_->AddTick(map_);
  std::vector<const engine::GameObject*> listed;
  for (const auto& object : music_->listTick) listed.push_back(object.Get());
  EXPECT_EQ(listed, (std::vector<const engine::GameObject*>{
                        other, player->GetGameObject(), opponent->GetGameObject(),
                        secondPlayer->GetGameObject(), lamp, companion->GetGameObject()}));

  controller_->RemoveTick(map_);
  // An ASSERT, because the next line reads element 0 and must not run on an empty list.
  ASSERT_EQ(music_->listTick.size(), 1u);
  EXPECT_EQ(music_->listTick[0].Get(), other);
}

// Both stages are registered by name before a test body runs, so the loader can find them by the
// ids in its list. The helpers then compare the game's own MapData and the song clock with
// whichever stage is meant to be current.
class ModStageGameTest : public GameplayTest {
 protected:
  ModStageGameTest() {
    RegisterModStage("mod-play-first");
    RegisterModStage("mod-play-second");
  }

  // The song clock's character listeners, dead entries included (as null). Play's own listeners (a lucky
  // star that came up at random) belong to no stage.
  std::multiset<const engine::GameObject*> BeatListeners() const {
    // A multiset keeps duplicates, so a character registered twice, or a null left by a destroyed
    // stage, makes the comparison with CharactersOf fail.
    std::multiset<const engine::GameObject*> out;
    for (const auto& object : music_->listTick)
      if (!object || object->GetComponent<Character>()) out.insert(object.Get());
    return out;
  }
  static std::multiset<const engine::GameObject*> CharactersOf(const MapData& stage) {
    return {stage.myPlayer->GetGameObject(), stage.opPlayer->GetGameObject(),
            stage.selkaPlayer->GetGameObject()};
  }
  static size_t BeatsHeard(const MapData& stage) {
    return stage.myPlayer->GetGameObject()->GetComponent<BeatRecorder>()->bpms.size();
  }
  // The game's map_ stays the same object across a switch and takes over the references of the
  // loaded stage. Its fields are therefore compared one by one with those of `stage`.
  void ExpectGameStageIs(const MapData& stage) const {
    EXPECT_EQ(map_->myPlayer, stage.myPlayer);
    EXPECT_EQ(map_->opPlayer, stage.opPlayer);
    EXPECT_EQ(map_->selkaPlayer, stage.selkaPlayer);
    EXPECT_EQ(map_->textScoreBonusEffect, stage.textScoreBonusEffect);
    EXPECT_EQ(map_->tapEffect, stage.tapEffect);
    EXPECT_EQ(map_->animCustomGameOver, stage.animCustomGameOver);
    EXPECT_TRUE(stage.GetGameObject()->ActiveSelf());
    EXPECT_EQ(stage.GetTransform()->Parent(), controller_->background->GetTransform())
        << "under the game's background";
    EXPECT_EQ(BeatListeners(), CharactersOf(stage)) << "the beat listeners are the stage's characters";
  }
};

TEST_F(ModStageGameTest, TheSongWaitsForItsFirstStageAndSwitchesToTheNextAtItsTime) {
  // A pool of one: the second stage is loaded only when its time comes.
  auto* loader = map_->GetGameObject()->AddComponent<AllModLoader>();
  // The first number is the song time at which a stage takes over: the first from 0 s, the second
  // from 2 s.
  loader->listMapId = {{0, "mod-play-first", {}}, {2, "mod-play-second", {}}};
  loader->mapPoolSize = 1;
  map_->allModLoader = loader;
  StartSong(SectionChart({{1.5f, 0}}), 5);
  EXPECT_TRUE(loader->isLoadMapDone) << "the song is loaded once the loader's stages are there";
  ASSERT_TRUE(loader->listMapId[0].map);
  EXPECT_EQ(loader->listMapId[0].map->GetTransform()->Parent(), controller_->background->GetTransform());

  StepUntilMusicPlays();
  ASSERT_TRUE(loader->listMapId[0].map);
  const MapData& first = *loader->listMapId[0].map->GetComponent<MapData>();
  // Taken now because `first` refers into an object that the switch destroys. After the switch
  // only this Ref may be asked about it.
  const engine::Ref<engine::GameObject> firstObject = first.GetGameObject();
  ExpectGameStageIs(first);
  while (SongTime() < 1.9f) Step();
  EXPECT_GT(BeatsHeard(first), 0u);
  EXPECT_EQ(loader->currentMapIndex, 0);

  // Both the index and the changing flag are waited for, so the checks do not run in the middle of
  // a change. 120 frames bound the wait.
  for (int frame = 0; frame < 120 && (loader->currentMapIndex == 0 || loader->isChangingMap); ++frame) Step();
  ASSERT_EQ(loader->currentMapIndex, 1) << "the switch happened";
  EXPECT_GT(SongTime(), 2.0f);
  // One more frame lets the destruction of the old stage take effect before its Ref is read.
  Step();
  EXPECT_FALSE(firstObject) << "the first stage is gone";
  ASSERT_TRUE(loader->listMapId[1].map);
  const MapData& second = *loader->listMapId[1].map->GetComponent<MapData>();
  ExpectGameStageIs(second);

  // A further second of song time gives the new stage's player a beat to hear.
  const float switchedAt = SongTime();
  while (SongTime() < switchedAt + 1) Step();
  EXPECT_GT(BeatsHeard(second), 0u) << "beats reach the new stage's characters";
  EXPECT_TRUE(controller_->isPlaying());
}

}  // namespace
}  // namespace tapline::testing
