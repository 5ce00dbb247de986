/*
 * Drives single notes by hand against a controller that records misses and effects instead of
 * acting on them, so that each rule of a note can be read on its own. A test builds a note, places
 * it by its height over a perfect line at 0, and then either calls the touch methods itself or
 * moves the note and runs a frame to let it act. The order matters: a note is initialised, then
 * scaled, and given a few frames before it is moved, because a late reset of the touch state
 * follows initialisation. Score, combo and health live in the controller and its health bar, and
 * the notes of a test share one data record.
 */
#include "game/gameplay/notes/box_base.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "engine/services/haptics.h"
#include "engine/services/services.h"
#include "game/core/game_config.h"
#include "game/core/game_object_pool.h"
#include "game/events/event_handler.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/hud/health_bar.h"
#include "game/gameplay/notes/note_sprite_list.h"
#include "game/modes/food/food_game_controller.h"
#include "game/ui/animation/image_animate.h"
#include "tests/support/world_fixture.h"

namespace tapline {
namespace {

using engine::GameObject;
using engine::Vector3;
using State = JudgementState;

// Hold lengths below are written as multiples of this, because release scoring counts the held
// distance in units of it.
constexpr float D = 1.6f;  // GameConfig::DEFAULT_BOX_SIZE

// A controller that records what the notes hand it instead of acting on it.
template <class Base>
class Recording : public Base {
 public:
  struct Miss {
    int lane;
    int damage;
  };
  // Does not call the base, so a miss here costs no health and changes no combo.
  void MissNote(int lane, int damage, const std::string&) override { misses.push_back({lane, damage}); }
  // Keeps only the flag: the repeated effects of a hold arrive with false, which is how the hold
  // test picks them out.
  void addTouchEffect(BoxBase*, Vector3, int, GameObject*, bool keepAsLaneEffect) override {
    effects.push_back(keepAsLaneEffect);
  }
  // Lets a test choose whether the opponent's notes take the player's sprites.
  bool IsOpNoteSameWithPlayer() override { return opponentLooksLikePlayer; }

  std::vector<Miss> misses;
  std::vector<bool> effects;
  bool opponentLooksLikePlayer = false;
};

// A playing controller whose perfect line is at height 0 and exit line at -10, with the note container
// at the origin, and a note made like a template: head, and for holds a body with an end cap.
template <class Controller>
class NoteTestOf : public engine::testing::WorldTest {
 protected:
  NoteTestOf() {
    engine::Services::SetHaptics(haptics_);
    controller_ = GameObject::Create("game")->AddComponent<Recording<Controller>>();
    controller_->boxsContainer = GameObject::Create("boxes");
    controller_->gameState = GameController::GameState::PLAYING;
    controller_->timeWaitBeforStart = 1000000;  // the container stays where it is
    SetJudgeWindow(1);
    controller_->bottomLinePosition = {0, -10, 0};
    health_ = GameObject::Create("health")->AddComponent<HealthBar>();
    health_->MAX_HEALTH = 30;
    // Starts well below the maximum of 30, so a heal is not cut off at the top and can be
    // measured.
    health_->currentHealth = 10;
    controller_->healthBar = health_;
  }
  ~NoteTestOf() override { engine::Services::Reset(); }

  // Sets the ratio of the current speed to the base speed, by which the judging distances grow: a
  // hit 1.0 from the line is BAD at window 1 but PERFECT at window 2.
  void SetJudgeWindow(float window) {
    controller_->baseBoxSpeed = GameConfig::DEFAULT_BOX_SPEED;
    controller_->boxSpeed = window * GameConfig::DEFAULT_BOX_SPEED;
  }

  // Builds the note in the shape of a template. The drawing orders 10, 20 and 21 are the base
  // values to which initialisation adds its offsets. Without a body, the line fields stay unset,
  // as in a short note's template.
  BoxBase* Note(bool withBody = false) {
    GameObject* object = GameObject::Create("note");
    auto* box = object->AddComponent<BoxBase>();
    box->icon = Renderer("icon", object, 10);
    if (withBody) {
      box->line = Renderer("line", object, 20);
      box->lineObj = box->line->GetGameObject();
      box->lineEnd = Renderer("lineEnd", box->lineObj.Get(), 21);
    }
    box->SetInfo(controller_);
    box->boxBaseData = &record_;
    return box;
  }
  static engine::SpriteRenderer* Renderer(const char* name, GameObject* parent, int order) {
    GameObject* child = GameObject::Create(name);
    // Passing false keeps the child's local values, so it sits at the parent's origin.
    child->GetTransform()->SetParent(parent->GetTransform(), false);
    auto* renderer = child->AddComponent<engine::SpriteRenderer>();
    renderer->SetSortingOrder(order);
    return renderer;
  }
  // A note at height y; a length above 0 makes a hold of visual length `size`.
  static void Place(BoxBase* box, float y, bool opponent = false, float length = 0, float size = 1) {
    // Initialisation sets the note's place and side; the visual length is set after it, and may
    // differ from the length in the song.
    box->initBox(1, length, {0, y, 0}, 1, 1, opponent, true, "", 0, 1, 60);
    box->setScaleBox(size);
  }
  // Moves the note itself, since the container that would carry it stands still in this fixture.
  static void MoveTo(BoxBase* box, float y) { box->GetTransform()->SetLocalPosition({0, y, 0}); }
  // Past the note's fixed-step reset of the touch state after init.
  void SettleAfterInit() { Step(3); }

  std::shared_ptr<engine::CountingHaptics> haptics_ = std::make_shared<engine::CountingHaptics>();
  Recording<Controller>* controller_ = nullptr;
  HealthBar* health_ = nullptr;
  BoxBaseData record_;
};

using NoteTest = NoteTestOf<GameController>;

// The difficulty is normal (1) without a level controller, so a short note scores bonus + 2.
TEST_F(NoteTest, HitIsJudgedByDistanceToThePerfectLineAndScoredAtOnce) {
  struct Case {
    float window;
    float height;  // of the note; the perfect line is at 0
    State state;
  };
  // At window 1 a distance of 0.5 is still PERFECT, 0.75 still GOOD and 0.9 still COOL. Window 2
  // doubles these, so 1.2 is judged like 0.6 and 1.81 like 0.905, which is BAD. The sign makes no
  // difference: above and below the line count alike.
  const std::vector<Case> cases = {
      {1, 0, State::PERFECT},    {1, 0.5f, State::PERFECT}, {1, -0.5f, State::PERFECT},
      {1, 0.51f, State::GOOD},   {1, -0.75f, State::GOOD},  {1, 0.8f, State::COOL},
      {1, -0.9f, State::COOL},   {1, 0.95f, State::BAD},    {1, -1.5f, State::BAD},
      {2, 1.0f, State::PERFECT}, {2, -1.2f, State::GOOD},   {2, 1.7f, State::COOL},
      {2, 1.81f, State::BAD},
  };
  // One note serves all cases, so each Place must also make a note that was already hit ready to
  // be hit again.
  BoxBase* box = Note();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "window " << c.window << " height " << c.height);
    SetJudgeWindow(c.window);
    Place(box, c.height);
    const int before = controller_->score;
    // The distance passed is line minus note, hence the negated height.
    ASSERT_TRUE(box->touchedBox(-c.height, 0));
    EXPECT_EQ(box->GetBoxState(), c.state);
    EXPECT_TRUE(box->IsTouchEnd()) << "a short note ends its touch in the hit";
    // The combo is read after the hit, so it already includes this one: the first PERFECT has
    // combo 1, bonus 3 and a score of 5.
    const int bonus = c.state == State::PERFECT ? controller_->combo + 2
                      : c.state == State::GOOD  ? 2
                      : c.state == State::COOL  ? 1
                                                : 0;
    EXPECT_EQ(controller_->score - before, bonus + 2);
    EXPECT_EQ(box->touchDistance, -c.height);

    const int after = controller_->score;
    EXPECT_FALSE(box->touchedBox(0, 0)) << "a note is hit once";
    EXPECT_EQ(controller_->score, after);
    EXPECT_EQ(box->GetBoxState(), c.state);
  }
}

TEST_F(NoteTest, AReusedNoteKeepsItsLastJudgementUntilItsNextHit) {
  BoxBase* box = Note();
  EXPECT_EQ(box->GetBoxState(), State::BAD) << "a new note";
  Place(box, 0);
  box->touchedBox(0, 0);
  // Set to the opposite of the expected value, so that the check below shows that initialisation
  // wrote it.
  record_.isMainNote = false;
  // The second false hides the note. Initialisation clears the touch but leaves the judgement, so
  // a judgement means something only once isTouched is set.
  box->initBox(2, 0, {0, 5, 0}, 0, 0, false, false, "", 0, 0, 60);
  EXPECT_EQ(box->GetBoxState(), State::PERFECT);
  EXPECT_FALSE(box->isTouched);
  EXPECT_EQ(box->boxID, 2);
  EXPECT_TRUE(record_.isMainNote) << "a hidden note is a main note";
  EXPECT_FALSE(box->icon->GetGameObject()->ActiveSelf()) << "a hidden note shows no head";
}

// Repeated hold effects: each time the held distance passes the last one's by more than 3, after a
// PERFECT hit only; a GOOD hit holds without them.
TEST_F(NoteTest, HoldRepeatsItsEffectEveryThreeUnitsAfterAPerfectHit) {
  for (auto [height, state, effects] : {std::tuple{0.0f, State::PERFECT, 2}, {0.6f, State::GOOD, 0}}) {
    SCOPED_TRACE(height);
    // The controller outlives the cases, so the effects of the previous one are dropped first.
    controller_->effects.clear();
    BoxBase* box = Note(true);
    Place(box, height, false, 2, 12);
    ASSERT_TRUE(box->touchedBox(-height, 0));
    // Counted after the hit, so that haptics from the hit itself are left out.
    const int hapticsBefore = haptics_->Count(engine::HapticKind::MediumImpact);
    ASSERT_EQ(box->GetBoxState(), state);
    EXPECT_TRUE(box->canTouchLong);
    EXPECT_EQ(box->line->SortingOrder(), 99);
    // 3.0 is not more than 3 past the start, but 3.01 is and gives the first effect. 6.0 is only
    // 2.99 past that, and 6.02 gives the second. The step back to 2.0 gives none; it leaves
    // heldLength at 6.02, while the body, which follows the latest distance, is drawn with 12 - 2
    // = 10 left.
    for (float held : {3.0f, 3.01f, 6.0f, 6.02f, 2.0f}) box->longTouchedBox(held);
    EXPECT_EQ(haptics_->Count(engine::HapticKind::MediumImpact) - hapticsBefore, effects);
    EXPECT_EQ(std::count(controller_->effects.begin(), controller_->effects.end(), false), effects);
    EXPECT_FLOAT_EQ(box->heldLength, 6.02f) << "the largest distance held";
    EXPECT_FLOAT_EQ(box->lineObj->GetTransform()->LocalScale().y, 12 - 2.0f)
        << "the body shrinks to what is left";
    EXPECT_FALSE(box->IsTouchEnd());
  }
}

TEST_F(NoteTest, ReleaseScoresTheHeldLengthAndHealsByHoldUnits) {
  struct Case {
    float held;
    int score;  // ceil(held / D) + PERFECT bonus (3 at combo 1) + difficulty 1
    float bonus;
  };
  // Part units are rounded up for the score: 6.02 / 1.6 is about 3.76, which counts as 4 and
  // scores 4 + 3 + 1 = 8, the same as a hold of exactly 4 units. Two units score 6 and give no
  // health, while the two longer holds give 1.
  for (const Case& c : {Case{4 * D, 4 + 4, 1}, Case{2 * D, 2 + 4, 0}, Case{6.02f, 4 + 4, 1}}) {
    SCOPED_TRACE(c.held);
    // With the combo back at 0, the hit raises it to 1 and the PERFECT bonus is 3 in each case.
    controller_->combo = 0;
    controller_->score = 0;
    health_->currentHealth = 10;
    BoxBase* box = Note(true);
    Place(box, 0, false, 3, 20);
    box->touchedBox(0, 0);
    // Taken after the hit, so that only the health given by the release is compared.
    const float afterHit = health_->currentHealth;
    box->longTouchedBox(c.held);
    box->touchEnd();
    EXPECT_EQ(controller_->score, c.score);
    EXPECT_FLOAT_EQ(health_->currentHealth - afterHit, c.bonus);
    EXPECT_FALSE(box->lineObj->ActiveSelf());
  }
}

TEST_F(NoteTest, AHoldWhoseTailPassedTheLineEndsInTheHit) {
  BoxBase* box = Note(true);
  // The head is 4 below the line and the body is 3 long, so the tail is already 1 below it.
  // Nothing is left to hold, and the hit also ends the touch and scores.
  Place(box, -4, false, 0.5f, 3);
  ASSERT_TRUE(box->touchedBox(4, 0));
  EXPECT_TRUE(box->IsTouchEnd());
  EXPECT_EQ(box->heldLength, 0);
  EXPECT_EQ(box->GetBoxState(), State::BAD);
  EXPECT_EQ(controller_->score, 0 + 0 + 1) << "held 0, bonus 0, difficulty 1";
}

TEST_F(NoteTest, MissBelowTheMissLineCostsHoldUnitsOrTheStagesDamage) {
  struct Case {
    float damageSetting;
    float length;
    float size;
    int damage;
  };
  // With a setting of 0 the note's size decides: a hold of 3 units costs 2 and a short note 1. A
  // setting above 0 replaces this for both kinds, with its fraction cut off, so 5.7 costs 5.
  for (const Case& c :
       {Case{0, 1, 3 * D, 2}, Case{0, 0, D, 1}, Case{5.7f, 1, 3 * D, 5}, Case{5.7f, 0, D, 5}}) {
    SCOPED_TRACE(testing::Message() << c.damageSetting << " " << c.size);
    controller_->misses.clear();
    controller_->damageReceivedWhenMissNote = c.damageSetting;
    BoxBase* box = Note(c.length > 0);
    int missEvents = 0;
    box->onMiss.AddListener([&] { ++missEvents; });
    Place(box, 5, false, c.length, c.size);
    SettleAfterInit();
    // Subtracting the size puts the tail at -8 for long and short notes alike.
    MoveTo(box, -8 - c.size);
    Step();
    ASSERT_EQ(controller_->misses.size(), 1u);
    EXPECT_EQ(controller_->misses[0].damage, c.damage);
    EXPECT_EQ(controller_->misses[0].lane, 1);
    EXPECT_EQ(missEvents, 1);
    // The note stays below the line for more frames, and must not report the same miss again.
    Step(3);
    EXPECT_EQ(controller_->misses.size(), 1u) << "a note misses once";
  }
}

TEST_F(NoteTest, AStageEventThatTakesTheMissSuppressesIt) {
  auto* events = GameObject::Create("events")->AddComponent<EventHandler>();
  auto item = std::make_shared<NoteEventItem>();
  item->eventType = NoteEventType::MISS_NOTE;
  // This id matches any note, so the event applies without knowing the id that Place gives.
  item->noteID = EventHandler::ID_FOR_ALL_NOTE;
  item->mustHitSection = true;
  events->noteEvents.push_back(item);
  BoxBase* box = Note();
  int missEvents = 0;
  box->onMiss.AddListener([&] { ++missEvents; });
  Place(box, 5);
  SettleAfterInit();
  MoveTo(box, -8);
  Step();
  // The note still marks itself as missed, but neither the controller nor the listeners of onMiss
  // hear of it, so the miss costs nothing.
  EXPECT_TRUE(box->isTriggerMissed);
  EXPECT_TRUE(controller_->misses.empty());
  EXPECT_EQ(missEvents, 0);
}

TEST_F(NoteTest, OpponentNotesPlayThemselvesWithoutJudgementScoreOrHealth) {
  BoxBase* tap = Note();
  BoxBase* hold = Note(true);
  Place(tap, 1, true);
  Place(hold, 1, true, 1, 3);
  SettleAfterInit();
  // Just under the line, coming from 1 above it, so the next frame is the one that finds the line
  // crossed and the note plays itself.
  MoveTo(tap, -0.01f);
  MoveTo(hold, -0.01f);
  Step();
  EXPECT_TRUE(tap->IsTouchEnd());
  EXPECT_TRUE(tap->isTriggerPerfect) << "the perfect line was announced";
  EXPECT_EQ(tap->GetBoxState(), State::BAD) << "never judged";
  EXPECT_TRUE(hold->isTouched);

  // The held distance counts from where the touch began: 2.01 - 0.01 = 2. The tail is at -2.01 + 3
  // = 0.99, still above the line, so the hold goes on.
  MoveTo(hold, -2.01f);
  Step();
  EXPECT_FLOAT_EQ(hold->heldLength, 2);
  EXPECT_FALSE(hold->IsTouchEnd());
  // Now the tail is at -0.5, below the line, which ends the hold without any release.
  MoveTo(hold, -3.5f);
  Step();
  EXPECT_TRUE(hold->IsTouchEnd());
  EXPECT_EQ(controller_->score, 0);
  EXPECT_EQ(controller_->combo, 0);
  EXPECT_FLOAT_EQ(health_->currentHealth, 10);
}

TEST_F(NoteTest, PastTheExitLineANoteGoesBackToItsPool) {
  GameObjectPool pool;
  BoxBase* made = Note();
  pool.CreateInstance(made->GetGameObject(), controller_->boxsContainer->GetTransform());
  // Works on a copy taken from the pool, because the note has to find its way back to the pool
  // that handed it out.
  GameObject* copy = pool.Get(false);
  ASSERT_NE(copy, nullptr);
  auto* box = copy->GetComponent<BoxBase>();
  box->boxBaseData = &record_;
  Place(box, 5);
  SettleAfterInit();
  // Well past the exit line at -10, head and tail both.
  MoveTo(box, -20);
  Step();
  EXPECT_TRUE(box->isExited);
  EXPECT_FALSE(copy->ActiveSelf());
  ASSERT_EQ(pool.FreeList().size(), 1u);
  // The very same object must be free again, ready for the next request, and not destroyed.
  EXPECT_EQ(pool.FreeList()[0].Get(), copy);
  EXPECT_EQ(controller_->passedPlayerNoteCount, 1);
}

TEST_F(NoteTest, LookFollowsLaneSideAndDrawingOrder) {
  engine::Texture2D texture(4, 4);
  std::vector<std::unique_ptr<engine::Sprite>> sprites;
  BoxBase* box = Note();
  // Sprites 0 to 3 become the player's lanes and 4 to 7 the opponent's, so the opponent's lane 2
  // is sprite 6 and the player's is sprite 2.
  for (int i = 0; i < 8; ++i) {
    sprites.push_back(engine::Sprite::Create(&texture));
    (i < 4 ? box->iconSpriteList : box->iconSpriteListOpponent).emplace_back(sprites.back().get());
  }
  box->customColors[2] = {0.2f, 0.4f, 0.6f, 1};
  // The lane colours have alpha 1, so an alpha of 0.5 on the renderer shows whether tinting
  // overwrites it.
  box->icon->SetColor({1, 1, 1, 0.5f});
  record_.offsetSortingOrder = 3;

  box->initBox(1, 0, {}, 2, 2, true, true, "", 0, 6, 60);
  EXPECT_EQ(box->icon->GetSprite(), sprites[6].get()) << "the opponent's head of lane 2";
  EXPECT_EQ(box->icon->SortingOrder(), 10 + 3);
  const engine::Color tint = box->icon->GetColor();
  EXPECT_FLOAT_EQ(tint.g, 0.4f);
  EXPECT_FLOAT_EQ(tint.a, 0.5f) << "the renderer keeps its alpha";

  controller_->opponentLooksLikePlayer = true;
  box->initBox(1, 0, {}, 2, 2, true, true, "", 0, 6, 60);
  EXPECT_EQ(box->icon->GetSprite(), sprites[2].get());
  // Third initialisation of the same note. The order is 18 and does not pile up from call to call,
  // because each one starts again from the template's 10.
  box->initBox(1, 0, {}, 2, 2, false, true, "", 0, 2, 60);
  EXPECT_EQ(box->icon->SortingOrder(), 10 + 3 + 5) << "player notes draw above the opponent's";
}

// A template with animated lane looks plays the lane's frames where the renderer has an ImageAnimate and the
// side has frames for the lane; elsewhere the lane's single sprite shows.
TEST_F(NoteTest, AnimatedLaneLooksPlayWhereTheRendererAnimatesAndFallBackElsewhere) {
  engine::Texture2D texture(4, 4);
  std::vector<std::unique_ptr<engine::Sprite>> sprites;
  // The vector owns the sprites and the notes hold only references, so it has to last as long as
  // the note uses them.
  const auto sprite = [&] {
    sprites.push_back(engine::Sprite::Create(&texture));
    return engine::Ref<engine::Sprite>(sprites.back().get());
  };
  BoxBase* box = Note(true);
  for (int lane = 0; lane < 4; ++lane) {
    box->iconSpriteListOpponent.push_back(sprite());
    box->lineSpriteListOpponent.push_back(sprite());
  }
  auto* frames = box->GetGameObject()->AddComponent<NoteSpriteList>();
  for (int lane = 0; lane < 4; ++lane) frames->iconSpriteListOpponent.push_back({{sprite(), sprite()}});
  // Lane 2 lies beyond the end of this list, so the body of a lane 2 note must fall back to its
  // single sprite.
  frames->lineSpriteListOpponent.push_back({{sprite()}});  // lane 0 only
  auto* headAnimation = box->icon->GetGameObject()->AddComponent<ImageAnimate>();
  // The body does have an animation component, so its fallback below is due to the missing frames
  // alone.
  box->line->GetGameObject()->AddComponent<ImageAnimate>();

  box->initBox(1, 1, {}, 2, 2, true, true, "", 0, 6, 60);
  EXPECT_EQ(headAnimation->CurrentSprites(), frames->iconSpriteListOpponent[2].sprites);
  EXPECT_EQ(box->line->GetSprite(), box->lineSpriteListOpponent[2].Get()) << "no frames for lane 2";
  EXPECT_TRUE(box->line->GetGameObject()->ActiveSelf());
  Step();  // the animation takes its renderer when it starts
  EXPECT_EQ(box->icon->GetSprite(), frames->iconSpriteListOpponent[2].sprites[0].Get()) << "from frame 0";
}

TEST_F(NoteTest, ShortNoteTemplateWithoutHoldPartsTakesHeadColourAndOrder) {
  engine::Texture2D texture(4, 4);
  const std::unique_ptr<engine::Sprite> head = engine::Sprite::Create(&texture);
  BoxBase* box = Note();
  // Present but empty, and the head has no ImageAnimate, so the plain lane sprite has to be used.
  box->GetGameObject()->AddComponent<NoteSpriteList>();
  box->iconSpriteList.assign(4, engine::Ref<engine::Sprite>(head.get()));
  box->customColors[1] = {0.5f, 0.25f, 1, 1};
  // Line, lineObj and lineEnd are all unset on this note; initialisation must cope with that and
  // still dress the head.
  box->initBox(1, 0, {}, 1, 1, false, true, "", 0, 1, 60);
  EXPECT_EQ(box->icon->GetSprite(), head.get());
  EXPECT_FLOAT_EQ(box->icon->GetColor().g, 0.25f);
  EXPECT_EQ(box->icon->SortingOrder(), 10 + 5);
}

TEST_F(NoteTest, SetSpriteTakesLaneSpritesByColourName) {
  engine::Texture2D texture(4, 4);
  std::map<std::string, engine::Ref<engine::Sprite>> named;
  std::vector<std::unique_ptr<engine::Sprite>> owned;
  // The list order is the lane order: purple, blue, green and red are lanes 0 to 3, as the checks
  // below show by index.
  for (const std::string& colour : BoxBase::colorList)
    for (const char* part : {"0000", " hold piece0000", " hold end0000"}) {
      owned.push_back(engine::Sprite::Create(&texture));
      named[colour + part] = owned.back().get();
    }
  BoxBase* box = Note(true);
  const std::vector<engine::Ref<engine::Sprite>> before = box->iconSpriteList;

  std::map<std::string, engine::Ref<engine::Sprite>> withoutPurple = named;
  // The purple head acts as the test for a usable set. Without it nothing is taken, although the
  // other names are all there, and a null map is treated the same way.
  withoutPurple.erase("purple0000");
  box->SetSprite(&withoutPurple, true);
  box->SetSprite(nullptr, true);
  EXPECT_EQ(box->iconSpriteList, before) << "nothing changes without a purple head";
  EXPECT_EQ(box->icon->GetSprite(), nullptr);

  // False asks for a short note, so the hold pieces in the map are ignored even though this note
  // has a body.
  box->SetSprite(&named, false);
  ASSERT_EQ(box->iconSpriteList.size(), 4u);
  EXPECT_EQ(box->iconSpriteList[3].Get(), named["red0000"].Get());
  EXPECT_EQ(box->icon->GetSprite(), named["purple0000"].Get());
  EXPECT_TRUE(box->lineSpriteList.empty()) << "a short note takes heads only";

  box->SetSprite(&named, true);
  EXPECT_EQ(box->lineSpriteList[1].Get(), named["blue hold piece0000"].Get());
  EXPECT_EQ(box->lineEndSpriteList[2].Get(), named["green hold end0000"].Get());
  EXPECT_EQ(box->line->GetSprite(), named["purple hold piece0000"].Get());
}

using FoodModeNoteTest = NoteTestOf<FoodGameController>;

TEST_F(NoteTest, AHoldBodyGrowsFromTheHeadTheWayTheNoteCameAndEndsInItsCap) {
  engine::Texture2D texture(4, 4);
  const std::unique_ptr<engine::Sprite> sprite = engine::Sprite::Create(&texture);  // centred pivot
  BoxBase* box = Note();
  // Here the stretched object and the drawing are separate, the drawing being a child, so the
  // stretch and the placing inside it can be checked apart.
  box->lineObj = GameObject::Create("Line");
  box->lineObj->GetTransform()->SetParent(box->GetTransform(), false);
  box->line = Renderer("Body", box->lineObj.Get(), 20);
  box->line->SetSprite(sprite.get());
  // Scales the drawing to a height of 1 whatever the sprite's own size, so that the parent's scale
  // is directly the body's length.
  const float unitHigh = 1 / sprite->LocalBounds().Size().y;
  box->line->GetTransform()->SetLocalScale({1, unitHigh, 1});
  box->lineEnd = Renderer("LineEnd", box->lineObj.Get(), 21);
  struct Case {
    bool upward;
    float bodyY;  // centre of the unit-high drawing inside the stretched body
    float endY;
    float endScaleY;
  };
  // Offsets are in the parent's unstretched space: a centre at 0.5 and a cap at 1 become 2 and 4
  // under a stretch of 4. The cap's 0.25 cancels that stretch, so it keeps its own height, and its
  // sign flips with the direction.
  for (const Case& c : {Case{false, 0.5f, 1, -0.25f}, Case{true, -0.5f, -1, 0.25f}}) {
    SCOPED_TRACE(c.upward ? "moving up" : "moving down");
    box->isNoteDownToUp = c.upward;
    box->SetScaleBoxForLongNote(4);
    EXPECT_FLOAT_EQ(box->line->GetTransform()->LocalPosition().y, c.bodyY);
    EXPECT_FLOAT_EQ(box->lineEnd->GetTransform()->LocalPosition().y, c.endY);
    EXPECT_FLOAT_EQ(box->lineEnd->GetTransform()->LocalScale().y, c.endScaleY);
    EXPECT_FLOAT_EQ(box->lineObj->GetTransform()->LocalScale().y, 4);
  }
}

TEST_F(FoodModeNoteTest, AHeldNoteGivesNoHealthInTheFoodMode) {
  BoxBase* box = Note(true);
  Place(box, 0, false, 3, 20);
  box->touchedBox(0, 0);
  const float afterHit = health_->currentHealth;
  // The same hold of 4 units gives 1 health in the normal mode, so an unchanged value here comes
  // from the mode and not from too short a hold.
  box->longTouchedBox(4 * D);
  box->touchEnd();
  EXPECT_FLOAT_EQ(health_->currentHealth, afterHit);
  // Shows that the note was really scored, so the equal health above does not come from a release
  // that did nothing.
  EXPECT_GT(controller_->score, 0);
}

}  // namespace
}  // namespace tapline
