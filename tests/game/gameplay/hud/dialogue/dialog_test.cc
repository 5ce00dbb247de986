/*
 * Drives dialogue boxes through a simulated world and checks how their text is chosen, parsed,
 * typed out and ended. A test builds a hidden box with Box, which must come first because the
 * other helpers work on the box it stored last, then starts it with Load and moves it on by taps
 * or by stepped time. One tap completes a line that is still typing and the next shows the
 * following line, so many tests tap twice to advance. Box state changes are seen as animator
 * triggers, and endings as a count that runs on across the boxes of a test.
 */
#include "game/gameplay/hud/dialogue/dialog.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/anim/animator_controller.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/resources/resources.h"
#include "engine/ui/rect_transform.h"
#include "game/audio/audio_manager2.h"
#include "game/core/game_config.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/game_static.h"
#include "game/menus/home/setting_controller.h"
#include "game/ui/popups/localisation/text_translator.h"
#include "tests/support/world_fixture.h"

namespace tapline {
namespace {

using engine::GameObject;

// Every box state trigger the tests look for.
const std::vector<std::string> kTriggers = {"-open",         "center--open", "center-a-open", "center-a",
                                            "center-b-open", "center-b",     "a-open",        "b"};

class DialogTest : public engine::testing::WorldTest {
 protected:
  // The animator holds a trigger for each name the tests look for, so Fired can query and reset
  // them all. The language starts at 1 with the language switch on, which gives each test the same
  // starting point.
  DialogTest() {
    GameConfig::SETTING_LANGUAGE_ENABLE = 1;
    SettingController::SetCurrentLanguage(1);
    for (const std::string& trigger : kTriggers)
      boxStates_.parameters.push_back({trigger, engine::AnimatorParameterType::Trigger});
  }
  // The language settings and the registered resources are global and outlive the fixture. They
  // are put back here because the language test changes both settings, and a text left registered
  // could be found by a later test.
  ~DialogTest() override {
    GameConfig::SETTING_LANGUAGE_ENABLE = 1;
    SettingController::SetCurrentLanguage(1);
    for (const std::string& path : registered_)
      engine::Resources::Unload(engine::Resources::Load<engine::TextAsset>(path));
  }

  // A text resource registered for this test.
  engine::Ref<engine::TextAsset> Text(const std::string& path, const std::string& text) {
    engine::Resources::Register(
        path, std::make_unique<engine::TextAsset>(path, std::vector<uint8_t>(text.begin(), text.end())));
    registered_.push_back(path);
    return engine::Resources::Load<engine::TextAsset>(path);
  }

  // A hidden box with a hero ("dv") and an opponent ("mira") portrait and the box's own text.
  Dialog* Box(const std::string& text, float opponentX = 5, float heroX = -5) {
    GameObject* root = engine::CreateUiObject("DialogBox");
    dialog_ = root->AddComponent<Dialog>();
    dialog_->dialogText =
        engine::CreateUiObject("Text", root->GetTransform())->AddComponent<engine::UiText>();
    dialog_->myPlayer = Portrait("dv", heroX);
    dialog_->opPlayer = Portrait("mira", opponentX);
    // The count of texts registered so far keeps the path unique within a test, even when other
    // texts are registered between two boxes. In the language test the first box gets own0, its
    // row registers twelve more texts, and the second box gets own13.
    dialog_->dialogTextAsset = Text("tests/dialogue/own" + std::to_string(registered_.size()), text);
    GameObject* box = GameObject::Create("BoxAnimation");
    box->GetTransform()->SetParent(root->GetTransform(), false);
    auto* animator = box->AddComponent<engine::Animator>();
    animator->ChangeController(&boxStates_);
    dialog_->animBoxState = animator;
    // The box is left inactive, so a test that finds it visible knows that Load has shown it.
    root->SetActive(false);
    return dialog_;
  }
  static GameObject* Portrait(const std::string& name, float x) {
    GameObject* portrait = GameObject::Create(name);
    portrait->GetTransform()->SetPosition({x, 0, 0});
    portrait->SetActive(false);
    return portrait;
  }

  void Load(const std::string& id = "") {
    dialog_->Load(id, [this] { ++ends_; });
  }
  std::string Shown() const { return dialog_->dialogText->Text(); }
  bool Visible() const { return dialog_->GetGameObject()->ActiveSelf(); }
  // Triggers set on the box animator since the last call, cleared.
  std::set<std::string> Fired() {
    // Resetting what was found makes the next call report only newer triggers. A trigger whose
    // name is missing from kTriggers goes unnoticed, so a test for a new box state needs its name
    // added there.
    std::set<std::string> fired;
    for (const std::string& trigger : kTriggers) {
      if (!dialog_->animBoxState->IsTriggerSet(trigger)) continue;
      fired.insert(trigger);
      dialog_->animBoxState->ResetTrigger(trigger);
    }
    return fired;
  }
  // Adding 0.5 before the cast rounds to the nearest whole frame. At 60 frames a second 0.65 s is
  // 39 frames, and a product a hair below 39 would otherwise be cut to 38.
  void Seconds(double seconds) { Step(static_cast<int>(seconds / kFrame + 0.5)); }

  engine::AnimatorController boxStates_;
  std::vector<std::string> registered_;
  Dialog* dialog_ = nullptr;
  int ends_ = 0;
};

// The second field is read as an expression only if each line has at least three colons. In the
// first row ":mira:hello there" has two, so "look" stays in the text of the other line. In the
// third both lines have four, so "x" becomes the expression and "y:z" the text. The newline that
// ends the second row adds no line that would rule the form out.
TEST_F(DialogTest, ColonLinesKeepColonsInTheTextAndPickTheExpressionFormOnlyWhenEveryLineHasIt) {
  struct Row {
    std::string text;
    bool expressionForm;
    std::string portrait, expression, text2;
    bool heroSpeaks;
  };
  const Row rows[] = {
      {":mira:hello there\n:dv:look: a colon", false, "dv", "", "look: a colon", true},
      {":mira:happy:hi: there\n:dv:sad:ok\n", true, "dv", "sad", "ok", true},
      // The colons of the text count too.
      {":mira:a:b:c\r\n:orin:x:y:z", true, "orin", "x", "y:z", false},
  };
  for (const Row& row : rows) {
    Box(row.text);
    Load();
    dialog_->NextLine();  // completes the first line
    dialog_->NextLine();
    EXPECT_EQ(dialog_->hasExpression, row.expressionForm) << row.text;
    EXPECT_EQ(dialog_->currentPortrait, row.portrait) << row.text;
    EXPECT_EQ(dialog_->currentExpression, row.expression) << row.text;
    EXPECT_EQ(dialog_->currentText, row.text2) << row.text;
    EXPECT_EQ(dialog_->isHeroSpeaking, row.heroSpeaks) << row.text;
  }
  // After the loop dialog_ is still the box of the last row, the one whose text has a carriage
  // return.
  EXPECT_EQ(dialog_->lines[0], ":mira:a:b:c\r") << "a carriage return stays part of its line";
}

TEST_F(DialogTest, ShortLinesAreSkippedAndATapOnTheTypingLastLineEndsTheBox) {
  Box(":mira:first\n:a\n:b");
  Load();
  dialog_->NextLine();
  EXPECT_EQ(Shown(), "first") << "a tap while a line types shows it whole";
  EXPECT_TRUE(Visible());
  // This one tap passes over both short lines and, finding nothing left to show, ends the box at
  // once.
  dialog_->NextLine();
  EXPECT_EQ(ends_, 1) << "only two-character lines were left";
  EXPECT_FALSE(Visible());

  Box(":mira:one\n:dv:two words");
  Load();
  dialog_->NextLine();
  dialog_->NextLine();
  EXPECT_EQ(dialog_->currentText, "two words");
  Seconds(0.2);
  dialog_->NextLine();
  EXPECT_EQ(ends_, 2) << "the last line ends the box while it still types";
  EXPECT_NE(Shown(), "two words");
  // Nine characters at twenty a second need 0.45 s, so typing that had gone on would have
  // completed the text well within this second.
  Seconds(1);
  EXPECT_NE(Shown(), "two words") << "its typing was stopped, not completed";
}

// A trigger is built from the position, the box state and, when the speaker changes, "-open". With
// the opponent at 1.5 the box is centred: a new speaker in state "a" gives "center-a-open", and
// the same speaker in state "b" gives "center-b". The last item has no speaker, which counts as a
// change, and its numeric state is taken as no text, so the middle part is empty and the result is
// "center--open".
TEST_F(DialogTest, JsonItemsWithMissingMembersAndBoxStates) {
  Box(R"({"dialogue": [{"portrait": "mira", "boxState": "a", "text": "hi"},
                       {"portrait": "mira", "boxState": "b", "text": "again"},
                       {"boxState": 3}]})",
      1.5f);
  Load();
  EXPECT_EQ(Fired(), (std::set<std::string>{"center-a-open"}));
  dialog_->NextLine();
  dialog_->NextLine();
  EXPECT_EQ(Shown(), "");
  EXPECT_EQ(dialog_->currentText, "again");
  EXPECT_EQ(Fired(), (std::set<std::string>{"center-b"})) << "same speaker, new state: no \"-open\"";
  dialog_->NextLine();
  dialog_->NextLine();
  EXPECT_EQ(dialog_->currentPortrait, std::nullopt) << "missing and non-text members have no value";
  EXPECT_EQ(dialog_->currentText, std::nullopt);
  EXPECT_TRUE(dialog_->portraitChanged);
  EXPECT_EQ(Fired(), (std::set<std::string>{"center--open"}));
  EXPECT_EQ(ends_, 0);
}

// A speaker at 1.5 gets the centred box and one at 3 or -3 the side box, so the limit is pinned
// only to somewhere between 1.5 and 3.
TEST_F(DialogTest, TheSpeakerPositionPicksTheCentredOrTheMirroredBox) {
  struct Row {
    float x;
    std::string trigger;
    engine::Vector3 scale;
  };
  for (const Row& row :
       {Row{1.5f, "center--open", {2, 2, 2}}, Row{-3, "-open", {-1, 1, 1}}, Row{3, "-open", {1, 1, 1}}}) {
    Box(":mira:hello", row.x);
    // Starting from a scale of 2 tells the cases apart: the centred box keeps it, while a side box
    // is set to 1, or to -1 on x for a speaker on the left.
    dialog_->animBoxState->GetTransform()->SetLocalScale({2, 2, 2});
    Load();
    EXPECT_EQ(Fired(), (std::set<std::string>{row.trigger})) << row.x;
    EXPECT_EQ(dialog_->animBoxState->GetTransform()->LocalScale(), row.scale) << row.x;
  }
}

// The rows take away one source at a time to show the order. Language 9 reads list entry 9, so ten
// entries are needed; with nine the "-vi" resource is used, then the box's own asset, then the
// text at the plain id. With the switch off the own asset wins although the list and the localised
// text exist, and the fallback font is not set.
TEST_F(DialogTest, TheLanguageChoosesAmongTheBoxListTheLocalisedResourceTheOwnAssetAndTheBasePath) {
  SettingController::SetCurrentLanguage(9);
  ASSERT_EQ(SettingController::CurrentLanguageCode(), "vi");
  struct Row {
    int listSize;
    bool localised, own, base;
    int languageSwitch;
    std::string expected;
  };
  const Row rows[] = {
      {10, true, true, true, 1, "list"}, {9, true, true, true, 1, "localised"},
      {9, false, true, true, 1, "own"},  {0, false, false, true, 1, "base"},
      {10, true, true, true, 0, "own"},
  };
  int n = 0;
  for (const Row& row : rows) {
    GameConfig::SETTING_LANGUAGE_ENABLE = row.languageSwitch;
    // A fresh id for each row keeps the localised and base texts of earlier rows from being found
    // by a row that is meant to lack them.
    const std::string id = "maps/lang" + std::to_string(n++) + "Dialogue";
    Box(":mira:own");
    if (!row.own) dialog_->dialogTextAsset = {};
    // Only entry 9 holds the expected text, so picking a neighbouring entry shows up as "wrong".
    for (int i = 0; i < row.listSize; ++i)
      dialog_->listDialogTextAsset.push_back(
          Text(id + "-list" + std::to_string(i), i == 9 ? ":mira:list" : ":mira:wrong"));
    if (row.localised) Text(id + "-vi", ":mira:localised");
    if (row.base) Text(id, ":mira:base");
    Load(id);
    EXPECT_EQ(dialog_->currentText, row.expected) << n;
    EXPECT_EQ(dialog_->dialogText->Font() == TextTranslator::kFallbackFont, row.languageSwitch == 1) << n;
  }
}

TEST_F(DialogTest, ATextTypesAtTwentyCharactersASecondWhileItsVoiceRepeats) {
  AudioManager2* audio = AudioManager2::Instance();
  auto clip = engine::AudioClip::Create("voice", 1, 1000, std::vector<float>(600, 0.1f));
  Box(":mira:" + std::string(40, 'x'));
  dialog_->defaultPlayerSound = clip.get();
  Load();
  std::vector<double> plays;
  // Sources now playing the voice are remembered, so a play is counted once, in the frame it
  // starts. Erasing a source when it stops lets a later play on the same source count again.
  std::set<const engine::AudioSource*> playing;
  for (int frame = 1; frame <= 180; ++frame) {
    Step();
    for (const auto& source : audio->audioSourcesSFX) {
      const bool voice = source && source->IsPlaying() && source->Clip().Get() == clip.get();
      if (voice && playing.insert(source.Get()).second) plays.push_back(frame * kFrame);
      if (!voice) playing.erase(source.Get());
    }
    if (frame == 60) {
      EXPECT_EQ(Shown(), std::string(20, 'x')) << "half the text after 1.0 s";
    }
    if (frame == 117) {
      EXPECT_EQ(Shown().size(), 39u) << "still typing at 1.95 s";
    }
    // One frame of slack past 2.0 s, which is frame 120.
    if (frame == 121) {
      EXPECT_EQ(Shown(), std::string(40, 'x')) << "typed in 2.0 s";
    }
  }
  // The loop runs on to 3.0 s so that a fourth voice, due at 2.4 s, would be caught if the repeats
  // outlived the typing.
  EXPECT_EQ(Shown(), std::string(40, 'x'));
  ASSERT_EQ(plays.size(), 3u) << "0.6, 1.2 and 1.8 s, then the typing is done at 2.0 s";
  for (size_t i = 0; i < plays.size(); ++i) EXPECT_NEAR(plays[i], 0.6 * (i + 1), 1.5 * kFrame) << i;
}

TEST_F(DialogTest, ATapDuringTheAutoRunWaitLeavesThatWaitPending) {
  Box(":mira:ab\n:dv:cd\n:mira:ef\n:dv:gh");
  dialog_->autoRun = true;
  Load();
  Seconds(0.5);  // typed at 0.1 s, waiting until 1.1 s
  EXPECT_EQ(dialog_->lineIndex, 0);
  dialog_->NextLine();
  EXPECT_EQ(dialog_->lineIndex, 1) << "the tap shows the next line";
  Seconds(0.65);
  EXPECT_EQ(dialog_->lineIndex, 2) << "the first wait still ends at 1.1 s";
  Seconds(1.2);
  EXPECT_EQ(dialog_->lineIndex, 3);
  Seconds(1.2);
  EXPECT_EQ(ends_, 1);
  EXPECT_FALSE(Visible());
}

TEST_F(DialogTest, EndCallsBackOnceAlsoWhenTheBoxIsDisabledOrDestroyed) {
  Box(":mira:hello\n:dv:bye");
  Load();
  dialog_->End();
  dialog_->End();
  EXPECT_EQ(ends_, 1);
  EXPECT_FALSE(Visible());

  Box(":mira:hello");
  Load();
  dialog_->GetGameObject()->SetActive(false);
  EXPECT_EQ(ends_, 2) << "hidden from outside";

  Box(":mira:hello");
  Load();
  world_->Destroy(dialog_->GetGameObject());
  Step();
  EXPECT_EQ(ends_, 3) << "destroyed";
}

// Each text must end its box within Load itself, as no frame is stepped before the checks. An
// empty logged field means that the row checks nothing about the log.
TEST_F(DialogTest, TextsWithoutALineOrThatCannotBeReadEndTheBoxHidden) {
  struct Row {
    std::string text;
    std::string logged;
  };
  const Row rows[] = {{"", ""},
                      {" \n\t\n", ""},
                      {R"({"dialogue": []})", ""},
                      {"{}", ""},
                      {"{ not json", "not valid JSON"},
                      {R"({"dialogue": {"portrait": "mira"}})", "not an array"}};
  for (const Row& row : rows) {
    engine::LogCapture log;
    Box(row.text);
    const int before = ends_;
    Load();
    EXPECT_EQ(ends_, before + 1) << row.text;
    EXPECT_FALSE(Visible()) << row.text;
    if (!row.logged.empty()) {
      EXPECT_TRUE(log.Contains(row.logged, engine::LogLevel::kError)) << row.text;
    }
  }

  engine::LogCapture log;
  Box("");
  dialog_->dialogTextAsset = {};
  Load("maps/nowhereDialogue");
  EXPECT_TRUE(log.Contains("Error load text assets maps/nowhereDialogue", engine::LogLevel::kError));
  EXPECT_FALSE(Visible());
  // Six endings from the rows and one from the path that has no text.
  EXPECT_EQ(ends_, 7);
}

TEST_F(DialogTest, TheSpeakerPlaysTheStatesOfItsExpressionWhileTypingAndFreezesAfter) {
  engine::AnimatorController faces;
  for (const char* clip : {"Idle", " Happy ", "happy", "Sad"}) {
    engine::AnimatorState state;
    // State and clip names differ on purpose, which shows that the expression is matched against
    // the clip name. Both " Happy " and "happy" match the first line, and the later of the two is
    // the state found playing.
    state.name = std::string("state-") + clip;
    state.clip.name = clip;
    state.clip.length = 1;
    faces.states.push_back(state);
  }
  Box(":mira:happy:hello:\n:mira:sad:bye:");
  auto* face = dialog_->opPlayer->AddComponent<engine::Animator>();
  face->ChangeController(&faces);
  // Disabled beforehand, so that finding it enabled proves that Load did it.
  face->SetEnabled(false);
  Load();
  EXPECT_TRUE(face->Enabled());
  EXPECT_EQ(face->GetCurrentAnimatorStateInfo().name, "state-happy")
      << "trimmed, lower-cased clip names match";
  Seconds(0.5);
  EXPECT_FALSE(face->Enabled()) << "frozen once the line is typed";
  dialog_->NextLine();
  EXPECT_EQ(face->GetCurrentAnimatorStateInfo().name, "state-Sad");
}

// Seeding before each Load makes the draws repeatable, and the sixteen seeds together must reach
// all three lines.
TEST_F(DialogTest, ARandomTextKeepsOneLineDrawnBySeed) {
  std::set<std::string> drawn;
  for (uint32_t seed = 0; seed < 16; ++seed) {
    engine::Random::InitState(seed);
    Box(":mira:one\n:mira:two\n:mira:three");
    dialog_->isRandomText = true;
    Load();
    ASSERT_EQ(dialog_->lines.size(), 1u);
    drawn.insert(*dialog_->currentText);
  }
  EXPECT_EQ(drawn, (std::set<std::string>{"one", "two", "three"}));
}

// No frame is stepped after Load, so typing cannot change the text and only an accepted tap can
// complete it.
TEST_F(DialogTest, TapsAdvanceOnlyWhileThePausePanelDoesNotHoldTheGame) {
  auto* controller = GameObject::Create("GameController")->AddComponent<GameController>();
  auto* holder = GameObject::Create("GameStatic")->AddComponent<GameStatic>();
  holder->gameController = controller;
  GameStatic::ins = holder;
  Box(":mira:hello\n:dv:bye");
  Load();
  controller->canTouchedNote = false;
  dialog_->OnMouseUp();
  EXPECT_NE(Shown(), "hello");
  controller->canTouchedNote = true;
  dialog_->OnMouseUp();
  EXPECT_EQ(Shown(), "hello");
}

}  // namespace
}  // namespace tapline
