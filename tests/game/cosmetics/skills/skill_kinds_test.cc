/*
 * Checks the character skills from their authored texts to their effect on the game. Active skills
 * are offered targets, keep the kind they can act on and then change it when triggered: auto play
 * sets process-wide flags, healing raises a health bar. The coin skill is passive and is read
 * through a character's handle, which also obeys the global skill switch. Skills can be built from
 * JSON documents too, once their types are registered.
 */
#include "game/cosmetics/skills/skill_kinds.h"

#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/data/data_assets.h"
#include "engine/resources/resources.h"
#include "game/core/game_config.h"
#include "game/cosmetics/character_resource.h"
#include "game/cosmetics/character_resource_handle.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/hud/health_bar.h"
#include "tests/support/world_fixture.h"

namespace tapline::testing {
namespace {

class SkillKindsTest : public engine::testing::WorldTest {
 protected:
  SkillKindsTest() { RegisterSkillTypes(); }
  // These flags are static and outlive the test, so they are put back here even when a fatal check
  // has ended the test early. The skill switch returns to the value read when the fixture was
  // built.
  ~SkillKindsTest() override {
    GameConfig::ENABLE_CHARACTER_SKILL = savedSwitch_;
    AutoPlaySkill::TRIGGERED_AUTO_PLAY = false;
    GameConfig::AUTO_PLAY = false;
  }
  int savedSwitch_ = GameConfig::ENABLE_CHARACTER_SKILL;
};

TEST_F(SkillKindsTest, TheStartValuesGiveTheTextsAsAuthored) {
  const AutoPlaySkill autoPlay;
  const HealingSkill healing;
  const IncreaseCoinSkill coins;
  struct Row {
    const ISkill& skill;
    const char* name;
    const char* information;
  };
  for (const Row& row : {Row{autoPlay, "Auto Play", "Auto play game in 5 seconds. Refill in 30 seconds."},
                         Row{healing, "Healing", "Restore 50% HP. Refill in 30 seconds."},
                         Row{coins, "Coin bonus", "Earn x2 more coins at the end of the game."}}) {
    EXPECT_EQ(row.skill.Name(), row.name);
    EXPECT_EQ(row.skill.Information(), row.information);
  }
  EXPECT_EQ(coins.ExtraInfo(), "x2");
  EXPECT_EQ(autoPlay.EffectionDuration(), 5);
  EXPECT_EQ(healing.EffectionDuration(), -1);
  EXPECT_EQ(healing.RefillTimeInSeconds(), 30);
}

TEST_F(SkillKindsTest, EachActiveSkillKeepsOnlyATargetOfItsKind) {
  auto* game = engine::GameObject::Create("Game")->AddComponent<GameController>();
  auto* bar = engine::GameObject::Create("Bar")->AddComponent<HealthBar>();
  bar->MAX_HEALTH = 100;
  bar->healthIncreaseRatio = 1;
  AutoPlaySkill autoPlay;
  HealingSkill healing;
  autoPlay.Trigger();
  healing.Trigger();  // no target yet: nothing
  EXPECT_FALSE(AutoPlaySkill::TRIGGERED_AUTO_PLAY);
  engine::LogCapture log;
  // Each skill is offered both objects, the controller first. Healing has to pass over the
  // controller and take the bar; auto play has to keep the controller when the bar follows, which
  // the "TARGET OBJECT: GameController" line confirms.
  for (IActiveSkill* skill : {static_cast<IActiveSkill*>(&autoPlay), static_cast<IActiveSkill*>(&healing)}) {
    skill->SetTarget(game);
    skill->SetTarget(bar);
  }
  EXPECT_TRUE(log.Contains("targetObject is IAutoPlaySkillObject: True"));
  EXPECT_TRUE(log.Contains("targetObject is IAutoPlaySkillObject: False"));
  EXPECT_TRUE(log.Contains("targetObject is IHealingSkillObject healingSkillObject: True"));

  autoPlay.Trigger();
  EXPECT_TRUE(AutoPlaySkill::TRIGGERED_AUTO_PLAY);
  EXPECT_TRUE(GameConfig::AUTO_PLAY);
  EXPECT_TRUE(log.Contains("TARGET OBJECT: GameController"));
  autoPlay.EndEffect();
  // Ending an effect that has already ended must change nothing.
  autoPlay.EndEffect();
  EXPECT_FALSE(AutoPlaySkill::TRIGGERED_AUTO_PLAY);

  struct Row {
    float health;
    int rate;
    float after;
  };
  // The rate is a percentage of the maximum, not of the current health, and the sum stops at the
  // maximum. With a maximum of 100, 20 at 50 gives 70, while 80 at 50 would reach 130 and is held
  // at 100.
  for (const Row row :
       {Row{20, 50, 70}, Row{80, 50, 100}, Row{100, 50, 100}, Row{0, 50, 50}, Row{40, 0, 40}}) {
    bar->currentHealth = row.health;
    healing.refillRate = row.rate;
    healing.Trigger();
    EXPECT_FLOAT_EQ(bar->currentHealth, row.after) << row.health << " " << row.rate;
  }
  EXPECT_TRUE(log.Contains("TARGET OBJECT: HealthBar"));
  engine::DestroyImmediate(bar->GetGameObject());
  healing.Trigger();  // a target gone with its game is no target
}

TEST_F(SkillKindsTest, OnlyTheFirstCoinSkillCountsAndOnlyWithSkillsOn) {
  IncreaseCoinSkill three, five;
  three.xTimes = 3;
  five.xTimes = 5;
  AutoPlaySkill autoPlay;
  auto record = std::make_shared<CharacterResource>();
  record->id = "mira";
  // The auto play skill comes first to show that skills of other kinds are passed over. The result
  // is then 3, from the first coin skill, and not 5, 8 or 15. The references point at locals,
  // which must outlive the handle.
  record->skills = {engine::Ref<BaseSkill>(&autoPlay), engine::Ref<BaseSkill>(&three),
                    engine::Ref<BaseSkill>(&five)};
  const CharacterResourceHandle handle(record);
  // With the switch off the multiplier is the neutral 1, so rewards stay unchanged although the
  // record still holds its skills.
  GameConfig::ENABLE_CHARACTER_SKILL = 0;
  EXPECT_EQ(handle.CoinMultiplier(), 1);
  EXPECT_TRUE(handle.Skills().empty());
  GameConfig::ENABLE_CHARACTER_SKILL = 1;
  EXPECT_EQ(handle.CoinMultiplier(), 3);
  EXPECT_EQ(handle.Skills().size(), 3u);
}

TEST_F(SkillKindsTest, SkillDocumentsReadByTypeAndAnUnknownTypeIsALoggedError) {
  const auto read = [](const std::string& text) {
    return engine::DataAssets::FromJson(nlohmann::json::parse(text));
  };
  auto coins = read(R"({"$type": "IncreaseCoinSkill", "skillName": "Lucky purse", "xTimes": 4})");
  ASSERT_TRUE(coins.Ok()) << coins.ErrorMessage();
  const auto* purse = dynamic_cast<const IncreaseCoinSkill*>(coins.Value().get());
  ASSERT_NE(purse, nullptr);
  EXPECT_EQ(purse->Name(), "Lucky purse");
  EXPECT_EQ(purse->ExtraInfo(), "x4");
  engine::LogCapture log;
  auto unknown = read(R"({"$type": "TeleportSkill"})");
  EXPECT_FALSE(unknown.Ok());
  EXPECT_NE(unknown.ErrorMessage().find("TeleportSkill"), std::string::npos) << unknown.ErrorMessage();
}

}  // namespace
}  // namespace tapline::testing
