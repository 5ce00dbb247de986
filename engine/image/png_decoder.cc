#include "engine/image/png_decoder.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace engine {

namespace {

struct Reader {
  std::span<const uint8_t> bytes;
  size_t pos = 0;
  char error[160] = {};
};

Reader& ReaderOf(png_structp png) {
  return *static_cast<Reader*>(png_get_io_ptr(png));
}

void ReadBytes(png_structp png, png_bytep out, png_size_t size) {
  Reader& reader = ReaderOf(png);
  if (size > reader.bytes.size() - reader.pos) png_error(png, "the file ends early");
  std::memcpy(out, reader.bytes.data() + reader.pos, size);
  reader.pos += size;
}

void Fail(png_structp png, png_const_charp message) {
  // The error pointer is set only once the reader is, so the message has somewhere to go.
  auto* reader = static_cast<Reader*>(png_get_error_ptr(png));
  if (reader) std::snprintf(reader->error, sizeof reader->error, "%s", message ? message : "unknown error");
  png_longjmp(png, 1);
}

void IgnoreWarning(png_structp, png_const_charp) {}

// Reads a picture of `width` x `height` into `rows`, or given none, each row into `scratch` (a row of the
// picture) and the part of it in `window` on into the window's rows; false with `reader.error` set when
// libpng gives up. No object with a destructor lives in this frame, as an error jumps out of libpng back
// to the setjmp.
bool ReadInto(Reader& reader, png_uint_32 width, png_uint_32 height, png_bytep* rows,
              const PixelWindow* window, png_bytep scratch) {
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &reader, Fail, IgnoreWarning);
  if (!png) {
    std::snprintf(reader.error, sizeof reader.error, "out of memory");
    return false;
  }
  png_infop info = png_create_info_struct(png);
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
    if (!reader.error[0]) std::snprintf(reader.error, sizeof reader.error, "out of memory");
    return false;
  }
  png_set_read_fn(png, &reader, ReadBytes);
  png_read_info(png, info);
  const png_byte colour = png_get_color_type(png, info);
  png_set_strip_16(png);
  png_set_packing(png);
  if (colour == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
  if (colour == PNG_COLOR_TYPE_GRAY || colour == PNG_COLOR_TYPE_GRAY_ALPHA) {
    png_set_expand_gray_1_2_4_to_8(png);
    png_set_gray_to_rgb(png);
  }
  if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
  png_set_filler(png, 0xff, PNG_FILLER_AFTER);  // no effect where there is alpha already
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  if (png_get_image_width(png, info) != width || png_get_image_height(png, info) != height ||
      png_get_rowbytes(png, info) != static_cast<size_t>(width) * 4)
    png_error(png, "image size does not match its header");
  if (rows) {
    png_read_image(png, rows);
  } else {
    for (png_uint_32 y = 0; y < height; ++y) {
      png_read_row(png, scratch, nullptr);
      const int row = static_cast<int>(y) - window->top;
      if (row >= 0 && row < window->rows.height)
        std::memcpy(window->rows.Row(row), scratch + static_cast<size_t>(window->left) * 4,
                    static_cast<size_t>(window->rows.width) * 4);
    }
  }
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  return true;
}

}  // namespace

Status DecodePngInto(std::span<const uint8_t> bytes, const PixelWindow& out) {
  const auto width = static_cast<png_uint_32>(out.width), height = static_cast<png_uint_32>(out.height);
  Reader reader{bytes};
  // The header's interlace method: its passes each fill in rows read before, so they need the whole.
  constexpr size_t kInterlaceByte = 28;
  const bool interlaced = bytes.size() > kInterlaceByte && bytes[kInterlaceByte] != 0;
  if (!out.IsWhole() && !interlaced) {
    std::vector<png_byte> scratch(static_cast<size_t>(width) * 4);
    if (!ReadInto(reader, width, height, nullptr, &out, scratch.data()))
      return Error{std::string("cannot decode image: ") + reader.error};
    return OkStatus();
  }
  Image whole;
  const PixelRows target = out.IsWhole() ? out.rows : PixelRows::Of(whole = Image(out.width, out.height));
  std::vector<png_bytep> rows(static_cast<size_t>(target.height));
  for (int y = 0; y < target.height; ++y) rows[static_cast<size_t>(y)] = target.Row(y);
  if (!ReadInto(reader, width, height, rows.data(), nullptr, nullptr))
    return Error{std::string("cannot decode image: ") + reader.error};
  for (int y = 0; !out.IsWhole() && y < out.rows.height; ++y)
    std::memcpy(out.rows.Row(y), whole.At(out.left, out.top + y), static_cast<size_t>(out.rows.width) * 4);
  return OkStatus();
}

}  // namespace engine
