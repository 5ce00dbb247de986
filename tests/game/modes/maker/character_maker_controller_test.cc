/*
 * Checks how the maker's figure turns chosen parts into music, dance speed and sprites. A music
 * part drives the audio source, the animator and a loop timer advanced by frame steps, while the
 * other parts become objects under the figure's anchors. The tests push parts through
 * AddCharacterPart, or whole records through MakeCharacter and MakeCharacterForPreview, and then
 * read the figure's state directly. A record holds ids, so its parts must be in the fixture's
 * catalogues before it is built.
 */
#include "game/modes/maker/character_maker_controller.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/render/sprite_renderer.h"
#include "tests/game/modes/maker/maker_fixture.h"

namespace tapline::testing {
namespace {

// Gives the fixture's figure an animator, whose speed music parts set together with the audio
// source's pitch. The pointer kept here is the one stored in the figure, so Speed() reads what the
// figure last wrote.
class MakerFigureTest : public MakerTest {
 protected:
  MakerFigureTest() {
    animator = figure->GetGameObject()->AddComponent<engine::Animator>();
    figure->animator = animator;
  }
  std::string PlayingClip() const {
    const engine::AudioClip* clip = figure->audioSource->Clip().Get();
    return clip ? clip->Name() : "";
  }
  engine::Animator* animator = nullptr;
};

TEST_F(MakerFigureTest, PitchAndDanceSpeedFitTheClipsLoopToTheFiguresPeriod) {
  struct Row {
    float timeLoop;
    float pitch;
    float storedAfter;
  };
  // The expected pitch is timeLoop divided by the 4.8 s period: 9.6 / 4.8 = 2 and 2.4 / 4.8 = 0.5.
  // A timeLoop of 0 becomes 4.8 first, which gives 1. One figure takes all three rows, so a later
  // row also replaces the music before it.
  for (const Row& row : {Row{9.6f, 2, 9.6f}, Row{2.4f, 0.5f, 2.4f}, Row{0, 1, 4.8f}}) {
    SCOPED_TRACE(row.timeLoop);
    // Held by reference so that the storedAfter check sees what the figure writes into the
    // catalogue entry; a copy would still show 0 for the last row.
    CharacterPartData& music = AddMusic("m" + std::to_string(row.timeLoop), 1, row.timeLoop);
    figure->AddCharacterPart(music, true);
    EXPECT_FLOAT_EQ(figure->audioSource->Pitch(), row.pitch);
    EXPECT_FLOAT_EQ(animator->Speed(), row.pitch);
    EXPECT_FLOAT_EQ(music.musicLoopData.timeLoop, row.storedAfter) << "0 takes the period, in the catalogue";
    EXPECT_TRUE(figure->audioSource->IsPlaying());
  }
}

TEST_F(MakerFigureTest, LoopsPlayTheClipsInTurnEveryPeriodOfFrameTimeDroppingTheOvershoot) {
  figure->AddCharacterPart(AddMusic("three", 3, 4.8f), true);
  std::vector<std::string> played = {PlayingClip()};
  for (int loop = 1; loop <= 4; ++loop) {
    // Starts just short of the period so that one step crosses it. loopIndex keeps counting while
    // the clip wraps: with three clips, index 3 plays three0 and index 4 plays three1.
    figure->loopTimer = 4.75f;
    Step(1, 0.1);  // to 4.85: the next loop starts, the 0.05 beyond is dropped
    played.push_back(PlayingClip());
    EXPECT_EQ(figure->loopIndex, loop);
    EXPECT_FLOAT_EQ(figure->loopTimer, 0);
  }
  EXPECT_EQ(played, (std::vector<std::string>{"three0", "three1", "three2", "three0", "three1"}));
  // 38 steps of 0.125 s stay under the 4.8 s period; one more makes 4.875 s and crosses it.
  Step(38, 0.125);  // 4.75 s
  EXPECT_EQ(figure->loopIndex, 4) << "the next one comes a full period later, not 4.75 s";
  Step(1, 0.125);
  EXPECT_EQ(figure->loopIndex, 5);
}

TEST_F(MakerFigureTest, ChoosingTheSameMusicAgainRestartsFromTheFirstClip) {
  CharacterPartData& music = AddMusic("two", 2, 4.8f);
  figure->AddCharacterPart(music, true);
  Step(1, 4.9);
  ASSERT_EQ(PlayingClip(), "two1");
  figure->AddCharacterPart(music, true);
  EXPECT_EQ(PlayingClip(), "two0");
  EXPECT_EQ(figure->loopIndex, 0);
}

TEST_F(MakerFigureTest, AMusicPartWithoutClipsPlaysNothing) {
  figure->AddCharacterPart(AddMusic("empty", 0, 4.8f), true);
  EXPECT_FALSE(figure->audioSource->IsPlaying());
  // Five seconds pass the period, so the turn to a next loop is exercised with no clip to choose
  // from.
  Step(1, 5);
  EXPECT_EQ(PlayingClip(), "");
}

TEST_F(MakerFigureTest, ResetStopsTheMusicAndRemovesEveryPart) {
  figure->AddCharacterPart(AddMusic("song", 1, 9.6f), true);
  figure->AddCharacterPart(AddPart(CharacterPartType::Head, "h"), false);
  figure->AddCharacterPart(AddPart(CharacterPartType::Body, "b"), false);
  figure->ResetCharacter();
  EXPECT_FALSE(figure->audioSource->IsPlaying());
  EXPECT_FLOAT_EQ(figure->audioSource->Pitch(), 1);
  EXPECT_FLOAT_EQ(animator->Speed(), 1);
  EXPECT_FALSE(figure->isMusicPlaying);
  EXPECT_EQ(figure->PartOf(CharacterPartType::Head), nullptr);
  EXPECT_EQ(figure->PartOf(CharacterPartType::Body), nullptr);
  // No frame is stepped after the reset: the old part must already be out of its anchor when
  // ResetCharacter returns.
  EXPECT_EQ(figure->headTransform->ChildCount(), 0);
  EXPECT_TRUE(figure->musicLoop.has_value()) << "the music part stays assigned";
}

TEST_F(MakerFigureTest, APartReplacesTheOneOfItsKindUnderItsAnchorOrTheStaticOne) {
  figure->AddCharacterPart(AddPart(CharacterPartType::Accessory, "cap"), false);
  engine::GameObject* first = figure->PartOf(CharacterPartType::Accessory);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->Name(), "accessory");
  EXPECT_EQ(first->GetTransform()->Parent(), figure->accessoryTransform.Get());
  figure->AddCharacterPart(AddPart(CharacterPartType::Accessory, "disc", true, true), false);
  engine::GameObject* second = figure->PartOf(CharacterPartType::Accessory);
  EXPECT_EQ(second->GetTransform()->Parent(), figure->staticTransform.Get());
  EXPECT_EQ(figure->accessoryTransform->ChildCount(), 0) << "the cap is gone";
  // A kind has one slot across both anchors, so adding the bow under the accessory anchor has to
  // remove the disc from the static one.
  figure->AddCharacterPart(AddPart(CharacterPartType::Accessory, "bow"), false);
  EXPECT_EQ(figure->staticTransform->ChildCount(), 0) << "the static part is still the accessory";
  EXPECT_EQ(figure->PartOf(CharacterPartType::Accessory)->GetTransform()->LocalPosition(),
            engine::Vector3(0, 0, 0));
}

TEST_F(MakerFigureTest, APartWithoutTemplateOrResourceLeavesTheFigureAsItWas) {
  figure->AddCharacterPart(AddPart(CharacterPartType::Head, "round"), false);
  engine::GameObject* kept = figure->PartOf(CharacterPartType::Head);
  figure->AddCharacterPart(AddPart(CharacterPartType::Head, "nothing here", false), false);
  EXPECT_EQ(figure->PartOf(CharacterPartType::Head), kept);
}

TEST_F(MakerFigureTest, ARecordIsBuiltFromTheCataloguesSkippingPartsTheyNoLongerHave) {
  CharacterMakerData record = FullRecord();
  // The other ids stay valid, so one missing part must be logged and skipped without ending the
  // build.
  record.eyesId = "removed";
  engine::LogCapture log;
  figure->MakeCharacter(record);
  EXPECT_TRUE(log.Contains("removed", engine::LogLevel::kError));
  EXPECT_EQ(figure->PartOf(CharacterPartType::Eyes), nullptr);
  for (CharacterPartType type : {CharacterPartType::Head, CharacterPartType::Mouth, CharacterPartType::Body,
                                 CharacterPartType::Accessory})
    EXPECT_NE(figure->PartOf(type), nullptr) << engine::EnumToName(type);
  EXPECT_FALSE(figure->isMusicPlaying) << "made for a slot: silent";
  // Five sprite kinds less the skipped eyes leave four renderers; the music part adds none.
  EXPECT_EQ(figure->SpriteRenderers().size(), 4u);
  figure->SetMute(true);
  for (const auto& renderer : figure->SpriteRenderers()) EXPECT_FLOAT_EQ(renderer->GetColor().a, 0.5f);
  figure->SetMute(false);
  for (const auto& renderer : figure->SpriteRenderers())
    EXPECT_EQ(renderer->GetColor(), engine::Color::White());

  figure->MakeCharacterForPreview(record);
  EXPECT_TRUE(figure->isMusicPlaying);
  EXPECT_EQ(figure->loopIndex, 0);
}

}  // namespace
}  // namespace tapline::testing
