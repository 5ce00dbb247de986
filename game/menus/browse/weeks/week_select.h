#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/ui/ui_text.h"
#include "game/menus/browse/weeks/week_select_item.h"

namespace tapline {

class BannerAds;
class BPMTick;
class HighScore;

// The story sub-screen of the mode select: one week at a time with its item (from the week's own template,
// showing its tracks), title, high score and a lock or start element; previous and next step through the
// weeks, passing over those that cannot be shown, and past the last local week come the week banners. The
// current week is LevelController::currentWeek, shared with the mod list beside it.
class WeekSelect : public engine::Component {
 public:
  static constexpr const char* kTemplatePrefix = "weekselect/";
  static constexpr const char* kDefaultTemplate = "weekselect/Default";
  static constexpr float kItemLoadDelaySeconds = 1;

  // The open screen; null when none is open. A preloaded stage plays its music only while it shows.
  inline static engine::Ref<WeekSelect> ins;

  engine::Ref<HighScore> highScore;
  std::vector<engine::Ref<engine::UiText>> listTracks;
  // The week's title.
  engine::Ref<engine::UiText> currentWeek;
  engine::Ref<engine::UiText> tryWeekText;
  engine::Ref<engine::GameObject> gLockWeek;
  engine::Ref<engine::GameObject> gStartGame;
  engine::Ref<BannerAds> bannerAds;
  engine::Ref<engine::Transform> tWeekItemHolder;
  engine::Ref<BPMTick> bPMTick;
  engine::Ref<engine::GameObject> btnDownloadWeek;
  engine::Ref<WeekSelectItem> currentItem;
  engine::Ref<WeekSelectItem> defaultItem;

  static void Describe(engine::TypeBuilder<WeekSelect>& type);

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDestroy() override;

  // Makes the week current and shows it, unless it is current already.
  void SelectWeek(int week);
  void NextWeek();
  void PrevWeek();
  // Asks whether to watch an ad for downloading the current week.
  void DownloadWeekData();
  void WatchAdForDownload();
  // Shows the current week; false when it cannot be shown (nothing changes then).
  bool RefreshWeek();
  void EnterScreen();
  void OnSongDataDownloaded();
  void ReloadAfterSongData();

 private:
  void FillWeekItem();
  engine::Routine LoadWeekItemRoutine();
  void UpdateDownloadButton(const std::string& weekId);
  engine::Routine DownloadWeekRoutine();
  bool ShowBannerWeek(int week);
  // The week's title in capitals, in the current language where the table has it.
  void ShowTitle(const std::string& name);

  int songDataListener_ = 0;
};

}  // namespace tapline
