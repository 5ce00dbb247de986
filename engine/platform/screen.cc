/*
 * Holds the display's size, orientation, safe area, frame rate and quality in one process-wide
 * state, with the handlers to call when size or orientation changes. Setters update the state
 * first and then invoke the handlers, so a handler reads the new values. A turn may swap the sides
 * and so raise both events.
 */
#include "engine/platform/screen.h"

#include <algorithm>

#include "engine/core/callback_list.h"

namespace engine {

namespace {
struct State {
  int width = 720;
  int height = 1280;
  bool safeAreaSet = false;
  ScreenRect safeArea;
  ScreenOrientation orientation = ScreenOrientation::Portrait;
  // The sides were swapped by a turn to landscape, which a turn back to portrait undoes.
  bool turned = false;
  int targetFrameRate = -1;
  std::vector<DisplayMode> resolutions;
  std::vector<std::string> qualityNames{"Low", "Medium", "High"};
  int qualityLevel = 2;
  CallbackList<> orientationChanged;
  CallbackList<> resolutionChanged;
};

State& S() {
  // Built on first use, so callers need no set-up step.
  static State state;
  return state;
}

bool Landscape(ScreenOrientation o) {
  return o == ScreenOrientation::LandscapeLeft || o == ScreenOrientation::LandscapeRight;
}
}  // namespace

int Screen::Width() {
  return S().width;
}
int Screen::Height() {
  return S().height;
}

ScreenRect Screen::SafeArea() {
  // Until an area is set, the answer follows the current size.
  if (S().safeAreaSet) return S().safeArea;
  return {0, 0, static_cast<float>(S().width), static_cast<float>(S().height)};
}

void Screen::SetSafeArea(ScreenRect area) {
  S().safeArea = area;
  S().safeAreaSet = true;
}

void Screen::SetResolution(int width, int height) {
  // A window resized to follow a turn reports the size already held here, and this test keeps that
  // from raising a second event.
  if (width <= 0 || height <= 0 || (width == S().width && height == S().height)) return;
  S().width = width;
  S().height = height;
  S().resolutionChanged.Invoke("resolution changed");
}

ScreenOrientation Screen::Orientation() {
  return S().orientation;
}
bool Screen::IsLandscape() {
  return Landscape(S().orientation);
}
bool Screen::IsWide() {
  return S().width > S().height;
}

void Screen::SetOrientation(ScreenOrientation orientation) {
  State& s = S();
  if (orientation == s.orientation) return;
  // Landscape turns only a screen higher than wide; portrait undoes only such a turn, so a window sized wide
  // keeps its shape both ways.
  const bool swap = Landscape(orientation) ? s.height > s.width : s.turned;
  s.orientation = orientation;
  // From 720x1280, LandscapeLeft gives 1280x720 and sets turned. Going on to LandscapeRight swaps
  // nothing, as the height is now the smaller side, and Portrait then restores 720x1280.
  if (swap) {
    std::swap(s.width, s.height);
    s.turned = !s.turned;
    // An area given for the old sides no longer fits, so SafeArea returns the whole screen until a
    // new one is set.
    s.safeAreaSet = false;
  }
  s.orientationChanged.Invoke("orientation changed");
  if (swap) s.resolutionChanged.Invoke("resolution changed");
}

int Screen::TargetFrameRate() {
  return S().targetFrameRate;
}
void Screen::SetTargetFrameRate(int fps) {
  S().targetFrameRate = fps <= 0 ? -1 : fps;
}

const std::vector<DisplayMode>& Screen::Resolutions() {
  return S().resolutions;
}
void Screen::SetResolutions(std::vector<DisplayMode> modes) {
  S().resolutions = std::move(modes);
}

int Screen::DefaultFrameRate() {
  int best = -1;
  for (const auto& m : S().resolutions) best = std::max(best, m.refreshRate);
  // Modes of 60 and 144 Hz give 120, 60 and 75 give 75, and modes that all report 0 give -1.
  return best <= 0 ? -1 : std::min(120, best);
}

const std::vector<std::string>& Screen::QualityNames() {
  return S().qualityNames;
}
int Screen::QualityLevel() {
  return S().qualityLevel;
}
void Screen::SetQualityLevel(int level) {
  // With three names, 5 becomes 2 and -1 becomes 0.
  S().qualityLevel = std::clamp(level, 0, static_cast<int>(S().qualityNames.size()) - 1);
}

int Screen::AddOrientationChanged(Handler handler) {
  return S().orientationChanged.Add(std::move(handler));
}
int Screen::AddResolutionChanged(Handler handler) {
  return S().resolutionChanged.Add(std::move(handler));
}

void Screen::RemoveHandler(int id) {
  S().orientationChanged.Remove(id);
  S().resolutionChanged.Remove(id);
}

void Screen::Reset() {
  // This drops the registered handlers too, so whoever still needs the events must add its handler
  // again.
  S() = State{};
}

}  // namespace engine
