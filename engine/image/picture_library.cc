/*
 * Loads SDL_image at run time and looks up the entry points by name. The first call to Pictures()
 * makes the attempt and keeps its outcome, so a failed load is not tried again.
 */
#include "engine/image/picture_library.h"

#include <optional>

#include "engine/core/shared_library.h"

namespace engine::image_detail {

namespace {

std::optional<PictureApi> Open() {
  const std::optional<SharedLibrary> library =
      SharedLibrary::Open("libSDL2_image-2.0.so.0", "no JPEG can be read and no picture can be written");
  if (!library) return std::nullopt;
  PictureApi api;
  bool bound = library->Bind(api.Init, "IMG_Init");
  // `&& bound` stands last so that this lookup runs even when an earlier one failed.
  bound = library->Bind(api.LoadJPG_RW, "IMG_LoadJPG_RW") && bound;
  bound = library->Bind(api.SavePNG_RW, "IMG_SavePNG_RW") && bound;
  bound = library->Bind(api.SaveJPG_RW, "IMG_SaveJPG_RW") && bound;
  if (!bound) return std::nullopt;
  api.Init(IMG_INIT_PNG | IMG_INIT_JPG);
  return api;
}

}  // namespace

const PictureApi* Pictures() {
  static const std::optional<PictureApi> api = Open();
  return api ? &*api : nullptr;
}

}  // namespace engine::image_detail
