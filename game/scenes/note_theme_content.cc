/*
 * Registers the built-in note themes as templates under "notes/" plus their id. Two are tied to
 * JSON documents below the resource root, while the default one is tied to a function that
 * composes it in code. Both routes end in the same path scheme, so a theme can be asked for by id
 * without knowing how it is made.
 */
#include "game/scenes/note_theme_content.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/templates.h"
#include "engine/data/data_document.h"
#include "engine/render/render_resources.h"
#include "engine/render/sprite_renderer.h"
#include "engine/resources/resources.h"
#include "game/cosmetics/note_theme_data.h"
#include "game/gameplay/notes/box_base.h"
#include "game/gameplay/notes/tap_area_controller.h"
#include "game/scenes/game_scene.h"
#include "game/ui/animation/image_animate.h"

namespace tapline {
namespace {

// The default skin as a theme, for its preview: the game's own tap area and notes.
engine::GameObject* ComposeDefaultTheme() {
  engine::GameObject* root = engine::GameObject::Create(kDefaultNoteTheme);
  auto* theme = root->AddComponent<NoteThemeData>();
  engine::GameObject* tapArea = MakeTapAreaTemplate();
  tapArea->GetTransform()->SetParent(root->GetTransform(), false);
  // Switched on explicitly, so the preview shows the tap area whatever state the template maker
  // left it in.
  tapArea->SetActive(true);
  theme->tapArea = tapArea;
  const NoteLook look = GameNoteLook();
  theme->shortNote = MakeNoteTemplate("ShortNote", false, look);
  // Both notes take the same look, and the flag alone makes this one the long form.
  theme->longNote = MakeNoteTemplate("LongNote", true, look);
  for (engine::GameObject* note : {theme->shortNote.Get(), theme->longNote.Get()})
    note->GetTransform()->SetParent(root->GetTransform(), false);
  return root;
}

}  // namespace

void RegisterNoteThemeContent() {
  engine::RegisterImageLoaders();  // the skins' pictures
  // The documents place these by type name.
  engine::ComponentType::Of<NoteThemeData>();
  engine::ComponentType::Of<TapAreaController>();
  engine::ComponentType::Of<BoxBase>();
  engine::ComponentType::Of<engine::SpriteRenderer>();
  engine::ComponentType::Of<ImageAnimate>();
  const std::string defaultPath = std::string("notes/") + kDefaultNoteTheme;
  // A template already registered under this path stays in place, so a second call does not
  // replace it.
  if (!engine::Templates::Exists(defaultPath)) engine::Templates::Register(defaultPath, ComposeDefaultTheme);
  for (const std::string id : {kGlowArrowsTheme, kPrismGemsTheme}) {
    const std::string path = "notes/" + id;
    engine::DataDocuments::RegisterTemplateFile(path, engine::Resources::Root() / (path + ".json"));
  }
}

}  // namespace tapline
