// The backup and restore popups of the settings screen as a player opens and uses them, each drawn at 9:16
// for review.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "engine/services/device.h"
#include "engine/services/services.h"
#include "engine/ui/button.h"
#include "engine/ui/input_field.h"
#include "game/core/game_config.h"
#include "game/menus/home/backup_game_data_popup.h"
#include "game/menus/home/restore_game_data_popup.h"
#include "game/menus/home/setting_controller.h"
#include "game/storage/player_data_store.h"
#include "tests/game/scenes/menu_tap_fixture.h"
#include "tests/support/frame_capture.h"
#include "tests/support/tap.h"

namespace tapline::testing {
namespace {

// Drives both popups through real taps and typing on the settings rows, then checks widget state,
// stored preferences and captured pixels together. A fake device stands in for the platform, so a
// copied id can be read back from its clipboard. Widgets are found by their path under the popup,
// and a missing part comes back as null for the tap to report. In each test the row must be opened
// first, because the popup is looked up only afterwards.
class BackupPopupsTapTest : public MenuTapTest {
 protected:
  // The member initialiser has already made device_ when this body runs, so the services receive a
  // live fake before a test opens the settings.
  BackupPopupsTapTest() { engine::Services::SetDevice(device_); }

  static engine::GameObject* Part(engine::Component* popup, const std::string& path) {
    engine::Transform* part = popup->GetTransform()->Find(path);
    return part ? part->GetGameObject() : nullptr;
  }
  // Counts the pixels inside the widget's rectangle whose red, green and blue add up to more than
  // 400 of 765. A grey of 134 counts (402), one of 133 does not (399).
  static int LitPixels(const engine::Image& frame, engine::GameObject* widget) {
    return engine::testing::PixelsIn(frame, *engine::RectTransform::Of(*widget),
                                     [](const uint8_t* p) { return p[0] + p[1] + p[2] > 400; });
  }

  std::shared_ptr<engine::FakeDevice> device_ = std::make_shared<engine::FakeDevice>();
};

TEST_F(BackupPopupsTapTest, TheBackupPopupShowsAndCopiesTheStoredIdAndHoldsItsButtonWhileCallsAreOff) {
  PlayerDataStore::SetCoins(777);
  OpenSettingsRow("RowBackup");
  auto* popup = engine::FindObjectOfType<BackupGameDataPopup>();
  ASSERT_NE(popup, nullptr);
  ASSERT_TRUE(popup->GetGameObject()->ActiveInHierarchy());
  // Read only after the popup has opened, since showing it is what creates the id. 36 characters
  // is the length of a UUID written with its hyphens.
  const std::string id = engine::PlayerPrefs::GetString("GetBackupDataIdKey");
  EXPECT_EQ(id.size(), 36u) << "made and stored on first showing: " << id;
  EXPECT_EQ(popup->backupDataId->Text(), id);
  const engine::Image frame = engine::testing::CaptureFrame(*world_, "backup_popups", "backup_9x16");
  EXPECT_GT(LitPixels(frame, popup->backupDataId->GetGameObject()), 30) << "the id shows";

  ASSERT_TRUE(Tap(Part(popup, "Box/BtnCopyId")));
  EXPECT_EQ(device_->clipboard, id);

  // With server calls off nothing answers: the upload button stays off and nothing leaves the device.
  ASSERT_EQ(GameConfig::IS_CALL_API_REQUEST, 0);
  engine::GameObject* upload = Part(popup, "Box/BtnBackup");
  ASSERT_TRUE(Tap(upload));
  Step(10);
  EXPECT_FALSE(upload->GetComponent<engine::Button>()->IsInteractable());
  EXPECT_EQ(PlayerDataStore::GetCoins(), 777);
  EXPECT_EQ(engine::PlayerPrefs::GetString("GetBackupDataIdKey"), id);
}

TEST_F(BackupPopupsTapTest, TheRestoreButtonIsOnExactlyWhileTheTypedIdIsNotEmpty) {
  OpenSettingsRow("RowRestore");
  auto* popup = engine::FindObjectOfType<RestoreGameDataPopup>();
  ASSERT_NE(popup, nullptr);
  engine::GameObject* restore = popup->restoreButton->GetGameObject();
  engine::GameObject* field = popup->backupDataId->GetGameObject();
  EXPECT_FALSE(popup->restoreButton->IsInteractable()) << "an empty id";
  EXPECT_FALSE(Reachable(restore));
  // Kept as the baseline for the lit pixel comparison once an id has been typed.
  const engine::Image empty = engine::testing::CaptureFrame(*world_, "backup_popups", "restore_empty_9x16");

  const struct {
    const char* typed;
    bool on;
  } cases[] = {{"wren-7 Hollow", true}, {"", false}, {"   ", true}};
  // The order matters: the empty string follows a typed id, so the button must also switch off
  // again. Three spaces count as text, which pins that the rule does not trim.
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("typed \"") + c.typed + "\"");
    ASSERT_TRUE(engine::testing::TypeOver(*world_, field, c.typed));
    EXPECT_EQ(popup->backupDataId->Text(), c.typed);
    EXPECT_EQ(popup->restoreButton->IsInteractable(), c.on);
  }
  ASSERT_TRUE(engine::testing::TypeOver(*world_, field, "wren-7"));
  const engine::Image typed = engine::testing::CaptureFrame(*world_, "backup_popups", "restore_typed_9x16");
  EXPECT_GT(LitPixels(typed, field), LitPixels(empty, field)) << "the typed id shows";
  EXPECT_TRUE(Reachable(restore));

  // Shown again, the field keeps its text and the rule holds at once.
  popup->GetGameObject()->SetActive(false);
  // The popup is hidden and shown without stepping the world, so the button state must be right
  // when Show returns and not a frame later.
  popup->Show();
  EXPECT_EQ(popup->backupDataId->Text(), "wren-7");
  EXPECT_TRUE(popup->restoreButton->IsInteractable());
}

}  // namespace
}  // namespace tapline::testing
