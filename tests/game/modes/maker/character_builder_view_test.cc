#include "game/modes/maker/character_builder_view.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/io/data_folder.h"
#include "engine/io/files.h"
#include "engine/prefs/player_prefs.h"
#include "game/core/debug_mode.h"
#include "game/cosmetics/character_gif_data.h"
#include "game/cosmetics/saved_gif_characters.h"
#include "game/scenes/character_builder_scene_content.h"
#include "tests/game/core/scene_test_support.h"

namespace tapline {
namespace {

// A description with animations named `names`, no GIF addresses, and the given colours.
CharacterGifData Described(const std::string& id,
                           std::vector<std::string> names = {"Idle", "Sing0", "Sing1"}) {
  CharacterGifData data;
  data.id = id;
  for (const std::string& name : names) {
    GifAnimation& animation = data.animations.emplace_back();
    animation.name = name;
  }
  data.footPosition = {0.5f, -1};
  data.healthbar_colors = {10, 20, 30, 40};
  data.miss_colors = {1, 2, 3};
  return data;
}

void SaveDescribed(const std::string& id, std::vector<std::string> names = {"Idle", "Sing0", "Sing1"}) {
  CharacterGifData data = Described(id, std::move(names));
  ASSERT_TRUE(data.Save());
}

// The builder's own scene, opened by its name on a fresh data folder.
class CharacterBuilderViewTest : public testing::SceneSwitchTest {
 protected:
  CharacterBuilderView& OpenBuilder() {
    Open(kCharacterBuilderScene);
    Step(3);
    view_ = engine::FindObjectOfType<CharacterBuilderView>();
    EXPECT_NE(view_, nullptr);
    return *view_;
  }
  std::string IdBox() const { return view_->inputFieldId->Text(); }
  std::string JsonBox() const { return view_->inputFieldData->Text(); }
  void SetJson(const std::string& text) { view_->inputFieldData->SetText(text); }
  void SetId(const std::string& text) { view_->inputFieldId->SetText(text); }
  CharacterGifData& Shown() const { return view_->character->characterData; }
  static std::string LastToast() {
    const std::vector<std::string> shown = ShownToasts();
    return shown.empty() ? "<none>" : shown.back();
  }
  static std::string Text(const CharacterGifData& data) {
    CharacterGifData copy = data;
    return copy.ToJson();
  }

  // The rows of the form: a label row's text, an inline row's "name=value", a full row's "[value]", a
  // checkbox's "name?on".
  std::vector<std::string> FormRows() const {
    std::vector<std::string> rows;
    engine::Transform* holder = view_->transformInputFieldHolder.Get();
    for (int i = 0; i < holder->ChildCount(); ++i) {
      engine::GameObject* row = holder->GetChild(i)->GetGameObject();
      if (auto* box = row->GetComponent<engine::Toggle>())
        rows.push_back(row->GetComponentInChildren<engine::UiText>(true)->Text() +
                       (box->IsOn() ? "?on" : "?off"));
      else if (auto* field = row->GetComponent<engine::InputField>())
        rows.push_back("[" + field->Text() + "]");
      else if (auto* inner = row->GetComponentInChildren<engine::InputField>(true))
        rows.push_back(row->GetComponent<engine::UiText>()->Text() + "=" + inner->Text());
      else
        rows.push_back(row->GetComponent<engine::UiText>()->Text());
    }
    return rows;
  }
  // Ends an edit of the form's field at row `index` with `text`, as typing and Return do.
  void Edit(int index, const std::string& text) {
    engine::GameObject* row = view_->transformInputFieldHolder->GetChild(index)->GetGameObject();
    auto* field = row->GetComponentInChildren<engine::InputField>(true);
    ASSERT_NE(field, nullptr) << index;
    field->ActivateInputField();
    field->SetText(text);
    field->DeactivateInputField();
  }
  int RowOf(const std::string& text, int from = 0) const {
    const std::vector<std::string> rows = FormRows();
    for (int i = from; i < static_cast<int>(rows.size()); ++i)
      if (rows[static_cast<size_t>(i)].rfind(text, 0) == 0) return i;
    return -1;
  }

  CharacterBuilderView* view_ = nullptr;
};

// Without a character in use the sample stands in the JSON box, parsed into the preview, placed on the
// floor and naming the id box; with one, its description shows and the id box names it.
TEST_F(CharacterBuilderViewTest, TheSetUpShowsTheSampleOrTheCharacterInUse) {
  CharacterBuilderView& view = OpenBuilder();
  ASSERT_TRUE(view.sampleData);
  EXPECT_EQ(JsonBox(), view.sampleData->Text()) << "line breaks kept";
  EXPECT_EQ(Shown().id, "Vex");
  EXPECT_EQ(IdBox(), "Vex") << "an update fills the empty id box";
  EXPECT_EQ(view.character->GetTransform()->LocalPosition(),
            view.tFloor->LocalPosition() - Shown().FootPosition());

  SaveDescribed("reed");
  engine::PlayerPrefs::SetString("InUseCharacter", "reed");
  CharacterBuilderView& again = OpenBuilder();
  EXPECT_EQ(IdBox(), "reed");
  EXPECT_EQ(Shown().id, "reed");
  EXPECT_EQ(JsonBox(), Text(Described("reed")));
  (void)again;
}

TEST_F(CharacterBuilderViewTest, TheArrowsWrapRoundTheAnimationsAndTellWhichOneIsAsked) {
  CharacterBuilderView& view = OpenBuilder();
  SetJson(Text(Described("lark", {"Idle", "Sing0", "Sing1"})));
  view.OnUpdateButtonClick();
  const struct {
    bool right;
    int index;
    const char* status;
  } steps[] = {{false, 2, "2.Sing1"}, {true, 0, "0.Idle"}, {true, 1, "1.Sing0"}, {false, 0, "0.Idle"}};
  for (const auto& step : steps) {
    step.right ? view.OnRightButtonClick() : view.OnLeftButtonClick();
    EXPECT_EQ(view.animationIndex, step.index);
    EXPECT_EQ(view.statusText->Text(), step.status);
  }
  view.OnLeftButtonClick();
  SetJson(Text(Described("lark", {})));
  view.OnUpdateButtonClick();
  EXPECT_EQ(view.animationIndex, 2) << "an update leaves the index alone";
  view.OnRightButtonClick();
  EXPECT_EQ(view.animationIndex, 2) << "no animations: nothing to step to";
}

// The slot button cycles player, companion, opponent, player, each time showing the slot's id; a slot
// without an id or without its file leaves the preview and the JSON box as they were.
TEST_F(CharacterBuilderViewTest, TheSlotButtonCyclesTheSlotsAndLoadsTheirCharacters) {
  SaveDescribed("reed");
  SaveDescribed("cog");
  engine::PlayerPrefs::SetString("InUseCharacter", "reed");
  engine::PlayerPrefs::SetString("SK-InUseCharacter", "cog");
  engine::PlayerPrefs::SetString("OP-InUseCharacter", "gone");
  CharacterBuilderView& view = OpenBuilder();
  const struct {
    int slot;
    const char* idBox;
    const char* shown;
  } steps[] = {{1, "cog", "cog"}, {2, "gone", "cog"}, {0, "reed", "reed"}};
  for (const auto& step : steps) {
    const std::string before = JsonBox();
    view.OnSwitchCharacterType();
    EXPECT_EQ(view.characterTypeIndex, step.slot);
    EXPECT_EQ(view.imgIconType->GetSprite(), view.spritesIcon[static_cast<size_t>(step.slot)].Get());
    EXPECT_EQ(IdBox(), step.idBox);
    EXPECT_EQ(Shown().id, step.shown);
    if (std::string(step.idBox) != step.shown) {
      EXPECT_EQ(JsonBox(), before);
    }
  }
}

// Save writes the JSON box under the id box's name (the box wins over the JSON's id), lists it and tells
// so; form edits not brought into the box are not saved.
TEST_F(CharacterBuilderViewTest, SaveWritesTheBoxUnderTheIdBoxNameAndListsIt) {
  CharacterBuilderView& view = OpenBuilder();
  SetJson(Text(Described("inside")));
  SetId("outside");
  view.LoadListCharacterDataIntoTextField();
  Edit(RowOf("Sing Duration"), "7.5");
  view.OnSaveButtonClick();
  std::optional<CharacterGifData> saved = CharacterGifData::LoadById("outside");
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->id, "outside");
  EXPECT_EQ(saved->sing_duration, 0) << "the form edit was not in the box";
  EXPECT_FALSE(CharacterGifData::LoadById("inside"));
  EXPECT_EQ(engine::PlayerPrefs::GetString(SavedGifCharacters::kKey, ""), "outside");
  EXPECT_EQ(LastToast(), "Character saved: outside");

  // Brought over by To JSON, the next save keeps the edit.
  view.LoadListCharacterDataIntoTextField();
  Edit(RowOf("Sing Duration"), "7.5");
  view.CharacterDataToJson();
  view.OnSaveButtonClick();
  EXPECT_EQ(CharacterGifData::LoadById("outside")->sing_duration, 7.5f);
}

// A JSON box that does not parse stops update, save and remove with nothing changed, and says why; an
// id the file name cannot hold is not saved nor listed.
TEST_F(CharacterBuilderViewTest, BadJsonAndRefusedIdsChangeNothing) {
  CharacterBuilderView& view = OpenBuilder();
  SaveDescribed("reed");
  SavedGifCharacters::AddNewCharacter("reed");
  SetJson(Text(Described("reed")));
  view.OnUpdateButtonClick();
  const std::string kept = Text(Shown());
  SetJson("{\"id\": \"reed\", \"animations\": [");
  for (void (CharacterBuilderView::*operation)() :
       {&CharacterBuilderView::OnUpdateButtonClick, &CharacterBuilderView::OnSaveButtonClick,
        &CharacterBuilderView::OnRemoveButtonClick}) {
    engine::LogCapture log;
    (view.*operation)();
    EXPECT_TRUE(log.Contains("Character builder: character description", engine::LogLevel::kError));
    EXPECT_EQ(Text(Shown()), kept);
    EXPECT_EQ(engine::PlayerPrefs::GetString(SavedGifCharacters::kKey, ""), "reed");
    EXPECT_EQ(LastToast().rfind("The JSON does not read", 0), 0u) << LastToast();
  }

  SetJson(Text(Described("reed")));
  for (const char* id : {"../up", "a,b"}) {
    SetId(id);
    view.OnSaveButtonClick();
    EXPECT_EQ(engine::PlayerPrefs::GetString(SavedGifCharacters::kKey, ""), "reed") << id;
    EXPECT_EQ(LastToast().rfind("Character not saved", 0), 0u) << LastToast();
  }
  EXPECT_FALSE(engine::Files::Exists(engine::DataFolder::Path() / "characters" / "up.json"));
}

// Use stores the description's id (not the id box's) for the current slot; an empty id box asks for one.
TEST_F(CharacterBuilderViewTest, UseStoresTheDescriptionIdForTheSlotAndResetClearsAllSlots) {
  CharacterBuilderView& view = OpenBuilder();
  SetJson(Text(Described("reed")));
  view.OnUpdateButtonClick();
  SetId("");
  view.UseThisCharacter();
  EXPECT_EQ(LastToast(), "Please input character id");
  EXPECT_EQ(engine::PlayerPrefs::GetString("InUseCharacter", "<absent>"), "<absent>");

  SetId("other");
  view.UseThisCharacter();
  EXPECT_EQ(engine::PlayerPrefs::GetString("InUseCharacter", ""), "reed");
  EXPECT_EQ(LastToast(), "Character changed to reed as dv");
  view.OnSwitchCharacterType();
  SetId("other");
  view.UseThisCharacter();
  EXPECT_EQ(engine::PlayerPrefs::GetString("SK-InUseCharacter", ""), "reed");
  EXPECT_EQ(LastToast(), "Character changed to reed as sk");

  engine::PlayerPrefs::SetString("OP-InUseCharacter", "cog");
  view.ResetCharacter();
  for (const char* key : {"InUseCharacter", "SK-InUseCharacter", "OP-InUseCharacter"})
    EXPECT_EQ(engine::PlayerPrefs::GetString(key, "<absent>"), "") << key;
}

// Remove takes the id out of the list and tells so; the description file stays and loads again.
TEST_F(CharacterBuilderViewTest, RemoveUnlistsTheIdAndKeepsItsFile) {
  CharacterBuilderView& view = OpenBuilder();
  SaveDescribed("reed");
  SavedGifCharacters::AddNewCharacter("reed");
  SavedGifCharacters::AddNewCharacter("cog");
  SetId("reed");
  view.OnLoadButtonClick();
  EXPECT_EQ(Shown().id, "reed");
  view.OnRemoveButtonClick();
  EXPECT_EQ(engine::PlayerPrefs::GetString(SavedGifCharacters::kKey, ""), "cog");
  EXPECT_EQ(LastToast(), "Character removed: reed");
  SetJson("{}");
  view.OnLoadButtonClick();
  EXPECT_EQ(Shown().id, "reed") << "the file stays";

  // Loading an id without a file keeps the boxes and the preview.
  SetId("never-saved");
  const std::string before = JsonBox();
  view.OnLoadButtonClick();
  EXPECT_EQ(JsonBox(), before);
  EXPECT_EQ(Shown().id, "reed");
  EXPECT_EQ(LastToast(), "No character saved as never-saved");
}

// The form lists the keys in order, colour rows named by index; each row writes its own key, a text that
// does not read as the row's number leaves the key, and building it again leaves one set of rows.
TEST_F(CharacterBuilderViewTest, TheFormShowsEveryKeyInOrderAndEachRowWritesItsOwnKey) {
  CharacterBuilderView& view = OpenBuilder();
  CharacterGifData data = Described("reed", {"Idle"});
  data.health_icon_url = "icons/reed.png";
  data.camera_position = {3};
  data.animations[0].url = "gifs/idle.gif";
  SetJson(Text(data));
  view.OnUpdateButtonClick();
  view.LoadListCharacterDataIntoTextField();
  view.LoadListCharacterDataIntoTextField();
  const std::vector<std::string> expected = {"Id",
                                             "[reed]",
                                             "Health Icon",
                                             "[icons/reed.png]",
                                             "Health Die Icon",
                                             "[]",
                                             "Foot Position",
                                             "X=0.5",
                                             "Y=-1",
                                             "Is Dorvin?off",
                                             "Health Bar Colors",
                                             "Red=10",
                                             "Green=20",
                                             "Blue=30",
                                             "Blue=40",
                                             "Miss Colors",
                                             "Red=1",
                                             "Green=2",
                                             "Blue=3",
                                             "Camera Position",
                                             "X=3",
                                             "Y=0",
                                             "Sing Duration=0",
                                             "Scale=1",  // no "scale" key: the natural size
                                             "Speed=1",
                                             "Dance Every Num Beats=2",
                                             "Idle",
                                             "[gifs/idle.gif]",
                                             "Speed=1",
                                             "Scale=1",
                                             "X Offset=0",
                                             "Y Offset=0"};
  EXPECT_EQ(FormRows(), expected);

  DebugMode::on = true;
  engine::LogCapture log;
  const int bar = RowOf("Health Bar Colors");
  Edit(bar + 4, "99");
  Edit(bar + 2, "128");
  EXPECT_EQ(Shown().healthbar_colors, (std::vector<int>{10, 128, 30, 99}));
  EXPECT_TRUE(log.Contains("color: 128"));
  EXPECT_TRUE(log.Contains("color 2: 128 index: 1"));
  log.Clear();
  Edit(bar + 1, "red");
  EXPECT_EQ(Shown().healthbar_colors[0], 10) << "not a number";
  Edit(RowOf("Miss Colors") + 3, "77");
  EXPECT_EQ(Shown().miss_colors, (std::vector<int>{1, 2, 77}));
  EXPECT_FALSE(log.Contains("color 2")) << "miss rows log nothing";
  DebugMode::on = false;

  Edit(RowOf("Y", RowOf("Camera Position")), "4.5");
  EXPECT_EQ(Shown().camera_position, (std::vector<float>{3, 4.5f})) << "a short list takes the shown values";
  Edit(RowOf("X", RowOf("Foot Position")), "2");
  EXPECT_EQ(Shown().footPosition, (std::vector<float>{2, -1}));
  Edit(RowOf("Dance Every Num Beats"), "4");
  EXPECT_EQ(Shown().danceEveryNumBeats, 4);
  Edit(RowOf("[gifs"), "gifs/other.gif");
  Edit(RowOf("X Offset"), "-0.25");
  EXPECT_EQ(Shown().animations[0].url, "gifs/other.gif");
  EXPECT_EQ(Shown().animations[0].xOffset, -0.25f);
  Edit(RowOf("[reed"), "renamed");
  EXPECT_EQ(Shown().id, "renamed");
  auto* box = view.transformInputFieldHolder->GetChild(RowOf("Is Dorvin"))
                  ->GetGameObject()
                  ->GetComponent<engine::Toggle>();
  box->SetIsOn(true);
  EXPECT_TRUE(Shown().is_dorvin);
  EXPECT_EQ(JsonBox(), Text(data)) << "form edits leave the JSON box";

  // Rows of a list replaced since the form was built write nothing out of range.
  SetJson(Text(Described("short", {})));
  view.OnUpdateButtonClick();
  Edit(RowOf("X Offset"), "1");
  EXPECT_TRUE(Shown().animations.empty());
}

}  // namespace
}  // namespace tapline
