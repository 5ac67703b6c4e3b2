// SdlBackend: window, events, presenting and the real frame clock. Screen rows are bottom-up
// while the texture's and the framebuffer's are top-down, so each copied row is flipped on the
// way.
#include "engine/backend/sdl/SdlBackend.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <string>

#include "engine/backend/IdleWait.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/RenderSystem.h"

namespace engine {
namespace {

KeyCode KeyFromSdl(SDL_Keycode sym) {
  if (sym >= SDLK_a && sym <= SDLK_z) return static_cast<KeyCode>('A' + (sym - SDLK_a));
  if (sym == SDLK_ESCAPE || sym == SDLK_AC_BACK) return KeyCode::Escape;
  if (sym == SDLK_LCTRL || sym == SDLK_RCTRL) return KeyCode::Control;
  return KeyCode::None;
}

// SDL numbers mouse buttons from 1 (left, middle, right); the app's are 0 left, 1 right, 2 middle.
int ButtonFromSdl(uint8_t button) {
  switch (button) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return -1;
  }
}

// True when the renderer draws on the CPU: SDL's software renderer, or OpenGL through a software
// rasteriser (Mesa's llvmpipe, softpipe or swrast, as on a machine without a GPU driver or a
// virtual X server). Such a renderer copies and scales the whole window on the CPU at every
// present, however little changed.
bool IsCpuRenderer(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer, &info) != 0) return false;
  if (info.flags & SDL_RENDERER_SOFTWARE) return true;
  const std::string name = info.name ? info.name : "";
  if (name.rfind("opengl", 0) != 0) return false;  // "opengl", "opengles2": the context is current
  using GetString = const unsigned char* (*)(unsigned int);
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  constexpr unsigned int kGlRenderer = 0x1F01;
  const unsigned char* text = getString ? getString(kGlRenderer) : nullptr;
  if (!text) return false;
  std::string gl(reinterpret_cast<const char*>(text));
  for (char& c : gl) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (const char* cpu : {"llvmpipe", "softpipe", "swrast", "software rasterizer"})
    if (gl.find(cpu) != std::string::npos) return true;
  return false;
}

// Copies rows y0..y1-1 (bottom-up) of columns x0..x1-1 of the screen into a top-down buffer. The
// framebuffer may keep its pixels as b, g, r, a in memory; swapRedBlue converts on the way.
void CopyFlipped(const Image& screen, int x0, int y0, int x1, int y1, uint8_t* out, int pitch,
                 bool swapRedBlue) {
  const size_t rowBytes = static_cast<size_t>(x1 - x0) * 4;
  for (int row = 0; row < y1 - y0; ++row) {
    const uint8_t* in = screen.Row(y1 - 1 - row) + static_cast<size_t>(x0) * 4;
    uint8_t* dest = out + static_cast<size_t>(row) * static_cast<size_t>(pitch);
    if (!swapRedBlue) {
      std::memcpy(dest, in, rowBytes);
      continue;
    }
    for (int x = 0; x < x1 - x0; ++x) {
      uint32_t p = 0;
      std::memcpy(&p, in + static_cast<size_t>(x) * 4, 4);
      p = (p & 0xFF00FF00u) | ((p >> 16) & 0xFFu) | ((p & 0xFFu) << 16);
      std::memcpy(dest + static_cast<size_t>(x) * 4, &p, 4);
    }
  }
}

}  // namespace

#if defined(__SANITIZE_ADDRESS__)
// Sanitizer builds: fontconfig keeps its configuration cache for the whole process on purpose,
// which LeakSanitizer would report at exit as the app's leak.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
#endif

SdlBackend::~SdlBackend() { Close(); }

bool SdlBackend::Open(const BackendOptions& options, std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = std::string("cannot start the video system: ") + SDL_GetError();
    return false;
  }
  sdlInitialised_ = true;
  Application::headless = false;
  int w = options.width;
  int h = options.height;
  if (w <= 0 || h <= 0) {
    // A portrait window, 9:16, 85% of the usable display height.
    SDL_Rect usable{0, 0, 0, 0};
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0) {
      h = static_cast<int>(usable.h * 0.85f);
      w = h * 9 / 16;
      if (w > usable.w) {
        w = static_cast<int>(usable.w * 0.85f);
        h = w * 16 / 9;
      }
    } else {
      w = 540;
      h = 960;
    }
  }
  window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             w, h, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window_) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    Close();
    return false;
  }
  // Under X11 the window's own framebuffer is always there and takes the changed rectangles as
  // they are, all that a picture drawn on the CPU needs. A renderer tried first would load the
  // system's OpenGL: a few hundred milliseconds of the start where that is a software one, as
  // on a machine without a GPU, and then left unused.
  const char* video = SDL_GetCurrentVideoDriver();
  const bool framebufferFirst = video && std::string(video) == "x11";
  if (!framebufferFirst) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_PRESENTVSYNC);
  if (!renderer_ || IsCpuRenderer(renderer_)) {
    // The window's own framebuffer (shared memory under X11), not one that SDL would make from a
    // renderer again; its updates carry only the rectangles given. A window cannot have both,
    // and not every platform has one (Wayland): then the renderer it is.
    if (renderer_) SDL_DestroyRenderer(renderer_);
    renderer_ = nullptr;
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    useSurface_ = SDL_GetWindowSurface(window_) != nullptr;
    if (!useSurface_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_PRESENTVSYNC);
    if (!useSurface_ && !renderer_)
      renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!renderer_ && !useSurface_) {
    error = std::string("cannot draw into the window: ") + SDL_GetError();
    Close();
    return false;
  }
  UpdateDrawableSize();
  if (!useSurface_ && !CreateTexture()) {
    error = std::string("cannot create the screen texture: ") + SDL_GetError();
    Close();
    return false;
  }
  needsFullUpload_ = true;
  Log::Message(useSurface_ ? "window: presenting into the window's framebuffer"
                           : "window: presenting through a streaming texture");
  float ddpi = 0.0f;
  if (SDL_GetDisplayDPI(0, &ddpi, nullptr, nullptr) == 0 && ddpi > 0.0f && windowWidth_ > 0)
    Screen::dpi = ddpi * static_cast<float>(width_) / static_cast<float>(windowWidth_);
  Input::SetTouchSupported(SDL_GetNumTouchDevices() > 0);
  targetFrameSeconds_ = options.fps > 0 ? 1.0 / options.fps : 1.0 / 60.0;
  startCounter_ = SDL_GetPerformanceCounter();
  lastCounter_ = 0;
  return true;
}

void SdlBackend::Close() {
  if (texture_) SDL_DestroyTexture(texture_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  texture_ = nullptr;
  renderer_ = nullptr;
  window_ = nullptr;
  useSurface_ = false;
  if (sdlInitialised_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  sdlInitialised_ = false;
}

bool SdlBackend::UpdateDrawableSize() {
  int pw = 0;
  int ph = 0;
  SDL_GetWindowSize(window_, &windowWidth_, &windowHeight_);
  if (useSurface_) {
    SDL_GetWindowSizeInPixels(window_, &pw, &ph);
  } else if (SDL_GetRendererOutputSize(renderer_, &pw, &ph) != 0) {
    pw = 0;
  }
  if (pw <= 0 || ph <= 0) {
    pw = windowWidth_;
    ph = windowHeight_;
  }
  const bool changed = pw != width_ || ph != height_;
  width_ = pw;
  height_ = ph;
  return changed;
}

bool SdlBackend::CreateTexture() {
  if (texture_) SDL_DestroyTexture(texture_);
  texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING,
                               width_, height_);
  if (!texture_) return false;
  // The screen picture is opaque where it counts; its alpha must not show the window through.
  SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
  needsFullUpload_ = true;
  return true;
}

void SdlBackend::WindowToScreen(float wx, float wy, float& sx, float& sy) const {
  const float scaleX = windowWidth_ > 0 ? static_cast<float>(width_) / windowWidth_ : 1.0f;
  const float scaleY = windowHeight_ > 0 ? static_cast<float>(height_) / windowHeight_ : 1.0f;
  sx = wx * scaleX;
  sy = static_cast<float>(height_ - 1) - wy * scaleY;
}

void SdlBackend::PollEvents(RenderSystem& renderSystem) {
  SDL_Event event;
  while (SDL_PollEvent(&event)) HandleEvent(event, renderSystem);
}

void SdlBackend::HandleEvent(const SDL_Event& event, RenderSystem& renderSystem) {
  float sx = 0.0f;
  float sy = 0.0f;
  ++eventsSinceFrame_;
  switch (event.type) {
    case SDL_QUIT:
      Application::Quit(0);
      break;
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          if (UpdateDrawableSize()) {
            renderSystem.Resize(width_, height_);
            if (!useSurface_) CreateTexture();
            needsFullUpload_ = true;
          }
          break;
        case SDL_WINDOWEVENT_EXPOSED:
          needsFullUpload_ = true;
          break;
        case SDL_WINDOWEVENT_MINIMIZED:
          if (Engine* e = Engine::Current()) e->SetPaused(true);
          break;
        case SDL_WINDOWEVENT_RESTORED:
          if (Engine* e = Engine::Current()) e->SetPaused(false);
          needsFullUpload_ = true;
          break;
        default:
          break;
      }
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (event.button.which == SDL_TOUCH_MOUSEID) break;  // the touch events report it
      const int button = ButtonFromSdl(event.button.button);
      if (button < 0) break;
      WindowToScreen(static_cast<float>(event.button.x), static_cast<float>(event.button.y), sx, sy);
      Input::QueueMouseButton(button, event.type == SDL_MOUSEBUTTONDOWN, {sx, sy});
      break;
    }
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID) break;
      WindowToScreen(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y), sx, sy);
      Input::QueueMouseMove({sx, sy});
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // Finger positions are 0..1 of the window.
      WindowToScreen(event.tfinger.x * windowWidth_, event.tfinger.y * windowHeight_, sx, sy);
      const TouchPhase phase = event.type == SDL_FINGERDOWN   ? TouchPhase::Began
                               : event.type == SDL_FINGERUP   ? TouchPhase::Ended
                                                              : TouchPhase::Moved;
      Input::QueueTouch(static_cast<int>(event.tfinger.fingerId), phase, {sx, sy});
      break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      if (event.key.repeat) break;
      const KeyCode key = KeyFromSdl(event.key.keysym.sym);
      if (key == KeyCode::None) break;
      if (event.type == SDL_KEYDOWN)
        Input::QueueKeyDown(key);
      else
        Input::QueueKeyUp(key);
      break;
    }
    default:
      break;
  }
}

double SdlBackend::BeginFrame() {
  const uint64_t now = SDL_GetPerformanceCounter();
  const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  const double gap =
      lastCounter_ == 0 ? targetFrameSeconds_ : static_cast<double>(now - lastCounter_) / frequency;
  const ClockStep step =
      IdleWait::StepClock(gap, sleptSeconds_, targetFrameSeconds_, kMaxFrameSeconds);
  const double delta = step.deltaTime;
  idleSeconds_ = step.idleSeconds;
  sleptSeconds_ = 0.0;
  eventsForFrame_ = eventsSinceFrame_;
  eventsSinceFrame_ = 0;
  lastCounter_ = now;
  frameStartCounter_ = now;
  Time::realtimeSinceStartup = static_cast<double>(now - startCounter_) / frequency;
  return delta;
}

void SdlBackend::Present(RenderSystem& renderSystem) {
  std::vector<IntRect> rects = renderSystem.TakeDirtyRects();
  const Image& screen = renderSystem.ScreenImage();
  if (screen.Width() != width_ || screen.Height() != height_) return;  // a resize is on its way
  if (needsFullUpload_) rects.assign(1, IntRect{0, 0, width_, height_});
  // Clipped to the screen, in the top-down rows of the texture and the framebuffer.
  std::vector<IntRect> clipped;
  for (const IntRect& r : rects) {
    const int x0 = std::max(r.x, 0);
    const int y0 = std::max(r.y, 0);
    const int x1 = std::min(r.x + r.width, width_);
    const int y1 = std::min(r.y + r.height, height_);
    if (x1 > x0 && y1 > y0) clipped.push_back({x0, height_ - y1, x1 - x0, y1 - y0});
  }
  if (clipped.empty()) return;
  if (useSurface_)
    PresentToSurface(screen, clipped);
  else
    PresentToTexture(screen, clipped);
}

void SdlBackend::PresentToTexture(const Image& screen, const std::vector<IntRect>& rects) {
  needsFullUpload_ = false;
  for (const IntRect& r : rects) {
    SDL_Rect dest{r.x, r.y, r.width, r.height};
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture_, &dest, &pixels, &pitch) != 0) {
      needsFullUpload_ = true;  // try the whole picture again next time
      continue;
    }
    CopyFlipped(screen, r.x, height_ - r.y - r.height, r.x + r.width, height_ - r.y,
                static_cast<uint8_t*>(pixels), pitch, false);
    SDL_UnlockTexture(texture_);
  }
  // The renderer's back buffer does not keep the last frame, so the whole texture goes out.
  SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
  SDL_RenderPresent(renderer_);
}

void SdlBackend::PresentToSurface(const Image& screen, const std::vector<IntRect>& rects) {
  // A failure leaves the whole picture to go out next time.
  needsFullUpload_ = true;
  SDL_Surface* surface = SDL_GetWindowSurface(window_);  // a new one after a resize
  if (!surface || surface->w != width_ || surface->h != height_) return;
  const uint32_t format = surface->format->format;
  // Byte order r, g, b, a as the screen's, or b, g, r, a; anything else is converted by SDL.
  constexpr bool kLittle = SDL_BYTEORDER == SDL_LIL_ENDIAN;
  const bool rgba =
      format == SDL_PIXELFORMAT_RGBA32 || (kLittle && format == SDL_PIXELFORMAT_XBGR8888);
  const bool bgra =
      format == SDL_PIXELFORMAT_BGRA32 || (kLittle && format == SDL_PIXELFORMAT_XRGB8888);
  if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
  std::vector<SDL_Rect> update;
  for (const IntRect& r : rects) {
    const int y0 = height_ - r.y - r.height;
    auto* out = static_cast<uint8_t*>(surface->pixels) + static_cast<size_t>(r.y) * surface->pitch +
                static_cast<size_t>(r.x) * surface->format->BytesPerPixel;
    if (rgba || bgra) {
      CopyFlipped(screen, r.x, y0, r.x + r.width, y0 + r.height, out, surface->pitch, bgra);
    } else {
      for (int row = 0; row < r.height; ++row)
        SDL_ConvertPixels(r.width, 1, SDL_PIXELFORMAT_RGBA32,
                          screen.Row(y0 + r.height - 1 - row) + static_cast<size_t>(r.x) * 4,
                          r.width * 4, format, out + static_cast<size_t>(row) * surface->pitch,
                          surface->pitch);
    }
    update.push_back({r.x, r.y, r.width, r.height});
  }
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  if (SDL_UpdateWindowSurfaceRects(window_, update.data(), static_cast<int>(update.size())) == 0)
    needsFullUpload_ = false;
}

void SdlBackend::EndFrame() {
  const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  const double spent = static_cast<double>(SDL_GetPerformanceCounter() - frameStartCounter_) / frequency;
  const double left = targetFrameSeconds_ - spent;
  if (left > 0.001) SDL_Delay(static_cast<uint32_t>(left * 1000.0));
}

void SdlBackend::WaitForEvents(RenderSystem& renderSystem, double secondsAfterFrame) {
  const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  const uint64_t start = SDL_GetPerformanceCounter();
  const double left = secondsAfterFrame - static_cast<double>(start - frameStartCounter_) / frequency;
  if (left <= 0.0) return;
  // Whole milliseconds, rounded up and one more, so that the frame after the wait is not a hair
  // before the deadline it woke for.
  const int milliseconds = static_cast<int>(std::ceil(left * 1000.0)) + 1;
  SDL_Event event;
  if (SDL_WaitEventTimeout(&event, milliseconds) == 1) HandleEvent(event, renderSystem);
  sleptSeconds_ += static_cast<double>(SDL_GetPerformanceCounter() - start) / frequency;
}

}  // namespace engine
