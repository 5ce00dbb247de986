#pragma once

// Sprite sheets written as "<name>.png" with their "SubTexture" list "<name>.xml".

#include <cairo.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace tapline {

struct SheetFrame {
  std::string name;  // the SubTexture's name
  int width, height;
  std::function<void(cairo_t*, double left, double top)> draw;  // at the frame's top-left corner
};

// Each frame is drawn on its own and cut to the box it paints (one clear pixel kept around it, so a
// stretched draw meets the same clear edge it met in the whole frame); the boxes are packed in rows into
// the smallest sheet and listed with their trim boxes, so the drawn frames stand where the whole ones did
// while the sheet, and the renderer's copy of it, holds little clear ground. `trim` false keeps every
// frame whole, for readers that ignore trim boxes. Equal frames give equal files on every run.
bool WritePackedSheet(const std::vector<SheetFrame>& frames, const std::filesystem::path& folder,
                      const std::string& name, bool trim = true);

}  // namespace tapline
