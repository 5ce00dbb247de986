// The scene's event handler: which stage item answers a note or timed event, when it runs, and what the
// sender is told.
#include "game/events/event_handler.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_text.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/game_static.h"
#include "game/stage/effects/text_animation.h"
#include "game/stage/map_data.h"
#include "tests/support/world_fixture.h"

namespace tapline {
namespace {

// Records the timed items handed to the gameplay controller and the frame they arrive in.
class RecordingController : public GameController {
 public:
  // The base class runs first so that the item's own listeners still fire; a test can then check
  // both the hand-over and its effect. Only the address is kept, and the items stay owned by the
  // shared pointers in the handler's list.
  void HandleEvent(NoteEventItem& item) override {
    GameController::HandleEvent(item);
    handled.push_back(&item);
  }
  std::vector<NoteEventItem*> handled;
};

class EventHandlerTest : public engine::testing::WorldTest {
 protected:
  EventHandlerTest() { handler_ = engine::GameObject::Create("EventHandler")->AddComponent<EventHandler>(); }

  // An item of `kind` for note 1, tag "t" on the player's side, counting its runs in ran_[index].
  NoteEventItemPtr Item(NoteEventType kind, int noteId = 1, const std::string& tag = "t", bool side = true) {
    // The defaults equal those of Send, so Item(kind) followed by Send(kind) is a match. The order
    // in which a test calls Item is the order in which the handler looks through the items.
    auto item = std::make_shared<NoteEventItem>();
    item->eventType = kind;
    item->noteID = noteId;
    item->noteTag = tag;
    item->mustHitSection = side;
    ran_.push_back(0);
    // The listener holds an index and not a reference to the counter, because a later push_back
    // may move the vector's storage.
    const size_t index = ran_.size() - 1;
    item->onTrigger.AddListener([this, index] { ++ran_[index]; });
    handler_->noteEvents.push_back(item);
    return item;
  }
  // Returns the handler's answer to the sender, which is separate from whether an item has run:
  // delayed and spawn items make the two differ.
  bool Send(NoteEventType kind, int noteId = 1, const std::string& tag = "t", bool side = true) {
    return handler_->HandleEvent(nullptr, kind, EventHandler::NotePayload(noteId, tag, side));
  }

  EventHandler* handler_ = nullptr;
  std::vector<int> ran_;
};

TEST_F(EventHandlerTest, TheFirstMatchingItemAnswersByKindNoteIdTagAndSide) {
  struct Case {
    const char* name;
    NoteEventType kind;
    int noteId;
    std::string tag;
    bool side;
    bool answer;
    std::vector<int> ran;
  };
  Item(NoteEventType::TOUCHED_NOTE);
  Item(NoteEventType::TOUCHED_NOTE);
  Item(NoteEventType::MISS_NOTE, EventHandler::ID_FOR_ALL_NOTE, "");
  Item(NoteEventType::NONE);
  // Id, tag and side all have to agree, and the tag is compared with case. Id -2 lifts only the id
  // check, so the miss item is still asked with its own empty tag and side. An item of kind NONE
  // stays silent even when the sender asks for NONE.
  const std::vector<Case> cases = {
      {"the earlier of two equal items", NoteEventType::TOUCHED_NOTE, 1, "t", true, true, {1, 0, 0, 0}},
      {"another note id", NoteEventType::TOUCHED_NOTE, 2, "t", true, false, {0, 0, 0, 0}},
      {"a tag differing in case", NoteEventType::TOUCHED_NOTE, 1, "T", true, false, {0, 0, 0, 0}},
      {"the other side", NoteEventType::TOUCHED_NOTE, 1, "t", false, false, {0, 0, 0, 0}},
      {"id -2 answers every note", NoteEventType::MISS_NOTE, 77, "", true, true, {0, 0, 1, 0}},
      {"kind NONE never answers", NoteEventType::NONE, 1, "t", true, false, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    // The counters are reset but the items stay, so each expected list shows the runs of one send
    // alone.
    std::fill(ran_.begin(), ran_.end(), 0);
    EXPECT_EQ(Send(c.kind, c.noteId, c.tag, c.side), c.answer) << c.name;
    EXPECT_EQ(ran_, c.ran) << c.name;
  }
}

TEST_F(EventHandlerTest, ASpawnItemRunsOncePerNoteAndAnswersItsIgnoreFlag) {
  NoteEventItemPtr removeAll = Item(NoteEventType::GENERATE_NOTE, EventHandler::ID_FOR_ALL_NOTE, "", false);
  // For a spawn the answer is this flag and not "an item was found": true tells the sender to
  // leave the note out. The second item keeps the default false, so it runs and its note still
  // appears.
  removeAll->ignoreGenerateNote = true;
  NoteEventItemPtr keep = Item(NoteEventType::GENERATE_NOTE, 5, "bomb", true);
  EXPECT_TRUE(Send(NoteEventType::GENERATE_NOTE, 0, "", false));
  EXPECT_TRUE(Send(NoteEventType::GENERATE_NOTE, 3, "", false));
  // The all-notes item is for the other side and the second item wants id 5, so neither runs. That
  // is why the final counts are 2 and 1 after four sends.
  EXPECT_FALSE(Send(NoteEventType::GENERATE_NOTE, 3, "", true)) << "a player note is not the item's";
  EXPECT_FALSE(Send(NoteEventType::GENERATE_NOTE, 5, "bomb", true)) << "ran, but the note still spawns";
  EXPECT_EQ(ran_, (std::vector<int>{2, 1}));
}

TEST_F(EventHandlerTest, ADelayedItemAnswersAtOnceAndRunsWhenItsDelayHasPassed) {
  NoteEventItemPtr item = Item(NoteEventType::TOUCHED_NOTE);
  item->delayTime = 0.5f;
  // The sender learns at once that an item matched, though its listeners have yet to run.
  EXPECT_TRUE(Send(NoteEventType::TOUCHED_NOTE));
  EXPECT_EQ(ran_[0], 0);
  // A frame is 1/60 s: 29 frames make 0.483 s and 31 make 0.517 s, so the checks stand on either
  // side of the 0.5 s delay. The 60 frames at the end show that the run does not repeat.
  Step(29);
  EXPECT_EQ(ran_[0], 0) << "0.483 s";
  Step(2);
  EXPECT_EQ(ran_[0], 1) << "0.517 s";
  Step(60);
  EXPECT_EQ(ran_[0], 1);
}

TEST_F(EventHandlerTest, ATimedItemReachesTheRunningControllerAfterItsDelayAndReadsTheItemThen) {
  auto* controller = engine::GameObject::Create("Game")->AddComponent<RecordingController>();
  // Timed items are handed to the controller found through GameStatic, and it runs their
  // listeners. Note items run theirs without any controller.
  engine::GameObject::Create("GameStatic")->AddComponent<GameStatic>()->gameController = controller;
  NoteEventItemPtr now = Item(NoteEventType::DATA_MUSIC_TRIGGER, -1, "Lyric-Hello-1");
  NoteEventItemPtr later = Item(NoteEventType::DATA_MUSIC_TRIGGER, -1, "Zoom");
  later->delayTime = 0.5f;

  EXPECT_TRUE(Send(NoteEventType::DATA_MUSIC_TRIGGER, -1, "Lyric-Hello-1"));
  ASSERT_EQ(controller->handled.size(), 1u);
  EXPECT_EQ(controller->handled[0], now.get());
  EXPECT_EQ(ran_, (std::vector<int>{1, 0})) << "the controller runs the item's list";

  EXPECT_TRUE(Send(NoteEventType::DATA_MUSIC_TRIGGER, -1, "Zoom"));
  EXPECT_EQ(controller->handled.size(), 1u);
  // Changed while the delay is running, to show that the item is read when it ends and not when it
  // was sent. The controller still receives the item, but with the setting at 0 and "Flash" in the
  // tag it leaves the listeners alone, so the second counter stays 0.
  later->noteTag = "Flash Zoom";
  engine::PlayerPrefs::SetInt("is_show_note_splash", 0);
  Step(31);
  ASSERT_EQ(controller->handled.size(), 2u);
  EXPECT_EQ(controller->handled[1], later.get());
  EXPECT_EQ(ran_, (std::vector<int>{1, 0})) << "the tag as it is when the delay ends names a flash";
}

TEST_F(EventHandlerTest, ATimedItemWithoutARunningControllerDoesNothingButStillAnswers) {
  Item(NoteEventType::DATA_MUSIC_TRIGGER);
  EXPECT_TRUE(Send(NoteEventType::DATA_MUSIC_TRIGGER));
  // With no controller to run it, the item's list is left untouched, while the sender is still
  // told that a match exists.
  EXPECT_EQ(ran_[0], 0);
}

TEST_F(EventHandlerTest, AppendedItemsAreSharedAndATwoPlayerGameTurnsHitAndMissItemsOff) {
  std::vector<NoteEventItemPtr> stage;
  for (NoteEventType kind :
       {NoteEventType::TOUCHED_NOTE, NoteEventType::MISS_NOTE, NoteEventType::GENERATE_NOTE}) {
    stage.push_back(std::make_shared<NoteEventItem>());
    stage.back()->eventType = kind;
  }
  handler_->AppendNoteEventListener(stage);
  // Appending does not look for duplicates: the list grows to four entries, and the last is the
  // same object as the first.
  handler_->AppendNoteEventListener({stage[0]});
  ASSERT_EQ(handler_->noteEvents.size(), 4u);
  EXPECT_EQ(handler_->noteEvents[3], stage[0]) << "appended again, the same object";

  auto* controller = engine::GameObject::Create("Game")->AddComponent<GameController>();
  // The change is made on the shared items themselves, so it shows through the stage's own list,
  // which was never handed back.
  controller->DisableNoteHitEvents();
  EXPECT_EQ(stage[0]->eventType, NoteEventType::NONE);
  EXPECT_EQ(stage[1]->eventType, NoteEventType::NONE);
  EXPECT_TRUE(stage[0]->ignoreGenerateNote && stage[1]->ignoreGenerateNote);
  EXPECT_EQ(stage[2]->eventType, NoteEventType::GENERATE_NOTE);
  EXPECT_FALSE(stage[2]->ignoreGenerateNote);
  // A default item has id 0, an empty tag and the other side, exactly what is sent here, so only
  // its changed kind keeps it from answering.
  EXPECT_FALSE(Send(NoteEventType::TOUCHED_NOTE, 0, "", false));
}

TEST_F(EventHandlerTest, ATimedLyricItemShowsItsLineOnTheStage) {
  auto* controller = engine::GameObject::Create("Game")->AddComponent<GameController>();
  engine::GameObject::Create("GameStatic")->AddComponent<GameStatic>()->gameController = controller;
  controller->mapData = engine::GameObject::Create("Stage")->AddComponent<MapData>();
  engine::GameObject* lineObject = engine::CreateUiObject("Line", controller->mapData->GetTransform());
  auto* line = lineObject->AddComponent<TextAnimation>();
  line->textUI = lineObject->AddComponent<engine::UiText>();
  // With the animation and the automatic hiding off, the whole line can be read straight after the
  // send.
  line->isPlayAnimation = false;
  line->autoHideWhenFinish = false;
  // The exact name "Lyric" selects the lyric trigger. The line's text is the second value and its
  // colour the third, whose quotes are stripped and a # put in front: "00ff00" in quotes becomes
  // <color=#00ff00>.
  auto item = std::make_shared<NoteEventItem>(-1, "Lyric-Hi", "Lyric", "", "Hi there", "\"00ff00\"", true,
                                              NoteEventType::DATA_MUSIC_TRIGGER, 2, -1, -1);
  handler_->noteEvents.push_back(item);
  EXPECT_TRUE(Send(NoteEventType::DATA_MUSIC_TRIGGER, -1, "Lyric-Hi"));
  EXPECT_EQ(line->textUI->Text(), "<color=#00ff00>Hi there</color>");
}

}  // namespace
}  // namespace tapline
