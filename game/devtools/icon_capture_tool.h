#pragma once

#include <filesystem>
#include <string>

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/game_object.h"
#include "engine/core/routine.h"
#include "game/cosmetics/custom_object_collections.h"

namespace tapline {

// Makes the icon of every item of a cosmetic collection: each item is loaded, shown at the tool's place
// and, half a second later, the rectangle around it that measures 900 × 340 on a screen 1080 pixels wide
// is read from the screen and written as a 900 × 340 picture
// "Assets/Resources/<kind>/avatars/<id>.png" under the root folder.
class CustomObjectCollectionManagerTool : public engine::Component {
 public:
  static constexpr int kIconWidth = 900;
  static constexpr int kIconHeight = 340;

  engine::Ref<CustomObjectCollection> listHealthBars;
  // Hidden for the whole run.
  engine::Ref<engine::GameObject> hudContainer;
  // Where "Assets/Resources/" lies; the data folder when empty.
  std::filesystem::path rootFolder;

  static void Describe(engine::TypeBuilder<CustomObjectCollectionManagerTool>& type);
  // Starts the health-bar run and returns at once.
  void MakeListHealthBarAvatar();
  // "items", "prefabs" and "avatars" under the kind's folder, each made when missing.
  void MakeResourceFolders(const std::string& kind) const;
  // `avatars` is the folder the icons go to, named by item id.
  engine::Routine MakeListAvatar(engine::Ref<CustomObjectCollection> collection,
                                 std::filesystem::path avatars);
  // The rectangle of w × h pixels of a 1080-wide screen (halves cut to whole pixels) centred on the
  // object, after the frame is drawn, as a picture of w × h written to `file` inside `root`.
  static engine::Routine Capture(engine::Ref<engine::GameObject> object, std::filesystem::path file,
                                 std::filesystem::path root, int w, int h);
  // An id that names one file inside the icon folder: no separator, no "." or "..", nothing empty.
  static bool IsFileNameId(const std::string& id);
  bool IsRunning() const { return running_; }

 private:
  // The folder every write of the tool stays inside, and "Assets/Resources/" in it.
  std::filesystem::path Base() const;
  std::filesystem::path Root() const;
  bool running_ = false;
};

}  // namespace tapline
