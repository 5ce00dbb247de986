#pragma once

namespace engine {

// Makes PNG and JPEG files under the assets folder loadable as Texture2D and as Sprite (the whole
// picture, pivot in the centre, owning its texture). A load reads the file and checks its header; the
// pixels are decoded on first use. Call once at start-up.
void RegisterImageLoaders();

}  // namespace engine
