#pragma once

#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/event_list.h"
#include "engine/core/game_object.h"
#include "engine/core/routine.h"

namespace tapline {

// An item whose content is one template in a bundle on the server: Download fetches the bundle at `url`
// (kept on the device while its stamp is fresh, GameConfig::NUM_HOUR_EXPIRE_DOWNLOAD_DATA hours) and
// loads the template named `id`, optionally under the full-screen loading overlay. Each outcome the load
// reports runs OnDownloaded or OnFailed; a load that reports neither changes nothing. Each call runs a
// download of its own.
class DownloadAsset : public engine::Component {
 public:
  // The full-screen loading overlay, which stands above this floor; handed in where the game's content is
  // registered. Unset parts are skipped.
  struct FullLoading {
    // Shows the overlay with the text.
    std::function<void(const std::string& text)> start;
    std::function<void()> end;
    // The English text of a localisation key; empty when the table has none.
    std::function<std::string(const std::string& key)> englishText;
  };
  inline static FullLoading fullLoading;

  bool isDownloaded = true;
  std::string url;
  std::string id;
  engine::EventList<> onDownloaded;
  engine::EventList<> onFailed;
  engine::EventList<> onStartDownload;
  bool isShowFullLoading = false;

  // Raises onStartDownload and starts a download on this component.
  void Download();
  // Clears isDownloaded and raises onFailed.
  virtual void OnFailed();
  // Sets isDownloaded and raises onDownloaded; `downloaded` (null when the load gave no template) is for
  // derived items.
  virtual void OnDownloaded(engine::GameObject* downloaded);

  static void Describe(engine::TypeBuilder<DownloadAsset>& type);

 private:
  engine::Routine DownloadRoutine();
};

}  // namespace tapline
