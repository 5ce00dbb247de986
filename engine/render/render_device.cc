#include "engine/render/render_device.h"

#include <SDL.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <string>

#include "engine/core/log.h"
#include "engine/render/color32.h"
#include "engine/render/draw_cover.h"
#include "engine/render/software_blend.h"

namespace engine {

namespace {
ObjectKey Unpack(uint64_t packed) {
  return {static_cast<uint32_t>(packed >> 32), static_cast<uint32_t>(packed)};
}
int Round(float v) {
  return static_cast<int>(std::lround(v));
}
bool ownBlending = true;
bool HasFlash(Color flash) {
  return flash.r > 0 || flash.g > 0 || flash.b > 0;
}
// Rows `pitch` bytes apart.
std::optional<Color32> UniformColor(const uint8_t* pixels, int width, int height, size_t pitch) {
  if (width <= 0 || height <= 0) return std::nullopt;
  for (int y = 0; y < height; ++y) {
    const uint8_t* row = pixels + static_cast<size_t>(y) * pitch;
    for (int x = 0; x < width; ++x)
      if (std::memcmp(pixels, row + static_cast<size_t>(x) * 4, 4) != 0) return std::nullopt;
  }
  return Color32{pixels[0], pixels[1], pixels[2], pixels[3]};
}
// Whether the picture's pixels are in memory and all one colour.
bool OneColourInMemory(const Texture2D& picture) {
  if (!picture.IsDecoded()) return false;
  const Image& pixels = picture.Pixels();
  return UniformColor(pixels.pixels.data(), pixels.width, pixels.height,
                      static_cast<size_t>(pixels.width) * 4)
      .has_value();
}
// SDL's blitter modulates and blends with these integer steps, and its rectangle fill blends a colour
// with the same ones, so the two give the same pixels.
uint8_t Modulate(uint8_t texel, uint8_t tint) {
  return static_cast<uint8_t>(texel * tint / 255);
}
Color32 Modulate(Color32 texel, Color32 tint) {
  return {Modulate(texel.r, tint.r), Modulate(texel.g, tint.g), Modulate(texel.b, tint.b),
          Modulate(texel.a, tint.a)};
}
}  // namespace

uint32_t DeviceWork::StateBit(DrawKind kind, int sdlBlendMode) {
  int blend = 0;
  for (const SDL_BlendMode mode :
       {SDL_BLENDMODE_NONE, SDL_BLENDMODE_BLEND, SDL_BLENDMODE_ADD, SDL_BLENDMODE_MOD, SDL_BLENDMODE_MUL}) {
    if (mode == sdlBlendMode) break;
    ++blend;
  }
  return 1u << (8 * static_cast<int>(kind) + blend);  // a mode of its own composing takes the sixth bit
}

std::unique_ptr<RenderDevice> RenderDevice::CreateSoftware() {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
  if (!renderer) {
    Log::Error(std::string("Cannot create the software renderer: ") + SDL_GetError());
    SDL_FreeSurface(surface);
    return nullptr;
  }
  return std::unique_ptr<RenderDevice>(new RenderDevice(renderer, surface));
}

std::unique_ptr<RenderDevice> RenderDevice::Borrow(SDL_Renderer* renderer) {
  if (!renderer) return nullptr;
  return std::unique_ptr<RenderDevice>(new RenderDevice(renderer, nullptr));
}

RenderDevice::RenderDevice(SDL_Renderer* renderer, SDL_Surface* ownedSurface)
    : renderer_(renderer), ownedSurface_(ownedSurface) {
  SDL_RendererInfo info;
  software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
  SetTarget(nullptr);
}

RenderDevice::~RenderDevice() {
  for (auto& [key, entry] : cache_) Release(entry);
  if (white_) SDL_DestroyTexture(white_);
  for (const Band& band : scratch_)
    if (band.texture) SDL_DestroyTexture(band.texture);
  if (ownedSurface_) {
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(ownedSurface_);
  }
}

void RenderDevice::Release(Entry& entry) {
  if (entry.texture) SDL_DestroyTexture(entry.texture);
  if (entry.silhouette) SDL_DestroyTexture(entry.silhouette);
  entry = {};
}

void RenderDevice::Collect() {
  ++frame_;
  for (auto it = cache_.begin(); it != cache_.end();) {
    // A render target holds what was drawn into it, so only its texture's end releases it.
    const bool idle = !it->second.target && it->second.lastUse + kIdleFrames < frame_;
    if (!idle && ObjectTable::Resolve(Unpack(it->first))) {
      ++it;
      continue;
    }
    Release(it->second);
    it = cache_.erase(it);
  }
}

void RenderDevice::ReleasePictures() {
  for (auto it = cache_.begin(); it != cache_.end();) {
    if (it->second.target) {
      ++it;
      continue;
    }
    Release(it->second);
    it = cache_.erase(it);
  }
}

size_t RenderDevice::PictureBytes() const {
  size_t bytes = 0;
  for (const auto& [key, entry] : cache_) {
    if (entry.target) continue;
    for (SDL_Texture* copy : {entry.texture, entry.silhouette}) {
      int w = 0, h = 0;
      if (copy && SDL_QueryTexture(copy, nullptr, nullptr, &w, &h) == 0)
        bytes += static_cast<size_t>(w) * h * 4;
    }
  }
  return bytes;
}

RenderDevice::Entry& RenderDevice::EntryFor(Texture& texture) {
  return cache_[texture.Key().Packed()];
}

bool RenderDevice::Croppable(const Texture& texture) const {
  return software_ && dynamic_cast<const Texture2D*>(&texture) &&
         static_cast<size_t>(texture.Width()) * texture.Height() * 4 >= kCroppedFrom;
}

const RenderDevice::Entry* RenderDevice::Resolve(Texture& texture, const SDL_Rect* need) {
  Entry& entry = EntryFor(texture);
  entry.lastUse = frame_;
  const SDL_Rect whole{0, 0, texture.Width(), texture.Height()};
  const bool mayCrop = need && Croppable(texture);
  SDL_Rect taken;
  const bool holds =
      entry.target || SDL_RectEquals(&entry.held, &whole) ||
      (mayCrop && SDL_IntersectRect(need, &entry.held, &taken) && SDL_RectEquals(&taken, need));
  if (entry.texture && entry.revision == texture.Revision() && holds) return &entry;
  if (auto* target = dynamic_cast<RenderTexture*>(&texture)) {
    // A render target is made anew (cleared) when it was released or resized.
    if (entry.texture) SDL_DestroyTexture(entry.texture);
    entry.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                      texture.Width(), texture.Height());
    if (entry.texture) {
      ++work_.targetsMade;
      // The software renderer's new surface is zeroed memory, already transparent black.
      if (!software_) {
        SDL_Texture* bound = SDL_GetRenderTarget(renderer_);
        SDL_SetRenderTarget(renderer_, entry.texture);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
        SDL_RenderClear(renderer_);
        SDL_SetRenderTarget(renderer_, bound);
      }
      target->created_ = true;
      entry.target = true;
      entry.held = whole;
    }
  } else if (auto* picture = dynamic_cast<Texture2D*>(&texture)) {
    // A cropped copy grows to take in what it held and the draw's need, never shrinking, so draws that
    // take turns at two parts do not remake it each time; a changed picture keeps the parts drawn.
    // A plain panel made in memory is copied whole, so it is drawn as a fill (only a whole copy knows its
    // colour; one read from a file is not decoded whole to find out).
    SDL_Rect want = whole;
    if (mayCrop && !OneColourInMemory(*picture)) {
      SDL_Rect grown{need->x - kHeldMargin, need->y - kHeldMargin, need->w + 2 * kHeldMargin,
                     need->h + 2 * kHeldMargin};
      if (entry.texture) SDL_UnionRect(&grown, &entry.held, &grown);
      if (!SDL_IntersectRect(&grown, &whole, &want)) want = whole;
    }
    // An old copy of another size is dropped first, so it never stands beside the new one.
    int w = 0, h = 0;
    if (entry.texture) SDL_QueryTexture(entry.texture, nullptr, nullptr, &w, &h);
    if (entry.texture && (w != CopySide(want.w) || h != CopySide(want.h))) {
      SDL_DestroyTexture(entry.texture);
      entry.texture = nullptr;
    }
    if (!entry.texture) entry.texture = CreatePicture(want.w, want.h);
    if (entry.texture) {
      entry.held = want;
      entry.uniform = Upload(*picture, entry.texture, want);
      ++work_.uploads;
      picture->ReleaseDecodedPixels();
    }
  }
  if (!entry.texture) {
    Log::Error("Cannot make a device texture for '" + texture.Name() + "': " + SDL_GetError());
    return nullptr;
  }
  SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
  entry.revision = texture.Revision();
  return &entry;
}

std::optional<Color32> RenderDevice::Upload(const Texture2D& picture, SDL_Texture* device,
                                            const SDL_Rect& part) {
  void* memory = nullptr;
  int pitch = 0;
  // The software renderer's streaming texture is its surface: the picture decodes straight into it.
  if (software_ && SDL_LockTexture(device, nullptr, &memory, &pitch) == 0) {
    const PixelRows rows{static_cast<uint8_t*>(memory), part.w, part.h, static_cast<size_t>(pitch)};
    picture.CopyPixelsTo(rows, part.x, part.y);
    const bool whole = part.w == picture.Width() && part.h == picture.Height();
    const std::optional<Color32> uniform =
        whole ? UniformColor(rows.data, rows.width, rows.height, rows.pitch) : std::nullopt;
    SDL_UnlockTexture(device);
    return uniform;
  }
  const Image& pixels = picture.Pixels();
  const SDL_Rect texels{0, 0, pixels.width, pixels.height};
  SDL_UpdateTexture(device, &texels, pixels.pixels.data(), pixels.width * 4);
  return UniformColor(pixels.pixels.data(), pixels.width, pixels.height,
                      static_cast<size_t>(pixels.width) * 4);
}

int RenderDevice::CopySide(int side) const {
  if (software_ || !std::has_single_bit(static_cast<unsigned>(side))) return side;
  return side == 1 ? 3 : side + 1;
}

SDL_Texture* RenderDevice::CreatePicture(int width, int height) {
  // The software renderer's streaming textures are its plain surfaces, readable at no cost, which
  // StretchShownPart samples; a hardware renderer's would keep a second copy.
  SDL_Texture* made = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32,
                                        software_ ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC,
                                        CopySide(width), CopySide(height));
  if (made) ++work_.picturesMade;
  return made;
}

SDL_Texture* RenderDevice::Silhouette(Texture2D& texture) {
  Entry& entry = EntryFor(texture);
  entry.lastUse = frame_;
  if (entry.silhouette && entry.silhouetteRevision == texture.Revision()) return entry.silhouette;
  Image white = texture.Pixels();
  texture.ReleaseDecodedPixels();
  for (size_t i = 0; i + 3 < white.pixels.size(); i += 4)
    white.pixels[i] = white.pixels[i + 1] = white.pixels[i + 2] = 255;
  if (entry.silhouette) SDL_DestroyTexture(entry.silhouette);
  entry.silhouette = CreatePicture(white.width, white.height);
  if (!entry.silhouette) return nullptr;
  const SDL_Rect texels{0, 0, white.width, white.height};
  SDL_UpdateTexture(entry.silhouette, &texels, white.pixels.data(), white.width * 4);
  ++work_.uploads;
  SDL_SetTextureBlendMode(entry.silhouette, SDL_BLENDMODE_ADD);
  entry.silhouetteRevision = texture.Revision();
  return entry.silhouette;
}

void RenderDevice::SetTarget(RenderTexture* target) {
  const Entry* entry = target ? Resolve(*target) : nullptr;
  if (target && !entry) return;
  SDL_SetRenderTarget(renderer_, entry ? entry->texture : nullptr);
  if (target) {
    targetWidth_ = target->Width();
    targetHeight_ = target->Height();
  } else {
    OutputSize(targetWidth_, targetHeight_);
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
  clip_.reset();
}

void RenderDevice::OutputSize(int& width, int& height) const {
  SDL_GetRendererOutputSize(renderer_, &width, &height);
}

void RenderDevice::SetClip(const std::optional<Rect>& clip) {
  if (clip == clip_) return;
  clip_ = clip;
  if (!clip) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    return;
  }
  const int x0 = Round(clip->x), x1 = Round(clip->XMax());
  const int y0 = targetHeight_ - Round(clip->YMax()), y1 = targetHeight_ - Round(clip->y);
  const SDL_Rect r{x0, y0, x1 - x0, y1 - y0};
  SDL_RenderSetClipRect(renderer_, &r);
}

void RenderDevice::Clear(Color color) {
  const Color32 c = ToColor32(color);
  SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
  SDL_RenderClear(renderer_);
}

void RenderDevice::Draw(const DrawItem& item) {
  Texture* texture = item.texture.Get();
  if (!texture && item.texture.Key()) return;  // its texture is gone
  const Rect area(0, 0, static_cast<float>(targetWidth_), static_cast<float>(targetHeight_));
  if (!item.Extent().Overlaps(area)) return;
  if (item.clip) {
    const Rect visible = item.clip->Intersect(area);
    if (Round(visible.width) <= 0 || Round(visible.height) <= 0) return;
    SetClip(visible);
  } else {
    SetClip(std::nullopt);
  }

  const Color32 c = ToColor32(item.color);
  SDL_FRect dst{item.dest.x, targetHeight_ - item.dest.YMax(), item.dest.width, item.dest.height};
  if (item.rotation == 0) {
    // The software renderer cuts each size on its own, so quads that meet (the pieces of a sliced image)
    // could leave a pixel between them; edges rounded to whole pixels meet exactly.
    const float left = std::round(dst.x), top = std::round(dst.y);
    dst = {left, top, std::round(dst.x + dst.w) - left, std::round(dst.y + dst.h) - top};
  }
  if (!texture) {
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    FillRect(dst, SDL_BLENDMODE_BLEND);
    return;
  }
  // Texel rects from the texture's top left, as SDL counts them.
  const auto texelRect = [&](const Rect& r) {
    const int x0 = Round(r.x), x1 = Round(r.XMax());
    const int y0 = texture->Height() - Round(r.YMax()), y1 = texture->Height() - Round(r.y);
    return SDL_Rect{x0, y0, x1 - x0, y1 - y0};
  };
  const SDL_Rect whole{0, 0, texture->Width(), texture->Height()};
  const SDL_Rect src = item.source.Empty() ? whole : texelRect(item.source);
  SDL_Rect stored = whole;
  if (item.texels) {
    const SDL_Rect asked = texelRect(*item.texels);
    if (!SDL_IntersectRect(&asked, &whole, &stored)) return;
  }
  // No texel of the source is stored: nothing shows, not even a flash.
  SDL_Rect need;
  if (!SDL_IntersectRect(&src, &stored, &need)) return;
  const bool withinTexels = SDL_RectEquals(&need, &src);
  const auto flip = static_cast<SDL_RendererFlip>((item.flipX ? SDL_FLIP_HORIZONTAL : 0) |
                                                  (item.flipY ? SDL_FLIP_VERTICAL : 0));
  ShownPart shown;
  if (item.rotation == 0 && software_ && dynamic_cast<Texture2D*>(texture)) {
    shown = PlanShownPart(src, TruncatedRect(dst), stored, whole, flip);
    if (shown.exact) {
      if (shown.part.w <= 0 || shown.part.h <= 0) return;
      const auto [left, right] = std::minmax(columns_.front(), columns_.back());
      const auto [top, bottom] = std::minmax(rows_.front(), rows_.back());
      need = {left, top, right - left + 1, bottom - top + 1};
    }
  }
  const Entry* entry = Resolve(*texture, &need);
  if (!entry) return;
  if (entry->uniform && withinTexels && item.rotation == 0 && !HasFlash(item.flash)) {
    FillUniform(item, *entry->uniform, dst);
    return;
  }
  SDL_Texture* device = entry->texture;
  // SDL cuts a source to its texture but not the destination with it, so the source is cut to the texels
  // the copy holds first; where SDL draws, that is all of it but what does not show at its size.
  auto blit = [&](SDL_Texture* t, const SDL_Rect& held) {
    if (shown.bands) {
      StretchShownPart(t, shown, {held.x, held.y});
      return;
    }
    SDL_Rect part = src, texels;
    SDL_FRect to = dst;
    SDL_FPoint centre{dst.w / 2, dst.h / 2};
    if (!SDL_IntersectRect(&stored, &held, &texels) || !FitSourceToTexels(item, texels, part, to, centre))
      return;
    part.x -= held.x;
    part.y -= held.y;
    Blit(t, &part, &to, -item.rotation, &centre, flip);
  };
  SDL_SetTextureColorMod(device, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(device, c.a);
  blit(device, entry->held);

  if (!HasFlash(item.flash)) return;
  const Color32 f = ToColor32(item.flash);
  if (auto* picture = dynamic_cast<Texture2D*>(texture)) {
    if (SDL_Texture* white = Silhouette(*picture)) {
      SDL_SetTextureColorMod(white, f.r, f.g, f.b);
      SDL_SetTextureAlphaMod(white, c.a);
      blit(white, whole);
    }
  } else {
    // A render target has no pixels here to shape the flash: it covers the whole rectangle.
    SDL_SetRenderDrawColor(renderer_, f.r, f.g, f.b, c.a);
    FillRect(dst, SDL_BLENDMODE_ADD);
  }
}

bool RenderDevice::FitSourceToTexels(const DrawItem& item, const SDL_Rect& texels, SDL_Rect& src,
                                     SDL_FRect& dst, SDL_FPoint& centre) {
  SDL_Rect inside;
  if (!SDL_IntersectRect(&src, &texels, &inside)) return false;
  if (SDL_RectEquals(&inside, &src)) return true;
  // The destination's margins where the source reaches past the texture, mirrored with the picture.
  const float perX = dst.w / static_cast<float>(src.w), perY = dst.h / static_cast<float>(src.h);
  float left = static_cast<float>(inside.x - src.x) * perX;
  float right = static_cast<float>(src.x + src.w - inside.x - inside.w) * perX;
  float top = static_cast<float>(inside.y - src.y) * perY;
  float bottom = static_cast<float>(src.y + src.h - inside.y - inside.h) * perY;
  if (item.flipX) std::swap(left, right);
  if (item.flipY) std::swap(top, bottom);
  centre = {centre.x - left, centre.y - top};  // still the whole's centre, which the rotation turns about
  dst = {dst.x + left, dst.y + top, dst.w - left - right, dst.h - top - bottom};
  if (item.rotation == 0) {
    const float x0 = std::round(dst.x), y0 = std::round(dst.y);
    dst = {x0, y0, std::round(dst.x + dst.w) - x0, std::round(dst.y + dst.h) - y0};
  }
  src = inside;
  return true;
}

SDL_Texture* RenderDevice::Scratch(int width, bool argb) {
  Band& band = scratch_[argb];
  if (band.texture && band.width >= width) return band.texture;
  if (band.texture) SDL_DestroyTexture(band.texture);
  band.width = std::max(width, targetWidth_);
  // SDL mirrors a stretch in surfaces of this format, and its blend from them rounds as that format's does.
  band.texture = SDL_CreateTexture(renderer_, argb ? SDL_PIXELFORMAT_ARGB8888 : SDL_PIXELFORMAT_RGBA32,
                                   SDL_TEXTUREACCESS_STREAMING, band.width, kScratchRows);
  return band.texture;
}

RenderDevice::ShownPart RenderDevice::PlanShownPart(const SDL_Rect& src, const SDL_Rect& dst,
                                                    const SDL_Rect& texels, const SDL_Rect& picture,
                                                    int flip) {
  ShownPart shown;
  if (dst.w <= 0 || dst.h <= 0 || src.w <= 0 || src.h <= 0) return shown;
  SDL_Rect inside;
  if (!SDL_IntersectRect(&src, &texels, &inside)) {
    shown.exact = true;
    return shown;
  }
  const bool crosses =
      dst.x < 0 || dst.y < 0 || dst.x + dst.w > targetWidth_ || dst.y + dst.h > targetHeight_;
  const bool atSize = src.w == dst.w && src.h == dst.h;
  // Mirrored, a draw at its size is no cheaper in SDL: it mirrors the whole source into a surface of its
  // own first (a stage's floor half at rest, 0.9 MiB a frame). Inside the target a plain stretch is SDL's
  // own. A mirrored one is not: SDL stretches it into a surface the size of the whole destination, mirrors
  // that into another and blends the second unstretched, which is what this does a band at a time (a
  // stage's mirrored floor half, zoomed: two 2 MiB surfaces a frame).
  shown.bands = flip != SDL_FLIP_NONE || (!atSize && (crosses || !SDL_RectEquals(&inside, &src)));
  // SDL blits a plain draw at its size texel for pixel, clipped; its clipped stretch is left whole.
  shown.exact = shown.bands || (atSize && flip == SDL_FLIP_NONE);
  if (!shown.exact) return shown;

  const SDL_Rect visible = ClipShown({0, 0, targetWidth_, targetHeight_});
  SDL_Rect part;
  if (!SDL_IntersectRect(&dst, &visible, &part)) return shown;
  // SDL's nearest stretch over the whole destination (StretchAxis); a mirrored draw is stretched first
  // and turned after, so its pixel samples as its mirror image would. The samples move one way with the
  // pixel, so the pixels whose texel is stored are one run on each axis.
  auto samples = [](std::vector<int>& out, int from, int count, int first, int size, int length, int lo,
                    int hi, bool mirrored) {
    const StretchAxis axis{first, size, 0, length};
    out.clear();
    int start = 0;
    for (int i = 0; i < count; ++i) {
      const int pixel = mirrored ? length - 1 - (from + i) : from + i;
      const int texel = axis.Texel(pixel);
      if (texel >= lo && texel < hi) {
        if (out.empty()) start = i;
        out.push_back(texel);
      } else if (!out.empty()) {
        break;
      }
    }
    return start;
  };
  const int skipX = samples(columns_, part.x - dst.x, part.w, src.x, src.w, dst.w, texels.x,
                            texels.x + texels.w, flip & SDL_FLIP_HORIZONTAL);
  const int skipY = samples(rows_, part.y - dst.y, part.h, src.y, src.h, dst.h, texels.y, texels.y + texels.h,
                            flip & SDL_FLIP_VERTICAL);
  shown.part = {part.x + skipX, part.y + skipY, static_cast<int>(columns_.size()),
                static_cast<int>(rows_.size())};
  if (shown.part.w <= 0 || shown.part.h <= 0 || !shown.bands) return shown;

  // Across the edge SDL blends from its scratch surface as this does; a stretch inside the target (a text
  // part) blends with SDL's stretching blitter, which may round a channel one step the other way.
  // SDL mirrors a draw of the whole texture at its size in the texture's own format, and any other one
  // after a copy into ARGB8888.
  SDL_Rect taken;
  const bool whole = atSize && SDL_IntersectRect(&src, &picture, &taken) && SDL_RectEquals(&taken, &picture);
  shown.argb = flip != SDL_FLIP_NONE && !whole;
  if (!Scratch(shown.part.w, shown.argb)) shown.bands = shown.exact = false;  // SDL draws it, sampling src
  return shown;
}

void RenderDevice::StretchShownPart(SDL_Texture* source, const ShownPart& shown, SDL_Point origin) {
  const SDL_Rect& part = shown.part;
  SDL_Texture* scratch = Scratch(part.w, shown.argb);
  SDL_BlendMode blend;
  Uint8 r, g, b, a;
  SDL_GetTextureBlendMode(source, &blend);
  SDL_GetTextureColorMod(source, &r, &g, &b);
  SDL_GetTextureAlphaMod(source, &a);
  SDL_SetTextureBlendMode(scratch, blend);
  SDL_SetTextureColorMod(scratch, r, g, b);
  SDL_SetTextureAlphaMod(scratch, a);

  void* from = nullptr;
  int fromPitch = 0;
  if (SDL_LockTexture(source, nullptr, &from, &fromPitch) != 0) {
    Log::Error(std::string("Cannot read a device texture: ") + SDL_GetError());
    return;
  }
  for (int top = 0; top < part.h; top += kScratchRows) {
    const int count = std::min(kScratchRows, part.h - top);
    void* to = nullptr;
    int toPitch = 0;
    const SDL_Rect band{0, 0, part.w, count};
    if (SDL_LockTexture(scratch, &band, &to, &toPitch) != 0) break;
    for (int y = 0; y < count; ++y) {
      const auto* in = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(from) +
                                                         (rows_[top + y] - origin.y) * fromPitch);
      auto* out = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(to) + y * toPitch);
      if (shown.argb) {
        // The texels' bytes are red, green, blue, alpha; the ARGB8888 band's are blue, green, red, alpha.
        for (int x = 0; x < part.w; ++x) {
          const uint32_t texel = in[columns_[x] - origin.x];
          out[x] = (texel & 0xFF00FF00u) | ((texel & 0xFFu) << 16) | ((texel >> 16) & 0xFFu);
        }
      } else {
        for (int x = 0; x < part.w; ++x) out[x] = in[columns_[x] - origin.x];
      }
    }
    SDL_UnlockTexture(scratch);
    const SDL_FRect at{static_cast<float>(part.x), static_cast<float>(part.y + top),
                       static_cast<float>(part.w), static_cast<float>(count)};
    Blit(scratch, &band, &at);
  }
  SDL_UnlockTexture(source);
}

void RenderDevice::FillUniform(const DrawItem& item, Color32 texel, const SDL_FRect& dst) {
  const Color32 colour = Modulate(texel, ToColor32(item.color));
  if (colour.a == 0) return;
  SDL_SetRenderDrawColor(renderer_, colour.r, colour.g, colour.b, colour.a);
  // Opaque, the blend leaves exactly the colour, which a plain fill writes faster.
  FillRect(dst, colour.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
}

void RenderDevice::FillRect(const SDL_FRect& dst, int sdlBlendMode) {
  if (!software_ && FillWithWhite(dst, sdlBlendMode)) return;
  const auto blend = static_cast<SDL_BlendMode>(sdlBlendMode);
  SDL_SetRenderDrawBlendMode(renderer_, blend);
  work_.drawStates |= DeviceWork::StateBit(DrawKind::Fill, blend);
  if (blend == SDL_BLENDMODE_BLEND && FillHere(dst)) return;
  SDL_RenderFillRectF(renderer_, &dst);
}

bool RenderDevice::FillWithWhite(const SDL_FRect& dst, int sdlBlendMode) {
  auto blend = static_cast<SDL_BlendMode>(sdlBlendMode);
  const SDL_Rect texel{0, 0, 1, 1};
  if (!white_) {
    white_ = CreatePicture(1, 1);
    if (!white_) return false;
    const uint32_t white = 0xFFFFFFFFu;
    SDL_UpdateTexture(white_, &texel, &white, 4);
    ++work_.uploads;
  }
  Uint8 r = 0, g = 0, b = 0, a = 0;
  SDL_GetRenderDrawColor(renderer_, &r, &g, &b, &a);
  // An opaque colour blended is the colour itself, so such a fill shares the pictures' blended state.
  if (blend == SDL_BLENDMODE_NONE && a == 255) blend = SDL_BLENDMODE_BLEND;
  SDL_SetTextureBlendMode(white_, blend);
  SDL_SetTextureColorMod(white_, r, g, b);
  SDL_SetTextureAlphaMod(white_, a);
  Blit(white_, &texel, &dst);
  return true;
}

void RenderDevice::Blit(SDL_Texture* texture, const SDL_Rect* src, const SDL_FRect* dst, double angle,
                        const SDL_FPoint* centre, int flip) {
  SDL_BlendMode blend = SDL_BLENDMODE_NONE;
  SDL_GetTextureBlendMode(texture, &blend);
  work_.drawStates |= DeviceWork::StateBit(DrawKind::Texture, blend);
  if (angle == 0 && flip == SDL_FLIP_NONE) {
    if (blend == SDL_BLENDMODE_BLEND && src && dst && StretchHere(texture, *src, *dst)) return;
    SDL_RenderCopyF(renderer_, texture, src, dst);
  } else {
    SDL_RenderCopyExF(renderer_, texture, src, dst, angle, centre, static_cast<SDL_RendererFlip>(flip));
  }
}

void RenderDevice::SetOwnBlending(bool on) {
  ownBlending = on;
}

bool RenderDevice::OwnTarget(SDL_Point& size, SDL_Rect& visible) const {
  if (!software_ || !ownBlending) return false;
  // The renderer's own output (a window's surface) cannot be read and written back cheaply.
  SDL_Texture* target = SDL_GetRenderTarget(renderer_);
  Uint32 format = 0;
  if (!target || SDL_QueryTexture(target, &format, nullptr, &size.x, &size.y) != 0 ||
      format != SDL_PIXELFORMAT_ARGB8888)
    return false;
  SDL_Rect viewport;
  SDL_RenderGetViewport(renderer_, &viewport);
  float scaleX = 0, scaleY = 0;
  SDL_RenderGetScale(renderer_, &scaleX, &scaleY);
  const SDL_Rect whole{0, 0, size.x, size.y};
  if (!SDL_RectEquals(&viewport, &whole) || scaleX != 1 || scaleY != 1) return false;
  visible = ClipShown(whole);
  return true;
}

SDL_Rect RenderDevice::ClipShown(const SDL_Rect& whole) const {
  if (!SDL_RenderIsClipEnabled(renderer_)) return whole;
  SDL_Rect clip, shown;
  SDL_RenderGetClipRect(renderer_, &clip);
  return SDL_IntersectRect(&clip, &whole, &shown) ? shown : SDL_Rect{};
}

template <class DrawBand>
bool RenderDevice::DrawHere(const SDL_Rect& part, DrawBand&& draw) {
  // SDL's render targets cannot be locked, so each band is read out (the first read runs what SDL has
  // queued) and written back: two plain copies of memory that stays in the cache, far cheaper than SDL's
  // blending a pixel at a time.
  const int pitch = part.w * 4;
  const int bandRows = std::clamp(kDrawnHereBytes / pitch, 1, part.h);
  edited_.resize(static_cast<size_t>(part.w) * bandRows);
  for (int top = 0; top < part.h; top += bandRows) {
    const SDL_Rect band{part.x, part.y + top, part.w, std::min(bandRows, part.h - top)};
    const PixelRows rows{reinterpret_cast<uint8_t*>(edited_.data()), band.w, band.h,
                         static_cast<size_t>(pitch)};
    if (SDL_RenderReadPixels(renderer_, &band, SDL_PIXELFORMAT_ARGB8888, rows.data, pitch) != 0) {
      if (top == 0) return false;
      Log::Error(std::string("Cannot read the render target: ") + SDL_GetError());
      break;
    }
    draw(rows, top);
    if (SDL_UpdateTexture(SDL_GetRenderTarget(renderer_), &band, rows.data, pitch) != 0) {
      Log::Error(std::string("Cannot draw into the render target: ") + SDL_GetError());
      break;
    }
  }
  ++work_.blendedHere;
  return true;
}

bool RenderDevice::FillHere(const SDL_FRect& dst) {
  SDL_Point size;
  SDL_Rect visible, part;
  if (!OwnTarget(size, visible)) return false;
  Color32 colour;
  SDL_GetRenderDrawColor(renderer_, &colour.r, &colour.g, &colour.b, &colour.a);
  if (!FillPart(dst, visible, part) || colour.a == 0) return true;  // nothing shows
  return DrawHere(part, [&](const PixelRows& rows, int) { BlendFill(rows, colour); });
}

bool RenderDevice::StretchHere(SDL_Texture* texture, const SDL_Rect& src, const SDL_FRect& dst) {
  SDL_Point size;
  SDL_Rect visible;
  Uint32 format = 0;
  int access = 0;
  SDL_Point texels;
  SDL_ScaleMode scaling = SDL_ScaleModeNearest;
  // Into a target of the device's own, from its pictures: streaming textures (SDL's plain surfaces) in
  // RGBA32, sampled nearest. The target is asked first, which a window's draw fails at once.
  if (!OwnTarget(size, visible) || SDL_QueryTexture(texture, &format, &access, &texels.x, &texels.y) != 0 ||
      format != SDL_PIXELFORMAT_RGBA32 || access != SDL_TEXTUREACCESS_STREAMING ||
      SDL_GetTextureScaleMode(texture, &scaling) != 0 || scaling != SDL_ScaleModeNearest)
    return false;
  const std::optional<StretchPlan> plan = PlanStretch(src, dst, texels, size, visible);
  if (!plan) return false;
  if (plan->Empty()) return true;
  stretchColumns_.resize(plan->x.length);
  stretchRows_.resize(plan->y.length);
  for (int i = 0; i < plan->x.length; ++i) stretchColumns_[i] = plan->x.Texel(i);
  for (int i = 0; i < plan->y.length; ++i) stretchRows_[i] = plan->y.Texel(i);
  Color32 tint;
  SDL_GetTextureColorMod(texture, &tint.r, &tint.g, &tint.b);
  SDL_GetTextureAlphaMod(texture, &tint.a);
  void* memory = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(texture, nullptr, &memory, &pitch) != 0) return false;
  const PixelRows picture{static_cast<uint8_t*>(memory), texels.x, texels.y, static_cast<size_t>(pitch)};
  const bool drawn = DrawHere(plan->Part(), [&](const PixelRows& rows, int top) {
    BlendStretched(rows, picture, stretchColumns_.data(), stretchRows_.data() + top, tint, blendRow_);
  });
  SDL_UnlockTexture(texture);
  return drawn;
}

void RenderDevice::Draw(const DrawList& list) {
  const std::vector<DrawItem>& items = list.Items();
  size_t first = 0;
  for (size_t i = items.size(); i-- > 0;)
    if (const std::optional<Color32> cover = CoverColour(items[i])) {
      // Nothing under it shows, and clearing to its colour gives its pixels without a draw: no fill's draw
      // state to set up (the intro's cover on the first frame).
      SDL_SetRenderDrawColor(renderer_, cover->r, cover->g, cover->b, cover->a);
      SDL_RenderClear(renderer_);
      first = i + 1;
      break;
    }
  for (size_t i = first; i < items.size(); ++i) Draw(items[i]);
}

std::optional<Color32> RenderDevice::CoverColour(const DrawItem& item) {
  const Rect area(0, 0, static_cast<float>(targetWidth_), static_cast<float>(targetHeight_));
  if (!CoversWhole(item, area)) return std::nullopt;
  const Color32 tint = ToColor32(item.color);
  if (!item.texture.Key()) return tint.a == 255 ? std::optional(tint) : std::nullopt;
  Texture* texture = item.texture.Get();
  if (!texture || !item.source.Empty() || item.texels || HasFlash(item.flash)) return std::nullopt;
  // Only a whole copy knows its colour; a picture that may be cropped is not copied whole to ask.
  const auto known = cache_.find(texture->Key().Packed());
  const Entry* entry = nullptr;
  if (!Croppable(*texture))
    entry = Resolve(*texture);
  else if (known != cache_.end() && known->second.texture && known->second.revision == texture->Revision())
    entry = &known->second;
  else if (OneColourInMemory(static_cast<Texture2D&>(*texture)))
    entry = Resolve(*texture);
  if (!entry || !entry->uniform) return std::nullopt;
  const Color32 colour = Modulate(*entry->uniform, tint);
  return colour.a == 255 ? std::optional(colour) : std::nullopt;
}

void RenderDevice::Shade(Color tint, Color flash) {
  const Color32 c = ToColor32(tint);
  SetClip(std::nullopt);
  const SDL_FRect whole{0, 0, static_cast<float>(targetWidth_), static_cast<float>(targetHeight_)};
  if (c.r != 255 || c.g != 255 || c.b != 255 || c.a != 255) {
    SDL_SetRenderDrawColor(renderer_, Modulate(c.r, c.a), Modulate(c.g, c.a), Modulate(c.b, c.a), 255);
    FillRect(whole, SDL_BLENDMODE_MOD);
  }
  if (HasFlash(flash)) {
    const Color32 f = ToColor32(flash);
    SDL_SetRenderDrawColor(renderer_, f.r, f.g, f.b, c.a);
    FillRect(whole, SDL_BLENDMODE_ADD);
  }
}

void RenderDevice::Copy(RenderTexture& source) {
  const Entry* entry = Resolve(source);
  if (!entry) return;
  SDL_Texture* t = entry->texture;
  SetClip(std::nullopt);
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
  SDL_SetTextureColorMod(t, 255, 255, 255);
  SDL_SetTextureAlphaMod(t, 255);
  Blit(t, nullptr, nullptr);
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
}

Image RenderDevice::Read(Rect rect) {
  const Rect area(0, 0, static_cast<float>(targetWidth_), static_cast<float>(targetHeight_));
  const Rect part = rect.Intersect(area);
  const int x0 = Round(part.x), x1 = Round(part.XMax());
  const int y0 = Round(part.y), y1 = Round(part.YMax());
  if (x1 <= x0 || y1 <= y0) return {};
  Image image(x1 - x0, y1 - y0);
  const SDL_Rect r{x0, targetHeight_ - y1, image.width, image.height};
  if (SDL_RenderReadPixels(renderer_, &r, SDL_PIXELFORMAT_RGBA32, image.pixels.data(), image.width * 4) !=
      0) {
    Log::Error(std::string("Cannot read pixels: ") + SDL_GetError());
    return {};
  }
  return image;
}

}  // namespace engine
