// The font file: an 8 x 16 FNT 2.0 font replaces the built-in glyphs 32-255.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "assets/font_builtin.h"
#include "platform/host/fileio/device.h"
#include "ui/text.h"
#include "ui/ui_state.h"

namespace {

// A device of its own ("uifont:") holding a few files in memory.
struct MemFile : DeviceFile {
  std::vector<uint8_t> bytes;
  int64_t pos = 0;
  int read(void* buffer, int count) override {
    // Reads are clamped to the bytes left; a position past the end makes n negative, so it is
    // clamped to 0 and the read returns nothing.
    int64_t n = std::min<int64_t>(count, int64_t(bytes.size()) - pos);
    if (n < 0) n = 0;
    std::memcpy(buffer, bytes.data() + pos, size_t(n));
    pos += n;
    return int(n);
  }
  int64_t lseek(int64_t offset, int whence) override {
    // SET counts from 0, CUR from pos, and any other whence from the end. A negative target is
    // refused and leaves pos as it was, while a target past the end is allowed.
    int64_t base = whence == FIO_SEEK_SET ? 0 : whence == FIO_SEEK_CUR ? pos : int64_t(bytes.size());
    if (base + offset < 0) return FIO_EINVAL;
    pos = base + offset;
    return pos;
  }
};

struct MemDevice : Device {
  std::map<std::string, std::vector<uint8_t>> files;
  int open(int, const char* path, int, int, std::unique_ptr<DeviceFile>* out) override {
    // The path is the part after "uifont:", such as "/font.fnt". Each open gets its own copy of
    // the bytes and its own position.
    auto it = files.find(path);
    if (it == files.end()) return FIO_ENOENT;
    auto file = std::make_unique<MemFile>();
    file->bytes = it->second;
    *out = std::move(file);
    return 0;
  }
};

// A well-formed font file of `size` bytes whose glyph for code c has every row c.
std::vector<uint8_t> fntFile(size_t size = 1018 + 3584) {
  // The test cases name these header bytes: 1 is the version, 70 and 72 the two resolutions, and
  // 83 the weight.
  std::vector<uint8_t> f(size, 0);
  f[1] = 2;
  f[70] = 0x60;
  f[72] = 0x60;
  f[83] = 0x90;
  // Glyphs begin at byte 1018, 16 bytes each from code 32. The loop stops at the last glyph that
  // fits whole, so the default 4602 bytes hold all 224, and shorter files hold fewer.
  for (int code = 32; code < 256 && 1018 + (code - 32 + 1) * 16 <= int(size); ++code)
    std::memset(&f[size_t(1018 + (code - 32) * 16)], code, 16);
  return f;
}

class FontFile : public ::testing::Test {
 protected:
  void SetUp() override {
    device = std::make_shared<MemDevice>();
    // A fresh device per test. TearDown unregisters it and calls fontLoad("") so that the next
    // test starts from the built-in font.
    registerDevice("uifont", device);
  }
  void TearDown() override {
    unregisterDevice("uifont");
    fontLoad("");
  }
  int load(const std::vector<uint8_t>& bytes) {
    device->files["/font.fnt"] = bytes;
    return fontLoad("uifont:/font.fnt");
  }
  // Compares the whole current font with the built-in one, byte for byte.
  static bool builtin() { return std::memcmp(uiState().currentFont, kBuiltinFont, sizeof uiState().currentFont) == 0; }
  std::shared_ptr<MemDevice> device;
};

}  // namespace

TEST_F(FontFile, AcceptedFontReplacesCodes32To255AndBlanksTheControlCodes) {
  // A result of 1 means accepted. Code 'A' has every row equal to 'A', and code 5, below 32, is
  // all zeros.
  ASSERT_EQ(load(fntFile()), 1);
  EXPECT_EQ(uiState().currentFont['A'][0], 'A');
  EXPECT_EQ(uiState().currentFont[255][15], 255);
  for (int r = 0; r < 16; ++r) EXPECT_EQ(uiState().currentFont[5][r], 0);
  EXPECT_EQ(load(fntFile(4700)), 1) << "4700 bytes is still below the limit";
}

TEST_F(FontFile, RefusedFontsLeaveTheBuiltinFont) {
  struct Case {
    int offset;
    uint8_t value;
    size_t size;
    const char* why;
  } cases[] = {
      {-1, 0, 4701, "4701 bytes is too large"},
      {83, 0xBC, 4602, "weight 700"},
      {0, 1, 4602, "byte 0 not 0"},
      {1, 3, 4602, "version 3"},
      {70, 0x48, 4602, "vertical resolution 72"},
      {72, 0x48, 4602, "horizontal resolution differs"},
      {-1, 0, 1500, "too short to hold the glyphs"},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> bytes = fntFile(c.size);
    if (c.offset >= 0) bytes[size_t(c.offset)] = c.value;
    // Loading a good font first means a refusal must restore the built-in font, not keep the
    // previous file's glyphs.
    load(fntFile());  // start from a loaded file: a refusal must go back to the built-in font
    EXPECT_EQ(load(bytes), 0) << c.why;
    EXPECT_TRUE(builtin()) << c.why;
  }
}

TEST_F(FontFile, EmptyOrMissingPathGivesTheBuiltinFont) {
  EXPECT_EQ(fontLoad(""), 0);
  EXPECT_TRUE(builtin());
  // A missing file is refused like a bad one: 0, with the built-in font in force.
  EXPECT_EQ(fontLoad("uifont:/none.fnt"), 0);
  EXPECT_TRUE(builtin());
}
