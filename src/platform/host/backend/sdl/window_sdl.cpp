// The SDL2 window, its game controllers and its keyboard.
#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <cmath>

#include "platform/host/input/keyboard_host.h"
#include "platform/host/system/power_host.h"
#include "platform/host/backend/sdl/window.h"

namespace {

// One window for the whole process, reached only through win(); the function-local static is built
// on first use.
struct WindowState {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* texture = nullptr;
  int textureW = 0, textureH = 0;
  // Fixed at open: the window's size, the renderer's logical size and the picture's placement are
  // all multiples of it.
  int scale = 2;
  // The output height the window was last sized for, 448 or 512; the window is resized only when
  // it changes.
  int outputH = 448;
  SDL_GameController* pads[2] = {nullptr, nullptr};
};

WindowState& win() {
  static WindowState state;
  return state;
}

void attachController(int deviceIndex) {
  if (!SDL_IsGameController(deviceIndex)) return;
  WindowState& w = win();
  // A controller already on a port (same instance id) is not opened again; otherwise the first
  // empty port takes it, and with both full it is ignored.
  for (auto*& pad : w.pads) {
    if (pad && SDL_GameControllerGetAttached(pad) &&
        SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad)) == SDL_JoystickGetDeviceInstanceID(deviceIndex))
      return;  // already on a port
  }
  for (auto*& pad : w.pads) {
    if (!pad) {
      pad = SDL_GameControllerOpen(deviceIndex);
      return;
    }
  }
}

void detachController(SDL_JoystickID id) {
  // Matches the instance id from the removal event and frees the port for the next controller.
  for (auto*& pad : win().pads) {
    if (pad && SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad)) == id) {
      SDL_GameControllerClose(pad);
      pad = nullptr;
    }
  }
}

uint8_t axisByte(SDL_GameController* pad, SDL_GameControllerAxis axis) {
  int v = SDL_GameControllerGetAxis(pad, axis);  // -32768 .. 32767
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
  if (usage > 0 && usage < 256) hostKeyboardKeyDown(usage, mods);
}

}  // namespace

bool hostWindowOpen(int scale, std::string* error) {
  WindowState& w = win();
  // Clamped first, so a scale of 0 opens at 1 and 12 opens at 8.
  w.scale = std::clamp(scale, 1, 8);
  const char* chosen = std::getenv("SDL_VIDEODRIVER");
  bool userChose = chosen && *chosen;
  if (!userChose && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
    *error = "neither DISPLAY nor WAYLAND_DISPLAY is set";
    return false;
  }
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    *error = SDL_GetError();
    return false;
  }
  // SDL falls back to drivers that show nothing; they are no display.
  std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  if (!userChose && (driver == "offscreen" || driver == "dummy")) {
    *error = "no video device";
    // No window exists yet, so SDL is shut down directly rather than through hostWindowClose().
    SDL_Quit();
    return false;
  }
  w.window = SDL_CreateWindow("Varrow", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 640 * w.scale,
                              448 * w.scale, SDL_WINDOW_SHOWN);
  if (w.window) w.renderer = SDL_CreateRenderer(w.window, -1, SDL_RENDERER_ACCELERATED);
  if (w.window && !w.renderer) w.renderer = SDL_CreateRenderer(w.window, -1, SDL_RENDERER_SOFTWARE);
  if (!w.window || !w.renderer) {
    *error = SDL_GetError();
    // Tears down whatever was created and shuts SDL down, leaving hostWindowIsOpen() false.
    hostWindowClose();
    return false;
  }
  // Pads are optional: a machine without controller support still runs.
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) {
    for (int i = 0; i < SDL_NumJoysticks(); ++i) attachController(i);
  }
  SDL_SetRenderDrawColor(w.renderer, 0, 0, 0, 255);
  SDL_RenderClear(w.renderer);
  SDL_RenderPresent(w.renderer);
  return true;
}

bool hostWindowIsOpen() { return win().window != nullptr; }

void hostWindowClose() {
  WindowState& w = win();
  for (auto*& pad : w.pads) {
    if (pad) SDL_GameControllerClose(pad);
    pad = nullptr;
  }
  if (w.texture) SDL_DestroyTexture(w.texture);
  if (w.renderer) SDL_DestroyRenderer(w.renderer);
  if (w.window) SDL_DestroyWindow(w.window);
  w.texture = nullptr;
  w.renderer = nullptr;
  w.window = nullptr;
  // SDL is shut down on every call, so opening again starts SDL from the beginning.
  SDL_Quit();
}

void hostWindowShow(const Frame& frame, const PictureGeometry& g) {
  WindowState& w = win();
  if (!w.window) return;
  // The output area follows the mode: 448 lines, or 512 in PAL.
  int outputH = frame.height > 448 ? 512 : 448;
  if (outputH != w.outputH) {
    w.outputH = outputH;
    // At scale 2 a PAL frame resizes the window to 1280 x 1024, and a switch back to 448 lines
    // returns it to 1280 x 896.
    SDL_SetWindowSize(w.window, 640 * w.scale, outputH * w.scale);
  }
  if (!w.texture || w.textureW != frame.width || w.textureH != frame.height) {
    if (w.texture) SDL_DestroyTexture(w.texture);
    w.texture = SDL_CreateTexture(w.renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STREAMING,
                                  frame.width, frame.height);
    if (!w.texture) return;
    SDL_SetTextureBlendMode(w.texture, SDL_BLENDMODE_NONE);
    w.textureW = frame.width;
    w.textureH = frame.height;
  }
  SDL_UpdateTexture(w.texture, nullptr, frame.pixels.data(), frame.width * 4);
  // The logical size lets SDL scale the picture into the window, so the rectangle below is in
  // window units of the chosen scale.
  SDL_RenderSetLogicalSize(w.renderer, 640 * w.scale, outputH * w.scale);
  SDL_SetRenderDrawColor(w.renderer, 0, 0, 0, 255);
  SDL_RenderClear(w.renderer);
  SDL_Rect dst;
  // Placement is in output pixels times the scale: a 640 x 448 frame at x 0 and scale factors of 1
  // at scale 2 fills 1280 x 896.
  dst.x = g.x * w.scale;
  dst.y = g.y * w.scale;
  dst.w = int(std::lround(frame.width * g.scaleX * w.scale));
  dst.h = int(std::lround(frame.height * g.scaleY * w.scale));
  SDL_RenderCopy(w.renderer, w.texture, nullptr, &dst);
  // Every call draws and presents, even when the frame is the same as the last one.
  SDL_RenderPresent(w.renderer);
}

void hostWindowPumpEvents() {
  SDL_Event e;
  // Drains every pending event on each call, with no limit on how often it is called.
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        hostPowerButton();  // closing the window is pressing the power button
        break;
      case SDL_KEYDOWN:
        keyDown(e.key);
        break;
      case SDL_CONTROLLERDEVICEADDED:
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

ControllerState hostControllerState(int port) {
  ControllerState s;
  // Only ports 0 and 1; an empty, unplugged or out-of-range port returns the defaults, not
  // connected with centred sticks.
  if (port < 0 || port > 1) return s;
  SDL_GameController* pad = win().pads[port];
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
  // Each held button sets its bit from the table; the triggers are treated as held past half their
  // travel (16384).
  for (const Map& m : map)
    if (SDL_GameControllerGetButton(pad, m.button)) s.buttons |= m.bit;
  if (SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_TRIGGERLEFT) > 16384) s.buttons |= 0x0100;
  if (SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT) > 16384) s.buttons |= 0x0200;
  s.lx = axisByte(pad, SDL_CONTROLLER_AXIS_LEFTX);
  s.ly = axisByte(pad, SDL_CONTROLLER_AXIS_LEFTY);
  s.rx = axisByte(pad, SDL_CONTROLLER_AXIS_RIGHTX);
  s.ry = axisByte(pad, SDL_CONTROLLER_AXIS_RIGHTY);
  return s;
}
