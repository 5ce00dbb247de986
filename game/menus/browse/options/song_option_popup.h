#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/ui/input_field.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/catalogue/song.h"
#include "game/core/game_mode.h"

namespace tapline {

class DownloadButtonUI;
class SelectMode;

// The panel a song cell opens to play its song with options of the player's own: which character to sing
// as, the note direction, bot play, the difficulty and a start and end time. While the song's options are
// locked in the popup's mode, any changed option swaps the play button for one that plays after a rewarded
// ad, and that ad unlocks them for good. It also downloads the song's data, fetches it anew, and opens the
// story mode at the song's week. Every showing starts from the defaults; nothing chosen is stored.
class SongOptionPopup : public engine::Component {
 public:
  // Whole seconds; longer text cannot be typed and larger numbers are clamped.
  static constexpr int kTimeFieldLength = 5;
  static constexpr int kMaxTimeSeconds = 99999;

  // The popup of the open scene; a song cell reaches it only through this.
  inline static engine::Ref<SongOptionPopup> ins;

  engine::Ref<engine::GameObject> container;
  engine::Ref<engine::UiImage> character1Enable;
  engine::Ref<engine::UiImage> character1Disable;
  engine::Ref<engine::UiImage> character2Enable;
  engine::Ref<engine::UiImage> character2Disable;
  engine::Ref<engine::GameObject> noteUpEnable;
  engine::Ref<engine::GameObject> noteDownEnable;
  engine::Ref<SelectMode> selectMode;
  // Empty means the song's own start or end.
  engine::Ref<engine::InputField> startTime;
  engine::Ref<engine::InputField> endTime;
  engine::Ref<engine::GameObject> botPlayEnable;
  engine::Ref<engine::GameObject> buttonPlay;
  engine::Ref<engine::GameObject> buttonPlayByAds;
  engine::Ref<engine::UiText> guideText;
  // Both optional.
  engine::Ref<DownloadButtonUI> downloadButton;
  engine::Ref<engine::GameObject> redownloadButton;
  SongPtr song;
  GameMode gameMode = GameMode::FreePlay;
  bool swapCharacter = false;
  bool noteUp = false;
  bool botPlay = false;

  static void Describe(engine::TypeBuilder<SongOptionPopup>& type);

  void Awake() override { ins = this; }

  void Show(SongPtr shown, GameMode mode);
  void Hide();
  void OnSelectCharacter1();
  void OnSelectCharacter2();
  void OnSelectNoteUp();
  void OnSelectNoteDown();
  void OnSelectBotPlay();
  void OnStartEndTimeValueChanged() { UpdatePlayButtons(); }
  void OnResetAll();
  void Play();
  void PlayWithAds();
  void DownloadSong();
  // Fetches the song's data anew into a copy that replaces the old only once it has arrived.
  void ReDownloadSong();
  void OpenStoryMode();

  // A time field's seconds: 0 for empty text and for text that is no whole number, else clamped.
  static int TimeFieldSeconds(const std::string& text);
  // A time field counts as set when it holds a whole number, "0" included.
  static bool IsTimeFieldSet(const std::string& text);

 private:
  void UpdatePlayButtons();
  bool HasCustomOptions() const;
  // The character pictures and the download buttons of the song.
  void RefreshView();
  void RefreshDownloadButtons();
  void LoadGameScene();
  engine::Routine DownloadSongRoutine();
};

}  // namespace tapline
