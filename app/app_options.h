#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/result.h"
#include "engine/services/simulated_ads.h"

namespace tapline {

struct AppOptions {
  bool headless = false;  // never open a window, even where a display exists
  // Frames to run, then quit: a headless run's default is kHeadlessFrames; a window runs until closed.
  std::optional<int> frames;
  static constexpr int kHeadlessFrames = 600;
  double frameSeconds = 1.0 / 60.0;
  std::optional<std::string> dataDir;
  std::optional<std::string> screenshot;           // headless: the last frame as a PNG
  std::optional<std::string> input;                // headless: an input script fed frame by frame
  std::optional<engine::SimulatedAdsOptions> ads;  // the test network, when not its defaults
  std::optional<std::string> importBeatmap;        // a beatmap file made a song of the data folder at start
  bool help = false;
};

engine::Result<AppOptions> ParseAppOptions(const std::vector<std::string>& args);
const char* AppUsage();

}  // namespace tapline
