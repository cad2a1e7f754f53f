/*
 * Reaches a PFS partition inside an APA disk image directly from tests, without the console's
 * device layer. piecesFor finds the pieces of the named main partition, and pfsOpen mounts them.
 * Each file helper mounts afresh, does one thing, and drops the mount along with its shared
 * pointer. pfsCheck runs the consistency check on the same pieces without mounting. imageDigest
 * hashes an image file so that sparse holes and stored zeros compare equal.
 */
#include "support/pfs_support.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/fileio.h"
#include "platform/host/hdd/pfs/check.h"
#include "platform/host/hdd/pfs/mkfs.h"

namespace {

// Returns false when the image will not open, does not load as a formatted APA disk, or has no
// main partition of that name; the outputs are set only on success.
bool piecesFor(const std::string& imagePath, const std::string& partition, std::shared_ptr<ApaImage>* image,
               std::vector<pfs::Piece>* pieces) {
  auto img = std::make_shared<ApaImage>();
  if (img->open(imagePath) < 0) return false;
  ApaDisk disk;
  if (apaLoad(*img, &disk) != ApaState::Formatted) return false;
  int mi = apaFindMain(disk, partition);
  if (mi < 0) return false;
  *pieces = pfs::piecesOf(disk, mi);
  *image = img;
  return true;
}

}  // namespace

std::shared_ptr<pfs::Fs> pfsOpen(const std::string& imagePath, const std::string& partition, bool writable,
                                 int* result) {
  std::shared_ptr<ApaImage> image;
  std::vector<pfs::Piece> pieces;
  if (!piecesFor(imagePath, partition, &image, &pieces)) {
    if (result) *result = FIO_ENOENT;
    return nullptr;
  }
  std::shared_ptr<pfs::Fs> fs;
  int r = pfs::Fs::mount(image, pieces, writable, &fs);
  if (result) *result = r;
  return r < 0 ? nullptr : fs;
}

bool pfsPutFile(const std::string& imagePath, const std::string& partition, const std::string& path,
                const std::string& data) {
  auto fs = pfsOpen(imagePath, partition, true);
  if (!fs) return false;
  // Makes each parent folder in turn, skipping the leading slash: "/A/B/F.BIN" makes "/A" then
  // "/A/B". The mkdir results are ignored, so folders that already exist do not stop the write.
  for (size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1))
    fs->mkdir(path.substr(0, slash), 0777);
  std::unique_ptr<DeviceFile> f;
  if (fs->open(path, FIO_O_WRONLY | FIO_O_CREAT | FIO_O_TRUNC, 0666, &f) < 0) return false;
  // A short write returns false, though the partial file stays on the image.
  bool ok = f->write(data.data(), static_cast<int>(data.size())) == static_cast<int>(data.size());
  f->close();
  return ok;
}

std::string pfsGetFile(const std::string& imagePath, const std::string& partition, const std::string& path,
                       bool* ok) {
  if (ok) *ok = false;
  auto fs = pfsOpen(imagePath, partition, false);
  std::unique_ptr<DeviceFile> f;
  if (!fs || fs->open(path, FIO_O_RDONLY, 0, &f) < 0) return {};
  std::string out;
  char buf[65536];
  // Reads in 64 KiB chunks until read returns zero (end of file) or an error; bytes read before an
  // error are still returned, with ok false.
  int n;
  while ((n = f->read(buf, sizeof buf)) > 0) out.append(buf, static_cast<size_t>(n));
  f->close();
  if (ok) *ok = n == 0;
  return out;
}

bool pfsIsDir(const std::string& imagePath, const std::string& partition, const std::string& path) {
  auto fs = pfsOpen(imagePath, partition, false);
  IoStat st;
  return fs && fs->getstat(path, &st) == 0 && (st.mode & FIO_S_IFMT) == FIO_S_IFDIR;
}

bool pfsExists(const std::string& imagePath, const std::string& partition, const std::string& path) {
  auto fs = pfsOpen(imagePath, partition, false);
  IoStat st;
  return fs && fs->getstat(path, &st) == 0;
}

std::vector<std::string> pfsCheck(const std::string& imagePath, const std::string& partition) {
  std::shared_ptr<ApaImage> image;
  std::vector<pfs::Piece> pieces;
  // A single finding stands for an unreachable partition, so a test expecting no findings fails
  // instead of passing on an empty list.
  if (!piecesFor(imagePath, partition, &image, &pieces)) return {"no partition " + partition};
  return pfs::check(image, pieces);
}

std::string imageDigest(const std::string& path) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return "unreadable";
  uint64_t h = 1469598103934665603ull;
  auto mix = [&h](const void* p, size_t n) {
    for (size_t i = 0; i < n; i++) h = (h ^ static_cast<const uint8_t*>(p)[i]) * 1099511628211ull;
  };
  off_t end = ::lseek(fd, 0, SEEK_END);
  // The file length is hashed first, so images that differ only in trailing zeros or holes still
  // get different digests.
  mix(&end, sizeof end);
  std::vector<char> buf(1 << 20);
  static const std::vector<char> zeros(1 << 20, 0);
  // SEEK_DATA gives the next data offset, and -1 once there is none, which ends the loop; a file
  // system without hole support reports the whole file as one data run.
  for (off_t at = ::lseek(fd, 0, SEEK_DATA); at >= 0 && at < end;) {
    off_t hole = ::lseek(fd, at, SEEK_HOLE);
    if (hole < 0) hole = end;
    for (off_t p = at; p < hole;) {
      ssize_t n = ::pread(fd, buf.data(), static_cast<size_t>(std::min<off_t>(hole - p, buf.size())), p);
      if (n <= 0) break;
      // Zero runs hash alike whether stored or a hole: only non-zero blocks count, with their place.
      for (ssize_t b = 0; b < n; b += 512) {
        size_t len = static_cast<size_t>(std::min<ssize_t>(512, n - b));
        if (std::memcmp(buf.data() + b, zeros.data(), len) == 0) continue;
        // Example: a file whose only non-zero block sits at offset 4096 hashes its length, then
        // 4096, then those 512 bytes.
        off_t where = p + b;
        mix(&where, sizeof where);
        mix(buf.data() + b, len);
      }
      p += n;
    }
    at = ::lseek(fd, hole, SEEK_DATA);
  }
  ::close(fd);
  char text[32];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(h));
  return text;
}

bool unpackSparse(const std::string& archive, const std::string& folder) {
  // Extracts (x) a gzip archive (z), recreating holes for sparse members (S), with errors
  // silenced; returns true only when the shell command exits with status 0.
  std::string command = "tar -xSzf '" + archive + "' -C '" + folder + "' 2>/dev/null";
  return std::system(command.c_str()) == 0;
}
