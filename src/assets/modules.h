// The IOP modules the program carries in its own image, each a byte array with
// its size. Names are those of the modules' identification records where they
// have one.
#pragma once
#include <cstdint>
#include <span>

enum class Irx : int {
  Poweroff_Handler,
  File_Manager,      // IOX/File_Manager
  File_Manager_Rpc,  // IOX/File_Manager_Rpc
  atad,
  dev9,
  TcpIp_Stack,       // TCP/IP Stack
  smap_driver,
  hdd_driver,
  pfs_driver,
  PS2_TcpFileDriver,
  usbd,
  usbhdfsd,
  mcman_cex,
  mcserv,
  cdvd_fs,           // the CD/DVD file system (no identification name)
  testcdmod,
  ftp_server,        // no identification name
  host_client,       // no identification name
  vmc_fs,
  fakehost,
  usb_keyboard,      // no identification name
  hdl_info,          // the hard-disk game information server (no identification name)
  AllowDVDV,
  Count,
};

// The image of a built-in module.
std::span<const uint8_t> irxImage(Irx module);
