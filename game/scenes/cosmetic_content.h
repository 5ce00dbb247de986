#pragma once

namespace tapline {

// The cosmetic item collections and the character resource manager (documents under assets/Cosmetics/,
// registered under the paths the stores load), the roster characters' item templates ("characters/<id>")
// and the hooks the item records need from the stage and the events.
void RegisterCosmeticContent();

}  // namespace tapline
