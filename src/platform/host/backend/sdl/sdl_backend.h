// A desktop run: real time, the SDL window as the display, its game
// controllers as the pads and the desktop keyboard as the USB keyboard.
#pragma once
#include <string>

#include "platform/host/backend/real_time.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
struct _SDL_GameController;

class SdlBackend : public RealTimeBackend {
 public:
  SdlBackend() = default;
  ~SdlBackend() override;
  SdlBackend(const SdlBackend&) = delete;
  SdlBackend& operator=(const SdlBackend&) = delete;

  // Opens the window at the given scale (1 to 8). False with the reason in
  // *error when there is no display to open it on.
  bool open(int scale, std::string* error);
  bool isOpen() const { return window_ != nullptr; }
  void close();

  void present(const Frame& frame, const PictureGeometry& geometry) override;
  void pumpEvents() override;
  PadReading padState(int port) override;
  void shutdown() override { close(); }

 private:
  void attachController(int deviceIndex);
  void detachController(int instanceId);

  bool started_ = false;  // SDL is initialised
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  int textureW_ = 0, textureH_ = 0;
  int scale_ = 2;
  int outputH_ = 448;
  _SDL_GameController* pads_[2] = {nullptr, nullptr};
};
