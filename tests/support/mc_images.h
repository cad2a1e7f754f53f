// Helpers for memory-card tests: temporary folders, formatted images, file bytes.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/host/mc/card.h"

namespace mctest {

// A temporary folder removed with everything in it at the end of the test.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  const std::string& path() const { return path_; }
  std::string file(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

// A fixed card time: 2024-05-06 07:08:09 (Japan time).
void fixedTime(uint8_t out[8]);
extern const uint8_t kFixedTime[8];

std::vector<uint8_t> fileBytes(const std::string& path);
void writeBytes(const std::string& path, const std::vector<uint8_t>& bytes);

// Creates a formatted 8 MB card at path (the fixed time) and mounts it.
std::unique_ptr<mcfs::Card> newCard(const std::string& path, bool ecc);
// Mounts an existing image; null when it does not mount.
std::unique_ptr<mcfs::Card> mountCard(const std::string& path, bool readOnly = false, int* result = nullptr);

// Whole-file helpers over a card.
int writeFile(mcfs::Card& card, const std::string& path, const std::vector<uint8_t>& data,
              int flags = FIO_O_WRONLY | FIO_O_CREAT | FIO_O_TRUNC);
int readFile(mcfs::Card& card, const std::string& path, std::vector<uint8_t>* out);
std::vector<uint8_t> pattern(size_t size, uint32_t seed);

// Pages (512 data bytes each) of an image file that differ between two copies.
std::vector<uint32_t> changedPages(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, bool ecc);

// The fixture folder, or empty when ../shared/fixtures is absent.
std::string fixturePath(const std::string& name);

}  // namespace mctest
