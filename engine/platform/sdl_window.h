#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/input/external_fingers.h"

struct SDL_Window;
struct SDL_Renderer;

namespace engine {

class InputState;

// The desktop window: turns the window's events into input and quit requests, and shows frames.
// It is resizable (the Screen follows its size), F11 toggles full screen, presents in step with the
// display, and it takes the Screen's size when a change of orientation swaps the Screen's sides.
class SdlWindow {
 public:
  // Null when no display can be opened (no X11 or Wayland session). Portrait 9:16 by default.
  static std::unique_ptr<SdlWindow> Open(const std::string& title, int width = 540, int height = 960);
  // Open, with `beside` run on a worker meanwhile (most of an open is waiting on the display server and
  // the GL driver), in a copy of the process's locale as it was at the call. The worker is joined before
  // the window tells the Screen its size and display modes, so `beside` may build the world (which reads
  // the Screen) but must make no SDL call. Without a display `beside` runs on this thread and the result
  // is null. An exception from `beside` closes the window and is rethrown here.
  static std::unique_ptr<SdlWindow> OpenBeside(const std::function<void()>& beside, const std::string& title,
                                               int width = 540, int height = 960);
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  // Moves pending window events into `input`, each stamped with when it happened on the frame clock, given
  // that clock's reading now (`frameClockNow`). Returns false once the window was asked to close.
  bool PumpEvents(InputState& input, double frameClockNow);
  // Shows what was drawn into the renderer since the last call.
  void Present();

  // What the Renderer draws with.
  SDL_Renderer* NativeRenderer() const { return renderer_; }
  // Runs once before the window and its renderer go, so a user of the renderer can let go of it.
  void SetBeforeClose(std::function<void()> handler) { beforeClose_ = std::move(handler); }

  bool IsFullscreen() const;
  void SetFullscreen(bool fullscreen);
  void SetVsync(bool vsync);

 private:
  SdlWindow(SDL_Window* window, SDL_Renderer* renderer, int height);
  SDL_Window* window_;
  SDL_Renderer* renderer_;
  int height_;
  int orientationHandler_ = 0;
  // Touch-screen fingers and any mouse after the first, each a finger of its own.
  ExternalFingers fingers_;
  std::function<void()> beforeClose_;
};

}  // namespace engine
