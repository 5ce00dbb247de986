#pragma once

#include "engine/render/sprite.h"

namespace tapline {

// The flag picture of a language of GameConfig::LANGUAGES_CODE, painted on first use and kept as
// "Sprites/Flags/<code>"; null for an index outside the table.
engine::Sprite* FlagSprite(int languageIndex);

}  // namespace tapline
