// Language files: lines of the form
//   lang(NUMBER, name, "text")   // optional comment
// replacing built-in texts by number.
#pragma once
#include <cstddef>

// Loads the language file named by settings().LANG_FILE over the built-in
// texts, translates the launch keys bound to internal commands and rebuilds the
// command strings. An empty LANG_FILE gives the built-in texts.
void loadLanguage();

// Parses the entry at *cursor. On success returns the text length (0 or more)
// with *number at the first digit of the number and *text at the first byte of
// the text (not terminated), and *cursor just past the line end. Otherwise one
// of the codes below, with *cursor at the byte where parsing stopped (at the
// start of the entry for kLangOpenText).
int nextLangEntry(char** cursor, char** number, char** text);

enum : int {
  kLangEnd = -1,             // no more entries (the normal end)
  kLangNoLang = -2,          // the line does not begin with "lang"
  kLangEndAfterLang = -3,
  kLangNoParen = -4,
  kLangEndAfterParen = -5,
  kLangNoDigit = -6,
  kLangEndAfterNumber = -7,
  kLangNoComma = -8,
  kLangEndAfterComma = -9,
  kLangNoSecondComma = -10,
  kLangEndAfterSecondComma = -11,
  kLangNoQuote = -12,
  kLangOpenText = -13,
  kLangEndAfterText = -14,
  kLangNoCloseParen = -15,
  kLangEndAfterCloseParen = -16,
  kLangEndInComment = -17,
  kLangTrailingJunk = -18,
};

// The table part of loadLanguage: frees the previous texts, installs the
// built-in ones, then those of settings().LANG_FILE. 0 when the file loaded (or
// none is set), else the error id (-2 open, -3 empty, -4 and -7 no memory,
// -5 short read, -6 parse error or number out of range) with the built-in
// texts in force and the error report in report (reportSize bytes).
int loadLanguageTable(char* report, size_t reportSize);

// The launch keys bound to internal commands take the current table's names:
// a slot path made of the command prefix and a command's text becomes
// string 14, "/" and that command's string.
void translateLaunchKeys();
