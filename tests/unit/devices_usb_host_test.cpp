// USB mass storage ("mass:") and the network host ("host:") through the file I/O service.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <set>

#include "platform/fileio.h"
#include "platform/host/system/modules.h"
#include "support/devices_support.h"

namespace {

std::set<std::string> listNames(const char* path) {
  std::set<std::string> names;
  int fd = fioDopen(path);
  if (fd < 0) return names;
  IoDirent e;
  while (fioDread(fd, &e) > 0) names.insert(e.name);
  fioDclose(fd);
  return names;
}

int writeText(const char* path, const std::string& text) {
  int fd = fioOpen(path, FIO_O_WRONLY | FIO_O_CREAT | FIO_O_TRUNC);
  if (fd < 0) return fd;
  int n = fioWrite(fd, text.data(), static_cast<int>(text.size()));
  fioClose(fd);
  return n;
}

std::string readText(const char* path) {
  int fd = fioOpen(path, FIO_O_RDONLY);
  if (fd < 0) return "<" + std::to_string(fd) + ">";
  char buf[256];
  int n = fioRead(fd, buf, sizeof buf);
  fioClose(fd);
  return std::string(buf, n > 0 ? n : 0);
}

int thisYear() {
  time_t now = time(nullptr);
  struct tm tm;
  localtime_r(&now, &tm);
  return tm.tm_year + 1900;
}

}  // namespace

// Loading the drivers is what brings the "mass" units up, and a unit exists exactly when a folder
// of its name sits under the test root, so a folder made on the host later is found without any
// call to the driver.
TEST(UsbMass, AnswersOnlyOnceItsDriverRunsAndForUnitsThatExist) {
  std::string root = devicesOpenRoot("usb");
  ASSERT_FALSE(root.empty());
  IoStat st;
  // Before any driver is loaded, the name answers FIO_ENODEV rather than a missing-file error.
  EXPECT_EQ(fioGetstat("mass0:/", &st), FIO_ENODEV);
  ASSERT_GE(devicesLoadDriver("USBD"), 0);
  ASSERT_GE(devicesLoadDriver("USBHDFSD"), 0);
  EXPECT_EQ(fioGetstat("mass0:/", &st), 0);
  EXPECT_EQ(st.mode & FIO_S_IFMT, FIO_S_IFDIR);
  // No folder "mass1" exists under the root, so unit 1 answers with a negative error even though
  // the driver now runs.
  EXPECT_LT(fioGetstat("mass1:/", &st), 0);
  ::mkdir((root + "/mass3").c_str(), 0755);
  EXPECT_EQ(fioGetstat("mass3:/", &st), 0);
  ASSERT_GE(writeText("mass3:/on3.txt", "three"), 0);
  // Read back through the host file system to confirm that unit 3's files live in the folder
  // "mass3" under the root.
  std::ifstream check(root + "/mass3/on3.txt");
  std::string text;
  check >> text;
  EXPECT_EQ(text, "three");
}

// The stick's folder is looked at on every request: one taken out (removed or
// renamed on the host) answers -19 at once, and the one put in its place gets
// the next writes, never the folder that was there before.
TEST(UsbMass, AStickSwappedOnTheHostIsSeenAtTheNextRequest) {
  std::string root = devicesOpenRoot("usb");
  ASSERT_GE(devicesLoadDriver("USBHDFSD"), 0);
  const std::string stick = root + "/mass2";
  ASSERT_EQ(::mkdir(stick.c_str(), 0755), 0);
  ASSERT_EQ(writeText("mass2:/A.TXT", "first"), 5);
  ASSERT_EQ(::rename(stick.c_str(), (root + "/taken-out").c_str()), 0);
  IoStat st;
  // Each kind of request (stat, remove, open with create, devctl) checks the folder first, so all
  // four answer FIO_ENODEV and the open does not create a new folder.
  EXPECT_EQ(fioGetstat("mass2:/", &st), FIO_ENODEV);
  EXPECT_EQ(fioRemove("mass2:/A.TXT"), FIO_ENODEV);
  EXPECT_EQ(fioOpen("mass2:/A.TXT", FIO_O_WRONLY | FIO_O_CREAT | FIO_O_TRUNC), FIO_ENODEV);
  EXPECT_EQ(fioDevctl("mass2:", 0, nullptr, 0, nullptr, 0), FIO_ENODEV);

  ASSERT_EQ(::mkdir(stick.c_str(), 0755), 0);
  // The same devctl now answers FIO_EINVAL instead of FIO_ENODEV, which shows the unit is present
  // again.
  EXPECT_EQ(fioDevctl("mass2:", 0, nullptr, 0, nullptr, 0), FIO_EINVAL);
  // The new, empty folder does not hold A.TXT, so the read gets FIO_ENOENT, wrapped by readText as
  // "<code>".
  EXPECT_EQ(readText("mass2:/A.TXT"), "<" + std::to_string(FIO_ENOENT) + ">");
  EXPECT_EQ(writeText("mass2:/A.TXT", "second"), 6);
  EXPECT_EQ(readText("mass2:/A.TXT"), "second");
  // The earlier write stays in the renamed folder on the host and is left untouched.
  std::ifstream old(root + "/taken-out/A.TXT");
  std::string text;
  old >> text;
  EXPECT_EQ(text, "first");

  // A file where the folder was is no stick either.
  ASSERT_EQ(::rename(stick.c_str(), (root + "/second-out").c_str()), 0);
  // A plain file with the unit's name does not count as a unit, so both the root and a path below
  // it answer FIO_ENODEV.
  std::ofstream(stick) << "not a folder";
  EXPECT_EQ(fioGetstat("mass2:/", &st), FIO_ENODEV);
  EXPECT_EQ(fioGetstat("mass2:/A.TXT", &st), FIO_ENODEV);
}

TEST(UsbMass, FilesFoldersStatusAndRename) {
  std::string root = devicesOpenRoot("usb");
  ASSERT_GE(devicesLoadDriver("USBHDFSD"), 0);
  // "mass:" with no unit number reaches the same folder as "mass0:" (see the read below), held in
  // the folder "mass" under the root.
  EXPECT_EQ(fioMkdir("mass:/APPS"), 0);
  // A path without the leading slash names the same folder, which already exists.
  EXPECT_EQ(fioMkdir("mass:APPS"), FIO_EEXIST);
  EXPECT_EQ(writeText("mass:APPS/A.ELF", "hello"), 5);
  EXPECT_EQ(readText("mass0:/APPS/A.ELF"), "hello");
  EXPECT_EQ(fioOpen("mass:APPS", FIO_O_RDONLY), FIO_EISDIR);

  IoStat st;
  ASSERT_EQ(fioGetstat("mass:APPS/A.ELF", &st), 0);
  // The mode's top four bits are 0x2000 for a file and 0x1000 for a folder on this device.
  EXPECT_EQ(st.mode & 0xF000, 0x2000u);
  EXPECT_EQ(st.size, 5u);
  EXPECT_EQ(st.hisize, 0u);
  // Bytes 6 and 7 of mtime hold the full year, low byte first.
  EXPECT_EQ(st.mtime[6] | (st.mtime[7] << 8), thisYear());
  ASSERT_EQ(fioGetstat("mass:APPS", &st), 0);
  EXPECT_EQ(st.mode & 0xF000, 0x1000u);

  // A file beyond 4 GiB reports its high word.
  { std::ofstream(root + "/mass/big.bin"); }
  // 5 GiB + 7 is 0x1_4000_0007, so the low word is 0x40000007 (7 + 2^30) and hisize is 1.
  ASSERT_EQ(::truncate((root + "/mass/big.bin").c_str(), (5ll << 30) + 7), 0);
  ASSERT_EQ(fioGetstat("mass:big.bin", &st), 0);
  EXPECT_EQ(st.size, 7u + (1u << 30));
  EXPECT_EQ(st.hisize, 1u);
  int fd = fioOpen("mass:big.bin", FIO_O_RDONLY);
  EXPECT_EQ(fioLseek64(fd, 0, FIO_SEEK_END), (5ll << 30) + 7);
  fioClose(fd);

  // The listing shows "." and ".." and counts big.bin, which was made directly in the host folder
  // "mass".
  EXPECT_EQ(listNames("mass:/"), (std::set<std::string>{".", "..", "APPS", "big.bin"}));

  // Rename through the descriptor: the new path is the folder on the device plus the name.
  fd = fioOpen("mass:APPS/A.ELF", FIO_O_RDONLY);
  ASSERT_GE(fd, 0);
  char newPath[] = "/APPS/B.ELF";
  // Code 0 renames the file behind the open descriptor; the buffer length given includes the
  // terminating NUL.
  EXPECT_EQ(fioIoctl2(fd, 0, newPath, sizeof newPath, nullptr, 0), 0);
  fioClose(fd);
  EXPECT_EQ(listNames("mass:APPS/"), (std::set<std::string>{".", "..", "B.ELF"}));
  EXPECT_EQ(writeText("mass:APPS/C.ELF", "c"), 1);
  fd = fioOpen("mass:APPS/C.ELF", FIO_O_RDONLY);
  char taken[] = "/APPS/B.ELF";
  // fioIoctl takes the same code 0 without lengths, and the target name is already held by B.ELF.
  EXPECT_EQ(fioIoctl(fd, 0, taken), FIO_EEXIST);  // never over an existing entry
  fioClose(fd);
  fd = fioDopen("mass:APPS");
  char folder[] = "/GAMES";
  // Renaming through a directory descriptor moves the whole folder, so B.ELF and C.ELF end up
  // under GAMES.
  EXPECT_EQ(fioIoctl2(fd, 0, folder, sizeof folder, nullptr, 0), 0);
  fioDclose(fd);
  EXPECT_EQ(readText("mass:GAMES/B.ELF"), "hello");

  EXPECT_EQ(fioRmdir("mass:GAMES"), FIO_ENOTEMPTY);
  EXPECT_EQ(fioRemove("mass:GAMES"), FIO_EISDIR);
  EXPECT_EQ(fioRemove("mass:GAMES/B.ELF"), 0);
  EXPECT_EQ(fioRemove("mass:GAMES/C.ELF"), 0);
  EXPECT_EQ(fioRmdir("mass:GAMES"), 0);
  EXPECT_EQ(fioRemove("mass:GAMES/B.ELF"), FIO_ENOENT);

  // Names a USB stick cannot hold are refused and nothing is made.
  for (const char* bad : {"mass:a?b.txt", "mass:a:b", "mass:q\"x", "mass:back\\slash", "mass:p|p"}) {
    SCOPED_TRACE(bad);
    EXPECT_EQ(writeText(bad, "x"), FIO_EINVAL);
    EXPECT_EQ(fioMkdir(bad), FIO_EINVAL);
  }
  // A 256-byte name is too long; 255 is not tried here.
  std::string longName = "mass:" + std::string(256, 'L');
  EXPECT_EQ(writeText(longName.c_str(), "x"), FIO_ENAMETOOLONG);
  // Only big.bin remains in the root, so none of the refused names left an entry behind.
  EXPECT_EQ(listNames("mass:/"), (std::set<std::string>{".", "..", "big.bin"}));

  IoStat times{};
  // Bytes 1 to 5 are seconds, minutes, hours, day and month, and bytes 6 and 7 are 0x07D0, which
  // is 2000.
  uint8_t stamp[8] = {0, 5, 6, 7, 8, 9, 0xD0, 0x07};  // 2000-09-08 07:06:05
  std::memcpy(times.mtime, stamp, 8);
  // FIO_CST_MT asks for the modification time alone to be set from times.
  EXPECT_EQ(fioChstat("mass:big.bin", &times, FIO_CST_MT), 0);
  ASSERT_EQ(fioGetstat("mass:big.bin", &st), 0);
  EXPECT_EQ(std::memcmp(st.mtime, stamp, 8), 0);
}

// A seek whose result the 32-bit call cannot return answers EFBIG and leaves
// the position where it was.
TEST(UsbMass, ASeekPastTheThirtyTwoBitRangeLeavesThePosition) {
  std::string root = devicesOpenRoot("usb");
  ASSERT_FALSE(root.empty());
  ASSERT_GE(devicesLoadDriver("USBD"), 0);
  ASSERT_GE(devicesLoadDriver("USBHDFSD"), 0);
  ASSERT_EQ(writeText("mass:/big.bin", "data"), 4);
  int fd = fioOpen("mass:/big.bin", FIO_O_RDONLY);
  ASSERT_GE(fd, 0);
  // 0x7FFFFFF0 still fits in an int, but 0x7FFFFFF0 + 0x100 = 0x800000F0 does not.
  EXPECT_EQ(fioLseek(fd, 0x7FFFFFF0, FIO_SEEK_SET), 0x7FFFFFF0);
  EXPECT_EQ(fioLseek(fd, 0x100, FIO_SEEK_CUR), FIO_EFBIG);
  EXPECT_EQ(fioLseek(fd, 0, FIO_SEEK_CUR), 0x7FFFFFF0);
  // The file holds only the 4 bytes written, so an 8-byte read returns 4.
  EXPECT_EQ(fioLseek(fd, 0, FIO_SEEK_SET), 0);
  char buf[8] = {};
  EXPECT_EQ(fioRead(fd, buf, sizeof buf), 4);
  fioClose(fd);
}

TEST(NetHost, BackslashPathsYearsFrom1900AndRename) {
  std::string root = devicesOpenRoot("host");
  IoStat st;
  // The "host" device exists only once PS2HOST is loaded.
  EXPECT_EQ(fioGetstat("host:", &st), FIO_ENODEV);
  ASSERT_GE(devicesLoadDriver("PS2HOST"), 0);
  EXPECT_EQ(fioMkdir("host:dir"), 0);
  // Backslashes separate folders on "host:", and the forward-slash read below finds the same file.
  EXPECT_EQ(writeText("host:dir\\f.txt", "text"), 4);
  EXPECT_EQ(readText("host:dir/f.txt"), "text");
  ASSERT_EQ(fioGetstat("host:dir\\f.txt", &st), 0);
  EXPECT_EQ(st.mode & 0x1000, 0u);
  // Unlike "mass:", this device counts the year in bytes 6 and 7 from 1900.
  EXPECT_EQ(st.mtime[6] | (st.mtime[7] << 8), thisYear() - 1900);
  ASSERT_EQ(fioGetstat("host:dir", &st), 0);
  EXPECT_NE(st.mode & 0x1000, 0u);
  EXPECT_EQ(fioOpen("host:dir", FIO_O_RDONLY), FIO_EISDIR);  // the elflist test relies on this
  EXPECT_EQ(listNames("host:"), (std::set<std::string>{".", "..", "dir"}));

  int fd = fioOpen("host:dir\\f.txt", FIO_O_RDONLY);
  char newPath[] = "dir\\g.txt";
  // On "host:" the rename code is 0xFEEDC0DE, and the new path is relative to the device root,
  // without a leading separator.
  EXPECT_EQ(fioIoctl2(fd, static_cast<int>(0xFEEDC0DE), newPath, sizeof newPath, nullptr, 0), 0);
  fioClose(fd);
  EXPECT_EQ(readText("host:dir\\g.txt"), "text");
  EXPECT_EQ(fioRename("host:dir\\g.txt", "host:dir\\h.txt"), 0);
  EXPECT_EQ(readText("host:dir\\h.txt"), "text");
  // ".." cannot climb above the device root.
  EXPECT_LT(fioOpen("host:..\\secret", FIO_O_RDONLY), 0);
}

// Starting the FAKEHOST module image with a folder as its argument makes "host:" answer from that
// folder on "mass:".
TEST(NetHost, RedirectionToALaunchedProgramsFolder) {
  std::string root = devicesOpenRoot("fakehost");
  ASSERT_GE(devicesLoadDriver("USBHDFSD"), 0);
  ASSERT_EQ(fioMkdir("mass:APPS"), 0);
  ASSERT_EQ(writeText("mass:APPS/DATA.BIN", "data"), 4);
  { std::ofstream(root + "/mass/OUTSIDE.BIN") << "no"; }
  std::string image = moduleImageFor("FAKEHOST");
  const char folder[] = "mass:/APPS/";
  // The argument length leaves out the terminating NUL of folder.
  ASSERT_GE(iopRunModuleImage({reinterpret_cast<const uint8_t*>(image.data()), image.size()},
                              static_cast<int>(sizeof folder - 1), folder, nullptr), 0);
  EXPECT_EQ(readText("host:DATA.BIN"), "data");
  EXPECT_EQ(readText("host:\\DATA.BIN"), "data");
  // OUTSIDE.BIN sits one level above the redirected folder, where ".." may not reach.
  EXPECT_LT(fioOpen("host:..\\OUTSIDE.BIN", FIO_O_RDONLY), 0);
  EXPECT_EQ(listNames("host:"), (std::set<std::string>{".", "..", "DATA.BIN"}));

  // The redirection travels with the IOP's state across a program start.
  std::string state = saveIopState();
  iopReset();
  // After the reset, "host:" no longer exists until the saved state is brought back.
  EXPECT_EQ(fioGetstat("host:DATA.BIN", nullptr), FIO_ENODEV);
  restoreIopState(state);
  EXPECT_EQ(readText("host:DATA.BIN"), "data");
}
