/*
 * Drives the composed note colour editor through its number fields, sliders, lanes and slots, and
 * compares what the widgets show with what is stored. Opening the editor hands it a theme and the
 * key "glow"; the selected lane and slot then decide where an edit goes. Each component is stored
 * as a float from 0 to 1 under its own preference key, and a colour never stored reads as white.
 * Preferences are shared state, so the fixture clears them before composing the editor.
 */
#include "game/menus/browse/notes/color_picker.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/prefs/player_prefs.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/ui/canvas.h"
#include "game/cosmetics/note_theme_data.h"
#include "game/gameplay/notes/box_base.h"
#include "game/scenes/note_color_editor_content.h"
#include "game/scenes/scene_widgets.h"
#include "game/storage/player_data_store.h"
#include "tests/support/world_fixture.h"

namespace tapline {
namespace {

using engine::Color;
using engine::PlayerPrefs;

// The composed editor on a screen, and a theme "glow" whose short note carries `sprites` lane sprites.
class ColorPickerTest : public engine::testing::WorldTest {
 protected:
  ColorPickerTest() {
    PlayerPrefs::DeleteAll();
    RegisterNoteColorEditorContent();
    picker_ = ComposeNoteColorEditor(MakeScreenCanvas("Canvas", 0)->GetTransform());
  }

  // Each call builds a new theme and adds to `sprites_`, so `sprites_[lane]` is the sprite of that
  // lane only after a test's first call. Anything the editor should read from storage on opening
  // must be written before this.
  void Open(size_t sprites = 4) {
    engine::GameObject* root = engine::GameObject::Create("Theme");
    theme_ = root->AddComponent<NoteThemeData>();
    engine::GameObject* shortNote = engine::GameObject::Create("ShortNote");
    auto* note = shortNote->AddComponent<BoxBase>();
    for (size_t i = 0; i < sprites; ++i) {
      // The fixture owns the sprites and the note refers to them by raw pointer. Growth of the
      // vector moves the owners, not the sprites, so earlier pointers stay valid.
      sprites_.push_back(engine::Sprite::Create(&texture_));
      note->iconSpriteList.emplace_back(sprites_.back().get());
    }
    theme_->shortNote = shortNote;
    picker_->OpenCustomNoteColorDetail(theme_, "glow");
  }

  // Components count 0 for red, 1 for green and 2 for blue, here and in Slider; other values are
  // out of range.
  engine::InputField& Field(int component) {
    engine::InputField* fields[] = {picker_->rValueText.Get(), picker_->gValueText.Get(),
                                    picker_->bValueText.Get()};
    return *fields[component];
  }
  engine::Slider& Slider(int component) {
    engine::Slider* sliders[] = {picker_->rSlider.Get(), picker_->gSlider.Get(), picker_->bSlider.Get()};
    return *sliders[component];
  }
  // Whether a colour component of lane 1, slot 0 was ever written.
  static bool Stored(const char* component) {
    // Looks for the key itself, since reading the colour gives white both for a lane never edited
    // and for one stored as white.
    return PlayerPrefs::HasKey(std::string("NOTE-Color-") + component + "-glow_1");
  }

  // Declared before the sprites made from it, so that it is destroyed after them.
  engine::Texture2D texture_{4, 4};
  std::vector<std::unique_ptr<engine::Sprite>> sprites_;
  NoteThemeData* theme_ = nullptr;
  ColorPicker* picker_ = nullptr;
};

TEST(ColorPickerParseTest, FieldTextReadsAsAComponent) {
  struct Case {
    const char* text;
    std::optional<int> value;
  };
  // Empty text counts as 0 and whole numbers are clamped to 0..255, even one too long for a 64-bit
  // integer. A lone minus, an exponent, a decimal point or trailing letters give no value at all.
  const Case cases[] = {{"", 0},
                        {"0", 0},
                        {"128", 128},
                        {"300", 255},
                        {"-5", 0},
                        {"-", std::nullopt},
                        {"abc", std::nullopt},
                        {"12a", std::nullopt},
                        {"1e3", std::nullopt},
                        {"2.5", std::nullopt},
                        {"99999999999999999999", 255}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ColorPicker::ParseComponent(c.text), c.value);
  }
}

// Typed numbers, as the field filters and limits them: what the field then shows and what is stored.
TEST_F(ColorPickerTest, TypedNumbersAreClampedShownAndStoredAsMultiplesOf255) {
  struct Case {
    const char* typed;
    const char* shown;
    float stored;
  };
  // The field keeps three characters, so the long number becomes 123 and is not clamped to 255 as
  // the parser alone would do. "300" and "-7" fit the limit and are clamped afterwards.
  const Case cases[] = {{"300", "255", 1.0f},
                        {"51", "51", 51.0f / 255},
                        {"", "0", 0.0f},
                        {"-7", "0", 0.0f},
                        {"12345678901234567890", "123", 123.0f / 255}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    // Every case starts from white. Both "" and "-7" end at 0, so without this the second could
    // pass on the value the first one stored.
    PlayerPrefs::DeleteAll();
    Open();
    picker_->OnSelectNote(1);
    Field(1).SetText(c.typed);
    EXPECT_EQ(Field(1).Text(), c.shown);
    EXPECT_FLOAT_EQ(PlayerDataStore::GetNoteColor("glow_1", 0).g, c.stored);
    EXPECT_FLOAT_EQ(Slider(1).Value(), c.stored);
    EXPECT_EQ(picker_->listNotesIcon[1]->GetColor(), Color(1, c.stored, 1, 1)) << "the lane's icon";
    EXPECT_EQ(PlayerDataStore::GetNoteColor("glow_0", 0), Color::White()) << "other lanes untouched";
  }
}

TEST_F(ColorPickerTest, TheNumberAlreadyShownOrTextThatIsNoNumberStoresNothing) {
  Open();
  picker_->OnSelectNote(1);
  // A lane never edited already shows 255, so this is no change and must not create a key.
  Field(0).SetText("255");
  const engine::LogCapture log;
  Field(2).SetText("-");
  EXPECT_EQ(Field(2).Text(), "255") << "text that is no number keeps the last value";
  EXPECT_TRUE(log.Contains("\"-\" is no whole number", engine::LogLevel::kError));
  EXPECT_FALSE(Stored("R"));
  EXPECT_FALSE(Stored("B"));
}

TEST_F(ColorPickerTest, ASliderStoresItsExactValue) {
  Open();
  picker_->OnSelectNote(1);
  // 0.5 * 255 = 127.5 shows as 127, but the stored value stays 0.5. Updating the field from the
  // slider must not store 127 / 255, about 0.498, in its place.
  Slider(0).SetValue(0.5f);
  EXPECT_EQ(Field(0).Text(), "127");
  EXPECT_EQ(picker_->redValue, 127);
  EXPECT_EQ(PlayerDataStore::GetNoteColor("glow_1", 0), Color(0.5f, 1, 1, 1));
  // A move within the same whole number stores nothing more.
  Slider(0).SetValue(0.499f);
  // 0.499 * 255 is about 127.2, which is still 127, so the earlier 0.5 remains.
  EXPECT_FLOAT_EQ(PlayerDataStore::GetNoteColor("glow_1", 0).r, 0.5f);
}

TEST_F(ColorPickerTest, SlotsKeepTheirColoursUnderTheirOwnKeysAndTheLastPickedStays) {
  Open();
  picker_->OnSelectNote(1);
  Field(0).SetText("0");
  EXPECT_TRUE(PlayerPrefs::HasKey("NOTE-Color-R-glow_1")) << "slot 0 has no suffix";
  picker_->OnSelectSlot(3);
  EXPECT_EQ(Field(0).Text(), "255") << "slot 3 was never edited";
  Field(0).SetText("102");
  // 102 / 255 = 0.4 goes under the key with the slot's suffix, while slot 0 keeps its 0. The
  // default of -1 makes a missing key fail instead of passing for a stored 0.
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("NOTE-Color-R-glow_1_3", -1), 0.4f);
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("NOTE-Color-R-glow_1", -1), 0.0f);

  // Slot 2 is picked without an edit, so its number must be stored for the picking alone.
  picker_->OnSelectSlot(2);
  picker_->CloseCustomNoteColorDetail();
  EXPECT_FALSE(picker_->container->ActiveSelf());
  EXPECT_EQ(PlayerDataStore::GetNoteColorSlot("glow"), 2);
  const engine::UiImage* slots[] = {picker_->imgSlot1.Get(), picker_->imgSlot2.Get(), picker_->imgSlot3.Get(),
                                    picker_->imgSlot4.Get()};
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(slots[i]->GetColor(), i == 2 ? ColorPicker::kSelectedSlotTint : Color::White()) << i;

  // Reopened, the stored slot and the lane edited last come back.
  picker_->OpenCustomNoteColorDetail(theme_, "glow");
  EXPECT_EQ(picker_->selectedSlot, 2);
  EXPECT_EQ(picker_->selectedNote, 1);
  for (size_t lane = 0; lane < 4; ++lane)
    EXPECT_EQ(picker_->listNotesSelected[lane]->ActiveSelf(), lane == 1) << lane;
}

TEST_F(ColorPickerTest, ANeverEditedThemeIsWhiteInEveryLaneAndSlot) {
  Open();
  for (int slot = 0; slot < 4; ++slot) {
    picker_->OnSelectSlot(slot);
    for (int lane = 0; lane < 4; ++lane) {
      SCOPED_TRACE(::testing::Message() << "slot " << slot << " lane " << lane);
      // Nothing has been written here, so white is the value read for absent keys, and selecting
      // slots and opening the editor must not change that.
      EXPECT_EQ(PlayerDataStore::GetNoteColor("glow_" + std::to_string(lane), slot), Color::White());
      EXPECT_EQ(picker_->listNotesIcon[static_cast<size_t>(lane)]->GetColor(), Color::White());
    }
    EXPECT_EQ(Field(0).Text(), "255");
  }
}

// A theme with fewer sprites than lanes, or none loaded, hides the icons it has no sprite for.
TEST_F(ColorPickerTest, LaneIconsWithoutASpriteAreHidden) {
  Open(2);
  for (size_t lane = 0; lane < 4; ++lane) {
    SCOPED_TRACE(lane);
    const engine::UiImage& icon = *picker_->listNotesIcon[lane];
    EXPECT_EQ(icon.GetGameObject()->ActiveSelf(), lane < 2);
    EXPECT_EQ(icon.GetSprite(), lane < 2 ? sprites_[lane].get() : nullptr);
  }
  // Opening again without a theme must also hide the two icons that had sprites a moment ago.
  picker_->OpenCustomNoteColorDetail(nullptr, "glow");
  for (const auto& icon : picker_->listNotesIcon) EXPECT_FALSE(icon->GetGameObject()->ActiveSelf());
  // No lane was selected in this test, so the edit lands on lane 0 of slot 0.
  Field(1).SetText("0");
  EXPECT_EQ(PlayerDataStore::GetNoteColor("glow_0", 0), Color(1, 0, 1, 1)) << "still edits and stores";
}

TEST_F(ColorPickerTest, AStoredSlotOutOfRangeOpensSlotZero) {
  // Slots run from 0 to 3. Opening must fall back to 0 in the editor and also replace the stored
  // 9.
  PlayerDataStore::SetNoteColorSlot("glow", 9);
  const engine::LogCapture log;
  Open();
  EXPECT_TRUE(log.Contains("out of range", engine::LogLevel::kError));
  EXPECT_EQ(picker_->selectedSlot, 0);
  EXPECT_EQ(PlayerDataStore::GetNoteColorSlot("glow"), 0);
}

}  // namespace
}  // namespace tapline
