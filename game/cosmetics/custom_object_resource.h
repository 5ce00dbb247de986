#pragma once

#include "game/cosmetics/character_resource.h"

namespace tapline {

// The record of a skin item (note theme, judgement text, combo count, touch effect, health bar, start
// countdown): a character record without the GIF way. A cloud item loads only from its bundle; a local
// item resolves within the first step from the local sources, ending bare when none has its template.
class CustomObjectResource : public CharacterResource {
 public:
  engine::Routine Load() const override;
};

// The kinds keep the record as it is; they differ only in the collection that holds them.
using NoteThemeDataResource = CustomObjectResource;
using ComboTextResource = CustomObjectResource;
using ComboTextEachTurnResource = CustomObjectResource;
using TouchEffectResource = CustomObjectResource;
using CountDownStartGameResource = CustomObjectResource;

}  // namespace tapline
