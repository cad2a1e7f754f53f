/*
 * Tests the language-file entry parser and the table loader built on it. nextLangEntry is checked
 * case by case: on success it returns the text length, with number and text pointing into the
 * buffer. On failure it returns a negative code for the step where it stopped, and each case also
 * pins where the cursor ends up. The LanguageFile fixture stores a file in an in-memory file
 * system, points LANG_FILE at it and loads it. TearDown clears the setting and reloads, so every
 * test starts and ends with the English texts.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "config/config_file.h"
#include "config/lang_file.h"
#include "core/language.h"
#include "core/settings.h"
#include "support/config_memfs.h"

namespace {

struct EntryCase {
  const char* name;
  std::string text;
  int result;          // text length or code
  std::string number;  // digits at *number on success
  std::string value;   // the text on success
  int stopOffset;      // where *cursor stands afterwards
};

class LangEntry : public ::testing::TestWithParam<EntryCase> {};

TEST_P(LangEntry, ParsesOrStopsWithItsCode) {
  const EntryCase& c = GetParam();
  std::string buffer = c.text;
  char* cursor = buffer.data();
  char* number = nullptr;
  char* text = nullptr;
  int result = nextLangEntry(&cursor, &number, &text);
  EXPECT_EQ(result, c.result);
  // The cursor offset is checked in every case, including failures.
  EXPECT_EQ(cursor - buffer.data(), c.stopOffset);
  // number and text are not checked on failure.
  if (result >= 0) {
    EXPECT_EQ(std::string(number, c.number.size()), c.number);
    // The text is compared by the returned length rather than as a C string.
    EXPECT_EQ(std::string(text, size_t(result)), c.value);
  }
}

// Codes -1 to -18 follow the order of the parsing steps. In "Plain", the 29-byte entry leaves the
// cursor on X and returns 7, the length of Geladen. The escaped quotes are kept verbatim, so that
// text is 10 bytes long. A complete entry without a line end still fails, with -16 or, inside a
// trailing comment, -17. In "OpenText", the unterminated text leaves the cursor at offset 1, the
// start of its line.
const EntryCase kEntryCases[] = {
    {"Plain", "lang(46, Loaded, \"Geladen\")\r\nX", 7, "46", "Geladen", 29},
    {"SpacesEverywhere", "  lang ( 7 , n ,  \"a b\" )  \n", 3, "7", "a b", 28},
    {"CommentLinesFirst", "// c\r\n\r\nlang(1,,\"x\")\n", 1, "1", "x", 21},
    {"TrailingComment", "lang(1,n,\"x\") // note\r\n", 1, "1", "x", 23},
    {"EscapedQuoteStays", "lang(2,n,\"say \\\"hi\\\"\")\n", 10, "2", "say \\\"hi\\\"", 23},
    {"EmptyText", "lang(3,n,\"\")\n", 0, "3", "", 13},
    {"End", "  \r\n// only a comment\r\n", -1, "", "", 23},
    {"NotLang", "Lang(1,n,\"x\")\n", -2, "", "", 0},
    {"EndAfterLang", "lang", -3, "", "", 4},
    {"NoParen", "lang[1,n,\"x\")\n", -4, "", "", 4},
    {"EndAfterParen", "lang( ", -5, "", "", 6},
    {"NoDigit", "lang(x,n,\"x\")\n", -6, "", "", 5},
    {"EndAfterNumber", "lang(12", -7, "", "", 7},
    {"NoComma", "lang(12;n,\"x\")\n", -8, "", "", 7},
    {"EndAfterComma", "lang(12,", -9, "", "", 8},
    {"NoSecondComma", "lang(12,name\"x\")\n", -10, "", "", 16},
    {"EndAfterSecondComma", "lang(12,n,", -11, "", "", 10},
    {"NoQuote", "lang(12,n,x)\n", -12, "", "", 10},
    {"OpenText", "\nlang(12,n,\"x)\n", -13, "", "", 1},
    {"EndAfterText", "lang(12,n,\"x\"", -14, "", "", 13},
    {"NoCloseParen", "lang(12,n,\"x\";\n", -15, "", "", 13},
    {"EndAfterCloseParen", "lang(12,n,\"x\")", -16, "", "", 14},
    {"EndInComment", "lang(12,n,\"x\") // c", -17, "", "", 19},
    {"TrailingJunk", "lang(12,n,\"x\") x\n", -18, "", "", 15},
};

INSTANTIATE_TEST_SUITE_P(Cases, LangEntry, ::testing::ValuesIn(kEntryCases),
                         [](const auto& info) { return std::string(info.param.name); });

class LanguageFile : public ::testing::Test {
 protected:
  void SetUp() override {
    installDefaultLanguage();
  }
  void TearDown() override {
    settings().LANG_FILE[0] = '\0';
    loadLanguageTable(report, sizeof report);
  }
  int load(const std::string& text) {
    fs.put(0, "/L.LNG", text);
    std::strcpy(settings().LANG_FILE, "tst:/L.LNG");
    return loadLanguageTable(report, sizeof report);
  }
  MemFs fs{"tst"};
  // The report buffer receives the loader's error text; its size is passed with every load.
  char report[1024] = {};
};

TEST_F(LanguageFile, OneEntryChangesOneText) {
  ASSERT_EQ(load("lang(46, Loaded Config, \"Geladen\")\r\n"), 0);
  EXPECT_STREQ(lang(46), "Geladen");
  // Entries the file does not name keep their English text.
  EXPECT_STREQ(lang(45), "Failed To Load");
  EXPECT_STREQ(report, "");
}

TEST_F(LanguageFile, LaterEntriesWinAndAnyOrderIsFine) {
  // Indices may come in any order, and a repeated index keeps its last text.
  ASSERT_EQ(load("lang(300,,\"A\")\nlang(2,,\"B\")\nlang(300,,\"C\")\n"), 0);
  EXPECT_STREQ(lang(300), "C");
  EXPECT_STREQ(lang(2), "B");
}

TEST_F(LanguageFile, AnyErrorLeavesEveryTextEnglish) {
  // The missing final line end makes the parser stop with -16. The loader returns -6 and names
  // both codes and the last index in the report.
  EXPECT_EQ(load("lang(46,,\"Geladen\")"), -6);
  EXPECT_STREQ(lang(46), "Loaded Config");
  EXPECT_NE(std::string(report).find("error_id==-6 and test==-16\nThe latest string index (possibly invalid) was 46\n"),
            std::string::npos)
      << report;

  // Index 326 parses but is rejected. Entry 45, set earlier in the same file, is reverted to
  // English too.
  EXPECT_EQ(load("lang(45,,\"x\")\nlang(326,,\"too far\")\n"), -6);
  EXPECT_STREQ(lang(45), "Failed To Load");
  EXPECT_NE(std::string(report).find("was 326\n"), std::string::npos) << report;
  EXPECT_NE(std::string(report).find("Use either OK or CANCEL to continue (no diff)"), std::string::npos);

  // An empty file gives -3, and a file that cannot be opened gives -2 with its path in the report.
  EXPECT_EQ(load(""), -3);
  std::strcpy(settings().LANG_FILE, "tst:/MISSING.LNG");
  EXPECT_EQ(loadLanguageTable(report, sizeof report), -2);
  EXPECT_NE(std::string(report).find("failure to open the file:\n\"tst:/MISSING.LNG\"\n"), std::string::npos);
}

TEST_F(LanguageFile, EmptySettingGivesEnglish) {
  ASSERT_EQ(load("lang(46,,\"Geladen\")\n"), 0);
  settings().LANG_FILE[0] = '\0';
  // An empty setting succeeds with 0 and undoes a language loaded earlier.
  EXPECT_EQ(loadLanguageTable(report, sizeof report), 0);
  EXPECT_STREQ(lang(46), "Loaded Config");
}

TEST_F(LanguageFile, LaunchKeysBoundToCommandsFollowTheLanguage) {
  std::strcpy(settings().LK_Path[SLOT_L1], "MISC/Load CNF++");
  std::strcpy(settings().LK_Path[SLOT_R1], "mc0:/MISC/FileBrowser");
  std::strcpy(settings().LK_Path[SLOT_Select], "MISC/FileBrowser");  // flag 0: left alone
  fs.put(0, "/DE.LNG", "lang(14,,\"SONST\")\nlang(16,,\"Dateien\")\nlang(25,,\"CNF weiter\")\n");
  std::strcpy(settings().LANG_FILE, "tst:/DE.LNG");
  // loadLanguage rebuilds launch-key paths of the form MISC/<command> with the translated prefix
  // (entry 14) and command name. Triangle keeps "About VRW" because this file does not translate
  // it, and a path with a device prefix is not touched.
  loadLanguage();
  EXPECT_STREQ(settings().LK_Path[SLOT_Circle], "SONST/Dateien");
  EXPECT_STREQ(settings().LK_Path[SLOT_Triangle], "SONST/About VRW");
  EXPECT_STREQ(settings().LK_Path[SLOT_L1], "SONST/CNF weiter");
  EXPECT_STREQ(settings().LK_Path[SLOT_R1], "mc0:/MISC/FileBrowser");
  EXPECT_STREQ(settings().LK_Path[SLOT_Select], "MISC/FileBrowser");
  EXPECT_STREQ(settings().Misc, "SONST/");
  EXPECT_STREQ(settings().Misc_FileBrowser, "SONST/Dateien");
  EXPECT_STREQ(settings().Misc_PS2Disc, "SONST/PS2Disc");

  // And back to English.
  settings().LANG_FILE[0] = '\0';
  // Reloading with no language file rebuilds the same paths in English.
  loadLanguage();
  EXPECT_STREQ(settings().LK_Path[SLOT_Circle], "MISC/FileBrowser");
  EXPECT_STREQ(settings().LK_Path[SLOT_L1], "MISC/Load CNF++");
  EXPECT_STREQ(settings().Misc_FileBrowser, "MISC/FileBrowser");
}

}  // namespace
