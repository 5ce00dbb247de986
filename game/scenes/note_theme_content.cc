#include "game/scenes/note_theme_content.h"

#include <string>

#include "engine/core/log.h"
#include "engine/data/data_document.h"
#include "engine/io/files.h"
#include "engine/render/render_resources.h"
#include "engine/render/sprite_renderer.h"
#include "engine/resources/resources.h"
#include "game/cosmetics/note_theme_data.h"
#include "game/gameplay/notes/box_base.h"
#include "game/gameplay/notes/tap_area_controller.h"
#include "game/ui/animation/image_animate.h"

namespace tapline {

void RegisterNoteThemeContent() {
  engine::RegisterImageLoaders();  // the skins' pictures
  // The documents place these by type name.
  engine::ComponentType::Of<NoteThemeData>();
  engine::ComponentType::Of<TapAreaController>();
  engine::ComponentType::Of<BoxBase>();
  engine::ComponentType::Of<engine::SpriteRenderer>();
  engine::ComponentType::Of<ImageAnimate>();
  for (const std::string id : {kGlowArrowsTheme, kPrismGemsTheme}) {
    const std::string path = "notes/" + id;
    auto document = engine::Files::ReadAllText(engine::Resources::Root() / (path + ".json"));
    if (!document) {
      engine::Log::Error("Note theme " + id + ": its document does not read: " + document.ErrorMessage());
      continue;
    }
    if (engine::Status registered = engine::DataDocuments::RegisterTemplate(path, document.Value());
        !registered)
      engine::Log::Error("Note theme " + id + ": " + registered.ErrorMessage());
  }
}

}  // namespace tapline
