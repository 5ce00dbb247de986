/*
 * Turns PNG and JPEG bytes into RGBA pixels and encodes such pixels back. Decoding first reads the
 * size from the file's header and holds it against the caller's limits, before pixel memory is
 * allocated or a decoder runs. PNG data then goes to the engine's PNG decoder, while JPEG data
 * passes through the picture library and an SDL surface, from which the wanted window is copied.
 * Encoding lends the image's pixels to a surface and collects the output in a growing memory
 * stream.
 */
#include "engine/image/image_codec.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

#include "engine/image/picture_library.h"
#include "engine/image/png_decoder.h"

namespace engine {

namespace {

// Sizes stay unsigned until they are checked, so a PNG width of 2^31 or more shows up as too large
// and not as negative.
struct Header {
  ImageFormat format;
  uint32_t width;
  uint32_t height;
};

uint32_t Big32(const uint8_t* p) {
  // Most significant byte first: 00 00 01 02 gives 258. Widening before the shift keeps a first
  // byte of 0x80 or more out of the sign bit of an int.
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}
uint32_t Big16(const uint8_t* p) {
  return (uint32_t{p[0]} << 8) | p[1];
}

constexpr uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

Result<Header> ReadPngHeader(std::span<const uint8_t> b) {
  // The 8 signature bytes, already matched by ReadHeader, are followed by a 4-byte chunk length,
  // the chunk type at 12, the width at 16 and the height at 20, so 24 bytes are the least that
  // will do.
  if (b.size() < 24 || std::memcmp(b.data() + 12, "IHDR", 4) != 0)
    return Error{"PNG image has no header chunk"};
  return Header{ImageFormat::Png, Big32(b.data() + 16), Big32(b.data() + 20)};
}

bool IsStartOfFrame(uint8_t marker) {
  // The three markers left out share the range but start no frame: c4 defines Huffman tables, c8
  // is reserved and cc sets arithmetic coding conditions.
  return marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
}

// Walks the marker segments up to the frame header, which holds the picture's size.
Result<Header> ReadJpegHeader(std::span<const uint8_t> b) {
  // Skips the two-byte start marker that ReadHeader has matched.
  size_t pos = 2;
  while (pos < b.size()) {
    if (b[pos] != 0xff) return Error{"JPEG image is damaged before its frame header"};
    while (pos < b.size() && b[pos] == 0xff) ++pos;
    // A marker may be preceded by several ff fill bytes, so the loop above can run to the end of
    // the data.
    if (pos >= b.size()) break;
    const uint8_t marker = b[pos++];
    if (marker == 0x01 || (marker >= 0xd0 && marker <= 0xd8)) continue;  // no length field
    // At the end of the image or the start of a scan the search is over: compressed data follows a
    // scan header, and it cannot be walked as segments.
    if (marker == 0xd9 || marker == 0xda) break;
    if (pos + 2 > b.size()) break;
    const uint32_t length = Big16(b.data() + pos);
    // The length includes its own two bytes, so a smaller value cannot be valid.
    if (length < 2) return Error{"JPEG image has a damaged segment"};
    if (IsStartOfFrame(marker)) {
      // Counted from the length field, a frame header has the precision at 2, the height at 3 and
      // the width at 5, two bytes each for the sizes. That needs 7 bytes, and the height comes
      // before the width.
      if (pos + 7 > b.size()) break;
      return Header{ImageFormat::Jpeg, Big16(b.data() + pos + 5), Big16(b.data() + pos + 3)};
    }
    // Lands on the next marker's ff. A first segment of length 16 has its length field at 4, so
    // the walk goes on at 20.
    pos += length;
  }
  return Error{"JPEG image has no frame header"};
}

Result<Header> ReadHeader(std::span<const uint8_t> b) {
  if (b.size() >= 8 && std::memcmp(b.data(), kPngSignature, 8) == 0) return ReadPngHeader(b);
  if (b.size() >= 3 && b[0] == 0xff && b[1] == 0xd8 && b[2] == 0xff) return ReadJpegHeader(b);
  return Error{"image is neither PNG nor JPEG"};
}

constexpr const char* kNoPictureLibrary = "the picture library cannot be opened";

// An SDL stream that appends to a byte vector, so encoders write to memory.
class VectorStream {
 public:
  VectorStream() : rw_(SDL_AllocRW()) {
    rw_->type = SDL_RWOPS_UNKNOWN;
    // The callbacks are plain functions without captures and find their object through this
    // pointer. The object must therefore stay at its address, which the deleted copy operations
    // ensure.
    rw_->hidden.unknown.data1 = this;
    rw_->size = [](SDL_RWops* rw) -> Sint64 { return Self(rw).bytes_.size(); };
    rw_->seek = [](SDL_RWops* rw, Sint64 offset, int whence) -> Sint64 {
      VectorStream& s = Self(rw);
      Sint64 base = whence == RW_SEEK_SET ? 0 : whence == RW_SEEK_CUR ? s.pos_ : s.bytes_.size();
      if (base + offset < 0) return SDL_SetError("seek before the start");
      // A position past the end is accepted; the next write there grows the vector and fills the
      // gap with zeros.
      s.pos_ = static_cast<size_t>(base + offset);
      return s.pos_;
    };
    rw_->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    rw_->write = [](SDL_RWops* rw, const void* data, size_t size, size_t count) -> size_t {
      VectorStream& s = Self(rw);
      const size_t n = size * count;
      // Grows only by what reaches past the end, so an encoder can seek back and overwrite. With
      // 10 bytes held, 4 bytes written at 8 make 12.
      if (s.pos_ + n > s.bytes_.size()) s.bytes_.resize(s.pos_ + n);
      std::memcpy(s.bytes_.data() + s.pos_, data, n);
      s.pos_ += n;
      // SDL expects the number of items written, not bytes.
      return count;
    };
    // Frees nothing, because the destructor releases the SDL_RWops and a second release would
    // corrupt the heap.
    rw_->close = [](SDL_RWops*) { return 0; };
  }
  ~VectorStream() { SDL_FreeRW(rw_); }
  VectorStream(const VectorStream&) = delete;
  VectorStream& operator=(const VectorStream&) = delete;

  SDL_RWops* Rw() { return rw_; }
  // Empties the stream without resetting its position, so call it once, after the encoder has
  // finished.
  std::vector<uint8_t> Take() { return std::move(bytes_); }

 private:
  static VectorStream& Self(SDL_RWops* rw) { return *static_cast<VectorStream*>(rw->hidden.unknown.data1); }
  SDL_RWops* rw_;
  std::vector<uint8_t> bytes_;
  size_t pos_ = 0;
};

struct SurfaceDeleter {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

Status CheckEncodable(const Image& image) {
  // The surface made by WrapImage reads width * height * 4 bytes straight from the vector, and a
  // shorter one would be read past its end.
  if (image.Empty() || image.pixels.size() != static_cast<size_t>(image.width) * image.height * 4)
    return Error{"cannot encode an empty or inconsistent image"};
  return OkStatus();
}

SurfacePtr WrapImage(const Image& image) {
  // The surface borrows the pixels: `image` must outlive it, and freeing the surface leaves them
  // alone.
  return SurfacePtr(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(image.pixels.data()), image.width,
                                                       image.height, 32, image.width * 4,
                                                       SDL_PIXELFORMAT_RGBA32));
}

}  // namespace

Result<ImageHeader> CheckImageHeader(std::span<const uint8_t> bytes, const ImageLimits& limits) {
  if (bytes.empty()) return Error{"image is empty"};
  if (bytes.size() > limits.maxBytes)
    return Error{"image of " + std::to_string(bytes.size()) + " bytes is over the cap of " +
                 std::to_string(limits.maxBytes)};
  auto header = ReadHeader(bytes);
  if (!header) return Error{header.ErrorMessage()};
  const uint32_t w = header->width, h = header->height;
  if (w == 0 || h == 0) return Error{"image has no pixels"};
  if (w > static_cast<uint32_t>(limits.maxWidth) || h > static_cast<uint32_t>(limits.maxHeight))
    return Error{"image of " + std::to_string(w) + "x" + std::to_string(h) + " is over the cap of " +
                 std::to_string(limits.maxWidth) + "x" + std::to_string(limits.maxHeight)};
  // Both sizes are now within limits that are ints themselves, so the casts keep their values.
  return ImageHeader{header->format, static_cast<int>(w), static_cast<int>(h)};
}

namespace {

// `out` is of the header's size.
Status DecodeRows(std::span<const uint8_t> bytes, const ImageHeader& header, const PixelWindow& out) {
  if (header.format == ImageFormat::Png) return DecodePngInto(bytes, out);

  const image_detail::PictureApi* pictures = image_detail::Pictures();
  if (!pictures) return Error{kNoPictureLibrary};
  // The stream reads `bytes` in place, so they have to stay alive until it is closed.
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (!rw) return Error{std::string("cannot read image: ") + SDL_GetError()};
  SurfacePtr decoded(pictures->LoadJPG_RW(rw));
  // Closed before the result is looked at, so success and failure both release it.
  SDL_RWclose(rw);
  if (!decoded) return Error{std::string("cannot decode image: ") + SDL_GetError()};
  // The decoder reads its own idea of the size; it must agree with the header that was capped.
  if (decoded->w != header.width || decoded->h != header.height)
    return Error{"image size does not match its header"};
  // Converting a picture already in our layout would hold a third copy of a large one while it is read.
  SurfacePtr converted;
  // Points at whichever surface holds the final pixels; `decoded` or `converted` keeps the
  // ownership.
  const SDL_Surface* rgba = decoded.get();
  if (decoded->format->format != SDL_PIXELFORMAT_RGBA32 || SDL_HasColorKey(decoded.get())) {
    converted.reset(SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!converted) return Error{std::string("cannot convert image: ") + SDL_GetError()};
    // Frees the first copy before the rows are read. `rgba` still points at it here and has to be
    // set anew on the next line.
    decoded.reset();
    rgba = converted.get();
  }
  // Only the window's columns are copied, row by row, as the two pitches may differ. With left 10
  // and top 5, the first row is read from 5 * pitch + 40 bytes on.
  const size_t row = static_cast<size_t>(out.rows.width) * 4;
  for (int y = 0; y < out.rows.height; ++y)
    std::memcpy(out.rows.Row(y),
                static_cast<const uint8_t*>(rgba->pixels) + (out.top + y) * rgba->pitch + out.left * 4, row);
  return OkStatus();
}

}  // namespace

Result<Image> DecodeImage(std::span<const uint8_t> bytes, const ImageLimits& limits) {
  auto header = CheckImageHeader(bytes, limits);
  if (!header) return Error{header.ErrorMessage()};
  // Allocated only once the header has passed the limits, so a tiny file claiming a huge size
  // costs no pixel memory.
  Image image(header->width, header->height);
  if (auto decoded = DecodeRows(bytes, *header, PixelWindow::Whole(PixelRows::Of(image))); !decoded)
    return Error{decoded.ErrorMessage()};
  return image;
}

Status DecodeImageInto(std::span<const uint8_t> bytes, const ImageLimits& limits, const PixelRows& out) {
  // A whole window takes its picture size from `out`, so the image must have exactly that width
  // and height.
  return DecodeImageInto(bytes, limits, PixelWindow::Whole(out));
}

Status DecodeImageInto(std::span<const uint8_t> bytes, const ImageLimits& limits, const PixelWindow& out) {
  auto header = CheckImageHeader(bytes, limits);
  if (!header) return Error{header.ErrorMessage()};
  // The header is compared with the full picture, not the window, and Fits keeps the window inside
  // it: in a picture 100 wide, left 60 allows 40 columns but not 41. The row copy in DecodeRows
  // relies on both.
  if (header->width != out.width || header->height != out.height || !out.Fits())
    return Error{"image size does not match its place"};
  return DecodeRows(bytes, *header, out);
}

Result<std::vector<uint8_t>> EncodePng(const Image& image) {
  if (auto ok = CheckEncodable(image); !ok) return Error{ok.ErrorMessage()};
  const image_detail::PictureApi* pictures = image_detail::Pictures();
  if (!pictures) return Error{kNoPictureLibrary};
  SurfacePtr surface = WrapImage(image);
  VectorStream out;
  // The 0 tells the library not to close the stream, which is still needed for Take.
  if (!surface || pictures->SavePNG_RW(surface.get(), out.Rw(), 0) != 0)
    return Error{std::string("cannot encode PNG: ") + SDL_GetError()};
  return out.Take();
}

Result<std::vector<uint8_t>> EncodeJpeg(const Image& image, int quality) {
  if (auto ok = CheckEncodable(image); !ok) return Error{ok.ErrorMessage()};
  const image_detail::PictureApi* pictures = image_detail::Pictures();
  if (!pictures) return Error{kNoPictureLibrary};
  SurfacePtr surface = WrapImage(image);
  VectorStream out;
  // Quality outside 1 to 100 is pulled to the nearer end, so 0 encodes as 1 and 150 as 100.
  if (!surface || pictures->SaveJPG_RW(surface.get(), out.Rw(), 0, std::clamp(quality, 1, 100)) != 0)
    return Error{std::string("cannot encode JPEG: ") + SDL_GetError()};
  return out.Take();
}

}  // namespace engine
