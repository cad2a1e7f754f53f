// Attributes and times of pasted entries, by destination: memory cards take the
// card record, partitions and virtual cards take the times by change-status,
// the host and USB keep the times the device gives.
#include <cstring>

#include "browser/entry_path.h"
#include "browser/paste_state.h"
#include "fs/paths.h"
#include "platform/fileio.h"
#include "platform/mcserv.h"

namespace {

int cardType(const char* path) {
  int type = 0, cmd = 0, result = 0;
  cardWait();
  if (mcGetInfo(cardPort(path), 0, &type, nullptr, nullptr) < 0) return 0;
  mcSync(MC_WAIT, &cmd, &result);
  return type;
}

int cardSetInfo(const char* path, const McTable& table, unsigned mask) {
  cardWait();
  if (mcSetFileInfo(cardPort(path), 0, path + 4, &table, mask) < 0) return -1;
  return cardWait();
}

int changeTimes(const char* path, const McTable& table, unsigned mask) {
  IoStat st{};
  std::memcpy(st.ctime, table.created, 8);
  std::memcpy(st.atime, table.modified, 8);
  std::memcpy(st.mtime, table.modified, 8);
  const int r = fioChstat(path, &st, mask);
  if (hasPrefix(path, "vmc")) flushVirtualCard(path);
  return r;
}

}  // namespace

int applyPastedAttributes(const char* destination, const char* sourcePath, McTable table, bool folder) {
  const bool fromHost = hasPrefix(sourcePath, "host");
  if (hasPrefix(destination, "mc")) {
    if (!folder && cardType(destination) != MC_TYPE_PS2) return 0;
    if (!hasPrefix(sourcePath, "mc")) table.attr = folder ? kAttrPlainFolder : kAttrPlainFile;
    const unsigned mask = fromHost ? MC_INFO_ATTR : MC_INFO_RESTORE;
    cardSetInfo(destination, table, mask);
    return int(mask);
  }
  if (hasPrefix(destination, "host") || hasPrefix(destination, "mass")) return 0;
  const unsigned mask = fromHost ? 0 : (FIO_CST_CT | FIO_CST_AT | FIO_CST_MT);
  changeTimes(destination, table, mask);
  return int(mask);
}

int setCardInformation(const char* destination, const McTable& table) {
  if (hasPrefix(destination, "mc")) return cardSetInfo(destination, table, MC_INFO_RESTORE);
  if (hasPrefix(destination, "vmc")) {
    // A virtual card takes the attribute word through the mode field.
    IoStat st{};
    st.mode = table.attr;
    std::memcpy(st.ctime, table.created, 8);
    std::memcpy(st.atime, table.modified, 8);
    std::memcpy(st.mtime, table.modified, 8);
    const int r = fioChstat(destination, &st, FIO_CST_MODE | FIO_CST_CT | FIO_CST_MT);
    flushVirtualCard(destination);
    return r;
  }
  return -1;
}
