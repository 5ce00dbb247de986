#pragma once

#include <memory>
#include <string>

struct SDL_Window;
struct SDL_Renderer;

namespace engine {

class InputState;

// The desktop window: turns the window's events into input and quit requests, and shows frames.
class SdlWindow {
 public:
  // Null when no display can be opened (no X11 or Wayland session).
  static std::unique_ptr<SdlWindow> Open(const std::string& title, int width, int height);
  ~SdlWindow();

  // Moves pending window events into `input`. Returns false once the window was asked to close.
  bool PumpEvents(InputState& input);
  void Present();

 private:
  SdlWindow(SDL_Window* window, SDL_Renderer* renderer, int height);
  SDL_Window* window_;
  SDL_Renderer* renderer_;
  int height_;
};

}  // namespace engine
