/*
 * Parses one lang(NUMBER, name, "text") entry per call, skipping blanks, blank lines and //
 * comment lines before it, and moves the caller's cursor past its line end. Blanks inside an entry
 * never cross a line end, so each entry must fit on one line. On any mismatch, fail records where
 * parsing stopped and the matching negative code is returned.
 */
#include "config/lang_file.h"

#include <cstring>

namespace {

using Byte = unsigned char;

bool isLineEnd(char c) { return c == '\r' || c == '\n'; }
// Bytes 1 to 32 other than CR and LF count as blanks, tabs included.
bool isSpace(char c) { return Byte(c) >= 0x01 && Byte(c) <= 0x20 && !isLineEnd(c); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

char* skipSpaces(char* p) {
  while (isSpace(*p)) ++p;
  return p;
}

// Skips blanks, blank lines and "//" comment lines before an entry.
char* skipToEntry(char* p) {
  for (;;) {
    while (Byte(*p) >= 0x01 && Byte(*p) <= 0x20) ++p;
    if (p[0] != '/' || p[1] != '/') return p;
    while (*p != '\0' && !isLineEnd(*p)) ++p;
  }
}

int fail(char** cursor, char* at, int code) {
  *cursor = at;
  return code;
}

}  // namespace

int nextLangEntry(char** cursor, char** number, char** text) {
  char* p = skipToEntry(*cursor);
  char* entry = p;
  if (*p == '\0') return fail(cursor, p, kLangEnd);
  if (std::strncmp(p, "lang", 4) != 0) return fail(cursor, p, kLangNoLang);
  p = skipSpaces(p + 4);
  if (*p == '\0') return fail(cursor, p, kLangEndAfterLang);
  if (*p != '(') return fail(cursor, p, kLangNoParen);
  p = skipSpaces(p + 1);
  if (*p == '\0') return fail(cursor, p, kLangEndAfterParen);
  if (!isDigit(*p)) return fail(cursor, p, kLangNoDigit);
  *number = p;
  while (isDigit(*p)) ++p;
  p = skipSpaces(p);
  if (*p == '\0') return fail(cursor, p, kLangEndAfterNumber);
  if (*p != ',') return fail(cursor, p, kLangNoComma);
  p = skipSpaces(p + 1);
  if (*p == '\0') return fail(cursor, p, kLangEndAfterComma);
  while (*p != ',' && *p != '\0' && !isLineEnd(*p)) ++p;  // the name, ignored
  if (*p != ',') return fail(cursor, p, kLangNoSecondComma);
  p = skipSpaces(p + 1);
  if (*p == '\0') return fail(cursor, p, kLangEndAfterSecondComma);
  if (*p != '"') return fail(cursor, p, kLangNoQuote);
  char* start = ++p;
  // A quote preceded by a backslash does not end the text; the backslash stays in the returned
  // text and counts in its length.
  while (!(*p == '"' && p[-1] != '\\')) {
    if (*p == '\0' || isLineEnd(*p)) return fail(cursor, entry, kLangOpenText);
    ++p;
  }
  int length = int(p - start);
  p = skipSpaces(p + 1);
  if (*p == '\0') return fail(cursor, p, kLangEndAfterText);
  if (*p != ')') return fail(cursor, p, kLangNoCloseParen);
  p = skipSpaces(p + 1);
  if (*p == '\0') return fail(cursor, p, kLangEndAfterCloseParen);
  if (p[0] == '/' && p[1] == '/') {
    while (*p != '\0' && !isLineEnd(*p)) ++p;
    if (*p == '\0') return fail(cursor, p, kLangEndInComment);
  }
  if (!isLineEnd(*p)) return fail(cursor, p, kLangTrailingJunk);
  // CR LF is taken as one line end, as is a lone CR or a lone LF.
  p += (p[0] == '\r' && p[1] == '\n') ? 2 : 1;
  *text = start;
  *cursor = p;
  return length;
}
