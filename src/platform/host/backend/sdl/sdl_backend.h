// A desktop run: real time, the SDL window as the display, its game
// controllers as the pads and the desktop keyboard as the USB keyboard.
// The window can be resized (the picture is scaled to fit, its aspect kept)
// and made full screen (Alt+Enter); a file dropped on it is inserted where it
// belongs (see media_files.h). A frame that shows nothing new is not drawn
// again, so a program that waits costs next to nothing.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/host/backend/real_time.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
struct _SDL_GameController;

struct WindowOptions {
  int scale = 0;  // 1 to 8 times 640 x 448; 0: chosen from the display's size
  bool fullscreen = false;
};

class SdlBackend : public RealTimeBackend {
 public:
  SdlBackend() = default;
  ~SdlBackend() override;
  SdlBackend(const SdlBackend&) = delete;
  SdlBackend& operator=(const SdlBackend&) = delete;

  // Opens the window. False with the reason in *error when there is no
  // display to open it on.
  bool open(const WindowOptions& options, std::string* error);
  bool isOpen() const { return window_ != nullptr; }
  void close();

  void present(const Frame& frame, const PictureGeometry& geometry) override;
  void pumpEvents() override;
  PadReading padState(int port) override;
  void shutdown() override { close(); }

 private:
  void attachController(int deviceIndex);
  void detachController(int instanceId);
  void toggleFullscreen();
  void dropped(const char* path);
  bool unchanged(const Frame& frame, const PictureGeometry& geometry) const;
  void render(const PictureGeometry& geometry);

  bool started_ = false;  // SDL is initialised
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  int textureW_ = 0, textureH_ = 0;
  int outputH_ = 448;
  bool fullscreen_ = false;
  bool stale_ = true;  // the window needs drawing again (shown, resized, uncovered)
  // What the window shows: the frame last drawn and its placement.
  std::vector<uint32_t> shown_;
  uint64_t shownSerial_ = 0;
  PictureGeometry shownGeometry_;
  uint64_t lastPump_ = 0;  // micros of the last look at the window's events
  _SDL_GameController* pads_[2] = {nullptr, nullptr};
};
