#pragma once

namespace tapline {

// Registers the gacha records, so the catalogue's documents can name and refer to them.
void RegisterGachaContent();

}  // namespace tapline
