/*
 * Tests two readers of configuration text: a pair walker that cuts key/value pairs out of a
 * mutable buffer, and a whole-file loader that works on an in-memory file system. The helper walk
 * copies the text and calls nextCnfPair until it returns zero, collecting each pair as owned
 * strings. The table cases show these rules: blanks around '=' are dropped, values run verbatim to
 * the line end, and lines that do not start with a key are skipped. A malformed key ends the walk
 * instead of being skipped. readCnfText returns a heap buffer with a terminator that the caller
 * frees, or null when the file or device cannot be opened.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "config/cnf_reader.h"
#include "support/config_memfs.h"

namespace {

using Pairs = std::vector<std::pair<std::string, std::string>>;

Pairs walk(const std::string& text) {
  // key and value point into this buffer, so each pair is copied into std::string by emplace_back
  // before the buffer goes out of scope.
  std::string buffer = text;  // the walk cuts the buffer in place
  char* cursor = buffer.data();
  char *key, *value;
  Pairs pairs;
  while (nextCnfPair(&cursor, &key, &value)) pairs.emplace_back(key, value);
  return pairs;
}

struct LineCase {
  const char* name;
  std::string text;
  Pairs expected;
};

class CnfLineFormat : public ::testing::TestWithParam<LineCase> {};

TEST_P(CnfLineFormat, GivesThePairs) { EXPECT_EQ(walk(GetParam().text), GetParam().expected); }

// A key may contain digits and brackets but cannot start with a digit ("1 = x" is skipped). "A
// =\r\n" gives an empty value, while a final "B =  " with no line end gives no pair at all.
const LineCase kLineCases[] = {
    {"Empty", "", {}},
    {"OnlyBlankLines", "\r\n\r\n \t\n", {}},
    {"NoBlanksAroundEquals", "KEY=value\r\n", {{"KEY", "value"}}},
    {"SeveralBlanksEachSide", "KEY  \t =  \t value\r\n", {{"KEY", "value"}}},
    {"IndentedKey", "   KEY = v\n", {{"KEY", "v"}}},
    {"EmptyValueThenNextLine", "A =\r\nB = 2\r\n", {{"A", ""}, {"B", "2"}}},
    {"EqualsOnTheNextLine", "KEY\r\n= value\r\nNEXT = 1\r\n", {{"KEY", "value"}, {"NEXT", "1"}}},
    {"LineEndsCrLfOrCrOrLf", "A = 1\rB = 2\nC = 3\r\n\r\n\r\nD = 4", {{"A", "1"}, {"B", "2"}, {"C", "3"}, {"D", "4"}}},
    {"CommentLeads", "# c\r\n; c\r\n// c\r\n1 = x\r\n= y\r\n@z\r\n\xE9t\xE9 = 1\r\nK = v\r\n", {{"K", "v"}}},
    {"KeyWithDigitsAndBrackets", "BOOT2 = cdrom0:\\SLUS_123.45;1\r\nPathPad[07] = mc0:/A/\r\n",
     {{"BOOT2", "cdrom0:\\SLUS_123.45;1"}, {"PathPad[07]", "mc0:/A/"}}},
    {"ValueKeepsEverythingVerbatim", "K = a = b; \"q\" \\x  \r\n", {{"K", "a = b; \"q\" \\x  "}}},
    {"ValueKeepsHighBytes", "K = \xC3\xA9\xFF\x80\r\n", {{"K", "\xC3\xA9\xFF\x80"}}},
    {"KeysAreCaseSensitive", "key = 1\r\nKEY = 2\r\n", {{"key", "1"}, {"KEY", "2"}}},
    {"HyphenInKeyEndsTheWalk", "A = 1\r\nMY-KEY = 2\r\nB = 3\r\n", {{"A", "1"}}},
    {"FullStopInKeyEndsTheWalk", "A = 1\r\nMY.KEY = 2\r\nB = 3\r\n", {{"A", "1"}}},
    {"HighByteAfterKeyEndsTheWalk", "A = 1\r\nKEY\xE9 = 2\r\nB = 3\r\n", {{"A", "1"}}},
    {"KeyWithoutEqualsEndsTheWalk", "A = 1\r\nKEY value\r\nB = 3\r\n", {{"A", "1"}}},
    {"LastLineWithoutLineEnd", "A = 1\r\nB = last", {{"A", "1"}, {"B", "last"}}},
    {"LastKeyAndEqualsWithoutLineEnd", "A = 1\r\nB =  ", {{"A", "1"}}},
    {"KeyAtTheEndOfTheText", "A = 1\r\nB", {{"A", "1"}}},
};

// Each case's name becomes its test name, so names must be unique and valid identifiers.
INSTANTIATE_TEST_SUITE_P(Cases, CnfLineFormat, ::testing::ValuesIn(kLineCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CnfReader, CursorStopsAtTheNextSignificantByteAndStaysOnTheEnd) {
  std::string buffer = "A = 1\r\n\r\n  B = 2";
  char* cursor = buffer.data();
  char *key, *value;
  ASSERT_EQ(nextCnfPair(&cursor, &key, &value), 1);
  // After a pair, the cursor has already passed the blank line and indentation and rests on the
  // next key.
  EXPECT_EQ(*cursor, 'B');
  ASSERT_EQ(nextCnfPair(&cursor, &key, &value), 1);
  EXPECT_EQ(*cursor, '\0');
  char* end = cursor;
  // At the end, further calls return 0 and leave the cursor on the terminator, so repeated calls
  // are harmless.
  EXPECT_EQ(nextCnfPair(&cursor, &key, &value), 0);
  EXPECT_EQ(cursor, end);
}

TEST(CnfReader, ReadsWholeFilesAsBytes) {
  MemFs fs("tst");
  fs.put(0, "/EMPTY.CNF", "");
  // The explicit length 9 keeps the embedded NUL, which a C-string constructor would cut at.
  fs.put(0, "/A.CNF", std::string("K = v\0w\r\n", 9));
  char* empty = readCnfText("tst:/EMPTY.CNF");
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(empty[0], '\0');
  std::free(empty);

  testing::internal::CaptureStdout();
  char* text = readCnfText("tst:/A.CNF");
  std::string out = testing::internal::GetCapturedStdout();
  ASSERT_NE(text, nullptr);
  // Ten bytes are compared: the nine file bytes, including the embedded NUL, plus the terminator
  // that the loader appends.
  EXPECT_EQ(std::string(text, 10), std::string("K = v\0w\r\n\0", 10));
  // The printed size is the file's 9 bytes, not the 5 bytes up to the embedded NUL.
  EXPECT_NE(out.find("CNF_size=9\n"), std::string::npos);
  std::free(text);

  EXPECT_EQ(readCnfText("tst:/MISSING.CNF"), nullptr);
  EXPECT_EQ(readCnfText("nodev:/A.CNF"), nullptr);
}

}  // namespace
