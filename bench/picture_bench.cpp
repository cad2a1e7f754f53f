// Pictures: a 6000 x 4000 camera picture opened to the screen (decode and
// scale), the same job done by ImageMagick's convert when it is installed,
// thirty thumbnails of 4000 x 3000 pictures, one frame of the picture view,
// and pictures built to stall the decoder, opened or passed over.
#include <benchmark/benchmark.h>

#include <jpeglib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "config/config_file.h"
#include "core/core_state.h"
#include "core/language.h"
#include "core/modules.h"
#include "core/settings.h"
#include "platform/host/system/root.h"
#include "platform/host/video/gs_host.h"
#include "support/picture_files.h"
#include "ui/image.h"
#include "ui/screen.h"
#include "ui/skin.h"
#include "ui/text.h"
#include "ui/ui_state.h"
#include "viewer/viewer_part.h"
#include "viewer/viewer_state.h"

namespace {

// Something like a photograph: smooth shading with fine detail, quality 90.
std::string photoJpeg(int width, int height) {
  // jpeg_mem_dest lets libjpeg allocate the output buffer into out and size. That buffer is the
  // caller's to release, which std::free does after the bytes are copied.
  jpeg_compress_struct info{};
  jpeg_error_mgr errors{};
  info.err = jpeg_std_error(&errors);
  jpeg_create_compress(&info);
  unsigned char* out = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&info, &out, &size);
  info.image_width = JDIMENSION(width);
  info.image_height = JDIMENSION(height);
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, 90, TRUE);
  jpeg_start_compress(&info, TRUE);
  std::vector<uint8_t> row(size_t(width) * 3);
  // A fixed seed, so every call with the same size produces identical bytes.
  uint32_t noise = 12345;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      noise = noise * 1103515245u + 12345u;
      // grain is bits 16 to 19 of the generator, 0 to 15.
      const int grain = int((noise >> 16) & 15);
      // Red rises from 0 to 199 across the width, plus grain, so it never exceeds 214 and fits a
      // byte. For example, x = 3000 of 6000 gives 100 plus grain.
      row[size_t(x) * 3] = uint8_t((x * 200 / width) + grain);
      row[size_t(x) * 3 + 1] = uint8_t((y * 200 / height) + grain);
      // Blue is a checkerboard of 37 by 29 pixel cells, 0 or 120 plus grain.
      row[size_t(x) * 3 + 2] = uint8_t((((x / 37) ^ (y / 29)) & 1) * 120 + grain);
    }
    JSAMPROW rows[1] = {row.data()};
    jpeg_write_scanlines(&info, rows, 1);
  }
  jpeg_finish_compress(&info);
  // The bytes are copied out before the compressor is destroyed. The separate free is needed
  // because destroying the compressor does not release the memory-destination buffer.
  std::string bytes(reinterpret_cast<const char*>(out), size);
  jpeg_destroy_compress(&info);
  std::free(out);
  return bytes;
}

// Sets up a console root under /tmp and resets language, settings and screen state. put stores
// files under root/mass, the same names the benchmarks then open as "mass:/...".
struct PictureConsole {
  std::string root;
  PictureConsole() {
    char pattern[] = "/tmp/varrow-picbench-XXXXXX";
    root = std::string(mkdtemp(pattern)) + "/console";
    std::string error;
    // A failure is only printed; the benchmarks then fail on their own loads.
    if (!hostOpenConsoleRoot(root, &error)) std::fprintf(stderr, "%s\n", error.c_str());
    // root is replaced by the path the host reports, so put writes where the console actually
    // looks.
    root = hostConsoleRoot();
    coreState().moduleFlags = {};
    installDefaultLanguage();
    resetSettings();
    screen() = ScreenState{};
    screenSetRegion('A');
    screenInit(GS_MODE_NTSC);
    screenApplyMode(0);
    fontLoad("");
  }
  // Creates any missing parent folders (such as THUMBS), writes the bytes and returns the host
  // path.
  std::string put(const std::string& name, const std::string& bytes) const {
    const std::string path = root + "/mass/" + name;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }
};

PictureConsole& console() {
  static PictureConsole c;
  return c;
}

const std::string& bigPicture() {
  // The 6000 x 4000 picture is encoded and stored once, on first call, and shared by the
  // benchmarks that need it.
  static const std::string path = console().put("BIG.JPG", photoJpeg(6000, 4000));
  return path;
}

bool imageMagickInstalled() {
  // Counts as installed only if the first line printed by convert -version mentions ImageMagick.
  FILE* p = popen("convert -version 2>/dev/null", "r");
  if (!p) return false;
  char line[256] = {};
  const bool found = std::fgets(line, sizeof line, p) && std::string(line).find("ImageMagick") != std::string::npos;
  pclose(p);
  return found;
}

void BM_OpenBigPictureToScreen(benchmark::State& state) {
  bigPicture();
  // The viewer's picture is cleared once before the loop, then each iteration loads the same file
  // again.
  uiState().viewerPicture = ViewerPicture{};
  for (auto _ : state) {
    loadViewerPicture("mass:/BIG.JPG");
    if (!uiState().viewerPicture.loaded) state.SkipWithError("the picture did not load");
  }
}
BENCHMARK(BM_OpenBigPictureToScreen)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_ConvertBigPictureWithImageMagick(benchmark::State& state) {
  const std::string& path = bigPicture();
  if (!imageMagickInstalled()) {
    state.SkipWithError("ImageMagick's convert is not installed");
    return;
  }
  const std::string out = console().root + "/out.ppm";
  // The same 640 x 512 target as a screen-sized open; the paths are single-quoted for the shell.
  const std::string command = "convert '" + path + "' -resize 640x512 '" + out + "'";
  for (auto _ : state) {
    if (std::system(command.c_str()) != 0) state.SkipWithError("convert failed");
  }
}
BENCHMARK(BM_ConvertBigPictureWithImageMagick)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_ThirtyThumbnails(benchmark::State& state) {
  // The thirty 4000 x 3000 files are made once, all with the same bytes, through a lambda that
  // initialises the static.
  static const bool made = [] {
    const std::string bytes = photoJpeg(4000, 3000);
    for (int i = 0; i < 30; ++i) console().put("THUMBS/P" + std::to_string(i) + ".JPG", bytes);
    return true;
  }();
  (void)made;
  for (auto _ : state) {
    // Reset at the start of each round so every round of thirty starts from the same VRAM
    // position.
    screen().gs->VramPointer = kPictureVram;
    for (int i = 0; i < 30; ++i) {
      const std::string path = "mass:/THUMBS/P" + std::to_string(i) + ".JPG";
      if (!loadThumbnail(path.c_str(), i)) state.SkipWithError("a thumbnail did not load");
    }
  }
}
BENCHMARK(BM_ThirtyThumbnails)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_PictureFrameDraw(benchmark::State& state) {
  bigPicture();
  uiState().viewerPicture = ViewerPicture{};
  // The picture is loaded once outside the loop; zoom, pan and fade are set so each frame goes
  // through scaling and fading.
  loadViewerPicture("mass:/BIG.JPG");
  viewer().zoom = 1.6f;
  viewer().panX = 0.3f;
  viewer().fade = 80;
  for (auto _ : state) {
    queuePictureFrame();
    gsQueueExec(screen().gs);
    // Reading a pixel of the host frame keeps the drawing from being treated as unused work.
    benchmark::DoNotOptimize(gsHostFrame().at(320, 200));
  }
}
BENCHMARK(BM_PictureFrameDraw)->Unit(benchmark::kMicrosecond);

// A 4000 x 3000 progressive picture whose last scan repeats 2000 times
// (about 120 KB), and a frame declaring 30000 x 30000 over a 640 x 480
// picture (about 5 KB).
const char* hostilePicture(int which) {
  // Both pictures are made once, on first call.
  static const bool made = [] {
    JpegMake progressive;
    progressive.progressive = true;
    console().put("SCANS.JPG", repeatLastScan(plainJpeg(4000, 3000, 200, 30, 30, progressive), 2000));
    console().put("HUGE.JPG", withDeclaredSize(plainJpeg(640, 480, 200, 30, 30), 30000, 30000));
    return true;
  }();
  (void)made;
  // Any value other than 0 selects the declared-size picture.
  return which == 0 ? "mass:/SCANS.JPG" : "mass:/HUGE.JPG";
}

// Arguments: the picture (0 scans, 1 declared size) and where it is opened
// (0 the viewer, 1 a thumbnail, 2 the skin).
void BM_HostilePicture(benchmark::State& state) {
  const char* path = hostilePicture(int(state.range(0)));
  const int use = int(state.range(1));
  for (auto _ : state) {
    if (use == 0) {
      loadViewerPicture(path);
    } else if (use == 1) {
      screen().gs->VramPointer = kPictureVram;
      loadThumbnail(path, 0);
    } else {
      // snprintf cuts the path to the field's size. imageLoad then takes the skin from this
      // setting.
      std::snprintf(settings().SKIN_FILE, sizeof settings().SKIN_FILE, "%s", path);
      imageLoad(0, nullptr, 0);
    }
  }
  // Cleared afterwards so later skin loads do not pick up the test file.
  settings().SKIN_FILE[0] = '\0';
}
// The product gives six runs, one per picture and place, each a single iteration.
BENCHMARK(BM_HostilePicture)->ArgsProduct({{0, 1}, {0, 1, 2}})->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
