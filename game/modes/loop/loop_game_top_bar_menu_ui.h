#pragma once

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"

namespace tapline {

// The loop stage's top bar: a collapsed bar and an opened menu with back, restart and rotate, and the
// record bar that drives the recorder (record, stop, preview, stop preview, save, delete, share) with a
// time text counting while recording or replaying. It shows only the record buttons that fit the
// recorder's state, stops a recording at MAX_TIME_RECORD and refuses to stop one under MIN_TIME_RECORD.
class LoopGameTopBarMenuUI : public engine::Component {
 public:
  engine::Ref<engine::GameObject> buttonRecord;
  engine::Ref<engine::GameObject> buttonStopRecord;
  engine::Ref<engine::GameObject> buttonPreviewRecord;
  engine::Ref<engine::GameObject> buttonStopPreviewRecord;
  engine::Ref<engine::GameObject> buttonSaveRecord;
  engine::Ref<engine::GameObject> buttonDeleteRecord;
  // May be missing: every step then leaves it out.
  engine::Ref<engine::GameObject> buttonShareRecord;
  engine::Ref<engine::UiText> timeRecordTxt;
  engine::Ref<engine::GameObject> recordBarMenu;
  engine::Ref<engine::GameObject> topBar;
  // The collapsed bar's title.
  engine::Ref<engine::UiText> title;
  engine::Ref<engine::GameObject> topBarMenu;
  engine::Ref<engine::GameObject> listIconAds;
  engine::Ref<engine::GameObject> buttonRotateScreen;
  // The loop clock's ring, handed to the clock by the stage's set-up.
  engine::Ref<engine::UiImage> timeBar;

  static void Describe(engine::TypeBuilder<LoopGameTopBarMenuUI>& type);

  void Start() override;
  void Update() override;

  void OnStartRecord();
  void OnStopRecord();
  void OnPreviewRecord();
  void OnStopPreviewRecord();
  void OnSaveRecord();
  void OnDeleteRecord();
  void OnShareRecord();
  void ShowTopBarMenu();
  void HideTopBarMenu();
  void OnClickButtonBack();
  void OnClickButtonRotateScreen();
  void OnClickButtonRestart();
  // The web mini-games' banner list.
  void OnClickButtonMiniGames();

  // "mm:ss/mm:ss" of a clock and a maximum, each cut toward zero; minutes are not folded into hours.
  static std::string TimeText(float seconds, float maximum);

 private:
  // Shows or hides the record bar's buttons in its order; -1 leaves one as it is.
  void ShowRecordButtons(int record, int stop, int preview, int stopPreview, int save, int remove, int share,
                         int time);
};

}  // namespace tapline
