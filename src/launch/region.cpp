// consoleRegion: "rom0:ROMVER", its region letter and the video standard.
#include "launch/region.h"

#include <cstring>

#include "launch/launch_state.h"
#include "platform/fileio.h"

namespace {

char regionLetter(char c) {
  // 'A' and 'H' share the letter 'A', 'J' gives 'I', and any other character gives 'X'.
  switch (c) {
    case 'A':
    case 'H': return 'A';
    case 'C': return 'C';
    case 'E': return 'E';
    case 'J': return 'I';
    default: return 'X';
  }
}

}  // namespace

const ConsoleRegion& consoleRegion() {
  LaunchState& launch = launchState();
  ConsoleRegion& region = launch.region;
  // Read once: later calls return the cached result, even one from a failed open.
  if (launch.regionRead) return region;
  launch.regionRead = true;
  // Defaults come first, so a failed open leaves an empty version, 'X' and NTSC.
  std::memset(&region, 0, sizeof region);
  region.letter = 'X';
  region.videoStandard = VIDEO_NTSC;
  int fd = fioOpen("rom0:ROMVER", FIO_O_RDONLY);
  if (fd < 0) return region;
  char text[16] = {};
  int got = fioRead(fd, text, 16);
  fioClose(fd);
  if (got < 0) got = 0;
  // Clamped to 0..15, so a failed read gives an empty string and the terminator index is at most
  // 15.
  if (got > 15) got = 15;
  std::memcpy(region.romVersion, text, static_cast<size_t>(got));
  region.romVersion[got] = '\0';
  region.letter = regionLetter(std::strlen(region.romVersion) > 4 ? region.romVersion[4] : '\0');
  region.videoStandard = region.letter == 'E' ? VIDEO_PAL : VIDEO_NTSC;
  return region;
}
