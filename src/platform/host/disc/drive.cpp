// The CD/DVD drive calls over the disc of the tray.
#include "platform/host/disc/drive.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/cdvd.h"
#include "platform/host/disc/tray.h"
#include "platform/host/system/host_state.h"

namespace {

// The most a CD holds (80 minutes of 2048-byte sectors); more is a DVD.
constexpr uint64_t kCdCapacity = 360000ull * 2048;

// All drive state lives in the shared host state, so every function here reads and updates the
// same DriveState.
DriveState& drive() { return hostState().disc.drive; }

// Packs modification time (seconds.nanoseconds), size and inode into one text, or "-" when stat
// fails; a rewrite, resize or replacement at the path changes the text.
std::string statText(const std::string& path) {
  struct stat st {};
  if (stat(path.c_str(), &st) != 0) return "-";
  char buf[96];
  std::snprintf(buf, sizeof buf, "%llu.%ld/%lld/%llu", static_cast<unsigned long long>(st.st_mtim.tv_sec),
                st.st_mtim.tv_nsec, static_cast<long long>(st.st_size), static_cast<unsigned long long>(st.st_ino));
  return buf;
}

// A text that changes whenever the disc is put in, swapped or taken out.
std::string discSignature(const std::string& path) {
  if (path.empty()) return "";
  // The type file is part of the signature, so writing or deleting a .type file also makes refresh
  // look at the disc again.
  std::string sig = path + "|" + statText(path) + "|" + statText(hostDiscTypePath(path));
  struct stat st {};
  // For a folder disc, editing a file inside does not change the folder's own stat, so the two
  // entries that detection reads are watched as well.
  if (stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
    sig += "|" + statText(path + "/SYSTEM.CNF") + "|" + statText(path + "/VIDEO_TS");
  }
  return sig;
}

// The code in a type file, or -1.
int typeOverride(const std::string& discPath) {
  // Reads at most 31 bytes and parses them as hex: "12\n" gives 0x12 = 18, while "zz" or "1FF"
  // (511, over 0xFF) give -1 and let detection decide.
  FILE* f = std::fopen(hostDiscTypePath(discPath).c_str(), "r");
  if (!f) return -1;
  char text[32] = {};
  size_t n = std::fread(text, 1, sizeof text - 1, f);
  std::fclose(f);
  text[n] = '\0';
  char* end = nullptr;
  long code = std::strtol(text, &end, 16);
  if (end == text || code < 0 || code > 0xFF) return -1;
  return static_cast<int>(code);
}

// Rebuilds the drive only when the signature changes; the initial "?" never equals a produced
// signature, so the first call always does a full look.
void refresh() {
  DriveState& d = drive();
  std::string path = hostCurrentDiscPath();
  std::string sig = discSignature(path);
  // An unchanged disc keeps its open medium, type and status, including a STOP set by cdStop.
  if (sig == d.signature) return;
  d.signature = sig;
  d.present = !path.empty();
  // openDiscMedium can give null for an unreadable image; present stays true, and detection then
  // yields CDVD_TYPE_ILLEGAL unless a type file forces a code.
  d.medium = d.present ? openDiscMedium(path) : nullptr;
  d.type = CDVD_TYPE_NODISC;
  if (d.present) {
    int forced = typeOverride(path);
    d.type = forced >= 0 ? forced : hostDetectDiscType(d.medium.get());
  }
  d.status = d.present ? CDVD_STAT_PAUSE : CDVD_STAT_OPEN;
}

// The BOOT2 / BOOT values found in SYSTEM.CNF text.
void systemCnfKeys(const std::string& text, bool* boot, bool* boot2) {
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(pos, end - pos);
    // On the last line end equals the size, so pos moves past it and the loop ends.
    pos = end + 1;
    size_t eq = line.find('=');
    if (eq == std::string::npos) continue;
    auto trim = [](std::string s) {
      const char* ws = " \t\r";
      size_t a = s.find_first_not_of(ws);
      if (a == std::string::npos) return std::string();
      return s.substr(a, s.find_last_not_of(ws) - a + 1);
    };
    std::string key = trim(line.substr(0, eq));
    std::string value = trim(line.substr(eq + 1));
    if (value.empty()) continue;
    if (key == "BOOT2") *boot2 = true;
    if (key == "BOOT") *boot = true;
  }
}

}  // namespace

int hostDetectDiscType(DiscMedium* medium) {
  if (!medium) return CDVD_TYPE_ILLEGAL;
  DiscEntry e;
  // A SYSTEM.CNF over 64 KiB is not read; detection falls through to the VIDEO_TS check.
  if (medium->lookup("SYSTEM.CNF", &e) == 0 && !e.isDir && e.size <= 65536) {
    std::string text(e.size, '\0');
    int got = medium->readFile(e, 0, text.data(), static_cast<int>(text.size()));
    if (got >= 0) {
      // readFile may return fewer bytes than asked for, so the text is cut to what was read.
      text.resize(static_cast<size_t>(got));
      bool boot = false, boot2 = false;
      systemCnfKeys(text, &boot, &boot2);
      // BOOT2 wins over BOOT; kCdCapacity is 360000 × 2048 = 737,280,000 bytes, and anything
      // larger is taken as a DVD.
      if (boot2) return medium->totalBytes() > kCdCapacity ? CDVD_TYPE_PS2DVD : CDVD_TYPE_PS2CD;
      if (boot) return CDVD_TYPE_PS1CD;
    }
  }
  if (medium->lookup("VIDEO_TS", &e) == 0 && e.isDir) return CDVD_TYPE_DVDVIDEO;
  return CDVD_TYPE_ILLEGAL;
}

// The shared pointer keeps this medium alive for the caller even if a later refresh swaps the
// drive's medium.
std::shared_ptr<DiscMedium> hostDiscMedium() {
  refresh();
  return drive().medium;
}

int cdInit(int) {
  refresh();
  return 1;
}

int cdGetDiskType() {
  refresh();
  return drive().type;
}

int cdStatus() {
  refresh();
  return drive().status;
}

// Returns 1 even when a sector fails; the failure shows only through cdGetError. Sectors before
// the failing one are filled, later ones are left untouched.
int cdRead(uint32_t lsn, uint32_t sectors, void* buf, const CdReadMode*) {
  refresh();
  DriveState& d = drive();
  if (!d.present || !buf) return 0;
  d.status = CDVD_STAT_PAUSE;
  d.lastError = 0;
  auto* out = static_cast<uint8_t*>(buf);
  for (uint32_t i = 0; i < sectors; ++i) {
    // The byte offset is computed in 64 bits so a large sector count cannot wrap.
    if (!d.medium || !d.medium->readSector(lsn + i, out + uint64_t(i) * CDVD_SECTOR_SIZE)) {
      d.lastError = 0x32;  // the sector is not on the disc
      break;
    }
  }
  return 1;
}

// Does not refresh, so it reports the last cdRead's result even after the disc has changed.
int cdGetError() { return drive().lastError; }

// Both kinds of medium read synchronously inside cdRead, so there is never anything to wait for.
int cdSync(int) { return 0; }

int cdStop() {
  refresh();
  // STOP holds until a disc change, cdRead or cdDiskReady sets PAUSE again.
  if (drive().present) drive().status = CDVD_STAT_STOP;
  return 1;
}

int cdDiskReady(int) {
  refresh();
  DriveState& d = drive();
  if (!d.present) return CDVD_NOT_READY;
  d.status = CDVD_STAT_PAUSE;
  return CDVD_READY;
}
