/*
 * Draws one picture with SDL's software renderer onto a surface in memory and returns the result
 * as RGBA pixels.
 */
#include "tests/support/sdl_reference_draw.h"

#include <SDL.h>

namespace engine::testing {

Image DrawnBySdl(const Image& picture, const SdlShot& shot, int width, int height, Color32 background) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  SDL_SetRenderDrawColor(renderer, background.r, background.g, background.b, background.a);
  SDL_RenderClear(renderer);
  SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                           picture.width, picture.height);
  // The pitch is four bytes a pixel with no padding between rows: 40 for a picture 10 wide.
  SDL_UpdateTexture(texture, nullptr, picture.pixels.data(), picture.width * 4);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureColorMod(texture, shot.tint.r, shot.tint.g, shot.tint.b);
  SDL_SetTextureAlphaMod(texture, shot.tint.a);
  if (shot.clip.w) SDL_RenderSetClipRect(renderer, &shot.clip);
  const SDL_Rect* src = shot.src.w ? &shot.src : nullptr;
  if (shot.angle == 0 && !shot.flipX && !shot.turningDraw)
    SDL_RenderCopy(renderer, texture, src, &shot.dst);
  else
    SDL_RenderCopyEx(renderer, texture, src, &shot.dst, shot.angle, nullptr,
                     shot.flipX ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
  Image out(width, height);
  // Read while the renderer still exists. The surface is ARGB8888, so asking for RGBA32 has SDL
  // convert to the channel order the pictures use.
  SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, out.pixels.data(), width * 4);
  // Released in the reverse order of creation: the texture belongs to the renderer, and the
  // renderer draws into the surface.
  SDL_DestroyTexture(texture);
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
  return out;
}

}  // namespace engine::testing
