/*
 * Checks that a character's voice switch starts on, flips with each press and keeps its state in
 * PlayerPrefs under a key ending in the character's id.
 */
#include "game/menus/home/character_voice_button.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/prefs/player_prefs.h"
#include "tests/support/world_fixture.h"

namespace tapline {
namespace {

class CharacterVoiceButtonTest : public engine::testing::WorldTest {
 protected:
  CharacterVoiceButtonTest() {
    engine::GameObject* root = engine::GameObject::Create("Voice");
    button_ = root->AddComponent<CharacterVoiceButton>();
    button_->gEnable = engine::GameObject::Create("On");
    button_->gDisable = engine::GameObject::Create("Off");
    // This id completes the key CharacterVoicemira that both tests look up.
    mira_->id = "mira";
  }
  bool On() const { return button_->gEnable->ActiveSelf() && !button_->gDisable->ActiveSelf(); }
  bool Off() const { return !button_->gEnable->ActiveSelf() && button_->gDisable->ActiveSelf(); }

  CharacterVoiceButton* button_ = nullptr;
  std::shared_ptr<CharacterResource> mira_ = std::make_shared<CharacterResource>();
};

TEST_F(CharacterVoiceButtonTest, ANeverToggledVoiceIsOnAndTwoTogglesRestoreIt) {
  button_->Enable(mira_);
  EXPECT_TRUE(On());
  button_->OnTogged();
  EXPECT_TRUE(Off());
  // The default of -1 tells a stored 0 apart from a key that was never written.
  EXPECT_EQ(engine::PlayerPrefs::GetInt("CharacterVoicemira", -1), 0);
  button_->OnTogged();
  EXPECT_TRUE(On());
  EXPECT_EQ(engine::PlayerPrefs::GetInt("CharacterVoicemira", -1), 1);
}

TEST_F(CharacterVoiceButtonTest, BindingShowsTheStoredChoice) {
  // Written before Enable and with no toggle afterwards, so the off state can come only from the
  // stored 0.
  engine::PlayerPrefs::SetInt("CharacterVoicemira", 0);
  button_->Enable(mira_);
  EXPECT_TRUE(Off());
}

}  // namespace
}  // namespace tapline
