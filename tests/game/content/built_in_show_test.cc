// The shipped content, as committed: every story song opens with a dialogue in every language and each story
// week's last song closes with one, every week's charts hold chords, long notes and cues its stage answers
// (its flash on the placed stage's own pass), and every stage has its sequences and beat props.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/io/files.h"
#include "engine/physics/collider_2d.h"
#include "engine/resources/resources.h"
#include "engine/resources/text_asset.h"
#include "engine/services/skeleton_animation.h"
#include "game/catalogue/song.h"
#include "game/core/game_config.h"
#include "game/events/chart_event_reader.h"
#include "game/events/data_event_handler.h"
#include "game/gameplay/hud/dialogue/dialog.h"
#include "game/gameplay/hud/set_full_screen_effect.h"
#include "game/gameplay/notes/on_tap_sprite.h"
#include "game/scenes/built_in_stages.h"
#include "game/stage/animation_tick.h"
#include "game/stage/character.h"
#include "game/stage/echo_fx.h"
#include "game/stage/effects/fill_texture.h"
#include "game/stage/effects/parallax_background.h"
#include "game/stage/in_game_animation_control.h"
#include "game/stage/map_data.h"
#include "game/stage/random_enable_sprite.h"
#include "game/stage/skeletal_character.h"
#include "game/stage/vantor_sprite_converter.h"
#include "tests/game/core/scene_test_support.h"

namespace tapline::testing {
namespace {

struct ShippedSong {
  std::string id, weekId;
  bool story;
};

std::vector<ShippedSong> ShippedSongs() {
  auto text = engine::Files::ReadAllText(engine::Resources::Root() / "SongData.json");
  EXPECT_TRUE(text);
  std::vector<ShippedSong> songs;
  if (!text) return songs;
  const nlohmann::json catalogue = nlohmann::json::parse(text.Value());
  for (const nlohmann::json& song : catalogue["listSong"])
    // A loop-mixing song has neither charts nor a stage document.
    if (song.value("gameType", "VANTOR") == "VANTOR")
      songs.push_back({song["id"], song["weekId"], !song["isFreePlayOnly"].get<bool>()});
  return songs;
}

// One song of each week, to place the week's stage.
std::vector<ShippedSong> FirstSongOfEachWeek() {
  std::set<std::string> seen;
  std::vector<ShippedSong> firsts;
  for (const ShippedSong& song : ShippedSongs())
    if (seen.insert(song.weekId).second) firsts.push_back(song);
  return firsts;
}

nlohmann::json ReadJson(const std::string& path) {
  auto text = engine::Files::ReadAllText(engine::Resources::Root() / path);
  EXPECT_TRUE(text) << path;
  return text ? nlohmann::json::parse(text.Value(), nullptr, false) : nlohmann::json();
}

class BuiltInShowTest : public SceneSwitchTest {
 protected:
  MapData* PlaceStageOf(const ShippedSong& shipped) {
    Song song;
    song.id = shipped.id;
    song.weekId = shipped.weekId;
    MapData* stage = PlaceBuiltInStage(song, nullptr);
    EXPECT_NE(stage, nullptr) << shipped.id;
    return stage;
  }
};

const std::set<std::string> kSpeakers = {"dv", "orin", "lumi"};

// A conversation of the stage's characters under "maps/<name>[-<code>].json" in every language, each in
// its own words.
void ExpectConversationInEveryLanguage(const std::string& name) {
  std::vector<std::string> firstLines;
  for (const std::string& code : GameConfig::LANGUAGES_CODE) {
    SCOPED_TRACE(code);
    const nlohmann::json lines =
        ReadJson("maps/" + name + (code == "en" ? "" : "-" + code) + ".json")["dialogue"];
    ASSERT_TRUE(lines.is_array());
    EXPECT_GE(lines.size(), 2u) << "a conversation";
    std::set<std::string> spoken;
    for (const nlohmann::json& line : lines) {
      EXPECT_TRUE(kSpeakers.contains(line.value("portrait", ""))) << line.dump();
      EXPECT_FALSE(line.value("text", "").empty());
      spoken.insert(line.value("portrait", ""));
    }
    EXPECT_GE(spoken.size(), 2u) << "between its characters";
    firstLines.push_back(lines[0].value("text", ""));
  }
  EXPECT_EQ(std::set<std::string>(firstLines.begin(), firstLines.end()).size(), firstLines.size())
      << "each language its own words";
}

TEST_F(BuiltInShowTest, EveryStorySongOpensWithADialogueOfItsCharactersInEveryLanguage) {
  const std::set<std::string>& speakers = kSpeakers;
  int storySongs = 0;
  for (const ShippedSong& song : ShippedSongs()) {
    if (!song.story) continue;
    ++storySongs;
    SCOPED_TRACE(song.id);
    ExpectConversationInEveryLanguage(song.id + "Dialogue");
    // The stage's start sequence opens the box, whose portraits are the speakers.
    MapData* stage = PlaceStageOf(song);
    ASSERT_NE(stage, nullptr);
    ASSERT_FALSE(stage->listStartAnimation.empty());
    const Dialog* box = stage->listStartAnimation.front()->GetComponent<Dialog>();
    ASSERT_NE(box, nullptr);
    std::set<std::string> portraits;
    for (const engine::Ref<engine::GameObject>& portrait : box->listCustomPlayer)
      portraits.insert(portrait->Name());
    EXPECT_EQ(portraits, speakers);
  }
  EXPECT_GT(storySongs, 0);
}

// A story week of several songs closes after its last song; no other song has a closing text.
TEST_F(BuiltInShowTest, EachStoryWeeksLastSongClosesWithADialogue) {
  std::map<std::string, std::vector<ShippedSong>> weeks;
  for (const ShippedSong& song : ShippedSongs())
    if (song.story) weeks[song.weekId].push_back(song);
  int closings = 0;
  for (const auto& [week, songs] : weeks) {
    SCOPED_TRACE(week);
    if (songs.size() < 2) continue;  // the tutorial closes on its own lesson
    ++closings;
    ExpectConversationInEveryLanguage(songs.back().id + "DialogueEnd");
    for (size_t i = 0; i + 1 < songs.size(); ++i)
      EXPECT_FALSE(
          engine::Files::Exists(engine::Resources::Root() / "maps" / (songs[i].id + "DialogueEnd.json")))
          << songs[i].id;
  }
  EXPECT_GE(closings, 3);
}

// Whether `object` lies in the tree under `root`.
bool IsUnder(const engine::GameObject* object, const engine::GameObject* root) {
  for (const engine::Transform* t = object ? object->GetTransform() : nullptr; t; t = t->Parent())
    if (t == root->GetTransform()) return true;
  return false;
}

// The chorus's flash calls the full-screen pass of the stage it plays on, not of the stage's template.
TEST_F(BuiltInShowTest, TheFlashCallsThePassOfThePlacedStage) {
  for (const ShippedSong& song : FirstSongOfEachWeek()) {
    SCOPED_TRACE(song.weekId);
    MapData* stage = PlaceStageOf(song);
    ASSERT_NE(stage, nullptr);
    const DataEventHandler* events = stage->GetGameObject()->GetComponent<DataEventHandler>();
    ASSERT_NE(events, nullptr);
    const auto flash = std::find_if(events->listNoteEvents.begin(), events->listNoteEvents.end(),
                                    [](const NoteEventItemPtr& item) { return item->eventData1 == "flash"; });
    ASSERT_NE(flash, events->listNoteEvents.end());
    const auto& calls = (*flash)->onTrigger.PersistentListeners();
    ASSERT_FALSE(calls.empty());
    for (const engine::PersistentListener& listener : calls) {
      const auto* pass = dynamic_cast<const SetFullScreenEffect*>(listener.call.target.Get());
      ASSERT_NE(pass, nullptr) << listener.call.operation;
      EXPECT_TRUE(IsUnder(pass->GetGameObject(), stage->GetGameObject())) << listener.call.operation;
    }
  }
}

// A chart's notes as [time, lane, length] per side.
struct ChartNote {
  double ms;
  int lane;
  double length;
  bool player;
};

std::vector<ChartNote> NotesOf(const nlohmann::json& chart) {
  std::vector<ChartNote> notes;
  for (const nlohmann::json& section : chart["song"]["notes"])
    for (const nlohmann::json& entry : section["sectionNotes"])
      notes.push_back({entry[0], entry[1], entry[2], section["mustHitSection"]});
  return notes;
}

// Two notes of one side on different lanes within the window in which the game makes them one chord.
bool HasChord(const std::vector<ChartNote>& notes) {
  const double window = GameConfig::MIN_TIME_SHOW_MULTI_NOTE_HIT_FADE_EFFECT * 1000;
  for (size_t i = 0; i < notes.size(); ++i)
    for (size_t j = i + 1; j < notes.size(); ++j)
      if (notes[i].player == notes[j].player && notes[i].lane != notes[j].lane &&
          std::abs(notes[i].ms - notes[j].ms) <= window)
        return true;
  return false;
}

// Whether a character of that name (in any letter case) stands on the stage, shown or hidden, in one of
// its sides' lists, where a character change looks for it.
bool StandsOnTheStage(const MapData& stage, const std::string& name) {
  const std::string wanted = Character::GetCharacterName(name);
  for (const auto* side : {&stage.myPlayers, &stage.opPlayers, &stage.selkaPlayers})
    for (const engine::Ref<Character>& character : *side)
      if (character && Character::GetCharacterName(character->GetGameObject()->Name()) == wanted) return true;
  return false;
}

TEST_F(BuiltInShowTest, EachWeeksChartsHoldChordsLongNotesAndCuesItsStageAnswers) {
  std::map<std::string, std::vector<ShippedSong>> weeks;
  for (const ShippedSong& song : ShippedSongs()) weeks[song.weekId].push_back(song);
  ASSERT_GE(weeks.size(), 4u);
  const std::set<NoteTriggerType> wanted = {
      NoteTriggerType::Set_Cam_Zoom, NoteTriggerType::Add_Camera_Zoom,     NoteTriggerType::Screen_Shake,
      NoteTriggerType::Lyric,        NoteTriggerType::Change_Scroll_Speed, NoteTriggerType::Change_Character};
  for (const auto& [week, songs] : weeks) {
    SCOPED_TRACE(week);
    MapData* stage = PlaceStageOf(songs.front());
    ASSERT_NE(stage, nullptr);
    const DataEventHandler* events = stage->GetGameObject()->GetComponent<DataEventHandler>();
    ASSERT_NE(events, nullptr) << "the stage answers cues";
    std::map<std::string, const NoteEventItem*> answers;
    for (const NoteEventItemPtr& item : events->listNoteEvents) {
      ASSERT_NE(item, nullptr);
      EXPECT_EQ(item->eventType, NoteEventType::DATA_MUSIC_TRIGGER);
      answers[item->noteTag] = item.get();
    }
    bool chord = false, longNote = false, flash = false;
    std::set<NoteTriggerType> called;
    for (const ShippedSong& song : songs)
      for (const char* suffix : {"-easy", "", "-hard"}) {
        SCOPED_TRACE(song.id + suffix);
        const std::string path = "Level/" + song.id + suffix + ".json";
        const std::vector<ChartNote> notes = NotesOf(ReadJson(path));
        chord |= HasChord(notes);
        longNote |= std::any_of(notes.begin(), notes.end(), [](const ChartNote& n) { return n.length > 0; });
        std::vector<NoteEventData> cues;
        ChartEventReader::ReadV2(engine::Files::ReadAllText(engine::Resources::Root() / path).Value(), cues);
        EXPECT_FALSE(cues.empty());
        for (const NoteEventData& cue : cues) {
          const auto answer = answers.find(cue.tag);
          ASSERT_NE(answer, answers.end()) << "no stage item answers " << cue.tag;
          EXPECT_EQ(answer->second->mustHitSection, cue.mustHitSection);
          called.insert(answer->second->triggerType);
          flash |= answer->second->noteTag.find("flash") != std::string::npos;
          if (answer->second->triggerType == NoteTriggerType::Change_Character) {
            EXPECT_TRUE(StandsOnTheStage(*stage, answer->second->mappingEventData2))
                << answer->second->mappingEventData2;
          }
          if (answer->second->triggerType == NoteTriggerType::Lyric) {
            EXPECT_FALSE(answer->second->mappingEventData2.empty());
            EXPECT_EQ(answer->second->mappingEventData2List.size(), GameConfig::LANGUAGES_CODE.size());
          }
        }
      }
    EXPECT_TRUE(chord);
    EXPECT_TRUE(longNote);
    EXPECT_TRUE(flash) << "the chorus's opening punch";
    EXPECT_EQ(called, wanted);
  }
}

TEST_F(BuiltInShowTest, EveryStageHasItsSequencesAndSpeakersOnTheBeat) {
  for (const ShippedSong& song : FirstSongOfEachWeek()) {
    SCOPED_TRACE(song.weekId);
    MapData* stage = PlaceStageOf(song);
    ASSERT_NE(stage, nullptr);
    // The end sequence's closing dialogue box follows its animation; the song path keeps it only for a song
    // with a closing text.
    ASSERT_EQ(stage->listEndAnimation.size(), 2u);
    EXPECT_NE(stage->listEndAnimation.back()->GetComponent<Dialog>(), nullptr);
    for (const auto* sequence : {&stage->listEndAnimation, &stage->listLoseAnimation}) {
      engine::GameObject* animation = sequence->front().Get();
      ASSERT_NE(animation, nullptr);
      EXPECT_FALSE(animation->ActiveSelf()) << "hidden until its sequence";
      EXPECT_NE(animation->GetComponent<InGameAnimationControl>(), nullptr);
      const engine::Animator* animator = animation->GetComponent<engine::Animator>();
      ASSERT_NE(animator, nullptr);
      const std::vector<engine::AnimationClipInfo> clips = animator->Clips();
      ASSERT_FALSE(clips.empty());
      EXPECT_GT(clips.front().length, 1) << "long enough to be seen";
    }
    ASSERT_FALSE(stage->listTick.empty());
    for (const engine::Ref<engine::GameObject>& prop : stage->listTick) {
      const AnimationTick* tick = prop->GetComponent<AnimationTick>();
      ASSERT_NE(tick, nullptr);
      ASSERT_EQ(tick->animators.size(), 1u);
      EXPECT_TRUE(tick->animators.front()->HasParameter(tick->triggerName));
    }
  }
}

// Across the shipped stages the stage kit is in use: a figure's echo, a random picture the punches call
// (each picture loaded), a picture to rub free, a sheet the sprite converter plays, layers that drift
// slower than the stage and a skeletal character.
TEST_F(BuiltInShowTest, TheShippedStagesUseTheStageKit) {
  std::set<std::string> used;
  for (const ShippedSong& song : FirstSongOfEachWeek()) {
    SCOPED_TRACE(song.weekId);
    MapData* stage = PlaceStageOf(song);
    ASSERT_NE(stage, nullptr);
    engine::GameObject* root = stage->GetGameObject();
    for (const EchoFX* echo : root->GetComponentsInChildren<EchoFX>(true)) {
      EXPECT_NE(echo->subject.Get(), nullptr);
      EXPECT_GT(echo->colorChange.a, 0) << "a visible echo";
      used.insert("EchoFX");
    }
    for (const RandomEnableSprite* board : root->GetComponentsInChildren<RandomEnableSprite>(true)) {
      EXPECT_GE(board->sprites.size(), 2u);
      for (const engine::Ref<engine::Sprite>& picture : board->sprites) EXPECT_NE(picture.Get(), nullptr);
      EXPECT_NE(board->spriteRenderer.Get(), nullptr);
      used.insert("RandomEnableSprite");
    }
    if (!root->GetComponentsInChildren<ParallaxBackground>(true).empty()) used.insert("ParallaxBackground");
    // A sheet the sprite converter reads into its frames.
    for (const VantorSpriteConverter* sheet : root->GetComponentsInChildren<VantorSpriteConverter>(true)) {
      ASSERT_NE(sheet->textAsset.Get(), nullptr);
      const auto frames = VantorSpriteConverter::Convert(sheet->texture.Get(), sheet->textAsset->Text());
      ASSERT_TRUE(frames) << frames.ErrorMessage();
      EXPECT_GE(frames.Value().size(), 2u);
      EXPECT_NE(sheet->spriteRenderer.Get(), nullptr);
      used.insert("VantorSpriteConverter");
    }
    // A skeletal character drawn from its skeleton, with an animation for every state of its animator, on
    // the beat with its side.
    for (const SkeletalCharacter* skeletal : root->GetComponentsInChildren<SkeletalCharacter>(true)) {
      const auto* body = skeletal->GetGameObject()->GetComponent<engine::SkeletonAnimation>();
      ASSERT_NE(body, nullptr);
      ASSERT_NE(body->Data(), nullptr) << "its skeleton and atlas read";
      ASSERT_NE(skeletal->animator.Get(), nullptr);
      for (const engine::AnimatorState& state : skeletal->animator->Controller()->states)
        EXPECT_NE(body->Data()->FindAnimation(state.name), nullptr) << state.name;
      EXPECT_TRUE(std::ranges::any_of(stage->opPlayers,
                                      [&](const engine::Ref<Character>& c) { return c.Get() == skeletal; }));
      used.insert("SkeletalCharacter");
    }
    // A picture to rub free: its collider takes the finger, and the touch stays off the lanes behind it.
    for (const FillTexture* card : root->GetComponentsInChildren<FillTexture>(true)) {
      EXPECT_NE(card->GetGameObject()->GetComponent<engine::BoxCollider2D>(), nullptr);
      const OnTapSprite* tap = card->GetGameObject()->GetComponent<OnTapSprite>();
      ASSERT_NE(tap, nullptr);
      EXPECT_TRUE(tap->isPreventTouchNoteBehide);
      used.insert("FillTexture");
    }
  }
  EXPECT_EQ(used, (std::set<std::string>{"EchoFX", "FillTexture", "ParallaxBackground", "RandomEnableSprite",
                                         "SkeletalCharacter", "VantorSpriteConverter"}));
}

}  // namespace
}  // namespace tapline::testing
