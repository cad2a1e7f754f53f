// The SDL2 window, its game controllers and its keyboard.
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/host/backend/sdl/sdl_backend.h"
#include "platform/host/backend/sdl/window_fit.h"
#include "platform/host/input/keyboard_host.h"
#include "platform/host/system/media_files.h"
#include "platform/host/system/power_host.h"

namespace {

uint8_t axisByte(SDL_GameController* pad, SDL_GameControllerAxis axis) {
  int v = SDL_GameControllerGetAxis(pad, axis);  // -32768 .. 32767
  // Shifts the signed axis into 0 to 255: -32768 gives 0, 0 gives 128 (centred) and 32767 gives
  // 255.
  return uint8_t(std::clamp((v + 32768) >> 8, 0, 255));
}

void keyDown(const SDL_KeyboardEvent& key) {
  SDL_Keymod mod = SDL_Keymod(key.keysym.mod);
  KeyMods mods;
  mods.shift = (mod & KMOD_SHIFT) != 0;
  mods.ctrl = (mod & KMOD_CTRL) != 0;
  mods.alt = (mod & KMOD_ALT) != 0;
  mods.caps = (mod & KMOD_CAPS) != 0;
  int usage = int(key.keysym.scancode);  // SDL scancodes are USB HID usage codes
  // Scancode 0 (unknown) and anything past 255 are dropped, so only usages 1 to 255 reach the
  // keyboard.
  if (usage > 0 && usage < 256) hostKeyboardKeyDown(usage, mods);
}

// Alt+Enter switches between the window and the full screen.
bool isFullscreenChord(const SDL_KeyboardEvent& key) {
  return (key.keysym.mod & KMOD_ALT) &&
         (key.keysym.scancode == SDL_SCANCODE_RETURN || key.keysym.scancode == SDL_SCANCODE_KP_ENTER);
}

}  // namespace

// close() does nothing unless SDL was started, so a backend that never opened is destroyed without
// touching SDL.
SdlBackend::~SdlBackend() { close(); }

void SdlBackend::attachController(int deviceIndex) {
  // A device already open on a port is matched by its joystick instance id and not opened twice;
  // otherwise it takes the first empty port, and with both ports taken it is ignored.
  if (!SDL_IsGameController(deviceIndex)) return;
  for (auto*& pad : pads_) {
    if (pad && SDL_GameControllerGetAttached(pad) &&
        SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad)) == SDL_JoystickGetDeviceInstanceID(deviceIndex))
      return;  // already on a port
  }
  for (auto*& pad : pads_) {
    if (!pad) {
      pad = SDL_GameControllerOpen(deviceIndex);
      return;
    }
  }
}

void SdlBackend::detachController(int instanceId) {
  // The removal event carries an instance id, not a device index; every port holding that
  // controller is closed and freed for the next one.
  for (auto*& pad : pads_) {
    if (pad && SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad)) == instanceId) {
      SDL_GameControllerClose(pad);
      pad = nullptr;
    }
  }
}

bool SdlBackend::open(const WindowOptions& options, std::string* error) {
  const char* chosen = std::getenv("SDL_VIDEODRIVER");
  bool userChose = chosen && *chosen;
  // Without a display variable this fails before SDL_Init, so a headless run reports why and
  // leaves nothing to undo; naming a driver in SDL_VIDEODRIVER skips this check and the driver
  // check below.
  if (!userChose && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
    *error = "neither DISPLAY nor WAYLAND_DISPLAY is set";
    return false;
  }
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    *error = SDL_GetError();
    return false;
  }
  // Set as soon as SDL is up, so close() on any later failure calls SDL_Quit.
  started_ = true;
  // SDL falls back to drivers that show nothing; they are no display.
  std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  if (!userChose && (driver == "offscreen" || driver == "dummy")) {
    *error = "no video device";
    close();
    return false;
  }
  int scale = options.scale;
  // With no scale given, the display's usable area picks it: for 1920 x 1040 scale 2 fits in nine
  // tenths and scale 3 does not, so the window is 1280 x 896; 2 when the area cannot be read.
  if (scale <= 0) {
    SDL_Rect usable{};
    scale = SDL_GetDisplayUsableBounds(0, &usable) == 0 ? defaultWindowScale(usable.w, usable.h) : 2;
  }
  scale = std::clamp(scale, 1, 8);
  fullscreen_ = options.fullscreen;
  Uint32 flags = SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE | (fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  window_ = SDL_CreateWindow("Varrow", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 640 * scale, 448 * scale, flags);
  if (window_) {
    // Half of 640 x 448, so resizing cannot shrink the picture below half size.
    SDL_SetWindowMinimumSize(window_, 320, 224);
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
  }
  // Falls back to the software renderer when no accelerated one can be created.
  if (window_ && !renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (!window_ || !renderer_) {
    *error = SDL_GetError();
    close();
    return false;
  }
  // Pads are optional: a machine without controller support still runs.
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) {
    for (int i = 0; i < SDL_NumJoysticks(); ++i) attachController(i);
  }
  // Clears the new window to black so it shows nothing stale before the first frame arrives.
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  SDL_RenderPresent(renderer_);
  return true;
}

void SdlBackend::close() {
  // Safe to call repeatedly: after the first call started_ is false and this returns at once.
  if (!started_) return;
  for (auto*& pad : pads_) {
    if (pad) SDL_GameControllerClose(pad);
    pad = nullptr;
  }
  if (texture_) SDL_DestroyTexture(texture_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  texture_ = nullptr;
  renderer_ = nullptr;
  window_ = nullptr;
  // Forgetting what was shown makes a reopened window draw its first frame instead of matching it
  // against the old one.
  shown_.clear();
  stale_ = true;
  started_ = false;
  SDL_Quit();
}

bool SdlBackend::unchanged(const Frame& frame, const PictureGeometry& g) const {
  // Any change of texture size, placement or pending redraw means the frame must be drawn,
  // whatever its pixels.
  if (stale_ || !texture_ || textureW_ != frame.width || textureH_ != frame.height || g.x != shownGeometry_.x ||
      g.y != shownGeometry_.y || g.scaleX != shownGeometry_.scaleX || g.scaleY != shownGeometry_.scaleY ||
      shown_.size() != frame.pixels.size())
    return false;
  // Nothing drawn since; else whatever was drawn may have left the same pixels.
  return frame.serial == shownSerial_ ||
         std::memcmp(shown_.data(), frame.pixels.data(), shown_.size() * sizeof(uint32_t)) == 0;
}

void SdlBackend::present(const Frame& frame, const PictureGeometry& g) {
  if (!window_) return;
  // The output area follows the mode: 448 lines, or 512 in PAL.
  int outputH = frame.height > 448 ? 512 : 448;
  if (outputH != outputH_) {
    // A window keeps its width and takes the new mode's height.
    if (!fullscreen_) {
      int w = 0, h = 0;
      SDL_GetWindowSize(window_, &w, &h);
      // Keeps the width and scales the height: a 1280 x 896 window going from 448 to 512 lines
      // becomes 1280 x 1024.
      SDL_SetWindowSize(window_, w, h * outputH / outputH_);
    }
    outputH_ = outputH;
    stale_ = true;
  }
  // Waiting screens present the same frame at every vertical blank: it is shown already.
  if (unchanged(frame, g)) {
    // Recording the serial lets the next present of the same frame match on the serial and skip
    // the pixel comparison.
    shownSerial_ = frame.serial;
    return;
  }
  // The texture is rebuilt only when the frame's size changes; otherwise the same one is refilled.
  if (!texture_ || textureW_ != frame.width || textureH_ != frame.height) {
    if (texture_) SDL_DestroyTexture(texture_);
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STREAMING, frame.width,
                                 frame.height);
    if (!texture_) return;
    SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
    textureW_ = frame.width;
    textureH_ = frame.height;
  }
  // Four bytes per pixel, so the row pitch is the width times 4.
  SDL_UpdateTexture(texture_, nullptr, frame.pixels.data(), frame.width * 4);
  // The copy is what unchanged() compares the next frame against.
  shown_ = frame.pixels;
  shownSerial_ = frame.serial;
  shownGeometry_ = g;
  render(g);
}

// Draws the texture into the window: the output area scaled to fit, its aspect
// kept, the picture placed in it as the display geometry says.
void SdlBackend::render(const PictureGeometry& g) {
  int windowW = 0, windowH = 0;
  SDL_GetRendererOutputSize(renderer_, &windowW, &windowH);
  // The 640-wide output area fitted to the window: in 1920 x 1080 with 448 lines the height binds,
  // giving 1542 x 1080 at x 189, so k is about 2.41 window pixels per output pixel.
  FitRect area = fitPicture(640, outputH_, windowW, windowH);
  const double k = area.w / 640.0;
  // The clip is cleared first so the black fill covers the whole window, bars included.
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  SDL_Rect clip{area.x, area.y, area.w, area.h};
  // Clipping to the output area keeps a picture placed partly outside it from drawing into the
  // bars.
  SDL_RenderSetClipRect(renderer_, &clip);
  SDL_Rect dst;
  dst.x = area.x + int(std::lround(g.x * k));
  dst.y = area.y + int(std::lround(g.y * k));
  dst.w = int(std::lround(textureW_ * g.scaleX * k));
  dst.h = int(std::lround(textureH_ * g.scaleY * k));
  SDL_RenderCopy(renderer_, texture_, nullptr, &dst);
  SDL_RenderPresent(renderer_);
  // Only a completed draw clears the flag, so any return before this leaves the window marked for
  // drawing.
  stale_ = false;
}

void SdlBackend::toggleFullscreen() {
  fullscreen_ = !fullscreen_;
  SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  // Marked stale so the next present draws at the new size even if the frame has not changed.
  stale_ = true;
}

void SdlBackend::dropped(const char* path) {
  std::string message;
  hostDropFile(path, &message);
  // The message from the drop goes both to stderr and into the window's title.
  std::fprintf(stderr, "varrow: %s\n", message.c_str());
  SDL_SetWindowTitle(window_, ("Varrow: " + message).c_str());
}

void SdlBackend::pumpEvents() {
  if (!window_) return;
  // The input services ask several times a frame; the window is asked at most every 2 ms.
  const uint64_t now = micros();
  // A last time of 0 means never polled, so the first call always polls; after that, calls at 1000
  // and 2500 microseconds poll only at the first.
  if (now - lastPump_ < 2000 && lastPump_ != 0) return;
  lastPump_ = now;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        hostPowerButton();  // closing the window is pressing the power button
        break;
      case SDL_KEYDOWN:
        if (isFullscreenChord(e.key)) {
          // Key repeat is ignored so holding Alt+Enter switches only once.
          if (!e.key.repeat) toggleFullscreen();
        } else {
          keyDown(e.key);
        }
        break;
      case SDL_WINDOWEVENT:
        stale_ = true;  // shown, uncovered, resized: drawn again at the next present
        // An uncovered window is drawn again at once from the texture it already has and the last
        // placement, without waiting for a present.
        if (e.window.event == SDL_WINDOWEVENT_EXPOSED && texture_) render(shownGeometry_);
        break;
      case SDL_DROPFILE:
        if (e.drop.file) dropped(e.drop.file);
        // SDL hands the dropped path to the application, which must free it whether or not it was
        // used.
        SDL_free(e.drop.file);
        break;
      case SDL_CONTROLLERDEVICEADDED:
        // For an added controller SDL gives a device index; for a removed one, below, it gives an
        // instance id.
        attachController(e.cdevice.which);
        break;
      case SDL_CONTROLLERDEVICEREMOVED:
        detachController(e.cdevice.which);
        break;
      default:
        break;
    }
  }
}

PadReading SdlBackend::padState(int port) {
  PadReading s;
  // Only ports 0 and 1 exist; any other port, or an empty or unplugged one, gets the reading's
  // defaults with connected left false.
  if (port < 0 || port > 1) return s;
  SDL_GameController* pad = pads_[port];
  if (!pad || !SDL_GameControllerGetAttached(pad)) return s;
  s.connected = true;
  struct Map {
    SDL_GameControllerButton button;
    uint16_t bit;
  };
  static const Map map[] = {
      {SDL_CONTROLLER_BUTTON_BACK, 0x0001},          {SDL_CONTROLLER_BUTTON_LEFTSTICK, 0x0002},
      {SDL_CONTROLLER_BUTTON_RIGHTSTICK, 0x0004},    {SDL_CONTROLLER_BUTTON_START, 0x0008},
      {SDL_CONTROLLER_BUTTON_DPAD_UP, 0x0010},       {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, 0x0020},
      {SDL_CONTROLLER_BUTTON_DPAD_DOWN, 0x0040},     {SDL_CONTROLLER_BUTTON_DPAD_LEFT, 0x0080},
      {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, 0x0400},  {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, 0x0800},
      {SDL_CONTROLLER_BUTTON_Y, 0x1000},             {SDL_CONTROLLER_BUTTON_B, 0x2000},
      {SDL_CONTROLLER_BUTTON_A, 0x4000},             {SDL_CONTROLLER_BUTTON_X, 0x8000},
  };
  // Each button held sets its bit from the table; the triggers have no button and are set below.
  for (const Map& m : map)
    if (SDL_GameControllerGetButton(pad, m.button)) s.buttons |= m.bit;
  // A trigger counts as held past half its travel (16384 of 32767), setting 0x0100 for the left
  // and 0x0200 for the right.
  if (SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_TRIGGERLEFT) > 16384) s.buttons |= 0x0100;
  if (SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT) > 16384) s.buttons |= 0x0200;
  s.lx = axisByte(pad, SDL_CONTROLLER_AXIS_LEFTX);
  s.ly = axisByte(pad, SDL_CONTROLLER_AXIS_LEFTY);
  s.rx = axisByte(pad, SDL_CONTROLLER_AXIS_RIGHTX);
  s.ry = axisByte(pad, SDL_CONTROLLER_AXIS_RIGHTY);
  return s;
}
