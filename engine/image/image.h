#pragma once

#include <cstdint>
#include <vector>

namespace engine {

// Decoded pixels: RGBA, 8 bits per channel, rows from the top of the picture down (file order).
struct Image {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;  // width * height * 4 bytes

  Image() = default;
  // Transparent black of this size.
  Image(int w, int h) : width(w), height(h), pixels(static_cast<size_t>(w) * h * 4, 0) {}

  bool Empty() const { return width <= 0 || height <= 0; }
  // The 4 bytes of the pixel at column x of row y (0: top row).
  uint8_t* At(int x, int y) { return pixels.data() + (static_cast<size_t>(y) * width + x) * 4; }
  const uint8_t* At(int x, int y) const { return pixels.data() + (static_cast<size_t>(y) * width + x) * 4; }
};

// Rows of RGBA pixels held elsewhere (a device texture's memory, an image's), `pitch` bytes apart, top
// row first.
struct PixelRows {
  uint8_t* data = nullptr;
  int width = 0;
  int height = 0;
  size_t pitch = 0;

  static PixelRows Of(Image& image) {
    return {image.pixels.data(), image.width, image.height, static_cast<size_t>(image.width) * 4};
  }
  uint8_t* Row(int y) const { return data + static_cast<size_t>(y) * pitch; }
};

// The part of a picture of `width` x `height` from column `left`, row `top` (rows from the top), held in
// `rows`.
struct PixelWindow {
  PixelRows rows;
  int width = 0;
  int height = 0;
  int left = 0;
  int top = 0;

  static PixelWindow Whole(const PixelRows& rows) { return {rows, rows.width, rows.height, 0, 0}; }
  bool IsWhole() const { return left == 0 && top == 0 && rows.width == width && rows.height == height; }
  bool Fits() const {
    return left >= 0 && top >= 0 && rows.width > 0 && rows.height > 0 && left + rows.width <= width &&
           top + rows.height <= height;
  }
};

}  // namespace engine
