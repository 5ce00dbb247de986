#include "engine/platform/sdl_window.h"

#include <SDL.h>
#include <locale.h>

#if defined(__SANITIZE_ADDRESS__)
#include <dlfcn.h>
#include <link.h>

#include <string_view>
#endif

#include <algorithm>
#include <clocale>
#include <cstdlib>
#include <future>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/input/input_state.h"
#include "engine/platform/application.h"
#include "engine/platform/screen.h"

namespace engine {

namespace {
KeyCode ToKeyCode(SDL_Scancode code) {
  if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (code - SDL_SCANCODE_A));
  if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_9)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha1) + (code - SDL_SCANCODE_1));
  if (code >= SDL_SCANCODE_F1 && code <= SDL_SCANCODE_F12)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (code - SDL_SCANCODE_F1));
  switch (code) {
    case SDL_SCANCODE_0:
      return KeyCode::Alpha0;
    case SDL_SCANCODE_UP:
      return KeyCode::UpArrow;
    case SDL_SCANCODE_DOWN:
      return KeyCode::DownArrow;
    case SDL_SCANCODE_LEFT:
      return KeyCode::LeftArrow;
    case SDL_SCANCODE_RIGHT:
      return KeyCode::RightArrow;
    case SDL_SCANCODE_SPACE:
      return KeyCode::Space;
    case SDL_SCANCODE_RETURN:
      return KeyCode::Return;
    case SDL_SCANCODE_ESCAPE:
      return KeyCode::Escape;
    case SDL_SCANCODE_BACKSPACE:
      return KeyCode::Backspace;
    case SDL_SCANCODE_TAB:
      return KeyCode::Tab;
    case SDL_SCANCODE_LSHIFT:
      return KeyCode::LeftShift;
    case SDL_SCANCODE_RSHIFT:
      return KeyCode::RightShift;
    default:
      return KeyCode::None;
  }
}
// The modes of the display the window opened on, so the game can offer its real refresh rates.
void ReportDisplayModes(SDL_Window* window) {
  const int display = std::max(0, SDL_GetWindowDisplayIndex(window));
  std::vector<DisplayMode> modes;
  for (int i = 0, count = SDL_GetNumDisplayModes(display); i < count; ++i) {
    SDL_DisplayMode mode;
    if (SDL_GetDisplayMode(display, i, &mode) == 0) modes.push_back({mode.w, mode.h, mode.refresh_rate});
  }
  Screen::SetResolutions(std::move(modes));
}
int ToButton(uint8_t button) {
  switch (button) {
    case SDL_BUTTON_LEFT:
      return 0;
    case SDL_BUTTON_RIGHT:
      return 1;
    case SDL_BUTTON_MIDDLE:
      return 2;
    case SDL_BUTTON_X1:
      return 3;
    default:
      return 4;
  }
}

// SDL's part of an open once its video is up: the window, its renderer and text input. Like SDL's video
// start it touches nothing of the engine's, so it can run while a worker builds the world. Null window:
// none opened.
struct NativeWindow {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
};

#if defined(__SANITIZE_ADDRESS__)
// The leak check runs at exit, after SDL has let the GL driver (which the system's GL library loads for the
// renderer) go: what the driver keeps for the process would then read as leaked from an unknown library.
// The sanitized build keeps the drivers loaded, so their allocations stay theirs.
void KeepGlDriversLoaded() {
  std::vector<std::string> drivers;
  dl_iterate_phdr(
      [](dl_phdr_info* library, size_t, void* found) {
        if (std::string_view(library->dlpi_name).find("/dri/") != std::string_view::npos)
          static_cast<std::vector<std::string>*>(found)->push_back(library->dlpi_name);
        return 0;
      },
      &drivers);
  for (const std::string& driver : drivers) dlopen(driver.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
}
#endif

NativeWindow CreateNative(const std::string& title, int width, int height) {
  SDL_Window* window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                        height, SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE);
  if (!window) return {};
  // Frames are drawn into a render target first, so the renderer must support them.
  SDL_Renderer* renderer =
      SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE);
  if (!renderer)
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
#if defined(__SANITIZE_ADDRESS__)
  KeepGlDriversLoaded();
#endif
  SDL_StartTextInput();
  return {window, renderer};
}

// Closes what CreateNative opened, then SDL's video.
void CloseNative(const NativeWindow& native) {
  if (native.renderer) SDL_DestroyRenderer(native.renderer);
  if (native.window) SDL_DestroyWindow(native.window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// A copy of the process's locale as it is now (null when none could be made).
struct LocaleCopy {
  locale_t locale = duplocale(LC_GLOBAL_LOCALE);
  LocaleCopy() = default;
  LocaleCopy(const LocaleCopy&) = delete;
  LocaleCopy& operator=(const LocaleCopy&) = delete;
  ~LocaleCopy() {
    if (locale) freelocale(locale);
  }
};

}  // namespace

std::unique_ptr<SdlWindow> SdlWindow::Open(const std::string& title, int width, int height) {
  return OpenBeside(nullptr, title, width, height);
}

std::unique_ptr<SdlWindow> SdlWindow::OpenBeside(const std::function<void()>& beside,
                                                 const std::string& title, int width, int height) {
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
    if (beside) beside();
    return nullptr;
  }
  // SDL's video start sets the process's locale to the environment's for a moment, for its input method:
  // the worker keeps a copy of the locale as it is now, or a number it read or wrote meanwhile would
  // follow a German desktop's "1,5". Freed after the worker's end (declared before it).
  const LocaleCopy locale;
  std::future<void> work;
  if (beside) {
    try {
      work = std::async(std::launch::async, [&beside, kept = locale.locale] {
        if (kept) uselocale(kept);
        beside();
      });
    } catch (const std::system_error&) {
      beside();  // no thread to be had: the same work, one after the other
    }
  }
  const bool video = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
  const NativeWindow native = video ? CreateNative(title, width, height) : NativeWindow{};
  if (work.valid()) {
    try {
      work.get();
    } catch (...) {
      if (video) CloseNative(native);
      throw;
    }
  }
  if (!native.window) {
    if (video) CloseNative(native);
    return nullptr;
  }
  Screen::SetResolution(width, height);
  ReportDisplayModes(native.window);
  return std::unique_ptr<SdlWindow>(new SdlWindow(native.window, native.renderer, height));
}

SdlWindow::SdlWindow(SDL_Window* window, SDL_Renderer* renderer, int height)
    : window_(window), renderer_(renderer), height_(height) {
  // The Screen has already swapped its size; the window follows unless it fills the display.
  orientationHandler_ = Screen::AddOrientationChanged([this] {
    if (IsFullscreen()) return;
    SDL_SetWindowSize(window_, Screen::Width(), Screen::Height());
    height_ = Screen::Height();
  });
}

SdlWindow::~SdlWindow() {
  Screen::RemoveHandler(orientationHandler_);
  if (auto handler = std::move(beforeClose_)) handler();
  CloseNative({window_, renderer_});
}

namespace {

// A second mouse's id among the finger ids SDL gives touches (which are never negative).
int64_t SecondMouseId(Uint32 which) {
  return -static_cast<int64_t>(which) - 1;
}

}  // namespace

bool SdlWindow::PumpEvents(InputState& input, double frameClockNow) {
  SDL_Event e;
  bool open = true;
  // An event is stamped with the performance counter when the poll hands it over, on the frame clock: SDL's
  // own stamps are whole milliseconds of its tick count. An event that waited in the queue since before
  // this poll is placed by SDL's stamp instead (read against the tick count now, in wrapping 32-bit
  // arithmetic), at the end of its millisecond.
  const Uint64 countNow = SDL_GetPerformanceCounter();
  const double countsPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
  const Uint32 ticksNow = SDL_GetTicks();
  auto at = [&](Uint32 stamp) {
    const double polled =
        frameClockNow + static_cast<double>(SDL_GetPerformanceCounter() - countNow) / countsPerSecond;
    const double queued =
        frameClockNow - (static_cast<double>(static_cast<Uint32>(ticksNow - stamp)) - 1) / 1000;
    return std::min(polled, queued);
  };
  // Screen space has its origin at the bottom left, y up; SDL's is top left, y down.
  auto flip = [this](int x, int y) {
    return Vector2(static_cast<float>(x), static_cast<float>(height_ - y));
  };
  auto touchPoint = [this](float x, float y) {
    int width = 0, height = 0;
    SDL_GetWindowSize(window_, &width, &height);
    return Vector2(x * static_cast<float>(width), static_cast<float>(height) * (1 - y));
  };
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        open = false;
        break;
      // A touch also comes as mouse events: those are dropped, the finger events carry it. A mouse with
      // an id of its own (a second mouse) is a finger of its own; the first one is the mouse.
      case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) break;
        if (e.motion.which != 0) {
          if (const auto finger = fingers_.Find(SecondMouseId(e.motion.which)))
            input.PushPointerMove(*finger, flip(e.motion.x, e.motion.y));
          break;
        }
        input.PushMouseMove(flip(e.motion.x, e.motion.y));
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.which == SDL_TOUCH_MOUSEID) break;
        if (e.button.which != 0) {
          if (e.button.button == SDL_BUTTON_LEFT)
            input.PushPointerDown(fingers_.Press(SecondMouseId(e.button.which)), flip(e.button.x, e.button.y),
                                  at(e.button.timestamp));
          break;
        }
        input.PushMouseMove(flip(e.button.x, e.button.y));
        input.PushMouseButtonDown(ToButton(e.button.button), at(e.button.timestamp));
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.which == SDL_TOUCH_MOUSEID) break;
        if (e.button.which != 0) {
          if (e.button.button != SDL_BUTTON_LEFT) break;
          if (const auto finger = fingers_.Release(SecondMouseId(e.button.which)))
            input.PushPointerUp(*finger, flip(e.button.x, e.button.y), at(e.button.timestamp));
          break;
        }
        input.PushMouseMove(flip(e.button.x, e.button.y));
        input.PushMouseButtonUp(ToButton(e.button.button), at(e.button.timestamp));
        break;
      // Finger positions are shares of the window.
      case SDL_FINGERDOWN:
        input.PushPointerDown(fingers_.Press(e.tfinger.fingerId), touchPoint(e.tfinger.x, e.tfinger.y),
                              at(e.tfinger.timestamp));
        break;
      case SDL_FINGERMOTION:
        if (const auto finger = fingers_.Find(e.tfinger.fingerId))
          input.PushPointerMove(*finger, touchPoint(e.tfinger.x, e.tfinger.y));
        break;
      case SDL_FINGERUP:
        if (const auto finger = fingers_.Release(e.tfinger.fingerId))
          input.PushPointerUp(*finger, touchPoint(e.tfinger.x, e.tfinger.y), at(e.tfinger.timestamp));
        break;
      case SDL_KEYDOWN:
        if (e.key.repeat) break;
        if (e.key.keysym.scancode == SDL_SCANCODE_F11) {
          SetFullscreen(!IsFullscreen());
          break;
        }
        input.PushKeyDown(ToKeyCode(e.key.keysym.scancode), at(e.key.timestamp));
        break;
      case SDL_KEYUP:
        input.PushKeyUp(ToKeyCode(e.key.keysym.scancode), at(e.key.timestamp));
        break;
      case SDL_TEXTINPUT:
        input.PushText(e.text.text);
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
          input.PushCancelAll();
          fingers_.Clear();
        }
        // A minimised window is the desktop's "app in the background".
        if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) Application::Pause(true);
        if (e.window.event == SDL_WINDOWEVENT_RESTORED) Application::Pause(false);
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
          height_ = e.window.data2;
          Screen::SetResolution(e.window.data1, e.window.data2);
        }
        break;
      default:
        break;
    }
  }
  return open;
}

void SdlWindow::Present() {
  if (renderer_) SDL_RenderPresent(renderer_);
}

bool SdlWindow::IsFullscreen() const {
  return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void SdlWindow::SetFullscreen(bool fullscreen) {
  SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

void SdlWindow::SetVsync(bool vsync) {
  if (renderer_) SDL_RenderSetVSync(renderer_, vsync ? 1 : 0);
}

}  // namespace engine
