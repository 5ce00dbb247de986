#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight };

struct ScreenRect {
  float x = 0, y = 0, width = 0, height = 0;
  bool operator==(const ScreenRect&) const = default;
};

struct DisplayMode {
  int width = 0, height = 0, refreshRate = 0;
};

// The display as the game sees it (authored for portrait 9:16). Landscape swaps the sides of a screen higher
// than wide and portrait swaps them back; each change raises its event, and a swap the resolution event.
class Screen {
 public:
  static int Width();
  static int Height();
  // The area not covered by notches and rounded corners; the whole screen on the desktop.
  static ScreenRect SafeArea();
  static void SetSafeArea(ScreenRect area);
  // Set by the window backend (or a test); raises the resolution event when the size changes.
  static void SetResolution(int width, int height);

  static ScreenOrientation Orientation();
  static void SetOrientation(ScreenOrientation orientation);
  static bool IsLandscape();
  // Wider than high: what a layout for landscape follows. It agrees with IsLandscape once an orientation
  // change has swapped the sides, and also holds for a window sized wide without one.
  static bool IsWide();

  static int TargetFrameRate();
  static void SetTargetFrameRate(int fps);  // -1: the platform's default
  // Modes the display offers; empty when unknown.
  static const std::vector<DisplayMode>& Resolutions();
  static void SetResolutions(std::vector<DisplayMode> modes);
  // min(120, highest refresh rate), or -1 when no mode is known.
  static int DefaultFrameRate();

  static const std::vector<std::string>& QualityNames();
  static int QualityLevel();
  static void SetQualityLevel(int level);

  using Handler = std::function<void()>;
  static int AddOrientationChanged(Handler handler);
  static int AddResolutionChanged(Handler handler);
  static void RemoveHandler(int id);

  static void Reset();
};

}  // namespace engine
