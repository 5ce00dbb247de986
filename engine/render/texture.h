#pragma once

#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/result.h"
#include "engine/image/image.h"
#include "engine/image/image_codec.h"
#include "engine/io/file_fingerprint.h"
#include "engine/math/color.h"
#include "engine/render/color32.h"
#include "engine/render/rect.h"

namespace engine {

// What the renderer can draw from: a picture of a size. The device copy of a texture is remade
// whenever its revision moves on.
class Texture : public Object {
 public:
  int Width() const { return width_; }
  int Height() const { return height_; }
  uint64_t Revision() const { return revision_; }

 protected:
  Texture(int width, int height);
  void SetSize(int width, int height);
  void Touch() { ++revision_; }

 private:
  int width_;
  int height_;
  uint64_t revision_ = 1;
};

enum class TextureFormat { RGBA32, ARGB32 };

// A picture held in memory. Pixel coordinates start at the lower-left corner (y up), and GetPixels lists
// rows from the bottom. Changes reach the screen on Apply. New textures are transparent black.
class Texture2D : public Texture {
 public:
  static constexpr int kMaxSize = 8192;

  // Sizes are clamped to 1..kMaxSize (logged); a mip count of -1 or over the full chain is the full chain.
  Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA32, int mipCount = 1);
  static std::unique_ptr<Texture2D> FromImage(Image image);
  // A picture whose texel (x, y), from the lower left, is `paint(x, y)`, written in one pass over its rows
  // (a picture drawn in code: SetPixel32 checks and tracks every texel it writes). It is painted on the
  // first read of its pixels (its first draw), so a picture never shown is never painted, and like a
  // remade one it is painted again after the renderer's copy let the pixels go: `paint` gives the same
  // texels each time.
  static std::unique_ptr<Texture2D> Painted(int width, int height,
                                            std::function<Color32(int x, int y)> paint);
  // A PNG or JPEG whose header passed the caps, decoded on the first read of its pixels (its first draw):
  // loading a picture costs its file, not its pixels, until it is shown. The file is kept while the
  // pixels are unchanged, so they can be freed and read again from it. A body that turns out damaged
  // reads as transparent, logged once. Given `reread` (the file read again from where it came), the file
  // too is let go once the renderer has its copy, and read again (checked to be the same) when the pixels
  // are next read; a file gone or changed by then reads as damaged.
  static Result<std::unique_ptr<Texture2D>> FromEncoded(std::vector<uint8_t> bytes,
                                                        const ImageLimits& limits = {},
                                                        std::function<std::vector<uint8_t>()> reread = {});
  // A picture that `remake` draws again (the same pixels each time) when they are read after being
  // freed: like a file's, they can be freed once the renderer has its copy. A change to the pixels ends
  // the remaking.
  static std::unique_ptr<Texture2D> FromRemade(Image image, std::function<Image()> remake);

  TextureFormat Format() const { return format_; }
  int MipmapCount() const { return mipCount_; }
  // A texture that was applied with `makeNoLongerReadable` refuses pixel access (logged) and encoding.
  bool IsReadable() const { return readable_; }

  // Outside the texture, reads clamp to the edge and writes are dropped.
  Color GetPixel(int x, int y) const;
  void SetPixel(int x, int y, Color color);
  Color32 GetPixel32(int x, int y) const;
  void SetPixel32(int x, int y, Color32 color);
  std::vector<Color> GetPixels() const;
  std::vector<Color32> GetPixels32() const;
  // False (nothing changed) when the count is not width * height.
  bool SetPixels(std::span<const Color> pixels);
  bool SetPixels32(std::span<const Color32> pixels);

  // Sends the pixel changes to the renderer.
  void Apply(bool makeNoLongerReadable = false);
  // New size and format; the content is cleared. False for sizes outside 1..kMaxSize.
  bool Resize(int width, int height);
  bool Resize(int width, int height, TextureFormat format);

  // Replaces size and content with a decoded PNG or JPEG, applied at once. On failure the texture is
  // left as it was.
  Status LoadImage(std::span<const uint8_t> bytes, const ImageLimits& limits = {});
  Result<std::vector<uint8_t>> EncodeToPng() const;
  Result<std::vector<uint8_t>> EncodeToJpg(int quality = 75) const;

  // Copies `source` (pixels, from the lower left) of the active render target, or of the screen when
  // none is active, to (destX, destY) of this texture. Call Apply to show the result.
  void ReadPixels(Rect source, int destX, int destY);

  // The content as an Image (top row first), whatever the readable flag.
  const Image& Pixels() const { return Decoded(); }
  // The content from column `left`, row `top` (rows from the top) written into `out`, which must lie
  // inside the texture (false when it does not): pixels that wait in their file are decoded straight into
  // it, so no decoded copy of the whole stands beside it.
  bool CopyPixelsTo(const PixelRows& out, int left = 0, int top = 0) const;
  // Whether the pixels are in memory (not waiting in their encoded file or to be remade).
  bool IsDecoded() const { return !image_.pixels.empty(); }
  // Starts decoding the kept file on a worker for a picture about to be shown, so its first draw finds
  // the pixels ready; nothing when they are in memory already or a decode is under way. The first read
  // takes them (waiting when the worker is not done); a change, a new content or a release of the pixels
  // before then drops the worker's result.
  void DecodeAhead() const;
  bool DecodingAhead() const { return ahead_.valid(); }
  // Frees the pixels when the kept file or the remaking still holds them; their next read decodes or
  // remakes them. The renderer calls it once its own copy is made, so a shown picture is not held twice.
  void ReleaseDecodedPixels() const;
  // The bytes of the encoded file held to decode the pixels again (none once let go or changed).
  size_t HeldFileBytes() const { return encoded_.size(); }

 private:
  explicit Texture2D(Image image);
  // A picture of that size whose pixels are not in memory yet: its source (a file, a painting) gives them
  // on the first read.
  static std::unique_ptr<Texture2D> WithoutPixels(int width, int height);
  bool CheckReadable(const char* what) const;
  // The pixels, decoded or remade first when they wait in `encoded_` or `remake_`.
  const Image& Decoded() const;
  // The pixels for a change, after which the file no longer holds them.
  Image& Writable();
  // Forgets the file and the remaking: the pixels in memory are the only ones now.
  void DropSource() const;
  // The file in `encoded_`, read again when it was let go; false when it cannot be had as it was.
  bool HoldFile() const;
  // Forgets a decode ahead and its pixels.
  void DropDecodeAhead() const;
  // What the kept file must decode within: its own size and the texture's.
  ImageLimits EncodedLimits() const;
  // Replaces the pixels (and any that waited to be decoded).
  void ReplaceImage(Image image);
  // Storage keeps rows top first, as decoders and the device want them.
  uint8_t* Texel(int x, int y) { return Writable().At(x, Height() - 1 - y); }
  const uint8_t* Texel(int x, int y) const { return Decoded().At(x, Height() - 1 - y); }
  void SetMipCount(int requested);

  TextureFormat format_;
  int mipCount_ = 1;
  bool readable_ = true;
  mutable Image image_;  // no pixels while they wait in `encoded_`
  // The file the pixels came from, kept while they are unchanged since.
  mutable std::vector<uint8_t> encoded_;
  // What draws the pixels again, kept while they are unchanged since.
  mutable std::function<Image()> remake_;
  // What reads the file again, with the size and fingerprint the file had.
  mutable std::function<std::vector<uint8_t>()> reread_;
  FileFingerprint file_;
  // The pixels being decoded on a worker from a copy of `encoded_`; dropped by any change.
  mutable std::future<Result<Image>> ahead_;
};

}  // namespace engine
