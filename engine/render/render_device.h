#pragma once

#include <SDL_rect.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/image/image.h"
#include "engine/render/color32.h"
#include "engine/render/draw_list.h"
#include "engine/render/render_texture.h"

struct SDL_FPoint;
struct SDL_FRect;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine {

// How a device draws a rectangle: filled with a colour or sampled from a texture, with one of SDL's blend
// modes. A GL driver that compiles the pixel work of each such state (Mesa's software rasterizer) does so
// on the state's first draw, a wait of milliseconds.
enum class DrawKind { Fill, Texture };

// What a device has made, uploaded and drawn with since it was created.
struct DeviceWork {
  size_t targetsMade = 0;   // render targets (made anew when resized or released)
  size_t picturesMade = 0;  // device textures of pictures, their flash silhouettes among them
  size_t uploads = 0;       // pixels copied into a device texture
  uint32_t drawStates = 0;  // a bit (StateBit) for each draw state drawn with
  size_t blendedHere = 0;   // blended fills and stretches the device drew itself, not SDL (software_blend.h)

  // The bit of a kind of draw with an SDL blend mode.
  static uint32_t StateBit(DrawKind kind, int sdlBlendMode);
};

// The drawing code over one SDL renderer: the window's, or SDL's software renderer when there is no
// window. It keeps a device copy of each texture it draws from (remade when the texture's revision moves
// on) and draws items into the bound target.
class RenderDevice {
 public:
  // Draws in memory; needs no display.
  static std::unique_ptr<RenderDevice> CreateSoftware();
  // Draws with a renderer owned elsewhere (the window's), which must outlive the device.
  static std::unique_ptr<RenderDevice> Borrow(SDL_Renderer* renderer);
  ~RenderDevice();
  RenderDevice(const RenderDevice&) = delete;
  RenderDevice& operator=(const RenderDevice&) = delete;

  // Null: the renderer's own output (the window's back buffer).
  void SetTarget(RenderTexture* target);
  // The renderer's own output in pixels.
  void OutputSize(int& width, int& height) const;
  int TargetWidth() const { return targetWidth_; }
  int TargetHeight() const { return targetHeight_; }

  void Clear(Color color);
  void Draw(const DrawItem& item);
  // Draws the items in order, from the last one that covers the whole target with one opaque colour (a
  // full-screen cover over a menu), since what lies under it would not show; that one is a clear.
  void Draw(const DrawList& list);
  // Stretches `source` over the whole target, replacing what was there.
  void Copy(RenderTexture& source);
  // Gives a target opaque throughout what drawing its own picture through a pass of `tint` and `flash`
  // over black would, in place: multiplied by the tint (its alpha a share of black), the flash added.
  void Shade(Color tint, Color flash);
  // Pixels of the bound target (rect from its lower left, clipped to it), top row first.
  Image Read(Rect rect);

  // A picture's copy not drawn from for this many frames (ten seconds at 60 a second) is dropped: a song's
  // countdown words, a character who left the stage and the notes after the last one are not held to
  // its end. Drawn again, the copy is made anew from the texture (its file read again, or its remaking).
  static constexpr uint64_t kIdleFrames = 600;

  // Once a frame: drops the device copies of textures that no longer exist, and of pictures idle for
  // kIdleFrames frames.
  void Collect();
  // Drops the copies of every picture (not of render targets, which hold what was drawn into them): a
  // picture drawn again is copied anew from its texture.
  void ReleasePictures();
  size_t CachedTextures() const { return cache_.size(); }
  // The bytes of the device copies of pictures (render targets left out).
  size_t PictureBytes() const;
  const DeviceWork& Work() const { return work_; }

  // On the software renderer a blended fill and a blended stretch of a picture into a render target are
  // drawn by the device's own loops, which give SDL's pixels faster; off, SDL draws them (for comparing).
  static void SetOwnBlending(bool on);

 private:
  struct Entry {
    SDL_Texture* texture = nullptr;
    uint64_t revision = 0;
    SDL_Texture* silhouette = nullptr;  // white where the texture is opaque, for flashes
    uint64_t silhouetteRevision = 0;
    bool target = false;
    uint64_t lastUse = 0;  // the frame it was last drawn from
    // Set for a picture whose texels are all this colour: it is drawn as a filled rectangle, which gives
    // the same pixels without the cost of a stretched blit (a plain panel stretched over the screen).
    // Known only of a whole copy.
    std::optional<Color32> uniform;
    // The picture's texels the copy holds, from its top left: on the software renderer a large picture's
    // copy holds the bounds of what its draws have sampled, grown to take in a draw outside them.
    SDL_Rect held{};
  };

  // The texels a cropped copy holds past what was sampled, so a draw that moves a little does not grow it.
  static constexpr int kHeldMargin = 8;
  // Pictures of fewer bytes are copied whole: cropping them saves little. So is a plain panel in memory.
  static constexpr size_t kCroppedFrom = 128 * 1024;

  // A draw of a picture on the software renderer, unrotated: the pixels it shows (`part`, in the target)
  // and, in columns_ and rows_, the texel (from the picture's top left) each of their columns and rows
  // samples.
  struct ShownPart {
    SDL_Rect part{};
    bool bands = false;  // drawn here a band at a time, not by SDL
    // columns_ and rows_ are all the draw samples (SDL's clipped stretch may sample more).
    bool exact = false;
    bool argb = false;  // banded in ARGB8888, as SDL mirrors it
  };

  RenderDevice(SDL_Renderer* renderer, SDL_Surface* ownedSurface);
  Entry& EntryFor(Texture& texture);
  // The texture's entry with its device copy made current and holding `need` (null: the whole picture);
  // null when none can be made.
  const Entry* Resolve(Texture& texture, const SDL_Rect* need = nullptr);
  // Whether the device copy of `texture` may hold a part of its texels.
  bool Croppable(const Texture& texture) const;
  SDL_Texture* Silhouette(Texture2D& texture);
  // A picture's copy of `width` by `height` texels, its sides widened by CopySide.
  SDL_Texture* CreatePicture(int width, int height);
  // Mesa's software GL compiles each draw state again for every mix of power-of-two and other sides
  // among the textures drawn from, a wait of milliseconds each at a window's first frame: a GL copy's
  // side that is a power of two gets a texel or two more, so all pictures draw through one state. The
  // draws name their texels, so the margin is never sampled (a stretched pixel centred on the border of
  // two texels may take the other one).
  int CopySide(int side) const;
  // Writes the picture's texels in `part` into its device copy; the colour of all its texels when the part
  // is the whole picture and they are one.
  std::optional<Color32> Upload(const Texture2D& picture, SDL_Texture* device, const SDL_Rect& part);
  // The colour of an item that covers the whole target in one opaque colour; none for any other item.
  std::optional<Color32> CoverColour(const DrawItem& item);
  // A source reaching past the stored texels (a text's inked part standing for its whole box, a trimmed
  // frame) draws them over the matching part of the destination; false when no texel is in it.
  static bool FitSourceToTexels(const DrawItem& item, const SDL_Rect& texels, SDL_Rect& src, SDL_FRect& dst,
                                SDL_FPoint& centre);
  // The software renderer stretches a draw that crosses the target's edge, or any mirrored one, into a
  // scratch surface the size of the whole destination (8 MiB for a stage's sky; a mirrored draw's is
  // mirrored into a second) and blits the part shown. This samples the same
  // texels for the part shown only, a band of rows at a time through a small scratch texture, so the
  // pixels are the same; a source reaching past the stored texels is stretched (and mirrored) as a whole,
  // its clear margins left out. PlanShownPart finds which pixels show and what they sample (`picture` is
  // the picture's whole rect, whose format SDL mirrors a draw of it all at its size in); StretchShownPart
  // draws a planned one from `source`, whose first texel is the picture's texel at `origin`.
  ShownPart PlanShownPart(const SDL_Rect& src, const SDL_Rect& dst, const SDL_Rect& texels,
                          const SDL_Rect& picture, int flip);
  void StretchShownPart(SDL_Texture* source, const ShownPart& shown, SDL_Point origin);
  // A streaming texture of kScratchRows rows, at least `width` wide, in the pictures' format or (for
  // mirrored draws that SDL copies first) in ARGB8888.
  SDL_Texture* Scratch(int width, bool argb);
  // Draws the item of a picture of one colour as its filled rectangle.
  void FillUniform(const DrawItem& item, Color32 texel, const SDL_FRect& dst);
  void SetClip(const std::optional<Rect>& clip);
  // Where the device may draw into the bound target itself (a render target of the software renderer,
  // drawn without a viewport or scale of SDL's): the target's size and its pixels that the clip lets show.
  bool OwnTarget(SDL_Point& size, SDL_Rect& visible) const;
  // The part of the bound target's `whole` that the renderer's clip lets show (empty when none).
  SDL_Rect ClipShown(const SDL_Rect& whole) const;
  // Draws into the bound target's `part` a band of rows at a time, each read out of SDL, drawn by
  // `draw(rows, top)` (top: the band's first row in the part) and written back; false when none could be
  // read.
  template <class DrawBand>
  bool DrawHere(const SDL_Rect& part, DrawBand&& draw);
  // SDL's blended fill and blended stretch, drawn here where they can be; false: left to SDL.
  bool FillHere(const SDL_FRect& dst);
  bool StretchHere(SDL_Texture* texture, const SDL_Rect& src, const SDL_FRect& dst);
  // SDL's draws, each noting its draw state.
  void FillRect(const SDL_FRect& dst, int sdlBlendMode);
  // On a GL renderer a fill in the draw colour is drawn as white texels tinted with it, which gives the
  // same pixels: Mesa's software GL compiles a fill's state apart from the pictures' (see CopySide).
  // False when the white picture cannot be made.
  bool FillWithWhite(const SDL_FRect& dst, int sdlBlendMode);
  void Blit(SDL_Texture* texture, const SDL_Rect* src, const SDL_FRect* dst, double angle = 0,
            const SDL_FPoint* centre = nullptr, int flip = 0);
  static void Release(Entry& entry);

  SDL_Renderer* renderer_;
  SDL_Surface* ownedSurface_;  // set for the software renderer, which the device then owns
  bool software_ = false;
  static constexpr int kScratchRows = 32;
  // The band drawn here at a time, which stays in the cache.
  static constexpr int kDrawnHereBytes = 32 * 1024;
  struct Band {
    SDL_Texture* texture = nullptr;
    int width = 0;
  };
  Band scratch_[2];                                // the pictures' format, ARGB8888
  SDL_Texture* white_ = nullptr;                   // FillWithWhite's texels
  std::vector<int> columns_, rows_;                // the texel column and row of each pixel of the part shown
  std::vector<int> stretchColumns_, stretchRows_;  // the same for a stretch drawn here
  std::vector<uint32_t> edited_;                   // the target's pixels drawn here
  std::vector<uint32_t> blendRow_;                 // a stretched row's blended texels
  std::unordered_map<uint64_t, Entry> cache_;
  uint64_t frame_ = 0;  // the frames Collect has seen
  int targetWidth_ = 0;
  int targetHeight_ = 0;
  std::optional<Rect> clip_;
  DeviceWork work_;
};

}  // namespace engine
