// PSU archives imported onto a memory card through the browser's paste: a
// valid archive of a save with two files, edited by the input, is pasted
// onto card 1, which must stay consistent whatever the archive holds; the
// card is then put back as it was.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "browser/browser_shared.h"
#include "browser/clipboard.h"
#include "browser/paste.h"
#include "browser/psu_format.h"
#include "config/config_file.h"
#include "core/language.h"
#include "core/modules.h"
#include "core/settings.h"
#include "fs/listing.h"
#include "launch/console_state.h"
#include "platform/host/backend/backend.h"
#include "platform/host/backend/headless/headless_backend.h"
#include "platform/host/mc/card_check.h"
#include "platform/iop.h"
#include "platform/mcserv.h"
#include "support/console_root.h"
#include "support/patches.h"

namespace {

std::string cardImage() { return fuzz::consoleRoot() + "/mc1.ps2"; }
std::string pristineCard() { return fuzz::scratchFolder() + "/mc1.pristine"; }

McTable table(uint16_t attr, uint32_t size, const char* name) {
  McTable t{};
  t.attr = attr;
  t.size = size;
  const uint8_t stamp[8] = {0, 9, 8, 7, 6, 5, 0xE8, 0x07};
  std::memcpy(t.created, stamp, 8);
  std::memcpy(t.modified, stamp, 8);
  std::snprintf(t.entryName, sizeof t.entryName, "%s", name);
  return t;
}

// MYSAVE with icon.sys (964 bytes) and data.bin (3000 bytes).
const std::vector<uint8_t>& baseArchive() {
  static std::vector<uint8_t> psu = [] {
    std::vector<uint8_t> out;
    auto header = [&](auto fill) {
      std::vector<uint8_t> h(kPsuHeaderSize);
      fill(h.data());
      out.insert(out.end(), h.begin(), h.end());
    };
    const McTable folder = table(0x8427, 0, "MYSAVE");
    header([&](uint8_t* h) { psuFolderHeader(h, folder, "MYSAVE", 4); });
    header([&](uint8_t* h) { psuDotHeader(h, folder, "."); });
    header([&](uint8_t* h) { psuDotHeader(h, folder, ".."); });
    for (const auto& item : {std::pair<const char*, uint32_t>{"icon.sys", 964}, {"data.bin", 3000}}) {
      const char* name = item.first;
      const uint32_t size = item.second;
      const McTable file = table(0x8497, size, name);
      header([&](uint8_t* h) { psuFileHeader(h, file, name); });
      out.insert(out.end(), size, uint8_t(size));
      out.insert(out.end(), psuFill(size), 0xFF);
    }
    return out;
  }();
  return psu;
}

void setUp() {
  static bool done = false;
  if (done) return;
  done = true;
  hostInstallBackend(std::make_unique<HeadlessBackend>());  // the progress box waits for frames: virtual ones
  fuzz::consoleRoot();
  new ConsoleStateScope;  // the console program's state for the whole run
  installDefaultLanguage();
  iopLoadModule("rom0:MCMAN", 0, nullptr);
  iopLoadModule("rom0:MCSERV", 0, nullptr);
  loadUsbMass();
  std::filesystem::copy_file(cardImage(), pristineCard());
  std::filesystem::create_directories(fuzz::consoleRoot() + "/mass/IN");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  setUp();
  std::vector<uint8_t> archive = baseArchive();
  static const std::vector<fuzz::Area> areas = {{0, 2048}, {2048, 1536}, {0, 1u << 20}};
  // Patches may also lengthen the archive: bytes past its end extend it.
  fuzz::forEachPatch({data, size}, areas, [&](uint64_t offset, std::span<const uint8_t> bytes) {
    if (offset + bytes.size() > archive.size()) archive.resize(offset + bytes.size(), 0);
    std::memcpy(archive.data() + offset, bytes.data(), bytes.size());
  });
  {
    std::ofstream out(fuzz::consoleRoot() + "/mass/IN/SAVE.psu", std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(archive.data()), std::streamsize(archive.size()));
  }
  std::vector<DirEntry> entries(kMaxListing);
  const int n = listDevice("mass:/IN/", entries.data());
  clearClipboard();
  ClipboardRecord& clip = clipboard();
  for (int i = 0; i < n; ++i)
    if (std::strcmp(entries[size_t(i)].name, "SAVE.psu") == 0) clip.entries[clip.count++] = entries[size_t(i)];
  std::snprintf(clip.source, sizeof clip.source, "mass:/IN/");
  static char status[1025];
  if (clip.count == 1) pasteClipboard(status, "mc1:/", 4);
  const mcfs::CardCheck check = mcfs::checkCardFile(cardImage());
  if (!check.ok()) {
    std::fprintf(stderr, "the card is damaged after an import:\n%s\n", check.text().c_str());
    std::abort();
  }
  // A fresh card for the next input: a new file, which the slot takes as a new card.
  std::filesystem::copy_file(pristineCard(), cardImage() + ".next");
  std::filesystem::rename(cardImage() + ".next", cardImage());
  // The card library notices the new card as the browser's next look at the slot does.
  int type = 0, free = 0, format = 0, result = 0;
  mcGetInfo(1, 0, &type, &free, &format);
  mcSync(0, nullptr, &result);
  return 0;
}
