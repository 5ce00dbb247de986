#include "game/stage/intro_data.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/render/sprite_renderer.h"
#include "game/audio/audio_manager2.h"
#include "tests/support/world_fixture.h"

namespace tapline {
namespace {

class IntroPreviewTest : public engine::testing::WorldTest {
 protected:
  // The frames of one half-second step at 60 frames a second.
  static constexpr int kStep = 30;

  IntroPreviewTest() {
    engine::GameObject* root = engine::GameObject::Create("Countdown");
    set_ = root->AddComponent<IntroData>();
    const auto picture = [root](const char* name) {
      engine::GameObject* object = engine::GameObject::Create(name);
      object->GetTransform()->SetParent(root->GetTransform(), false);
      object->AddComponent<engine::SpriteRenderer>();
      return object;
    };
    set_->readySprite = picture("R");
    set_->setSprite = picture("S");
    set_->goSprite = picture("G");
    first_ = picture("F");
    first_->SetActive(false);
  }
  engine::AudioClip* Clip(const std::string& name) {
    clips_.push_back(engine::AudioClip::Create(name, 1, 8000, std::vector<float>(8000, 0.1f)));
    return clips_.back().get();
  }
  // The pictures shown now, by initial; "-" for none.
  std::string Shown() const {
    std::string shown;
    for (engine::GameObject* object :
         {first_, set_->readySprite.Get(), set_->setSprite.Get(), set_->goSprite.Get()})
      if (object->ActiveSelf()) shown += object->Name();
    return shown.empty() ? "-" : shown;
  }
  // The clips the effect sources started, by name.
  static std::string Sounding() {
    std::string names;
    for (const auto& source : AudioManager2::Instance()->audioSourcesSFX)
      if (source.Get() && source->IsPlaying() && source->Clip()) names += source->Clip()->Name();
    return names;
  }

  IntroData* set_ = nullptr;
  engine::GameObject* first_ = nullptr;
  std::vector<std::unique_ptr<engine::AudioClip>> clips_;
};

// Each step's picture alone, sampled mid-step: with a first picture the preview opens on an empty step.
TEST_F(IntroPreviewTest, TheStepsFollowTheFirstPictureAndEndOnGoShown) {
  struct Case {
    bool withFirst;
    std::string steps;
  };
  for (const Case& c : {Case{true, "-FRSG"}, Case{false, "-RSG"}}) {
    SCOPED_TRACE(c.steps);
    set_->firstSprite = c.withFirst ? first_ : nullptr;
    set_->Preview();
    std::string steps;
    for (size_t i = 0; i < c.steps.size(); ++i) {
      Step(kStep / 2);
      steps += Shown();
      Step(kStep - kStep / 2);
    }
    EXPECT_EQ(steps, c.steps);
    Step(kStep * 2);
    EXPECT_EQ(Shown(), "G");
    EXPECT_FLOAT_EQ(set_->goSprite->GetComponent<engine::SpriteRenderer>()->GetColor().a, 1) << "go stays";
    EXPECT_LT(set_->setSprite->GetComponent<engine::SpriteRenderer>()->GetColor().a, 0.01f) << "faded";
  }
}

// The first count's sound plays at once without a first picture; a missing clip leaves its step silent
// while the pictures go on.
TEST_F(IntroPreviewTest, EachStepPlaysItsOwnClipAndMissingOnesAreSilent) {
  set_->intro3Clip = Clip("3");
  set_->intro1Clip = Clip("1");
  set_->introGoClip = Clip("G");
  set_->Preview();
  EXPECT_EQ(Sounding(), "3") << "at once";
  Step(kStep / 2);
  Step(kStep);
  EXPECT_EQ(Shown(), "R");
  EXPECT_EQ(Sounding().find('2'), std::string::npos);
  Step(kStep);
  EXPECT_NE(Sounding().find('1'), std::string::npos);
  Step(kStep);
  EXPECT_NE(Sounding().find('G'), std::string::npos);
  EXPECT_EQ(Shown(), "G");
}

}  // namespace
}  // namespace tapline
