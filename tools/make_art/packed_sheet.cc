#include "tools/make_art/packed_sheet.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <numeric>

#include "engine/io/files.h"

namespace tapline {
namespace {

// Small enough for every device's texture limit, as the whole-frame sheets were.
constexpr int kMaxSheetSide = 2048;

struct Box {
  int x, y, width, height;
};

// A frame drawn alone, the box of it that goes on the sheet and where it goes.
struct Cut {
  cairo_surface_t* picture;
  Box box;  // within the frame, from its top-left
  int sheetX = 0, sheetY = 0;
};

// The box of the pixels with any alpha, one clear pixel wider on each side (within the frame); a frame that
// paints nothing keeps one pixel.
Box PaintedBox(cairo_surface_t* picture) {
  const int width = cairo_image_surface_get_width(picture), height = cairo_image_surface_get_height(picture);
  const int stride = cairo_image_surface_get_stride(picture);
  const uint8_t* data = cairo_image_surface_get_data(picture);
  int left = width, right = -1, top = height, bottom = -1;
  for (int y = 0; y < height; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
    for (int x = 0; x < width; ++x) {
      if ((row[x] >> 24) == 0) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  if (right < 0) return {0, 0, 1, 1};
  left = std::max(0, left - 1);
  top = std::max(0, top - 1);
  right = std::min(width - 1, right + 1);
  bottom = std::min(height - 1, bottom + 1);
  return {left, top, right - left + 1, bottom - top + 1};
}

// Lays the cuts in rows `width` wide, tallest first (frame order among equals); the sheet's height, or
// none when a cut is wider than the row.
int PackRows(std::vector<Cut>& cuts, const std::vector<size_t>& tallestFirst, int width) {
  int x = 0, y = 0, rowHeight = 0;
  for (size_t i : tallestFirst) {
    Cut& cut = cuts[i];
    if (cut.box.width > width) return -1;
    if (x + cut.box.width > width) {
      y += rowHeight;
      x = rowHeight = 0;
    }
    cut.sheetX = x;
    cut.sheetY = y;
    x += cut.box.width;
    rowHeight = std::max(rowHeight, cut.box.height);
  }
  return y + rowHeight;
}

// The row width that gives the smallest sheet (the narrowest among equals), the cuts laid at it.
int PackSmallest(std::vector<Cut>& cuts, int& height) {
  std::vector<size_t> order(cuts.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(),
                   [&](size_t a, size_t b) { return cuts[a].box.height > cuts[b].box.height; });
  int widest = 0, total = 0;
  for (const Cut& cut : cuts) {
    widest = std::max(widest, cut.box.width);
    total += cut.box.width;
  }
  int best = 0;
  long long bestArea = 0;
  for (int width = widest; width <= std::min(total, kMaxSheetSide); ++width) {
    const int rows = PackRows(cuts, order, width);
    if (rows < 0 || rows > kMaxSheetSide) continue;
    const long long area = static_cast<long long>(width) * rows;
    if (best == 0 || area < bestArea) {
      best = width;
      bestArea = area;
    }
  }
  if (best > 0) height = PackRows(cuts, order, best);
  return best;
}

std::string Attribute(const char* name, int value) {
  return std::string(" ") + name + "=\"" + std::to_string(value) + "\"";
}

}  // namespace

bool WritePackedSheet(const std::vector<SheetFrame>& frames, const std::filesystem::path& folder,
                      const std::string& name, bool trim) {
  std::vector<Cut> cuts;
  for (const SheetFrame& frame : frames) {
    cairo_surface_t* picture = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, frame.width, frame.height);
    cairo_t* cr = cairo_create(picture);
    frame.draw(cr, 0, 0);
    cairo_destroy(cr);
    cairo_surface_flush(picture);
    cuts.push_back({picture, trim ? PaintedBox(picture) : Box{0, 0, frame.width, frame.height}});
  }
  int height = 0;
  const int width = cuts.empty() ? 0 : PackSmallest(cuts, height);
  bool written = width > 0;
  if (written) {
    cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_surface_flush(sheet);
    uint8_t* to = cairo_image_surface_get_data(sheet);
    const int toStride = cairo_image_surface_get_stride(sheet);
    std::string xml = "<TextureAtlas imagePath=\"" + name + ".png\">\n";
    for (size_t i = 0; i < cuts.size(); ++i) {
      const Cut& cut = cuts[i];
      const uint8_t* from = cairo_image_surface_get_data(cut.picture);
      const int fromStride = cairo_image_surface_get_stride(cut.picture);
      for (int row = 0; row < cut.box.height; ++row)
        std::memcpy(to + static_cast<size_t>(cut.sheetY + row) * toStride + cut.sheetX * 4,
                    from + static_cast<size_t>(cut.box.y + row) * fromStride + cut.box.x * 4,
                    static_cast<size_t>(cut.box.width) * 4);
      xml += "  <SubTexture name=\"" + frames[i].name + "\"" + Attribute("x", cut.sheetX) +
             Attribute("y", cut.sheetY) + Attribute("width", cut.box.width) +
             Attribute("height", cut.box.height);
      if (cut.box.width != frames[i].width || cut.box.height != frames[i].height)
        xml += Attribute("frameX", -cut.box.x) + Attribute("frameY", -cut.box.y) +
               Attribute("frameWidth", frames[i].width) + Attribute("frameHeight", frames[i].height);
      xml += "/>\n";
    }
    xml += "</TextureAtlas>\n";
    cairo_surface_mark_dirty(sheet);
    written = cairo_surface_write_to_png(sheet, (folder / (name + ".png")).c_str()) == CAIRO_STATUS_SUCCESS &&
              engine::Files::WriteAllText(folder / (name + ".xml"), xml, folder);
    cairo_surface_destroy(sheet);
  }
  for (Cut& cut : cuts) cairo_surface_destroy(cut.picture);
  return written;
}

}  // namespace tapline
