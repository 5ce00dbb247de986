#pragma once

#include <SDL_image.h>

namespace engine::image_detail {

// The SDL_image entry points the engine uses: JPEG reading and both encoders.
struct PictureApi {
  decltype(&::IMG_Init) Init = nullptr;
  decltype(&::IMG_LoadJPG_RW) LoadJPG_RW = nullptr;
  decltype(&::IMG_SavePNG_RW) SavePNG_RW = nullptr;
  decltype(&::IMG_SaveJPG_RW) SaveJPG_RW = nullptr;
};

// SDL_image is opened on the first JPEG or encoding, not at start: the first screens only read PNGs,
// which libpng decodes alone, and SDL_image brings the TIFF, WebP and JPEG libraries and theirs. Null,
// with the reason logged, when it cannot be opened or lacks an entry point. Initialised once opened.
const PictureApi* Pictures();

}  // namespace engine::image_detail
