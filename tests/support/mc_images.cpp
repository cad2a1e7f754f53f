/*
 * Helpers for memory-card tests. Cards are created and mounted with one fixed timestamp, so their
 * images come out the same on every run. Files go in through open, write and close and come out
 * through open, read and close. Raw images can be compared page by page.
 */
#include "support/mc_images.h"

#include "support/temp_dirs.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/host/mc/card_format.h"

namespace mctest {

const uint8_t kFixedTime[8] = {0, 9, 8, 7, 6, 5, 0xE8, 0x07};

void fixedTime(uint8_t out[8]) {
  for (int i = 0; i < 8; ++i) out[i] = kFixedTime[i];
}

TempDir::TempDir() : path_(testTempDir("mc")) {}

TempDir::~TempDir() {
  // An empty path, left when no temporary folder could be made, removes nothing.
  if (!path_.empty()) removeTestTree(path_);
}

std::vector<uint8_t> fileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) return {};
  // The file was opened at its end, so tellg gives its size.
  std::vector<uint8_t> bytes(static_cast<size_t>(in.tellg()));
  in.seekg(0);
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return bytes;
}

void writeBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::unique_ptr<mcfs::Card> newCard(const std::string& path, bool ecc) {
  // Every new card gets the 8 MB cluster count and the fixed timestamp; a negative create result
  // gives null.
  if (mcfs::createCardFile(path, ecc, mcfs::kClusters8MB, fixedTime) < 0) return nullptr;
  return mountCard(path);
}

std::unique_ptr<mcfs::Card> mountCard(const std::string& path, bool readOnly, int* result) {
  int error = 0;
  auto store = mcfs::openHostImage(path, readOnly, &error);
  if (!store) {
    // When given, result receives the host-open error here; otherwise it receives the code of the
    // first step that failed, or 0.
    if (result) *result = error;
    return nullptr;
  }
  std::unique_ptr<mcfs::CardImage> image;
  int r = mcfs::CardImage::open(std::move(store), &image);
  std::unique_ptr<mcfs::Card> card;
  // The mount runs only when the image opened; otherwise r keeps the image's error.
  if (r == 0) r = mcfs::Card::mount(std::move(image), &card, fixedTime);
  if (result) *result = r;
  return card;
}

int writeFile(mcfs::Card& card, const std::string& path, const std::vector<uint8_t>& data, int flags) {
  std::shared_ptr<mcfs::OpenNode> node;
  if (int r = card.open(path, flags, &node); r < 0) return r;
  // Empty data skips the write, but the file is still opened and closed.
  int r = data.empty() ? 0 : card.write(*node, 0, data.data(), static_cast<uint32_t>(data.size()));
  int c = card.close(*node);
  // A write error comes before a close error; on success the write's result is returned, or 0 for
  // empty data.
  return r < 0 ? r : c < 0 ? c : r;
}

int readFile(mcfs::Card& card, const std::string& path, std::vector<uint8_t>* out) {
  std::shared_ptr<mcfs::OpenNode> node;
  if (int r = card.open(path, FIO_O_RDONLY, &node); r < 0) return r;
  // The buffer is sized to the entry's length, and close's result is ignored.
  out->assign(node->entry.length(), 0);
  int r = out->empty() ? 0 : card.read(*node, 0, out->data(), static_cast<uint32_t>(out->size()));
  card.close(*node);
  return r;
}

std::vector<uint8_t> pattern(size_t size, uint32_t seed) {
  std::vector<uint8_t> v(size);
  // The same size and seed always give the same bytes, and seed 0 still starts from the nonzero
  // state 1.
  uint32_t x = seed * 2654435761u + 1;
  for (auto& b : v) {
    x ^= x << 13, x ^= x >> 17, x ^= x << 5;
    b = static_cast<uint8_t>(x);
  }
  return v;
}

std::vector<uint32_t> changedPages(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, bool ecc) {
  std::vector<uint32_t> pages;
  // Pages are 528 bytes with ECC and 512 without. A trailing partial page and bytes beyond the
  // shorter image are not compared. Two 1056-byte ECC images that differ at byte 600 report page
  // 1.
  size_t stride = ecc ? 528 : 512;
  size_t n = std::min(a.size(), b.size()) / stride;
  for (size_t p = 0; p < n; ++p)
    if (!std::equal(a.begin() + p * stride, a.begin() + (p + 1) * stride, b.begin() + p * stride))
      pages.push_back(static_cast<uint32_t>(p));
  return pages;
}

std::string fixturePath(const std::string& name) {
  std::string path = std::string(VARROW_SHARED_DIR) + "/fixtures/" + name;
  // A fixture that is missing or unreadable gives an empty string.
  return access(path.c_str(), R_OK) == 0 ? path : std::string();
}

}  // namespace mctest
