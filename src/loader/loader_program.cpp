// Reading the program through the device layer and telling what it is.
#include <cstring>

#include "loader/loader.h"
#include "platform/fileio.h"

namespace {

// Largest file accepted (512 MiB). readProgram refuses empty files and files larger than this.
constexpr int kMaxProgramBytes = 512 * 1024 * 1024;
// ELF e_machine values for MIPS and x86-64, compared with the little-endian 16-bit field at offset
// 18.
constexpr unsigned kMachineMips = 8;
constexpr unsigned kMachineX86_64 = 62;

}  // namespace

// Only paths starting with "pfs0" are rewritten. The name after the last '/' (or, when there is
// none, after the last ':') is put after "host:", so "pfs0:X.ELF" gives "host:X.ELF". A "pfs0"
// path with neither character is returned unchanged.
std::string programArgv0(const std::string& loadPath) {
  if (loadPath.compare(0, 4, "pfs0") != 0) return loadPath;
  size_t cut = loadPath.rfind('/');
  if (cut == std::string::npos) cut = loadPath.rfind(':');
  if (cut == std::string::npos) return loadPath;
  return "host:" + loadPath.substr(cut + 1);
}

bool readProgram(const std::string& path, std::vector<unsigned char>* bytes) {
  int fd = fioOpen(path.c_str(), FIO_O_RDONLY);
  if (fd < 0) return false;
  int64_t size = fioLseek64(fd, 0, FIO_SEEK_END);
  // The size comes from seeking to the end. The file must then seek back to offset 0 before any
  // bytes are read.
  bool ok = size > 0 && size <= kMaxProgramBytes && fioLseek64(fd, 0, FIO_SEEK_SET) == 0;
  if (ok) {
    bytes->resize(static_cast<size_t>(size));
    size_t done = 0;
    while (ok && done < bytes->size()) {
      // Reads at most 1 MiB per call. Any read returning zero or less fails the whole load, and
      // the descriptor is closed in every case.
      int chunk = static_cast<int>(std::min<size_t>(bytes->size() - done, 1 << 20));
      int got = fioRead(fd, bytes->data() + done, chunk);
      if (got <= 0) ok = false;
      else done += static_cast<size_t>(got);
    }
  }
  fioClose(fd);
  return ok;
}

ProgramKind programKind(const std::vector<unsigned char>& b) {
  // At least 20 bytes are needed to reach the machine field. The file must also carry the ELF
  // magic and the little-endian data byte (offset 5 equal to 1); type and machine are then read as
  // little-endian 16-bit values.
  if (b.size() < 20 || std::memcmp(b.data(), "\x7f" "ELF", 4) != 0 || b[5] != 1) return ProgramKind::Other;
  unsigned type = b[16] | b[17] << 8;
  unsigned machine = b[18] | b[19] << 8;
  // A Host program must be 64-bit class (offset 4 equal to 2) and of executable type 2. A Console
  // program needs only the MIPS machine and type 2, with either class.
  if (machine == kMachineX86_64 && b[4] == 2 && type == 2) return ProgramKind::Host;
  if (machine == kMachineMips && type == 2) return ProgramKind::Console;
  return ProgramKind::Other;
}
