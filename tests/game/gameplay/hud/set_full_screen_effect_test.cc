/*
 * Drives a full screen effect component through its colon-separated text commands and reads the
 * results back from material properties. A test makes a component with Effect(), calls AddEffect()
 * to put a pass on the main or stage camera, then sends texts such as "glow:1:0.5" (name, seconds,
 * value) and steps frames. A second kind of text, such as "glow:0:2:1", stores a rest value, a
 * pull rate and a switch. Without a pass both kinds are recorded but write nothing, so the order
 * of calls matters. Components aimed at one camera share its pass, while property values live in
 * the material and outlast it.
 */
#include "game/gameplay/hud/set_full_screen_effect.h"

#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/instantiate.h"
#include "engine/core/log.h"
#include "engine/data/data_document.h"
#include "engine/prefs/player_prefs.h"
#include "game/core/logic_trigger.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/game_static.h"
#include "game/scenes/stage_effects_content.h"
#include "tests/support/world_fixture.h"

namespace tapline {
namespace {

using GameCamera = GameController::GameCamera;

// A running controller (inactive: only its fields take part) with a main and a stage camera, and effect
// components on a stage object. Frames last a quarter second, so timed changes land on exact values.
class SetFullScreenEffectTest : public engine::testing::WorldTest {
 protected:
  static constexpr double kStep = 0.25;

  // The game object is made inactive before the controller is added, so the controller is not
  // active even for a moment. The holder is what leads the effects to the controller, and from
  // there to its cameras.
  SetFullScreenEffectTest() {
    engine::GameObject* game = engine::GameObject::Create("game");
    game->SetActive(false);
    controller_ = game->AddComponent<GameController>();
    controller_->mainCamera = engine::GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
    controller_->mapCamera = engine::GameObject::Create("MapCamera")->AddComponent<engine::Camera>();
    holder_ = engine::GameObject::Create("holder")->AddComponent<GameStatic>();
    holder_->gameController = controller_;
    Frame();
  }

  // Each call makes a separate object, so several components can compete for one camera. No pass
  // exists until the caller runs AddEffect().
  SetFullScreenEffect* Effect(engine::Material* material, GameCamera camera = GameCamera::MainCamera) {
    auto* effect = engine::GameObject::Create("effect")->AddComponent<SetFullScreenEffect>();
    effect->material = material;
    effect->cameraType = camera;
    return effect;
  }
  void Frame(int frames = 1) { Step(frames, kStep); }
  // Null means that the camera carries no pass. Any camera type other than MapCamera is looked up
  // on the main camera.
  FullScreenShaderEffect* PassOn(GameCamera camera) const {
    engine::Camera* eye =
        camera == GameCamera::MapCamera ? controller_->mapCamera.Get() : controller_->mainCamera.Get();
    return eye->GetGameObject()->GetComponent<FullScreenShaderEffect>();
  }

  GameController* controller_ = nullptr;
  GameStatic* holder_ = nullptr;
  // Both materials are new for each test, so a property counts as missing until something writes
  // it. Tests with two components give them different materials to tell whose values are used.
  engine::Material material_{"Tapline/Test"};
  engine::Material other_{"Tapline/Test"};
};

TEST(ShaderPropertyTextTest, PartsSplitAtEveryColonAndNumbersReadInvariant) {
  struct Row {
    const char* text;
    std::vector<std::string> parts;
    // No row contains -7 as a number, so reading it back proves that the part was missing or
    // unreadable.
    float first;   // part 1, default -7
    float second;  // part 2, default -7
  };
  // An empty text still yields one empty part, and consecutive colons yield empty parts between
  // them. Numbers may carry spaces, an exponent, a currency sign, a trailing minus or parentheses
  // for a negative, so "(2.5)" is -2.5. Commas are simply dropped: "0,5" reads 5 and "1,,2" reads
  // 12, while "1.5.5" is no number and gives the default.
  const Row rows[] = {
      {"glow:2:0.8", {"glow", "2", "0.8"}, 2, 0.8f},
      {"glow", {"glow"}, -7, -7},
      {"", {""}, -7, -7},
      {"::", {"", "", ""}, -7, -7},
      {"glow:0,5:x", {"glow", "0,5", "x"}, 5, -7},  // ',' groups thousands
      {" glow : 1e1 :(2.5)", {" glow ", " 1e1 ", "(2.5)"}, 10, -2.5f},
      {"glow:$3:2-:extra:more", {"glow", "$3", "2-", "extra", "more"}, 3, -2},
      {"glow:1.5.5:1,,2", {"glow", "1.5.5", "1,,2"}, -7, 12},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    const ShaderPropertyText text(row.text);
    EXPECT_EQ(std::vector<std::string>(text.parts.begin(), text.parts.end()), row.parts);
    EXPECT_FLOAT_EQ(text.Number(1, -7), row.first);
    EXPECT_FLOAT_EQ(text.Number(2, -7), row.second);
  }
}

TEST(ShaderPropertyTextTest, TheSwitchIsOnUnlessAnIntegerAtOrBelowZero) {
  struct Row {
    const char* part;
    bool on;
  };
  // "0.0" and "1.5" are not integers, so they leave the switch on although the first equals zero.
  // The last row does not fit a 32-bit int and still reads as on.
  for (const Row row : {Row{"", true}, Row{"x", true}, Row{"1.5", true}, Row{"0.0", true}, Row{"1", true},
                        Row{" 7 ", true}, Row{"0", false}, Row{"-3", false}, Row{"99999999999", true}}) {
    SCOPED_TRACE(row.part);
    // Three filler parts put the tested text at index 3, the place of the switch in the rest data.
    EXPECT_EQ(ShaderPropertyText(std::string("p:0:0:") + row.part).Switch(3), row.on);
  }
}

TEST_F(SetFullScreenEffectTest, RestDataReadsDefaultsAndShortTextsAreLogged) {
  SetFullScreenEffect* effect = Effect(&material_);
  {
    engine::LogCapture log;
    effect->SetShaderProperty("glow:1");
    effect->AddShaderPropertyValue("glow:1");
    EXPECT_TRUE(log.Contains("SetShaderProperty :: paramStr need has 3 params"));
    effect->SetShaderPropertyAutoResetValueToDefaultData("glow:1:2");
    EXPECT_TRUE(log.Contains("SetShaderPropertyAutoResetValueToDefaultData :: paramStr must has 4 params"));
  }
  EXPECT_TRUE(effect->propertyControls.empty()) << "too few parts create no record";

  struct Row {
    const char* text;
    float rest, rate;
    bool on;
  };
  // The same name is used in all rows, so each text overwrites the one record. An unreadable rest
  // value becomes 0, an empty rate 0.5 and an empty switch on; a negative rate is stored as given,
  // and parts after the fourth are ignored.
  for (const Row row : {Row{"glow:x::", 0, 0.5f, true}, Row{"glow:0.25:2:0", 0.25f, 2, false},
                        Row{"glow:1:-1:-4", 1, -1, false}, Row{"glow:::1:more", 0, 0.5f, true}}) {
    SCOPED_TRACE(row.text);
    effect->SetShaderPropertyAutoResetValueToDefaultData(row.text);
    ASSERT_EQ(effect->propertyControls.size(), 1u) << "one record per name";
    const ShaderPropertyControl& control = effect->propertyControls[0];
    EXPECT_EQ(control.defaultValue, row.rest);
    EXPECT_EQ(control.returnSpeed, row.rate);
    EXPECT_EQ(control.autoReset, row.on);
  }
  // Records keep the order in which their names first appear, which the indexes below rely on.
  effect->SetShaderPropertyAutoResetValueToDefaultData(":0:0:0");
  effect->SetShaderPropertyAutoResetValueToDefaultData("Glow:0:0:0");
  ASSERT_EQ(effect->propertyControls.size(), 3u) << "names match exactly; the empty name is a name";
  EXPECT_EQ(effect->propertyControls[1].controlName, "");
  EXPECT_EQ(effect->propertyControls[2].controlName, "Glow");
  EXPECT_FALSE(material_.HasProperty("glow")) << "rest data writes no value";
}

TEST_F(SetFullScreenEffectTest, ChangesRunFromTheCallAndASecondOneStartsWhereTheFirstStood) {
  SetFullScreenEffect* effect = Effect(&material_);
  effect->SetShaderProperty("glow:0:1");
  EXPECT_FALSE(material_.HasProperty("glow")) << "no pass yet: the record only";
  ASSERT_NE(effect->FindControl("glow"), nullptr);

  effect->AddEffect();
  ASSERT_NE(PassOn(GameCamera::MainCamera), nullptr);
  // The missing property counts as 0, and a quarter of the one-second change runs inside the call:
  // 0.25 now, 0.5 after the next frame.
  effect->SetShaderProperty("glow:1:1");
  EXPECT_FLOAT_EQ(material_.GetFloat("glow"), 0.25f) << "the first step inside the call";
  Frame();
  EXPECT_FLOAT_EQ(material_.GetFloat("glow"), 0.5f);

  // The start value is the 0.5 on the material, not the first change's target. A quarter of the
  // way to 0 gives 0.375, and three more frames reach 0.
  effect->SetShaderProperty("glow:1:0");  // stops the first where it stood
  EXPECT_FLOAT_EQ(material_.GetFloat("glow"), 0.375f);
  Frame(3);
  EXPECT_FLOAT_EQ(material_.GetFloat("glow"), 0);
  // Writing 0.5 by hand shows whether the change is still running: it overwrites the value in the
  // next frame, but leaves the same probe alone two frames later.
  material_.SetFloat("glow", 0.5f);
  Frame();
  EXPECT_FLOAT_EQ(material_.GetFloat("glow"), 0) << "the end value is written once more, after t reached it";
  Frame();
  EXPECT_FLOAT_EQ(material_.GetFloat("glow"), 0);
  material_.SetFloat("glow", 0.5f);
  Frame();
  EXPECT_FLOAT_EQ(material_.GetFloat("glow"), 0.5f) << "and then the change has ended";

  // Zero, empty, unreadable and negative durations all take the immediate path.
  for (const char* text : {"glow:0:0.75", "glow::0.75", "glow:soon:0.75", "glow:-2:0.75"}) {
    SCOPED_TRACE(text);
    material_.SetFloat("glow", 0);
    effect->SetShaderProperty(text);
    EXPECT_FLOAT_EQ(material_.GetFloat("glow"), 0.75f) << "no duration: at once";
  }
  // The number is an offset from the current value: 0.75 + 0.5 = 1.25. Adding -1 over two seconds
  // then moves 0.125 per quarter-second frame, so the call gives 1.125 and seven more frames give
  // 0.25.
  effect->AddShaderPropertyValue("glow:0:0.5");
  EXPECT_FLOAT_EQ(material_.GetFloat("glow"), 1.25f);
  effect->AddShaderPropertyValue("glow:2:-1");
  EXPECT_FLOAT_EQ(material_.GetFloat("glow"), 1.125f);
  Frame(7);
  EXPECT_FLOAT_EQ(material_.GetFloat("glow"), 0.25f);
  EXPECT_EQ(effect->propertyControls.size(), 1u);
}

TEST_F(SetFullScreenEffectTest, ThePullShrinksTheDistanceToRestEachFrameAndTheChangeWins) {
  SetFullScreenEffect* effect = Effect(&material_);
  effect->SetShaderPropertyAutoResetValueToDefaultData("glow:0:2:1");
  material_.SetFloat("glow", 1);
  Step(1, 0.1);
  EXPECT_FLOAT_EQ(material_.GetFloat("glow"), 1) << "no pass: no pull";

  effect->AddEffect();  // rest data stored before takes effect now
  // A rate of 2 over 0.1 s removes a fifth of the remaining distance, so 1 becomes 0.8 and then
  // 0.64. The pull slows as it nears the rest value and depends on the frame length.
  Step(1, 0.1);
  EXPECT_FLOAT_EQ(material_.GetFloat("glow"), 0.8f);
  Step(1, 0.1);
  EXPECT_FLOAT_EQ(material_.GetFloat("glow"), 0.64f);

  struct Row {
    const char* rest;
    float expected;  // after one 0.1 s frame from 1
  };
  // Rate 10 covers the whole distance in one frame, and rate 50 stops at the rest value instead of
  // overshooting. A rate of zero or below, or a switch of 0, gives no pull. With rest 0.5 the
  // distance is 0.5, a fifth of it is 0.1, and 0.9 remains.
  for (const Row row : {Row{"glow:0:10:1", 0}, Row{"glow:0:50:1", 0}, Row{"glow:0:0:1", 1},
                        Row{"glow:0:-3:1", 1}, Row{"glow:0:2:0", 1}, Row{"glow:0.5:2:", 0.9f}}) {
    SCOPED_TRACE(row.rest);
    effect->SetShaderPropertyAutoResetValueToDefaultData(row.rest);
    material_.SetFloat("glow", 1);
    Step(1, 0.1);
    EXPECT_FLOAT_EQ(material_.GetFloat("glow"), row.expected);
  }

  // The missing property reads as 0, which equals the rest value, so the pull must not create it.
  effect->SetShaderPropertyAutoResetValueToDefaultData("still:0:2:1");
  Step(1, 0.1);
  EXPECT_FALSE(material_.HasProperty("still")) << "a value at rest is not written";

  effect->SetShaderPropertyAutoResetValueToDefaultData("glow:0:2:1");
  // Starting at the rest value keeps the pull idle until the change begins.
  material_.SetFloat("glow", 0);
  Frame();
  effect->SetShaderProperty("glow:1:1");
  Frame();
  EXPECT_FLOAT_EQ(material_.GetFloat("glow"), 0.5f) << "the change runs after the pull";
  // The three frames write 0.75, 1 and the repeated end value 1. In the frame after them nothing
  // overrides the pull, which halves the distance: 2 per second over a quarter second.
  Frame(3);
  EXPECT_FLOAT_EQ(material_.GetFloat("glow"), 1) << "the change has written its end";
  Frame();
  EXPECT_FLOAT_EQ(material_.GetFloat("glow"), 0.5f) << "then the pull takes over";
}

TEST_F(SetFullScreenEffectTest, ThePassGoesOnUnderTheListedQualitiesAndTheChosenCamera) {
  struct Row {
    std::vector<QualityLevel> levels;
    std::optional<int> quality;  // none: the stored default
    bool added;
  };
  // A fresh component supplies the default list, so the rows below follow the component's own
  // default.
  const std::vector<QualityLevel> fallback = Effect(&material_)->qualityLevels;
  EXPECT_EQ(fallback, (std::vector<QualityLevel>{QualityLevel::High, QualityLevel::Normal}));
  // With the default list, stored qualities 2 and 3 let the pass through and 0 and 1 do not, while
  // no stored quality counts as a listed one. An empty list sets no limit.
  const Row rows[] = {
      {fallback, std::nullopt, true},
      {fallback, 0, false},
      {fallback, 1, false},
      {fallback, 2, true},
      {fallback, 3, true},
      {{}, 0, true},
      {{}, 3, true},
      {{QualityLevel::Low}, 2, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.quality.value_or(-1));
    // Stored settings outlast a row, so they are cleared before the optional quality is written;
    // otherwise the row without one would not test the default.
    engine::PlayerPrefs::DeleteAll();
    if (row.quality) engine::PlayerPrefs::SetInt("setting_quality", *row.quality);
    SetFullScreenEffect* effect = Effect(&material_);
    effect->qualityLevels = row.levels;
    effect->AddEffect();
    EXPECT_EQ(effect->IsEffectPresent(), row.added);
    EXPECT_EQ(PassOn(GameCamera::MainCamera) != nullptr, row.added);
    // The pass is gone from the camera after a frame, so the step keeps this row's pass out of the
    // next row's lookup.
    effect->RemoveEffect();
    Frame();
    EXPECT_FALSE(effect->IsEffectPresent());
  }

  // The last row stored a quality and cleared the list only for its own component, so the camera
  // checks start again from the defaults.
  engine::PlayerPrefs::DeleteAll();
  SetFullScreenEffect* stage = Effect(&material_, GameCamera::MapCamera);
  stage->AddEffect();
  EXPECT_EQ(PassOn(GameCamera::MainCamera), nullptr);
  ASSERT_NE(PassOn(GameCamera::MapCamera), nullptr);
  EXPECT_EQ(PassOn(GameCamera::MapCamera)->material.Get(), &material_);

  // Without a controller there is no camera to resolve, so adding and removing must both tolerate
  // a null target.
  holder_->gameController = nullptr;
  SetFullScreenEffect* lone = Effect(&other_);
  lone->AddEffect();
  lone->RemoveEffect();
  EXPECT_FALSE(lone->IsEffectPresent()) << "no running controller: nothing happens";
  EXPECT_EQ(lone->GetTargetCamera(), nullptr);
}

TEST_F(SetFullScreenEffectTest, TwoComponentsShareOnePassAndAChangeOutlivesIt) {
  SetFullScreenEffect* first = Effect(&material_);
  SetFullScreenEffect* second = Effect(&other_);
  first->AddEffect();
  material_.SetFloat("glow", 1);
  second->AddEffect();
  // A Ref reads null once its object is destroyed, which lets the test check the pass after its
  // removal; a raw pointer would dangle.
  const engine::Ref<FullScreenShaderEffect> pass = PassOn(GameCamera::MainCamera);
  ASSERT_NE(pass.Get(), nullptr);
  EXPECT_EQ(first->effect.Get(), pass.Get());
  EXPECT_EQ(second->effect.Get(), pass.Get());
  EXPECT_EQ(pass.Get()->material.Get(), &other_) << "the later material is drawn";

  // The start is 1 from the component's own material and the target is 0, so the first quarter
  // gives 0.75. It lands in the other material because that is the one the shared pass now holds.
  first->SetShaderProperty("glow:1:0");
  EXPECT_FLOAT_EQ(other_.GetFloat("glow"), 0.75f) << "read from its own material, written into the pass's";
  EXPECT_FLOAT_EQ(material_.GetFloat("glow"), 1);

  // Removal through one component takes the pass from both. The change started by the first still
  // holds its target material and goes on from 0.75 to 0.5, then to 0.
  second->RemoveEffect();
  Frame();
  EXPECT_EQ(PassOn(GameCamera::MainCamera), nullptr);
  EXPECT_EQ(pass.Get(), nullptr);
  EXPECT_FALSE(first->IsEffectPresent()) << "removed for both";
  EXPECT_FALSE(second->IsEffectPresent());
  EXPECT_FLOAT_EQ(other_.GetFloat("glow"), 0.5f) << "the running change keeps writing";
  Frame(3);
  EXPECT_FLOAT_EQ(other_.GetFloat("glow"), 0);

  first->AddEffect();
  EXPECT_NE(PassOn(GameCamera::MainCamera), nullptr) << "a new pass";
  EXPECT_FLOAT_EQ(material_.GetFloat("glow"), 1) << "values live in the material";

  // Ten seconds keep the change running while the component is copied, so any running state
  // carried over would show in the copy.
  first->SetShaderProperty("glow:10:0");
  SetFullScreenEffect* copy = engine::Instantiate(first);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->material.Get(), &material_);
  EXPECT_FALSE(copy->IsEffectPresent());
  EXPECT_TRUE(copy->propertyControls.empty()) << "a copy takes the stage data, not the running state";
}

// The stage data form: the effect and a trigger whose list calls it by name with stored texts.
TEST_F(SetFullScreenEffectTest, AStageDocumentSwitchesThePassOnThroughItsEventList) {
  // The document names its component types and its material by text, so both have to be registered
  // before BuildObject looks them up.
  RegisterStageEffectsContent();
  engine::ComponentType::Of<LogicTrigger>();
  const auto stage = engine::DataDocuments::BuildObject(nlohmann::json::parse(R"({
    "name": "stage effect",
    "components": [
      {"type": "SetFullScreenEffect", "id": "fx",
       "fields": {"cameraType": "MapCamera", "qualityLevels": ["Normal"],
                  "material": {"asset": "Effect/StagePulse"}}},
      {"type": "LogicTrigger",
       "fields": {"OnTrigger": [
         {"target": {"id": "fx"}, "operation": "AddEffect"},
         {"target": {"id": "fx"}, "operation": "SetShaderPropertyAutoResetValueToDefaultData",
          "argument": {"string": "_Flash:0:2:1"}},
         {"target": {"id": "fx"}, "operation": "SetShaderProperty", "argument": {"string": "_Flash:0:1"}}]}}
    ]})"));
  ASSERT_TRUE(stage) << stage.ErrorMessage();
  auto* effect = stage.Value()->GetComponent<SetFullScreenEffect>();
  ASSERT_NE(effect, nullptr);
  engine::Material* material = effect->material.Get();
  ASSERT_NE(material, nullptr);
  EXPECT_EQ(material->Shader(), kStagePulseShader);

  // The list runs in order, and AddEffect has to come first because a value set without a pass is
  // not written. The last call has duration 0, so the flash is at 1 as soon as Trigger returns.
  stage.Value()->GetComponent<LogicTrigger>()->Trigger();
  ASSERT_NE(PassOn(GameCamera::MapCamera), nullptr);
  EXPECT_EQ(PassOn(GameCamera::MapCamera)->material.Get(), material);
  EXPECT_FLOAT_EQ(material->GetFloat(kStagePulseFlash), 1);
  EXPECT_EQ(material->Flash(), (engine::Color{1, 1, 1, 1})) << "a white flash over the stage";
  Frame();
  EXPECT_FLOAT_EQ(material->GetFloat(kStagePulseFlash), 0.5f) << "pulled back at 2 per second";
  effect->RemoveEffect();
  material->SetFloat(kStagePulseFlash, 0);  // the built-in material is shared
}

}  // namespace
}  // namespace tapline
