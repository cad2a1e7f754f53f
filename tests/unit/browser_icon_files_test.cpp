// The save icon files: the title in full-width Shift-JIS with its line break,
// "icon.sys" field by field (and against the real save of the fixture card),
// the icon text laid out in the texture, its run-length packing and the model.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "assets/font_builtin.h"
#include "browser/icon_files.h"
#include "support/mc_images.h"

namespace {

// Tests the writers of a save's icon files. asciiToSjis and fullWidthCode turn ASCII into two-byte
// full-width codes, iconTitleBreak picks the title's line break, and buildIconSys lays both into
// the fixed icon.sys record. drawIconText places built-in glyphs into a texture through
// drawIconGlyph, and packIconTexture rewrites that texture in place as run-length pairs.
// buildIconModel puts the vertices, the animation words and the packed texture into one file.
// Expected values are either fixed numbers or rebuilt from the lower-level helpers, as expected
// and unpack do.
uint32_t le32(const uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24; }
uint16_t le16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }

// Converts into a full title field and keeps only the bytes asciiToSjis reports as written, so the
// terminator is left out.
std::vector<uint8_t> sjis(const char* text) {
  uint8_t field[kIconTitleField];
  const int n = asciiToSjis(field, text);
  return std::vector<uint8_t>(field, field + n);
}

}  // namespace

TEST(IconTitle, EveryPrintableCharacterHasItsFullWidthCode) {
  const std::vector<std::pair<char, uint16_t>> table = {
      {'A', 0x8260}, {'M', 0x826C}, {'Z', 0x8279}, {'a', 0x8281}, {'m', 0x828D}, {'z', 0x829A},
      {'0', 0x824F}, {'5', 0x8254}, {'9', 0x8258}, {' ', 0x8140}, {'!', 0x8149}, {'"', 0x8168},
      {'#', 0x8194}, {'$', 0x8190}, {'%', 0x8193}, {'&', 0x8195}, {'\'', 0x8166}, {'(', 0x8169},
      {')', 0x816A}, {'*', 0x8196}, {'+', 0x817B}, {',', 0x8143}, {'-', 0x817C}, {'.', 0x8144},
      {'/', 0x815E}, {':', 0x8146}, {';', 0x8147}, {'<', 0x8183}, {'=', 0x8181}, {'>', 0x8184},
      {'?', 0x8148}, {'@', 0x8197}, {'[', 0x816D}, {'\\', 0x815F}, {']', 0x816E}, {'^', 0x814F},
      {'_', 0x8151}, {'`', 0x814D}, {'{', 0x816F}, {'|', 0x8162}, {'}', 0x8170}, {'~', 0x8160},
  };
  // The table holds the exact code of a sample of letters and digits and of every punctuation
  // mark.
  for (const auto& [c, code] : table) EXPECT_EQ(fullWidthCode(uint8_t(c)), code) << "'" << c << "'";
  // Every printable character gets a two-byte code with a lead byte of 0x81 or 0x82.
  for (int c = 0x20; c <= 0x7E; ++c) {
    const uint16_t code = fullWidthCode(uint8_t(c));
    EXPECT_TRUE(code >> 8 == 0x81 || code >> 8 == 0x82) << c;
  }
  // Bytes without a full-width form become the full-width question mark.
  for (int c : {0x09, 0x0D, 0x7F, 0xE9, 0xFF}) EXPECT_EQ(fullWidthCode(uint8_t(c)), 0x8148) << c;
}

TEST(IconTitle, ConversionFillsTheFieldWithATerminator) {
  // Codes are stored high byte first: 'R' is 0x8271, 'e' is 0x8285 and 'z' is 0x829A.
  EXPECT_EQ(sjis("Rez"), (std::vector<uint8_t>{0x82, 0x71, 0x82, 0x85, 0x82, 0x9A}));
  EXPECT_EQ(sjis("a 1"), (std::vector<uint8_t>{0x82, 0x81, 0x81, 0x40, 0x82, 0x50}));
  EXPECT_TRUE(sjis("").empty());

  // 33 characters fill the 68-byte field exactly, with the two-byte terminator;
  // anything longer is cut there and never reaches the bytes after the field.
  for (const std::string& text : {std::string(33, 'W'), std::string(36, 'W')}) {
    // Four guard bytes after the 68-byte field are preset to 0xAA, so any write past the field
    // shows up in field[68].
    uint8_t field[kIconTitleField + 4];
    std::memset(field, 0xAA, sizeof field);
    // The count leaves out the terminator: 33 characters * 2 = 66. The 36-character text is cut to
    // the same 66.
    EXPECT_EQ(asciiToSjis(field, text.c_str()), 66) << text.size();
    // The 33rd 'W' is the full-width code 0x8276, at bytes 64 and 65.
    EXPECT_EQ(field[64], 0x82);
    EXPECT_EQ(field[65], 0x76);
    EXPECT_EQ(field[66], 0);
    EXPECT_EQ(field[67], 0);
    EXPECT_EQ(field[68], 0xAA);
  }
}

TEST(IconTitle, LineBreakPosition) {
  const std::vector<std::pair<const char*, int>> table = {
      {"", 32},
      {"Rez", 32},                           // short titles keep the whole first line
      {"ABCDEFGHIJKLMNOP", 32},              // exactly 16 characters: one line
      {"ABCDEFGHIJKLMNOPQ", 32},             // no space: after the 16th character
      {"Grand Prix Racing Season", 22},      // after "Grand Prix " (11 characters)
      {"A BCDEFGHIJKLMNOPQRS", 4},           // after "A "
      {"ABCDEFGHIJKLMNO PQRS", 32},          // a space as the 16th character
      {" BCDEFGHIJKLMNOPQRS", 32},           // a leading space is no place to break
  };
  // The break is a byte offset, two bytes per character: after 11 characters it is 22, and a whole
  // first line of 16 characters is 32. A title longer than 16 characters breaks after the last
  // space among its first 16, unless that space is the very first character.
  for (const auto& [title, offset] : table) EXPECT_EQ(iconTitleBreak(title), offset) << title;
}

TEST(IconSys, FieldsOfAKnownTitle) {
  uint8_t b[kIconSysSize];
  // Every byte is preset to 0xAA, so the checks below show that the builder writes the whole
  // record, zeros included.
  std::memset(b, 0xAA, sizeof b);
  buildIconSys("My Save 1", "icon.icn", b);

  EXPECT_EQ(std::string(reinterpret_cast<char*>(b), 4), "PS2D");
  EXPECT_EQ(le16(b + 0x04), 0);
  // "My Save 1" has 9 characters and fits on one line, so the break offset is the full 32.
  EXPECT_EQ(le16(b + 0x06), 32) << "line break after the first line";
  EXPECT_EQ(le32(b + 0x08), 0u);
  EXPECT_EQ(le32(b + 0x0C), 64u) << "background transparency";
  for (int i = 0x10; i < 0x50; ++i) EXPECT_EQ(b[i], 0) << "corner colours, byte " << i;

  const std::vector<std::pair<int, uint32_t>> words = {
      // light directions (0.5, 0.5, 0.5, 0), (0, 0.4, -0.1, 0), (-0.5, -0.5, 0.5, 0)
      {0x50, 0x3F000000}, {0x54, 0x3F000000}, {0x58, 0x3F000000}, {0x5C, 0},
      {0x60, 0}, {0x64, 0x3ECCCCCD}, {0x68, 0xBDCCCCCD}, {0x6C, 0},
      {0x70, 0xBF000000}, {0x74, 0xBF000000}, {0x78, 0x3F000000}, {0x7C, 0},
      // light colours (0.5, 0.5, 0.5, 0), (0.7, 0.7, 0.7, 0), (0.5, 0.5, 0.5, 0)
      {0x80, 0x3F000000}, {0x84, 0x3F000000}, {0x88, 0x3F000000}, {0x8C, 0},
      {0x90, 0x3F333333}, {0x94, 0x3F333333}, {0x98, 0x3F333333}, {0x9C, 0},
      {0xA0, 0x3F000000}, {0xA4, 0x3F000000}, {0xA8, 0x3F000000}, {0xAC, 0},
      // ambient (1, 1, 1, 0)
      {0xB0, 0x3F800000}, {0xB4, 0x3F800000}, {0xB8, 0x3F800000}, {0xBC, 0},
  };
  for (const auto& [offset, word] : words) EXPECT_EQ(le32(b + offset), word) << std::hex << offset;

  const std::vector<uint8_t> title = sjis("My Save 1");
  ASSERT_EQ(title.size(), 18u);
  // The title field starts at 0xC0. Nine characters take 18 bytes, and the rest of the 68-byte
  // field, up to 0x104, is zero.
  EXPECT_EQ(std::vector<uint8_t>(b + 0xC0, b + 0xC0 + 18), title);
  for (int i = 0xC0 + 18; i < 0x104; ++i) EXPECT_EQ(b[i], 0) << "after the title, byte " << i;
  // The one icon file name fills three zero-padded 64-byte name fields, at 0x104, 0x144 and 0x184.
  for (int field : {0x104, 0x144, 0x184}) {
    EXPECT_STREQ(reinterpret_cast<char*>(b + field), "icon.icn") << std::hex << field;
    for (int i = field + 8; i < field + 64; ++i) EXPECT_EQ(b[i], 0) << i;
  }
  for (int i = 0x1C4; i < kIconSysSize; ++i) EXPECT_EQ(b[i], 0) << i;
}

// The real save on the fixture card: the fields a reader of card images takes
// the title from have the same layout as what is written here.
TEST(IconSys, AgreesWithTheRealSaveOfTheFixtureCard) {
  const std::string image = mctest::fixturePath("mc01.ps2");
  // The test is skipped, not failed, when the fixture image cannot be found.
  if (image.empty()) GTEST_SKIP() << "../shared/fixtures absent";
  auto card = mctest::mountCard(image, true);
  ASSERT_TRUE(card);
  std::vector<uint8_t> real;
  // readFile gives a negative value on failure, and the saved record must be exactly kIconSysSize
  // bytes long.
  ASSERT_GE(mctest::readFile(*card, "/BESCES-50501REZ/icon.sys", &real), 0);
  ASSERT_EQ(real.size(), size_t(kIconSysSize));

  uint8_t made[kIconSysSize];
  buildIconSys("Rez", "rez.ico", made);
  EXPECT_EQ(std::memcmp(real.data(), made, 4), 0) << "magic";
  EXPECT_EQ(le16(real.data() + 6), le16(made + 6)) << "line break";
  EXPECT_EQ(std::memcmp(real.data() + 0xC0, made + 0xC0, kIconTitleField), 0) << "title";
  // The range from 0x104 up to 0x1C4 covers all three name fields at once.
  EXPECT_EQ(std::memcmp(real.data() + 0x104, made + 0x104, 0x1C4 - 0x104), 0) << "icon file names";
  // The first light direction is the same too.
  EXPECT_EQ(std::memcmp(real.data() + 0x50, made + 0x50, 16), 0);
}

namespace {

// One glyph and the texel position of its cell, used to rebuild an expected texture cell by cell.
struct Placed {
  int glyph, x, y;
};

// Draws each listed cell into a zeroed kIconTexels texture with drawIconGlyph. Comparing against
// this checks the layout, not the glyph shapes.
IconTexture expected(const std::vector<Placed>& cells) {
  IconTexture t(kIconTexels, 0);
  for (const Placed& p : cells) drawIconGlyph(t, p.glyph, p.x, p.y);
  return t;
}

// The texture drawIconText makes when starting from zero at position 0, 0.
IconTexture drawn(const char* text) {
  IconTexture t(kIconTexels, 0);
  drawIconText(t, text, 0, 0);
  return t;
}

}  // namespace

TEST(IconText, LayoutRules) {
  // Icon glyph numbers start at kIconGlyphBase. In these cases the two-cell icon n uses base + 2n
  // and base + 2n + 1, and icon 5 uses base + 10.
  const int icon = kIconGlyphBase;
  const struct {
    const char* what;
    const char* text;
    std::vector<Placed> cells;
  } cases[] = {
      {"nine characters: the ninth starts the second line", "ABCDEFGHI",
       {{'A', 0, 0}, {'B', 16, 0}, {'C', 32, 0}, {'D', 48, 0}, {'E', 64, 0}, {'F', 80, 0}, {'G', 96, 0},
        {'H', 112, 0}, {'I', 0, 32}}},
      {"carriage return starts a new line", "A\rB\r\rC", {{'A', 0, 0}, {'B', 0, 32}, {'C', 0, 96}}},
      {"tab moves half a cell", "A\tB\tC", {{'A', 0, 0}, {'B', 24, 0}, {'C', 48, 0}}},
      {"vertical tab moves half a line", "A\vB", {{'A', 0, 0}, {'B', 0, 16}}},
      {"a pad icon takes two cells", "\xff" "0A", {{icon, 0, 0}, {icon + 1, 16, 0}, {'A', 32, 0}}},
      {"icons 5 to 9 take one cell", "\xff" "5A", {{icon + 10, 0, 0}, {'A', 16, 0}}},
      {"an icon at the end of a line loses its right half", "ABCDEFG\xff" "1B",
       {{'A', 0, 0}, {'B', 16, 0}, {'C', 32, 0}, {'D', 48, 0}, {'E', 64, 0}, {'F', 80, 0}, {'G', 96, 0},
        {icon + 2, 112, 0}, {'B', 0, 32}}},
      {"glyphs past the icon table draw as '_'", "\xff" "=", {{'_', 0, 0}, {'_', 16, 0}}},
      {"an unknown escape draws nothing", "\xff" "AB", {{'B', 0, 0}}},
      {"a fifth line is left out", "A\rB\rC\rD\rE", {{'A', 0, 0}, {'B', 0, 32}, {'C', 0, 64}, {'D', 0, 96}}},
  };
  // Cells are 16 texels wide and 32 tall, eight to a line and four lines deep, so the ninth
  // character lands at 0, 32. A tab adds 8 to x after the glyph, so with A at 0, B lands at 16 + 8
  // = 24. A vertical tab adds 16 to y.
  for (const auto& c : cases) EXPECT_TRUE(drawn(c.text) == expected(c.cells)) << c.what;

  // Thirty-three characters: four full lines, the last one left out.
  const std::string full(33, 'X');
  std::vector<Placed> cells;
  // Cell i sits at x = 16 * (i % 8) and y = 32 * (i / 8). The 33rd X would start a fifth line and
  // is not drawn.
  for (int i = 0; i < 32; ++i) cells.push_back({'X', 16 * (i % 8), 32 * (i / 8)});
  EXPECT_TRUE(drawn(full.c_str()) == expected(cells));
}

TEST(IconText, AGlyphCoversItsWholeCellTwoTexelsAPixel) {
  // The texture starts fully lit, so the check also proves that unset glyph texels inside the cell
  // are cleared to 0.
  IconTexture t(kIconTexels, kIconLit);
  drawIconGlyph(t, 'A', 16, 32);
  for (int y = 0; y < kIconTextureSide; ++y) {
    for (int x = 0; x < kIconTextureSide; ++x) {
      const uint16_t texel = t[size_t(y * kIconTextureSide + x)];
      if (x < 16 || x >= 32 || y < 32 || y >= 64) {
        ASSERT_EQ(texel, kIconLit) << "outside the cell " << x << "," << y;
      } else {
        // Each font row is one byte with its most significant bit leftmost. Every font pixel
        // covers a 2 by 2 block, so texel 16 + x, 32 + y reads bit x / 2 of row y / 2.
        const bool set = kBuiltinFont['A'][(y - 32) / 2] & (0x80 >> ((x - 16) / 2));
        ASSERT_EQ(texel, set ? kIconLit : 0) << x << "," << y;
      }
    }
  }
  // The icon maker always draws with the built-in glyphs, icon halves included.
  IconTexture half(kIconTexels, 0);
  // Glyph numbers from kIconGlyphBase on draw the builtinIconGlyph rows. Only the top-left texel
  // of each 2 by 2 block is checked.
  drawIconGlyph(half, kIconGlyphBase + 3, 0, 0);
  const uint8_t* rows = builtinIconGlyph(3);
  for (int i = 0; i < 16; ++i)
    for (int j = 0; j < 8; ++j)
      EXPECT_EQ(half[size_t(2 * i * kIconTextureSide + 2 * j)], (rows[i] & (0x80 >> j)) ? kIconLit : 0);
}

namespace {

// Expands run-length pairs, each a count followed by a value, back into texels. A trailing odd
// word is ignored.
IconTexture unpack(const IconTexture& pairs) {
  IconTexture t;
  for (size_t i = 0; i + 1 < pairs.size(); i += 2) t.insert(t.end(), pairs[i], pairs[i + 1]);
  return t;
}

}  // namespace

TEST(IconTexturePacking, RunsCoverEveryTexel) {
  IconTexture empty(kIconTexels, 0);
  // An all-zero texture becomes a single run of 16384 texels of 0, which takes 4 bytes.
  EXPECT_EQ(packIconTexture(empty), 4);
  EXPECT_EQ(empty, (IconTexture{16384, 0}));

  for (const char* text : {"A", "Hello\rWorld!", "\xff" "0\xff" "1\xff" "2\tWWWW\rMMMMMMMMMMMMMMMMMMMMMMMMMMM"}) {
    const IconTexture original = drawn(text);
    IconTexture packed = original;
    const int bytes = packIconTexture(packed);
    // The return value is the packed size in bytes, two per 16-bit word, and in these texts it
    // stays within the 32768 bytes of the raw texture.
    EXPECT_EQ(bytes, int(packed.size() * 2));
    EXPECT_LE(bytes, 32768) << text;
    EXPECT_EQ(unpack(packed), original) << text;
    // Every run counts at least 2 texels.
    for (size_t i = 0; i < packed.size(); i += 2) EXPECT_GE(packed[i], 2) << text;
  }
}

TEST(IconModel, LayoutOfTheFile) {
  const std::vector<uint8_t> m = buildIconModel("Hi");
  IconTexture packed = drawn("Hi");
  const int packedBytes = packIconTexture(packed);
  // The 20 + 16 bytes after the vertices hold the nine animation words checked below plus the
  // 4-byte packed size. The packed texture follows them.
  ASSERT_EQ(m.size(), size_t(20 + 12 * 24 + 20 + 16 + 4 + packedBytes));
  const uint8_t* p = m.data();

  EXPECT_EQ(le32(p), 0x00010000u);
  EXPECT_EQ(le32(p + 4), 1u);
  EXPECT_EQ(le32(p + 8), 0x0Eu);
  EXPECT_EQ(le32(p + 12), 0x3F800000u);
  // The last header word is 12, the number of vertices that follow.
  EXPECT_EQ(le32(p + 16), 12u);

  // Vertex 0 (front) and 6 (back) in full, then the corners of all twelve.
  const std::vector<int16_t> v0 = {-10240, -18432, 0, 0, 0, 0, 4096, 0, 4096, 0};
  const std::vector<int16_t> v6 = {10240, -18432, 0, 0, 0, 0, -4096, 0, 4096, 0};
  // Vertex 6 mirrors vertex 0: x and the z of the normal change sign.
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(int16_t(le16(p + 20 + 2 * i)), v0[size_t(i)]) << "vertex 0 word " << i;
    EXPECT_EQ(int16_t(le16(p + 20 + 6 * 24 + 2 * i)), v6[size_t(i)]) << "vertex 6 word " << i;
  }
  const int corners[12][4] = {{-10240, -18432, 4096, 0}, {10240, -18432, 0, 0},     {10240, 2048, 0, 4096},
                              {10240, 2048, 0, 4096},     {-10240, 2048, 4096, 4096}, {-10240, -18432, 4096, 0},
                              {10240, -18432, 4096, 0},   {-10240, -18432, 0, 0},    {-10240, 2048, 0, 4096},
                              {-10240, 2048, 0, 4096},    {10240, 2048, 4096, 4096},  {10240, -18432, 4096, 0}};
  for (int v = 0; v < 12; ++v) {
    // Each vertex takes 24 bytes. The first six have a normal z of 4096 and the last six -4096,
    // and all twelve carry colour 0x80808080.
    const uint8_t* vertex = p + 20 + 24 * v;
    EXPECT_EQ(int16_t(le16(vertex)), corners[v][0]) << v;
    EXPECT_EQ(int16_t(le16(vertex + 2)), corners[v][1]) << v;
    EXPECT_EQ(int16_t(le16(vertex + 12)), v < 6 ? 4096 : -4096) << "normal z of " << v;
    EXPECT_EQ(int16_t(le16(vertex + 16)), corners[v][2]) << v;
    EXPECT_EQ(int16_t(le16(vertex + 18)), corners[v][3]) << v;
    EXPECT_EQ(le32(vertex + 20), 0x80808080u) << "colour of " << v;
  }

  // The animation block starts right after the twelve vertices, at 20 + 288 = 308.
  const uint8_t* anim = p + 20 + 12 * 24;
  const uint32_t animation[] = {1, 1, 0x3F800000, 0, 1, 0, 1, 1, 1};
  for (int i = 0; i < 9; ++i) EXPECT_EQ(le32(anim + 4 * i), animation[i]) << "animation word " << i;
  // The packed size sits 36 bytes into the block, at 344, and the packed pairs start at 348.
  EXPECT_EQ(le32(anim + 36), uint32_t(packedBytes));
  IconTexture stored;
  for (int i = 0; i < packedBytes / 2; ++i) stored.push_back(le16(anim + 40 + 2 * i));
  EXPECT_EQ(unpack(stored), drawn("Hi"));

  // An empty text packs to the single pair (16384, 0).
  const std::vector<uint8_t> empty = buildIconModel("");
  // An empty text still yields a whole model, with a 4-byte texture holding one run.
  ASSERT_EQ(empty.size(), size_t(20 + 12 * 24 + 20 + 16 + 4 + 4));
  EXPECT_EQ(le32(empty.data() + 344), 4u);
  EXPECT_EQ(le16(empty.data() + 348), 16384);
  EXPECT_EQ(le16(empty.data() + 350), 0);
}
