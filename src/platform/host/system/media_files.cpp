// Image files kept outside the console root, and files dropped on the window.
#include "platform/host/system/media_files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "platform/fileio.h"
#include "platform/host/disc/tray.h"
#include "platform/host/hdd/apa.h"
#include "platform/host/hdd/disk.h"
#include "platform/host/mc/card_layout.h"
#include "platform/host/mc/card_slots.h"
#include "platform/host/mc/mc_devices.h"
#include "platform/host/system/host_state.h"
#include "platform/host/system/modules.h"

namespace {

constexpr uint64_t kIsoMagicOffset = 16 * 2048 + 1;  // "CD001" in the first volume descriptor

// Opens, reads and closes the file on every call. It is true only when all len bytes came back, so
// a file shorter than offset + len counts as no match rather than as a partial one.
bool readAt(const std::string& path, uint64_t offset, void* buf, size_t len) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  ssize_t n = ::pread(fd, buf, len, off_t(offset));
  ::close(fd);
  return n == ssize_t(len);
}

// True only when the file opens as an APA image and apaLoad reports it formatted; an unformatted
// or unreadable disk image falls through to Unknown in hostMediaKind.
bool formattedDisk(const std::string& path) {
  ApaImage image;
  ApaDisk disk;
  return image.open(path) >= 0 && apaLoad(image, &disk) == ApaState::Formatted;
}

std::string absolute(const std::string& path) {
  // When realpath fails, for example on a file that does not exist, the path is returned as given.
  // The buffer realpath allocates is copied and then freed.
  char* real = ::realpath(path.c_str(), nullptr);
  std::string out = real ? real : path;
  std::free(real);
  return out;
}

// Locks a file against a second Varrow for as long as the run lasts.
bool lockFile(const std::string& path, std::vector<int>* locks, std::string* error) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  // The comma expression stores the message and returns false; nothing is added to *locks then.
  if (fd < 0) return *error = path + ": " + std::strerror(errno), false;
  // LOCK_NB makes a lock held elsewhere fail at once with EWOULDBLOCK instead of waiting. That
  // case gets the in-use message and any other errno its own text. The descriptor is closed only
  // on failure: on success it stays open in *locks, because closing it would drop the lock.
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const bool busy = errno == EWOULDBLOCK;
    *error = path + (busy ? " is in use by another Varrow" : std::string(": ") + std::strerror(errno));
    ::close(fd);
    return false;
  }
  locks->push_back(fd);
  return true;
}

// True when this run holds the file's lock already (a card dropped again).
bool lockedHere(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return false;
  for (int fd : hostState().media.locks) {
    struct stat held {};
    // Device and inode are compared rather than path text, so a card reached by another path or a
    // link still matches a descriptor this run holds.
    if (::fstat(fd, &held) == 0 && held.st_dev == st.st_dev && held.st_ino == st.st_ino) return true;
  }
  return false;
}

// One command-line option: its name for messages, the path it gave, the kind its content must
// have, and the words used when it does not.
struct Wanted {
  const char* option;
  const std::string* path;
  MediaKind kind;
  const char* what;
};

// The files of the run's media, as one text that travels to the loader stage.
std::string saveMedia() {
  const auto& slots = hostState().cards.slots;
  // Always four lines in a fixed order: card 0, card 1, hard-disk image, disc override. With the
  // others empty, a hard-disk path /x gives "\n\n/x\n\n".
  return slots.images[0] + "\n" + slots.images[1] + "\n" + hddHost().imagePath + "\n" + hostDiscOverride() + "\n";
}

void restoreMedia(const std::string& text) {
  std::vector<std::string> lines;
  size_t pos = 0;
  // Splits on '\n'. Because the saved text ends with one, the loop stops at the end without an
  // extra entry, so a saved text yields exactly four lines, empty ones kept as empty strings.
  while (pos < text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(pos, end - pos));
    pos = end + 1;
  }
  // Any other count restores nothing at all, and an empty line further down leaves that medium as
  // it is.
  if (lines.size() != 4) return;
  for (int port = 0; port < 2; ++port)
    if (!lines[port].empty()) mcfs::cardSlotSetImage(port, lines[port]);
  if (!lines[2].empty()) hddHost().imagePath = lines[2];
  if (!lines[3].empty()) hostSetDiscOverride(lines[3]);
}

}  // namespace

MediaFilesState::~MediaFilesState() {
  // Closing each descriptor lets go of its lock; copying is deleted, so each descriptor is closed
  // once.
  for (int fd : locks) ::close(fd);
}

MediaKind hostMediaKind(const std::string& path) {
  struct stat st {};
  // Tests run in a fixed order: folder, card magic at offset 0, ISO descriptor, then APA. A
  // missing path or any entry that is neither folder nor regular file is Unknown.
  if (::stat(path.c_str(), &st) != 0) return MediaKind::Unknown;
  if (S_ISDIR(st.st_mode)) return MediaKind::Disc;
  if (!S_ISREG(st.st_mode)) return MediaKind::Unknown;
  // The card magic is compared without the terminating NUL of kMagic, hence sizeof minus one.
  char magic[sizeof mcfs::kMagic - 1];
  if (readAt(path, 0, magic, sizeof magic) && std::memcmp(magic, mcfs::kMagic, sizeof magic) == 0)
    return MediaKind::Card;
  char iso[5];
  if (readAt(path, kIsoMagicOffset, iso, sizeof iso) && std::memcmp(iso, "CD001", 5) == 0) return MediaKind::Disc;
  if (formattedDisk(path)) return MediaKind::Disk;
  return MediaKind::Unknown;
}

// Under the key "media" the four paths are saved and restored across a program start.
void hostSetupMedia() { registerIopState("media", saveMedia, restoreMedia); }

bool hostUseMediaFiles(const MediaFileOptions& options, std::string* error) {
  const Wanted wanted[] = {
      {"--card0", &options.card[0], MediaKind::Card, "a memory card image"},
      {"--card1", &options.card[1], MediaKind::Card, "a memory card image"},
      {"--hdd", &options.hdd, MediaKind::Disk, "a formatted hard-disk image"},
      {"--disc", &options.disc, MediaKind::Disc, "a disc image (ISO 9660) or a folder"},
  };
  // Locks taken here stay local until every named file has passed; refuse closes them, so a failed
  // call holds no lock and leaves *error set.
  std::vector<int> locks;
  auto refuse = [&](const std::string& why) {
    for (int fd : locks) ::close(fd);
    *error = why;
    return false;
  };
  for (const Wanted& w : wanted) {
    if (w.path->empty()) continue;
    struct stat st {};
    // stat comes first so a missing file is reported with its errno text rather than as the wrong
    // kind.
    if (::stat(w.path->c_str(), &st) != 0)
      return refuse(std::string(w.option) + " " + *w.path + ": " + std::strerror(errno));
    if (hostMediaKind(*w.path) != w.kind)
      return refuse(std::string(w.option) + " " + *w.path + " is not " + w.what);
    // A disc is only read; the others are written and must be one run's alone.
    if (w.kind != MediaKind::Disc && !lockFile(*w.path, &locks, error))
      return refuse(std::string(w.option) + " " + *error);
  }
  // Media are swapped in only after every check passed, so a refusal changes no slot. Each path is
  // made absolute first.
  for (int port = 0; port < 2; ++port)
    if (!options.card[port].empty()) mcfs::cardSlotSetImage(port, absolute(options.card[port]));
  if (!options.hdd.empty()) hddHost().imagePath = absolute(options.hdd);
  if (!options.disc.empty()) hostSetDiscOverride(absolute(options.disc));
  auto& held = hostState().media.locks;
  // The run's locks are kept until MediaFilesState is destroyed.
  held.insert(held.end(), locks.begin(), locks.end());
  return true;
}

bool hostDropFile(const std::string& path, std::string* message) {
  const std::string file = absolute(path);
  switch (hostMediaKind(file)) {
    case MediaKind::Disc:
      hostSetDiscOverride(file);
      *message = file + " is the disc in the drive";
      return true;
    case MediaKind::Card: {
      // Held for the rest of the run against a second Varrow, as --card0 is.
      std::string busy;
      std::vector<int> lock;
      // A card this run has locked already is not locked again. A second flock on a new descriptor
      // of the same file would be refused as busy; lock then stays empty and the card is only
      // mounted.
      if (!lockedHere(file) && !lockFile(file, &lock, &busy)) {
        *message = busy;
        return false;
      }
      const int unit = mcfs::mountVirtualCardHostFile(file);
      // lock holds at most one descriptor. It is closed when the mount failed and otherwise joins
      // the run's locks.
      for (int fd : lock) {
        if (unit < 0) ::close(fd);
        else hostState().media.locks.push_back(fd);
      }
      if (unit < 0) {
        *message = file + (unit == FIO_EBUSY ? " cannot be mounted: both virtual cards are in use, or it is mounted already"
                                             : " cannot be mounted as a virtual card (" + std::to_string(unit) + ")");
        return false;
      }
      *message = file + " is the virtual card vmc" + std::to_string(unit) + ":";
      return true;
    }
    // A hard-disk image is taken only through --hdd at the start, so dropping one changes nothing
    // and returns false.
    case MediaKind::Disk:
      *message = file + " is a hard-disk image: give it with --hdd at the start";
      return false;
    case MediaKind::Unknown:
      break;
  }
  *message = file + " is neither a disc image nor a memory card image";
  return false;
}
