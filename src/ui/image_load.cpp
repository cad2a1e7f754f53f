// Loading JPEG files into the skin, preview, picture and thumbnail textures.
#include <cstdlib>
#include <cstring>
#include <utility>

#include "core/settings.h"
#include "fs/file_ops.h"
#include "fs/partitions.h"
#include "fs/paths.h"
#include "platform/cdvd.h"
#include "ui/image.h"
#include "ui/jpeg_read.h"
#include "ui/screen.h"
#include "ui/skin.h"
#include "ui/ui_state.h"

namespace {

// What one load holds; everything is released once, whatever the outcome.
struct LoadBuffers {
  // The fields are filled step by step; whatever a failed load has set so far is freed in the
  // destructor.
  JpegReader* reader = nullptr;
  int fd = -1;
  // This holds toDevicePath's result, checked in openPicture.
  int slot = kPathPlain;
  uint8_t* decoded = nullptr;
  uint8_t* wide = nullptr;
  uint8_t* sized = nullptr;
  uint8_t* turned = nullptr;
  ~LoadBuffers() {
    // The reader is closed before the file it reads from.
    jpegClose(reader);
    std::free(decoded);
    std::free(wide);
    std::free(sized);
    std::free(turned);
    if (fd >= 0) fsClose(fd);
  }
};

float aspectOf(float width, float height) {
  if (height <= 0) return 0;
  // The ratio is shifted by a fixed amount per TV mode; 640 x 480 gives 1.25 on PAL and about 1.43
  // otherwise.
  return width / height + (screen().tvMode == TV_PAL ? -0.083333336f : 0.095238097f);
}

// Opens path (converted for its device) and reads the JPEG header.
bool openPicture(const char* path, LoadBuffers& b, int* width, int* height) {
  if (!path || !path[0]) return false;
  char device[kPathBytes];
  b.slot = toDevicePath(path, device);
  // A negative result is accepted only when it is kPathPlain.
  if (b.slot < 0 && b.slot != kPathPlain) return false;
  hostConvertPath(device);
  b.fd = fsOpen(device, kOpenRead);
  if (b.fd < 0) return false;
  // This runs for every load that opens a file, so skin and thumbnail loads also clear the
  // viewer's size fields.
  uiState().viewerPicture.width = uiState().viewerPicture.height = uiState().viewerPicture.aspect = 0;
  b.reader = jpegOpen(b.fd, width, height);
  return b.reader != nullptr;
}

bool decode(LoadBuffers& b, int targetWidth, int targetHeight, JpegPixels* out) {
  // The target is a request to the decoder; the decoded size can differ, so the callers scale
  // afterwards.
  jpegTarget(b.reader, targetWidth, targetHeight);
  if (jpegDecode(b.reader, out) != 1) return false;
  // Handing the buffer to LoadBuffers makes sure it is freed on every path.
  b.decoded = out->pixels;
  return true;
}

// Width first, then height: each step scales one side, so it is never refused.
uint8_t* scaleInTwoSteps(LoadBuffers& b, const JpegPixels& p, int width, int height) {
  // imageResize refuses to grow one side while shrinking the other; changing one side per call
  // avoids that refusal.
  if (!imageResize(p.pixels, p.width, p.height, &b.wide, width, p.height)) return nullptr;
  if (!imageResize(b.wide, width, p.height, &b.sized, width, height)) return nullptr;
  return b.sized;
}

// Places the texture at address and uploads pixels there.
bool upload(GsTexture* tex, uint8_t* pixels, int width, int height, uint32_t address) {
  GsContext* gs = screen().gs;
  if (!gs) return false;
  tex->Width = uint32_t(width);
  tex->Height = uint32_t(height);
  tex->PSM = GS_PSM_CT24;
  tex->Filter = GS_FILTER_NEAREST;
  tex->Clut = nullptr;
  tex->VramClut = 0;
  // An address of 0 leaves the allocator where it is, so thumbnails are placed one after another;
  // any other value forces a fixed place.
  if (address != 0) gs->VramPointer = address;
  uint32_t vram = gsVramAlloc(gs, gsTextureSize(width, height, GS_PSM_CT24), GS_ALLOC_TEXTURE);
  if (vram == 0) return false;
  tex->Vram = vram;
  tex->Mem = pixels;
  gsTextureUpload(gs, tex);
  // The buffer belongs to LoadBuffers and is freed when the load ends, so the texture must not
  // keep a pointer to it.
  tex->Mem = nullptr;  // the pixels are released once uploaded
  return true;
}

// The skin or a preview: the picture scaled to the screen in one step.
bool loadScreenPicture(const char* path, GsTexture* tex, uint32_t address) {
  LoadBuffers b;
  int width = 0, height = 0;
  JpegPixels p;
  // Scaling both axes in one call fails when one side would grow while the other shrinks.
  if (!openPicture(path, b, &width, &height) || !decode(b, screen().width, screen().height, &p)) return false;
  if (!imageResize(p.pixels, p.width, p.height, &b.sized, screen().width, screen().height)) return false;
  return upload(tex, b.sized, screen().width, screen().height, address);
}

bool loadPicture(const char* path) {
  LoadBuffers b;
  int width = 0, height = 0;
  JpegPixels p;
  if (!openPicture(path, b, &width, &height)) return false;
  ViewerPicture& v = uiState().viewerPicture;
  // A square picture counts as portrait.
  const bool landscape = height < width;
  // For example, a 1000 x 800 picture in a window targets 640 x 512; an 800 x 1000 picture targets
  // 512 x 640.
  int tw = v.fullScreen ? 928 : 640, th = v.fullScreen ? 696 : 512;
  if (!landscape) std::swap(tw, th);
  if (!decode(b, tw, th, &p)) return false;
  uint8_t* pixels = scaleInTwoSteps(b, p, tw, th);
  if (!pixels) return false;
  float pw = float(width), ph = float(height);
  if (v.rotation == 1 || v.rotation == 3) {
    // All four target sizes give rows whose byte count is a multiple of 4, so the scaled rows
    // carry no padding, as imageRotate expects.
    b.turned = static_cast<uint8_t*>(std::malloc(size_t(tw) * size_t(th) * 3));
    if (!b.turned) return false;
    imageRotate(pixels, tw, th, b.turned, v.rotation);
    pixels = b.turned;
    // The size is swapped so that the title reports the turned picture.
    std::swap(pw, ph);
    std::swap(tw, th);
  }
  // A full-screen picture is uploaded to kSkinVram, so the skin is no longer drawn.
  if (v.fullScreen) uiState().skinShown = nullptr;  // the skin's video memory is taken
  if (!upload(&v.texture, pixels, tw, th, v.fullScreen ? kSkinVram : kPictureVram)) return false;
  // The size fields are set only after a successful upload.
  v.width = pw;
  v.height = ph;
  v.aspect = aspectOf(pw, ph);
  v.texWidth = float(tw);
  v.texHeight = float(th);
  return true;
}

bool loadThumbnailSlot(const char* path, int slot) {
  if (slot < 0 || slot >= kThumbSlots) return false;
  LoadBuffers b;
  int width = 0, height = 0;
  JpegPixels p;
  if (!openPicture(path, b, &width, &height) || !decode(b, kThumbWidth, kThumbHeight, &p)) return false;
  uint8_t* pixels = scaleInTwoSteps(b, p, kThumbWidth, kThumbHeight);
  // With address 0, each thumbnail takes the next free video memory.
  return pixels && upload(&uiState().thumbTextures[slot], pixels, kThumbWidth, kThumbHeight, 0);
}

// After a load from the disc or a partition, the device is left as it was.
void releaseDevice(const char* path) {
  if (!path) return;
  // After a load, a disc path stops the drive and a partition path detaches PFS slot 0.
  if (hasPrefix(path, "cdfs")) {
    cdStop();
    cdSync(0);
  } else if (hasPrefix(path, "hdd0:/")) {
    detachPfsSlot(0);
  }
}

}  // namespace

void imageLoad(int mode, const char* path, int index) {
  const char* file = path;
  switch (mode) {
    case 0:
      // With no launcher skin set, every screen shows SKIN_FILE.
      file = uiState().skinChoice == 1 && settings().GUI_SKIN_FILE[0] ? settings().GUI_SKIN_FILE : settings().SKIN_FILE;
      // The skin pointer is cleared first, so a failed load leaves no skin shown.
      uiState().skinShown = nullptr;
      if (loadScreenPicture(file, &uiState().skinTexture, kSkinVram)) uiState().skinShown = &uiState().skinTexture;
      break;
    case 1:
    case 4:
      file = mode == 1 ? settings().SKIN_FILE : settings().GUI_SKIN_FILE;
      uiState().previewLoaded = 0;
      uiState().previewLoaded = loadScreenPicture(file, &uiState().previewTexture, kPreviewVram) ? 1 : 0;
      break;
    case 2:
      uiState().viewerPicture.loaded = 0;
      uiState().viewerPicture.loaded = loadPicture(path) ? 1 : 0;
      break;
    case 3:
      // For modes 2 and 3, file is still path, so releaseDevice acts on the picture's own device.
      uiState().thumbResult = loadThumbnailSlot(path, index) ? 1 : 0;
      break;
    default:
      // An unknown mode returns before any device is released.
      return;
  }
  releaseDevice(file);
}

void loadViewerPicture(const char* path) { imageLoad(2, path, 0); }

int loadThumbnail(const char* path, int slot) {
  uiState().thumbResult = 0;
  imageLoad(3, path, slot);
  return uiState().thumbResult;
}
