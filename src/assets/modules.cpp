// The built-in module images. Off the console each image names the host driver
// that stands in for the module: "VARROW-IRX:", the driver's name and a NUL.
#include "assets/modules.h"

#include <array>

namespace {

// Each array is "VARROW-IRX:" joined with the driver name by literal concatenation, and the array
// keeps the closing NUL.
#define VARROW_IRX(name, driver) const unsigned char name[] = "VARROW-IRX:" driver

VARROW_IRX(poweroff_irx, "POWEROFF");
VARROW_IRX(iomanx_irx, "IOMANX");
VARROW_IRX(filexio_irx, "FILEXIO");
VARROW_IRX(ps2atad_irx, "PS2ATAD");
VARROW_IRX(ps2dev9_irx, "PS2DEV9");
VARROW_IRX(ps2ip_irx, "PS2IP");
VARROW_IRX(ps2smap_irx, "SMAP");
VARROW_IRX(ps2hdd_irx, "PS2HDD");
VARROW_IRX(ps2fs_irx, "PS2FS");
VARROW_IRX(ps2netfs_irx, "PS2NETFS");
VARROW_IRX(usbd_irx, "USBD");
VARROW_IRX(usbhdfsd_irx, "USBHDFSD");
VARROW_IRX(mcman_irx, "MCMAN");
VARROW_IRX(mcserv_irx, "MCSERV");
VARROW_IRX(cdvd_irx, "CDVD");
// testcdmod is served by the same CDVD driver as cdvd_fs.
VARROW_IRX(testcdmod_irx, "CDVD");
VARROW_IRX(ps2ftpd_irx, "PS2FTPD");
VARROW_IRX(ps2host_irx, "PS2HOST");
VARROW_IRX(vmc_fs_irx, "VMCFS");
VARROW_IRX(fakehost_irx, "FAKEHOST");
VARROW_IRX(ps2kbd_irx, "PS2KBD");
VARROW_IRX(hdldsvr_irx, "HDLDSVR");
VARROW_IRX(allowdvdv_irx, "ALLOWDVDV");

#undef VARROW_IRX

// N counts the closing NUL, so "VARROW-IRX:CDVD" (15 characters) gives a 16-byte span.
template <size_t N>
constexpr std::span<const uint8_t> bytes(const unsigned char (&image)[N]) {
  return {image, N};
}

// In the order of Irx.
const std::array<std::span<const uint8_t>, static_cast<size_t>(Irx::Count)> kImages = {
    bytes(poweroff_irx),  bytes(iomanx_irx),    bytes(filexio_irx),   bytes(ps2atad_irx),
    bytes(ps2dev9_irx),   bytes(ps2ip_irx),     bytes(ps2smap_irx),   bytes(ps2hdd_irx),
    bytes(ps2fs_irx),     bytes(ps2netfs_irx),  bytes(usbd_irx),      bytes(usbhdfsd_irx),
    bytes(mcman_irx),     bytes(mcserv_irx),    bytes(cdvd_irx),      bytes(testcdmod_irx),
    bytes(ps2ftpd_irx),   bytes(ps2host_irx),   bytes(vmc_fs_irx),    bytes(fakehost_irx),
    bytes(ps2kbd_irx),    bytes(hdldsvr_irx),   bytes(allowdvdv_irx),
};

}  // namespace

// The table must list images in Irx order. Any index at or past the table size, including
// Irx::Count, gives an empty span.
std::span<const uint8_t> irxImage(Irx module) {
  size_t i = static_cast<size_t>(module);
  return i < kImages.size() ? kImages[i] : std::span<const uint8_t>{};
}
