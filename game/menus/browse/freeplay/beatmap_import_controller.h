#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/object.h"
#include "game/chart/import/hit_sound_mixer.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace tapline {

class FilePathPopup;
class FreePlayController;

// Free play's "Import beatmap", offered in debug mode on the desktop. The desktop's file chooser picks a
// beatmap file, or, where there is none, the popup's path field names it; `BeatmapImport` makes it a song
// of the data folder. A new song is listed at once and scrolled to; a refused file shows why in the popup
// (its line for a malformed one) and nothing is stored.
class BeatmapImportController : public engine::Component {
 public:
  // Free play's row of the player's own songs ("Your music" and this import), shown in free play's own mode.
  engine::Ref<engine::GameObject> ownSongsRow;
  // The button that opens the import; shown only where the import is offered.
  engine::Ref<engine::GameObject> importButton;
  // Names the file where no chooser can be had, and tells why one was refused.
  engine::Ref<FilePathPopup> filePopup;
  engine::Ref<FreePlayController> freePlayController;
  // The voices mix's program; tests name a stand-in.
  HitSoundMixerSettings mixer;

  static constexpr const char* kChooserTitle = "Import beatmap";

  static void Describe(engine::TypeBuilder<BeatmapImportController>& type);
  // Debug mode on a desktop platform.
  static bool IsOffered();

  void OnEnable() override;
  void OnClickImportBeatmap();
  // The song of the import, or the error shown; the song's list row is in view after a success.
  void ImportFile(const std::string& path);
};

}  // namespace tapline
