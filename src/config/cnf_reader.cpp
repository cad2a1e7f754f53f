/*
 * Loads a CNF file whole, splits it in place into key/value pairs, and finds the first port with a
 * formatted memory card. `readCnfText` must run first. `nextCnfPair` then writes NULs into that
 * buffer and moves a cursor forward through it, so each buffer is walked once, from start to end.
 * A key starts with a byte from 0x41 to 0x7F and goes on with such bytes or digits. A line that
 * starts with any other significant byte is skipped whole as a comment.
 */
#include "config/cnf_reader.h"

#include <cstdlib>

#include "fs/paths.h"
#include "platform/debug.h"
#include "platform/fileio.h"
#include "platform/mcserv.h"

namespace {

using Byte = unsigned char;

// NUL is not a blank, so `skipBlanks` always stops at the end of the text. Every other control
// byte and the space are blanks, including `'\r'` and `'\n'`, so `skipBlanks` crosses line breaks.
bool isBlank(char c) { return Byte(c) >= 0x01 && Byte(c) <= 0x20; }
bool isLineEnd(char c) { return c == '\r' || c == '\n'; }
bool isKeyStart(char c) { return Byte(c) >= 0x41 && Byte(c) <= 0x7F; }
bool isKeyByte(char c) { return isKeyStart(c) || (c >= '0' && c <= '9'); }

char* skipBlanks(char* p) {
  while (isBlank(*p)) ++p;
  return p;
}

}  // namespace

char* readCnfText(const char* path) {
  char prepared[kPathBytes];
  if (toDevicePath(path, prepared) < 0) return nullptr;
  int fd = fioOpen(prepared, FIO_O_RDONLY);
  if (fd < 0) return nullptr;
  int size = fioLseek(fd, 0, FIO_SEEK_END);
  dbgPrintf("CNF_size=%d\n", size);
  fioLseek(fd, 0, FIO_SEEK_SET);
  // The size is taken before the read. A negative size (the seek failed) gives null, after the
  // descriptor is closed.
  if (size < 0) {
    fioClose(fd);
    return nullptr;
  }
  // One byte more than the file for the closing NUL, so an empty file gives a one-byte empty text.
  char* text = static_cast<char*>(std::malloc(size_t(size) + 1));
  if (!text) {
    fioClose(fd);
    return nullptr;
  }
  int got = fioRead(fd, text, size);
  fioClose(fd);
  // A short read ends the text where the data ends, never in stale bytes.
  text[got < 0 ? 0 : got] = '\0';
  return text;
}

// Example: for "A = 1\nB=2", the bytes from the key's end through the equals sign become NUL, so
// key is "A". The value is "1" with its line end turned into NUL, and the cursor moves to "B".
// Blanks after a value stay in it. A line end right after the equals sign yields an empty value,
// not a failure.
int nextCnfPair(char** cursor, char** key, char** value) {
  char* p = *cursor;
  for (;;) {
    p = skipBlanks(p);
    if (*p == '\0') return 0;
    if (isKeyStart(*p)) break;
    while (*p != '\0' && !isLineEnd(*p)) ++p;  // a comment line
  }
  char* keyStart = p;
  while (isKeyByte(*p)) ++p;
  char* keyEnd = p;
  char* equals = skipBlanks(p);  // the equals sign may stand on a later line
  if (*equals != '=') return 0;
  char* v = equals + 1;
  while (isBlank(*v) && !isLineEnd(*v)) ++v;
  if (*v == '\0') return 0;  // key and equals sign without a value line
  char* end = v;
  while (*end != '\0' && !isLineEnd(*end)) ++end;
  // Clearing every byte from the key's end through the equals sign ends the key, and also wipes
  // the blanks or line breaks between the two.
  for (char* q = keyEnd; q <= equals; ++q) *q = '\0';
  char* next = end;
  if (*end != '\0') {
    *end = '\0';
    next = skipBlanks(end + 1);
  }
  *key = keyStart;
  *value = v;
  *cursor = next;
  return 1;
}

// Ports 0 then 1 are asked for slot 0's info and waited on synchronously. A result of 0 or -1
// counts as a formatted card, and the first such port is returned. Any other result, or a call
// that fails, moves on to the next port.
int firstFormattedMc() {
  for (int port = 0; port < 2; ++port) {
    int result = -99;
    int cmd = 0;
    if (mcGetInfo(port, 0, nullptr, nullptr, nullptr) == 0 && mcSync(MC_WAIT, &cmd, &result) == 1 &&
        (result == 0 || result == -1))
      return port;
  }
  return -11;
}
