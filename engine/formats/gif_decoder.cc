/*
 * Turns a GIF held in memory into a list of full-canvas RGBA frames, using giflib's
 * record-by-record reading. Decode checks the input size, opens giflib on a MemoryReader and hands
 * the handle to a Decoder, whose Run loops over the records until the terminator. Extensions leave
 * their settings in control_ for the next image; each image is drawn onto the shared canvas_,
 * copied out as a frame, and then disposed of. An error at any record ends the decoding and drops
 * the frames gathered so far.
 */
#include "engine/formats/gif_decoder.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

namespace engine {

namespace {

// pos stays at or below bytes.size(), so the subtraction in ReadFromMemory can't wrap around.
struct MemoryReader {
  std::span<const uint8_t> bytes;
  size_t pos = 0;
};

// giflib's input callback. At the end of the data it returns fewer bytes than wanted, down to 0,
// which giflib takes as a read failure.
int ReadFromMemory(GifFileType* gif, GifByteType* out, int wanted) {
  auto* reader = static_cast<MemoryReader*>(gif->UserData);
  const size_t count = std::min(static_cast<size_t>(std::max(wanted, 0)), reader->bytes.size() - reader->pos);
  if (count > 0) std::memcpy(out, reader->bytes.data() + reader->pos, count);
  reader->pos += count;
  return static_cast<int>(count);
}

struct GifCloser {
  void operator()(GifFileType* gif) const {
    int ignored = 0;
    DGifCloseFile(gif, &ignored);
  }
};
using GifHandle = std::unique_ptr<GifFileType, GifCloser>;

constexpr float kDefaultDelaySeconds = 0.1f;

Error GifError(int code) {
  // GifErrorString returns null for codes it doesn't know.
  const char* message = GifErrorString(code);
  return Error{std::string("GIF: ") + (message ? message : "unknown error " + std::to_string(code))};
}

// Row order of an interlaced image: every 8th from 0, every 8th from 4, every 4th from 2, every 2nd from 1.
std::vector<int> RowOrder(int height, bool interlaced) {
  std::vector<int> rows;
  rows.reserve(height);
  if (!interlaced) {
    for (int y = 0; y < height; ++y) rows.push_back(y);
    return rows;
  }
  // Ten rows come out as 0, 8, then 4, then 2, 6, then 1, 3, 5, 7, 9. Entry i is the image row
  // that the i-th stored line belongs to.
  constexpr int kStart[] = {0, 4, 2, 1};
  constexpr int kStep[] = {8, 8, 4, 2};
  for (int pass = 0; pass < 4; ++pass)
    for (int y = kStart[pass]; y < height; y += kStep[pass]) rows.push_back(y);
  return rows;
}

// Borrows the giflib handle and the limits, which must outlive it. Good for one Run, since that
// moves the animation out.
class Decoder {
 public:
  Decoder(GifFileType* gif, const GifLimits& limits) : gif_(gif), limits_(limits) {}

  Result<GifAnimation> Run() {
    const int width = gif_->SWidth;
    const int height = gif_->SHeight;
    // The canvas size is checked before canvas_ is allocated from it.
    if (width <= 0 || height <= 0) return Error{"GIF: the canvas is empty"};
    if (width > limits_.maxDimension || height > limits_.maxDimension)
      return Error{"GIF: the canvas is " + std::to_string(width) + "x" + std::to_string(height) +
                   ", larger than " + std::to_string(limits_.maxDimension) + " on a side"};
    animation_.width = width;
    animation_.height = height;
    canvas_.assign(static_cast<size_t>(width) * height * 4, 0);

    for (;;) {
      GifRecordType record;
      if (DGifGetRecordType(gif_, &record) == GIF_ERROR) return GifError(gif_->Error);
      if (record == TERMINATE_RECORD_TYPE) break;
      if (record == EXTENSION_RECORD_TYPE) {
        if (Status read = ReadExtension(); !read) return Error{read.ErrorMessage()};
      } else if (record == IMAGE_DESC_RECORD_TYPE) {
        if (Status read = ReadImage(); !read) return Error{read.ErrorMessage()};
      }
    }
    if (animation_.frames.empty()) return Error{"GIF: the file has no image"};
    return std::move(animation_);
  }

 private:
  Status ReadExtension() {
    int code = 0;
    GifByteType* block = nullptr;
    if (DGifGetExtension(gif_, &code, &block) == GIF_ERROR) return GifError(gif_->Error);
    // giflib puts a sub-block's length in byte 0, so the payload starts at block + 1 and the
    // length is tested before the payload is read.
    if (code == GRAPHICS_EXT_FUNC_CODE && block && block[0] >= 4) {
      DGifExtensionToGCB(block[0], block + 1, &control_);
    }
    const bool loopBlock =
        code == APPLICATION_EXT_FUNC_CODE && block && block[0] == 11 &&
        (std::memcmp(block + 1, "NETSCAPE2.0", 11) == 0 || std::memcmp(block + 1, "ANIMEXTS1.0", 11) == 0);
    // Sub-blocks are read to the end even when they don't matter, so that the next
    // DGifGetRecordType starts at a record. The loop count is little-endian: bytes 0x2C 0x01 mean
    // 300.
    while (block) {
      if (DGifGetExtensionNext(gif_, &block) == GIF_ERROR) return GifError(gif_->Error);
      if (loopBlock && block && block[0] >= 3 && block[1] == 1)
        animation_.loopCount = block[2] | (block[3] << 8);
    }
    return OkStatus();
  }

  Status ReadImage() {
    if (DGifGetImageDesc(gif_) == GIF_ERROR) return GifError(gif_->Error);
    if (animation_.frames.size() >= limits_.maxFrames)
      return Error{"GIF: more than " + std::to_string(limits_.maxFrames) + " frames"};
    const size_t frameBytes = canvas_.size();
    // A frame costs a whole canvas, however small its image. At 1000x1000 that is 4,000,000 bytes,
    // so the default cap admits 67 frames and refuses the 68th.
    if ((animation_.frames.size() + 1) * frameBytes > limits_.maxOutputBytes)
      return Error{"GIF: the frames need more than " + std::to_string(limits_.maxOutputBytes) + " bytes"};

    const GifImageDesc& image = gif_->Image;
    if (image.Width > limits_.maxDimension || image.Height > limits_.maxDimension)
      return Error{"GIF: an image is " + std::to_string(image.Width) + "x" + std::to_string(image.Height)};

    // Taken and reset at once: a control block applies to the one image after it, and an image
    // without one must not inherit its transparency or delay.
    const GraphicsControlBlock control = control_;
    control_ = GraphicsControlBlock{DISPOSAL_UNSPECIFIED, false, 0, NO_TRANSPARENT_COLOR};
    // Copied before drawing, and only for the disposal that needs it back.
    const std::vector<uint8_t> before =
        control.DisposalMode == DISPOSE_PREVIOUS ? canvas_ : std::vector<uint8_t>();

    // An image without area still has data to read past, and still yields a frame that shows the
    // canvas for its delay.
    if (image.Width == 0 || image.Height == 0) {
      if (Status skipped = SkipImageData(); !skipped) return skipped;
    } else if (Status drawn = DrawImage(image, control.TransparentColor); !drawn) {
      return drawn;
    }

    GifFrame frame;
    frame.width = animation_.width;
    frame.height = animation_.height;
    // The frame is copied before disposal, which only affects what the next image is drawn on.
    frame.rgba = canvas_;
    frame.delaySeconds = control.DelayTime > 0 ? control.DelayTime / 100.0f : kDefaultDelaySeconds;
    animation_.frames.push_back(std::move(frame));

    if (control.DisposalMode == DISPOSE_BACKGROUND)
      ClearRect(image);
    else if (control.DisposalMode == DISPOSE_PREVIOUS)
      canvas_ = before;
    return OkStatus();
  }

  Status DrawImage(const GifImageDesc& image, int transparent) {
    // An image's own colour map takes precedence over the file's shared one.
    const ColorMapObject* map = image.ColorMap ? image.ColorMap : gif_->SColorMap;
    if (!map || !map->Colors) return Error{"GIF: an image has no colour map"};
    std::vector<GifPixelType> line(image.Width);
    for (int row : RowOrder(image.Height, image.Interlace)) {
      if (DGifGetLine(gif_, line.data(), image.Width) == GIF_ERROR) return GifError(gif_->Error);
      const int y = image.Top + row;
      // Skipped only after DGifGetLine, because lines below the canvas still have to be consumed
      // from the stream.
      if (y >= animation_.height) continue;
      for (int x = 0; x < image.Width; ++x) {
        const int index = line[x];
        const int cx = image.Left + x;
        if (cx >= animation_.width) break;
        // Leaves the canvas pixel as it was. Without a transparent colour `transparent` is -1,
        // which no index equals.
        if (index == transparent || index >= map->ColorCount) continue;
        const GifColorType& color = map->Colors[index];
        uint8_t* pixel = &canvas_[(static_cast<size_t>(y) * animation_.width + cx) * 4];
        pixel[0] = color.Red;
        pixel[1] = color.Green;
        pixel[2] = color.Blue;
        pixel[3] = 255;
      }
    }
    return OkStatus();
  }

  Status SkipImageData() {
    int codeSize = 0;
    GifByteType* block = nullptr;
    if (DGifGetCode(gif_, &codeSize, &block) == GIF_ERROR) return GifError(gif_->Error);
    while (block)
      if (DGifGetCodeNext(gif_, &block) == GIF_ERROR) return GifError(gif_->Error);
    return OkStatus();
  }

  // Clips like DrawImage: an image at Left 90, 20 wide, on a canvas of 100 clears columns 90 to
  // 99.
  void ClearRect(const GifImageDesc& image) {
    const int right = std::min(image.Left + image.Width, animation_.width);
    const int bottom = std::min(image.Top + image.Height, animation_.height);
    for (int y = image.Top; y < bottom; ++y)
      for (int x = image.Left; x < right; ++x)
        std::memset(&canvas_[(static_cast<size_t>(y) * animation_.width + x) * 4], 0, 4);
  }

  GifFileType* gif_;
  const GifLimits& limits_;
  GifAnimation animation_;
  // RGBA pixels carried from image to image; the starting point for the next one.
  std::vector<uint8_t> canvas_;
  GraphicsControlBlock control_{DISPOSAL_UNSPECIFIED, false, 0, NO_TRANSPARENT_COLOR};
};

}  // namespace

Result<GifAnimation> GifDecoder::Decode(std::span<const uint8_t> bytes, const GifLimits& limits) {
  if (bytes.size() > limits.maxBytes)
    return Error{"GIF: the file has " + std::to_string(bytes.size()) + " bytes, more than the " +
                 std::to_string(limits.maxBytes) + " allowed"};
  // Declared before the handle so that it is destroyed after it; giflib keeps a pointer to it.
  MemoryReader reader{bytes};
  int error = 0;
  GifHandle gif(DGifOpen(&reader, &ReadFromMemory, &error));
  if (!gif) return GifError(error);
  return Decoder(gif.get(), limits).Run();
}

}  // namespace engine
