/*
 * Checks how a character picks, holds and leaves its poses: notes, misses and beats go in as
 * calls, and the tests read back curAnim, the animator, the material and the sorting orders. A
 * typical test builds a small animator controller, puts a character on it while the object is
 * inactive and then activates it, so that its start-up work sees the finished fields. Tests that
 * need a tempo create the running game before the character; without one the character falls back
 * to its timing for outside a game.
 */
#include "game/stage/character.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/render/material.h"
#include "engine/render/sprite_renderer.h"
#include "engine/resources/resources.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/game_static.h"
#include "game/gameplay/notes/music_controller.h"
#include "tests/support/world_fixture.h"

namespace tapline {
namespace {

using engine::AnimatorController;
using engine::AnimatorParameter;
using engine::AnimatorParameterType;
using engine::AnimatorState;
using engine::AnimatorTransition;
using engine::GameObject;

AnimatorState State(const std::string& name, float length, const std::string& clipName = {}) {
  // The clip shares the state's name unless another is given, which lets a test tell a search by
  // clip name from one by state name. Clips loop, so a state does not run out while a test is
  // looking at it.
  AnimatorState state;
  state.name = name;
  state.clip.name = clipName.empty() ? name : clipName;
  state.clip.length = length;
  state.clip.loop = true;
  return state;
}

AnimatorTransition OnTrigger(const std::string& to, const std::string& trigger) {
  AnimatorTransition t;
  t.to = to;
  t.trigger = trigger;
  return t;
}

// Records each long-note start, so refires can be timed.
class TimedCharacter : public Character {
 public:
  std::vector<float> starts;
  void SingLongStart(int index) override {
    // The character's own repeats arrive here too, because the method is virtual, so the list
    // holds the first call and its refires.
    starts.push_back(engine::Time::GameTime());
    Character::SingLongStart(index);
  }
};

class CharacterTest : public engine::testing::WorldTest {
 protected:
  CharacterTest() {
    auto miss = std::make_unique<engine::Material>("Tapline/Miss");
    // The flash colour starts out clear, so the miss colour found on a character's material must
    // have been put there by the character. Registering in the constructor puts the material in
    // place before a test makes its first character.
    miss->SetColor(engine::Material::kFlashColor, engine::Color::Clear());
    RegisterResource(Character::kMissMaterialPath, std::move(miss));
  }

  // A controller whose states are `states` (the first is the default) and whose triggers are `triggers`,
  // each leading from any state to the state of the same name when there is one.
  AnimatorController& Controller(std::vector<AnimatorState> states, const std::vector<std::string>& triggers,
                                 std::vector<std::string> floats = {}) {
    // Each controller has its own allocation, so the returned reference and the pointers held by
    // animators stay valid when the vector grows.
    auto& c = *controllers_.emplace_back(std::make_unique<AnimatorController>());
    c.states = std::move(states);
    for (const std::string& trigger : triggers) {
      // A trigger without a state of the same name is still added, but no transition uses it up.
      // It stays set after it fires, which is what lets a test read it with IsTriggerSet.
      c.parameters.push_back({trigger, AnimatorParameterType::Trigger});
      if (c.FindState(trigger)) c.anyStateTransitions.push_back(OnTrigger(trigger, trigger));
    }
    for (const std::string& name : floats) c.parameters.push_back({name, AnimatorParameterType::Float});
    return c;
  }

  // T is deduced from setUp unless the caller writes it out, and a bare lambda does not match
  // std::function in deduction, so callers wrap theirs in std::function<void(Character&)>. When
  // setUp is left out, T defaults to Character.
  template <class T = Character>
  T* Make(AnimatorController* controller, const std::function<void(T&)>& setUp = {}) {
    GameObject* go = GameObject::Create("Mira");
    go->SetActive(false);
    go->AddComponent<engine::SpriteRenderer>();
    auto* animator = go->AddComponent<engine::Animator>();
    if (controller) animator->ChangeController(controller);
    T* character = go->AddComponent<T>();
    // With a null controller the character has no animator to use, although the component is on
    // the object.
    character->animator = controller ? animator : nullptr;
    // Has to run before activation, because icons and idle clips set here are read when the
    // character starts.
    if (setUp) setUp(*character);
    go->SetActive(true);
    return character;
  }

  // A running game whose clock beats at `bpm`.
  MusicController* RunGame(int bpm) {
    auto* game = GameObject::Create("game")->AddComponent<GameController>();
    auto* music = GameObject::Create("music")->AddComponent<MusicController>();
    music->bpm = bpm;
    // Kept in step with bpm by hand: 120 gives 0.5 s. A test that changes one must change the
    // other as well.
    music->timePerBeat = 60.0f / bpm;
    game->musicController = music;
    GameObject::Create("static")->AddComponent<GameStatic>()->gameController = game;
    return music;
  }

  std::vector<std::unique_ptr<AnimatorController>> controllers_;
};

// With "Sing" and {0, 2} this gives Sing0 and Sing2, so a row can leave gaps in the triggers.
std::vector<std::string> Numbered(const std::string& prefix, std::vector<int> indexes) {
  std::vector<std::string> out;
  for (int i : indexes) out.push_back(prefix + std::to_string(i));
  return out;
}

TEST_F(CharacterTest, NotesFireTheirMirroredPoseWithTheLowerLaneAsFallback) {
  struct Row {
    const char* call;
    int index;
    bool swapped;
    std::vector<int> present;  // trigger indexes the controller has
    const char* fired;         // "" for none
  };
  // Mirroring swaps 0 with 3 and 4 with 7 and leaves 1 alone. It comes before the fallback, which
  // takes 4 off an index without a trigger. A swapped 4 becomes 7: Sing7 fires if present,
  // otherwise 7 - 4 = 3 does, even where Sing4 exists. Index 5 falls back to 1, and nothing fires
  // if that is missing too. Misses have no fallback, so 5 stays silent although MissNote1 is
  // there.
  const Row rows[] = {
      {"Sing", 0, false, {0, 1, 2, 3}, "Sing0"},
      {"Sing", 0, true, {0, 1, 2, 3}, "Sing3"},
      {"Sing", 1, true, {0, 1, 2, 3}, "Sing1"},
      {"Sing", 6, false, {0, 1, 2, 3}, "Sing2"},
      {"Sing", 4, true, {0, 1, 2, 3, 4}, "Sing3"},
      {"Sing", 4, true, {0, 1, 2, 3, 7}, "Sing7"},
      {"Sing", 5, false, {0, 2, 3}, ""},
      {"SingLongStart", 7, true, {0, 4}, "SingLongStart4"},
      {"SingLongStart", 5, false, {1}, "SingLongStart1"},
      {"SingLongEnd", 4, true, {3}, "SingLongEnd3"},
      {"MissNote", 3, true, {0, 1, 2, 3}, "MissNote0"},
      {"MissNote", 5, false, {1}, ""},
  };
  for (const Row& row : rows) {
    const std::string prefix = row.call;
    Character* c = Make(&Controller({State("Idle", 1)}, Numbered(prefix, row.present)));
    c->isSwapCharacter = row.swapped;
    if (prefix == "Sing") c->Sing(row.index);
    if (prefix == "SingLongStart") c->SingLongStart(row.index);
    if (prefix == "SingLongEnd") c->SingLongEnd(row.index);
    if (prefix == "MissNote") c->MissNote(row.index);
    const std::string where = prefix + " " + std::to_string(row.index) + (row.swapped ? " swapped" : "");
    EXPECT_EQ(c->curAnim, row.fired) << where;
    // An empty name means that curAnim must have stayed empty, and there is no trigger to look up.
    if (*row.fired) {
      EXPECT_TRUE(c->animator->IsTriggerSet(row.fired)) << where;
    }
  }
}

TEST_F(CharacterTest, AMissShowsTheMissMaterialUntilTheNextSingOrIdle) {
  Character* c = Make(&Controller({State("Idle", 1)}, {"Idle", "Sing1"}));
  auto* renderer = c->spriteRenderer.Get();
  ASSERT_NE(c->materialMiss.Get(), nullptr);
  EXPECT_EQ(c->materialMiss->Name(), "MissMaterial");
  EXPECT_EQ(c->materialMiss->GetColor(engine::Material::kFlashColor), c->colorChangeWhenMiss);
  EXPECT_EQ(c->materialMiss->GetColor(engine::Material::kColor), c->colorChangeWhenMiss);

  c->MissNote(2);
  EXPECT_EQ(c->curAnim, "") << "no miss trigger";
  EXPECT_EQ(renderer->SharedMaterial(), c->materialMiss.Get()) << "the material goes on anyway";
  c->Sing(1);
  EXPECT_EQ(renderer->SharedMaterial(), c->NormalMaterial());
  c->MissNote(0);
  // Outside a game each beat idles, so a single Tick is enough to bring the normal material back.
  c->Tick(120, 0);
  EXPECT_EQ(renderer->SharedMaterial(), c->NormalMaterial()) << "an idle restores it too";
  c->MissNote(0);
  c->Sing(5);
  EXPECT_EQ(renderer->SharedMaterial(), c->NormalMaterial()) << "a fallback without a trigger restores it";

  // A material put on from outside becomes the character's own.
  engine::Material glow("Tapline/Glow");
  renderer->SetSharedMaterial(&glow);
  // Once the miss has covered glow, glow is the material to go back to, so the next sing restores
  // it and not the one the character began with.
  c->MissNote(0);
  EXPECT_EQ(c->NormalMaterial(), &glow);
  c->Sing(1);
  EXPECT_EQ(renderer->SharedMaterial(), &glow);
}

TEST_F(CharacterTest, TheBeatNeverCutsASingPoseStillShowing) {
  struct Row {
    const char* last;   // curAnim before the beat
    const char* state;  // animator state
    bool idles;
  };
  // A beat is held back only when curAnim is a sing or a long-note start and the animator is not
  // in one of the idle states. The numbers are not compared: SingLongStart2 while in Sing1 still
  // holds. After a long-note end or a miss the beat goes through, even with the animator in Sing1.
  const Row rows[] = {{"Sing1", "Sing1", false},
                      {"Sing1", "Idle", true},
                      {"SingLongStart2", "idle_stop 1", true},
                      {"SingLongStart2", "Sing1", false},
                      {"SingLongEnd2", "Sing1", true},
                      {"MissNote0", "Sing1", true},
                      {"Sing0", "idle", true},
                      {"Sing0", "idle_stop 0", true}};
  for (const Row& row : rows) {
    Character* c = Make(&Controller({State("Idle", 1), State("idle", 1), State("idle_stop 1", 1),
                                     State("idle_stop 0", 1), State("Sing1", 1)},
                                    {"Idle"}));
    // State and curAnim are set directly, with no step in between, so a row can pair a last call
    // with a state it would not lead to.
    c->animator->Play(row.state);
    c->curAnim = row.last;
    c->Tick(100, 0);
    EXPECT_EQ(c->curAnim == "Idle", row.idles) << row.last << " in " << row.state;
  }
}

TEST_F(CharacterTest, IdleSpeedFitsTheClipToTheTempoOncePerTempo) {
  struct Row {
    bool dancing;
    int danceEveryNumBeats;
    float speed;
    int beatsPerIdle;
  };
  // A 1 s idle clip at 120 BPM: base speed 2 over (beats per idle - 0.15).
  const Row rows[] = {
      {false, 2, 2 / 1.85f, 2}, {true, 2, 2 / 0.85f, 1}, {true, 4, 2 / 1.85f, 2}, {true, 1, 2 / 0.85f, 1}};
  // At 120 BPM a beat is 0.5 s, so the 1 s clip gives the base of 2. Two beats per idle make 2 /
  // 1.85, about 1.08, and one makes 2 / 0.85, about 2.35. A dancer halves danceEveryNumBeats: 4
  // gives 2 beats, 2 gives 1, and 1 stays at 1 instead of dropping to 0.
  for (const Row& row : rows) {
    std::vector<AnimatorState> states = {State("Idle", 1)};
    // The dance triggers are in the controller for every row, so danceIdle can only follow from
    // the states added here.
    if (row.dancing) states.insert(states.end(), {State("danceLeft", 1), State("danceRight", 1)});
    Character* c =
        Make(&Controller(states, {"Idle", "danceLeft", "danceRight"}, {"IdleSpeed", "SingLongSpeed1"}),
             std::function<void(Character&)>([&](Character& ch) {
               ch.danceEveryNumBeats = row.danceEveryNumBeats;
               ch.idleClip = states[0].clip;
               ch.singLongClip = {State("a", 0.25f).clip, State("b", 0.25f).clip};
             }));
    EXPECT_EQ(c->danceIdle, row.dancing);
    c->Idle(120, 0);
    EXPECT_NEAR(c->animator->GetFloat("IdleSpeed"), row.speed, 1e-3) << row.danceEveryNumBeats;
    EXPECT_EQ(c->BeatsPerIdle(), row.beatsPerIdle);
    // The 0.25 s clip has to fill a beat of 0.5 s, hence 0.25 / 0.5.
    EXPECT_FLOAT_EQ(c->animator->GetFloat("SingLongSpeed1"), 0.5f) << "the hold clip lasts one beat";

    // No row works out to 7, so a second write by Idle would be seen.
    c->animator->SetFloat("IdleSpeed", 7);
    c->Idle(120, 0);
    EXPECT_EQ(c->animator->GetFloat("IdleSpeed"), 7) << "the same tempo sets no float";
  }
}

TEST_F(CharacterTest, SortingKeepsTheLayersInsideTheCharacter) {
  struct Row {
    std::vector<int> orders;
    int set;  // -1: only read
    int read;
    std::vector<int> after;
  };
  // Reading keeps the result within 0 to 1000, so -5 reads as 0 and 1200 as 1000, while the
  // renderers keep their own orders. Setting moves all layers by one offset: {3, 5, 4} set to 10
  // shifts by 7 to {10, 12, 11}, so their order among themselves holds. Without renderers a set
  // has nothing to move and the read gives 0.
  const Row rows[] = {{{-5, 3}, -1, 0, {-5, 3}},
                      {{1200}, -1, 1000, {1200}},
                      {{3, 5, 4}, 10, 10, {10, 12, 11}},
                      {{}, 10, 0, {}}};
  for (const Row& row : rows) {
    GameObject* go = GameObject::Create("Orin");
    std::vector<engine::SpriteRenderer*> renderers;
    for (size_t i = 0; i < row.orders.size(); ++i) {
      GameObject* part = GameObject::Create("part");
      part->GetTransform()->SetParent(go->GetTransform());
      // In the {3, 5, 4} row this hides the 5, which must still move to 12.
      part->SetActive(i != 1);  // hidden parts count as well
      renderers.push_back(part->AddComponent<engine::SpriteRenderer>());
      renderers.back()->SetSortingOrder(row.orders[i]);
    }
    auto* c = go->AddComponent<Character>();
    if (row.set >= 0) c->SetSortingOrder(row.set);
    EXPECT_EQ(c->GetSortingOrder(), row.read);
    for (size_t i = 0; i < renderers.size(); ++i) EXPECT_EQ(renderers[i]->SortingOrder(), row.after[i]);
  }
}

TEST_F(CharacterTest, ChartNamesAndSidesPickSlotsAndMirroring) {
  // Blanks around a name and its case do not matter. A name that is wholly a number gives that
  // number, -1 included, while 3x is not one and gives 0 like an unknown or empty name. tesk
  // contains sk and still gives 1, so sk has to be the whole name.
  const std::pair<const char*, int> names[] = {{"  SK ", 2},    {"Selka", 2}, {"tesk", 1},
                                               {"OPPONENT", 1}, {" 7 ", 7},   {"-1", -1},
                                               {"mira", 0},     {"", 0},      {"3x", 0}};
  for (const auto& [name, type] : names) EXPECT_EQ(Character::GetCharacterType(name), type) << name;

  struct Row {
    bool drawnForPlayer;
    CharacterSide side;
    bool swapped;
  };
  // A character is mirrored when it stands on the side it was not drawn for. The Selka side does
  // not mirror either kind.
  const Row rows[] = {{true, CharacterSide::Dorvin, false}, {true, CharacterSide::Opponent, true},
                      {false, CharacterSide::Dorvin, true}, {false, CharacterSide::Opponent, false},
                      {true, CharacterSide::Selka, false},  {false, CharacterSide::Selka, false}};
  Character* c = Make(nullptr);
  for (const Row& row : rows) {
    // Starts from the opposite of the expected value, so a call that wrote nothing would fail the
    // row.
    c->isSwapCharacter = !row.swapped;
    c->isDorvinPrefab = row.drawnForPlayer;
    c->SetSwapDirection(row.side);
    EXPECT_EQ(c->isSwapCharacter, row.swapped) << row.drawnForPlayer << " " << static_cast<int>(row.side);
  }
}

TEST_F(CharacterTest, ANamedAnimationLocksTheCharacterForItsClipsLength) {
  // State and request are both Hey while the clip is Hey_long, so the search has to accept a clip
  // whose name contains the request. No duration is passed, so the clip's 0.5 s sets the length of
  // the lock.
  Character* c = Make(&Controller({State("Idle", 1), State("Hey", 0.5f, "Hey_long")}, {"Idle", "Sing0"}));
  c->PlayAnimationByName("Hey");
  EXPECT_TRUE(c->animator->GetCurrentAnimatorStateInfo().IsName("Hey")) << "found by containment";
  EXPECT_EQ(c->curAnim, "Hey");
  EXPECT_TRUE(c->IsPlayingNamedAnimation());
  Step(20);  // 0.33 s
  c->Sing(0);
  c->MissNote(0);
  c->Tick(120, 0);
  EXPECT_EQ(c->curAnim, "Hey") << "notes, misses and beats change nothing";
  EXPECT_EQ(c->spriteRenderer->SharedMaterial(), c->NormalMaterial());
  // With the 20 frames before, this makes 33 since the start, past the 30 that 0.5 s takes.
  Step(13);  // 0.55 s
  EXPECT_FALSE(c->IsPlayingNamedAnimation());
  c->Sing(0);
  EXPECT_EQ(c->curAnim, "Sing0");

  c->PlayAnimationByName("Nope");
  EXPECT_FALSE(c->IsPlayingNamedAnimation()) << "no clip, nothing";
  c->PlayAnimationByName("Hey");
  // No frame passes after the animation starts, so the lock cannot have run out by itself.
  c->GetGameObject()->SetActive(false);
  EXPECT_FALSE(c->IsPlayingNamedAnimation()) << "disabling clears the lock at once";
}

TEST_F(CharacterTest, AHeldLongNoteRefiresAtAPeriodFixedByItsFirstRefire) {
  MusicController* clock = RunGame(120);
  auto* c = Make<TimedCharacter>(&Controller({State("Idle", 1)}, {"SingLongStart0"}));
  EXPECT_FLOAT_EQ(c->SingTime(), 0.165f);
  c->SingLongStart(0);
  // 0.165 s is 9.9 frames, so the first refire lands on frame 10 and the 12 steps hold exactly
  // one, giving two starts.
  Step(12);
  ASSERT_EQ(c->starts.size(), 2u);
  clock->bpm = 60;  // after the first refire the period no longer follows the tempo
  clock->timePerBeat = 1;
  // At 60 BPM the sing time would double to 0.33 s, about 20 frames, yet the gaps must stay at 10.
  // The 42 frames so far have room for refires at 10, 20, 30 and 40.
  Step(30);
  ASSERT_GE(c->starts.size(), 4u);
  for (size_t i = 1; i < c->starts.size(); ++i)
    EXPECT_NEAR(c->starts[i] - c->starts[i - 1], 10 * kFrame, 1e-4) << "refire " << i;
  c->SingLongEnd(0);
  const size_t count = c->starts.size();
  // Two refire periods, long enough for a repeat that had survived the end to show up.
  Step(20);
  EXPECT_EQ(c->starts.size(), count);
}

TEST_F(CharacterTest, ADancerDancesOnEvenBeatsUntilItsFirstSpeedUpdateThenEveryBeat) {
  MusicController* clock = RunGame(120);
  Character* c = Make(&Controller({State("idle_stop", 1), State("danceLeft", 1), State("danceRight", 1)},
                                  {"Idle", "danceLeft", "danceRight"}));
  ASSERT_TRUE(c->danceIdle);
  std::vector<std::string> fired;
  for (int beat = 1; beat <= 5; ++beat) {
    clock->beatIndex = beat;
    // Cleared before each beat, so an empty entry in the list means that nothing fired and not
    // that an old name was left over.
    c->curAnim.clear();
    c->Tick(120, 0);
    fired.push_back(c->curAnim);
    // An update of zero length lets the animator use up the trigger and change state without any
    // time passing.
    c->animator->Update(0);
  }
  // Beat 1 is odd and is skipped. Beat 2 dances and sets the speed for the first time, after which
  // beats 3 and 5 dance as well. The sides alternate, beginning with the right.
  EXPECT_EQ(fired, (std::vector<std::string>{"", "danceRight", "danceLeft", "danceRight", "danceLeft"}));
}

TEST_F(CharacterTest, OutsideAGameEveryBeatIdlesAndSingTimeUsesAHalfSecondStep) {
  // danceEveryNumBeats is set to 4, yet all three beats below must idle: without a game there is
  // no beat index to space them by.
  Character* c = Make(&Controller({State("Idle", 1)}, {"Idle"}),
                      std::function<void(Character&)>([](Character& ch) { ch.danceEveryNumBeats = 4; }));
  // This comes to 0.66 s, four times the 0.165 s that a game at 120 BPM gives.
  EXPECT_FLOAT_EQ(c->SingTime(), 4 * 0.33f * 0.5f);
  for (int beat = 0; beat < 3; ++beat) {
    c->curAnim.clear();
    c->Tick(90, 0);
    EXPECT_EQ(c->curAnim, "Idle") << beat;
  }
}

TEST_F(CharacterTest, IconsFillTheirFrameListsFromTheSingleIcons) {
  engine::Texture2D texture(4, 4);
  // The test owns the sprites and the character only points at them, so they have to stay alive
  // until the last check.
  std::unique_ptr<engine::Sprite> normalIcon = engine::Sprite::Create(&texture);
  std::unique_ptr<engine::Sprite> dieIcon = engine::Sprite::Create(&texture);
  engine::Sprite* normal = normalIcon.get();
  engine::Sprite* die = dieIcon.get();
  Character* c = Make(nullptr, std::function<void(Character&)>([&](Character& ch) {
                        ch.icon = normal;
                        ch.iconDie = die;
                      }));
  // No full icon was given, so the normal one stands in for it and then fills its frame list too.
  EXPECT_EQ(c->iconFull.Get(), normal);
  ASSERT_EQ(c->iconAnimated.size(), 1u);
  EXPECT_EQ(c->iconAnimated[0].Get(), normal);
  ASSERT_EQ(c->iconFullAnimated.size(), 1u);
  EXPECT_EQ(c->iconFullAnimated[0].Get(), normal);
  ASSERT_EQ(c->iconDieAnimated.size(), 1u);
  EXPECT_EQ(c->iconDieAnimated[0].Get(), die);
}

TEST_F(CharacterTest, TheFootPointPlacesTheCharacter) {
  Character* c = Make(nullptr);
  GameObject* anchor = GameObject::Create("anchor");
  anchor->GetTransform()->SetLocalPosition({0.5f, -1, 0});
  c->SetFootTransform(anchor->GetTransform());
  ASSERT_NE(c->footTranform.Get(), nullptr);
  // The foot goes by its own name, not the anchor's, so code that looks for a foot finds it
  // whatever the anchor was called.
  EXPECT_EQ(c->footTranform->GetGameObject()->Name(), "foot");
  // It is the foot that lands on the given point, so the transform ends up at 3 - 0.5 = 2.5 and 3
  // - (-1) = 4.
  c->SetPosition(engine::Vector3{3, 3, 0});
  EXPECT_EQ(c->GetFootPosition(), (engine::Vector3{3, 3, 0}));
  EXPECT_EQ(c->GetTransform()->Position(), (engine::Vector3{2.5f, 4, 0}));

  Character* other = Make(nullptr);
  // Given another character, the position is taken from its foot at (3, 3), not from its transform
  // at (2.5, 4). This one had no foot point set by the test.
  other->SetPosition(*c);
  EXPECT_EQ(other->GetFootPosition(), c->GetFootPosition());
}

}  // namespace
}  // namespace tapline
