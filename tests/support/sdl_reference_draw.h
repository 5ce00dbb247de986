#pragma once

#include <SDL_rect.h>

#include "engine/image/image.h"
#include "engine/render/color32.h"

namespace engine::testing {

// A draw as SDL takes it: rectangles from the top left.
struct SdlShot {
  SDL_Rect dst;
  SDL_Rect src{};  // w 0: the whole picture
  bool flipX = false;
  double angle = 0;  // clockwise, as SDL turns
  SDL_Rect clip{};   // w 0: none
  Color32 tint{255, 255, 255, 255};
  // SDL's turning and mirroring draw blends unlike its plain one, so a plain shot is drawn by the plain
  // one unless this asks for the other (which stretches into a surface of the whole destination).
  bool turningDraw = false;
};

// What SDL's own software renderer draws of `picture` (RGBA, a whole copy) on a `width` x `height`
// target cleared to `background`: the reference the device's own ways of drawing must match.
Image DrawnBySdl(const Image& picture, const SdlShot& shot, int width, int height, Color32 background);

}  // namespace engine::testing
