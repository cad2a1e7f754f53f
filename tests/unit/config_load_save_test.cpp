/*
 * Tests how the settings record is saved to and loaded from a config file in an in-memory file
 * system whose device is "tst". The fixture installs the default language, creates /CFG on unit 0
 * and points the core state's PathfoldDir there, so "PATHFOLD.CNF" resolves to
 * tst:/CFG/PATHFOLD.CNF. Most tests either compare the saved text with expected lines or compare
 * the whole record byte for byte with a copy from copySettings. saveConfig gives 1 on success, -1
 * when the folder is missing and -2 on a short write. loadConfig gives 0 or -1, and both calls
 * leave a status text in the message buffer.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "config/config_file.h"
#include "core/core_state.h"
#include "core/globals.h"
#include "core/language.h"
#include "core/settings.h"
#include "support/config_memfs.h"

namespace {

// The exact bytes saveConfig writes for the default record. The version line comes first, every
// line ends in CRLF and has a space on each side of "=", and an empty value leaves nothing after
// "= ". Colours are eight uppercase hex digits. Commands are written without the "MISC/" prefix
// that the record holds. Path-pad and title lines only appear when they have text. PathPad_Lock is
// written a second time just before any PathPad lines.
const char kDefaultFile[] =
    "CNF_version = 3\r\n"
    "LK_auto_E1 = \r\nLK_Circle_E1 = MISC/FileBrowser\r\nLK_Cross_E1 = \r\nLK_Square_E1 = \r\n"
    "LK_Triangle_E1 = MISC/About VRW\r\nLK_L1_E1 = \r\nLK_R1_E1 = \r\nLK_L2_E1 = \r\nLK_R2_E1 = \r\n"
    "LK_L3_E1 = \r\nLK_R3_E1 = \r\nLK_Start_E1 = \r\n"
    "Misc = MISC/\r\nMisc_PS2Disc = PS2Disc\r\nMisc_FileBrowser = FileBrowser\r\n"
    "Misc_PS2Browser = PS2Browser\r\nMisc_PS2Net = PS2Net\r\nMisc_PS2PowerOff = PS2PowerOff\r\n"
    "Misc_HddManager = HddManager\r\nMisc_TextEditor = TextEditor\r\nMisc_JpgViewer = JpgViewer\r\n"
    "Misc_Configure = Configure\r\nMisc_Load_CNFprev = Load CNF--\r\nMisc_Load_CNFnext = Load CNF++\r\n"
    "Misc_Set_CNF_Path = Set CNF_Path\r\nMisc_Load_CNF = Load CNF\r\nMisc_ShowFont = ShowFont\r\n"
    "Misc_Debug_Info = Debug Info\r\nMisc_About_VRW = About VRW\r\nMisc_OSDSYS = OSDSYS\r\n"
    "GUI_Col_1_ABGR = 00808080\r\nGUI_Col_2_ABGR = 00404040\r\nGUI_Col_3_ABGR = 00000060\r\n"
    "GUI_Col_4_ABGR = 00000000\r\nGUI_Col_5_ABGR = 00006060\r\nGUI_Col_6_ABGR = 00006000\r\n"
    "GUI_Col_7_ABGR = 00E0E0E0\r\nGUI_Col_8_ABGR = 00000000\r\nSKIN_FILE = \r\nGUI_SKIN_FILE = \r\n"
    "SKIN_Brightness = 50\r\nTV_mode = 0\r\nScreen_Interlace = 1\r\nScreen_X = 632\r\nScreen_Y = 50\r\n"
    "Popup_Opaque = 0\r\nMenu_Frame = 1\r\nShow_Menu = 1\r\n"
    "LK_auto_Timer = 10\r\nMenu_Hide_Paths = 1\r\nMenu_Pages = 1\r\nGUI_Swap_Keys = 0\r\n"
    "USBD_FILE = \r\nNET_HOSTwrite = 0\r\nMenu_Title = \r\nInit_Delay = 0\r\nUSBKBD_USED = 1\r\n"
    "USBKBD_FILE = \r\nKBDMAP_FILE = \r\nMenu_Show_Titles = 1\r\nPathPad_Lock = 0\r\nCNF_Path = \r\n"
    "USBMASS_FILE = \r\nLANG_FILE = \r\nFONT_FILE = \r\nJpgView_Timer = -1\r\nJpgView_Trans = -1\r\n"
    "JpgView_Full = 0\r\nPSU_HugeNames = 0\r\nPSU_DateNames = 0\r\nPSU_NoOverwrite = 0\r\n"
    "FB_NoIcons = 0\r\n"
    "PathPad_Lock = 0\r\n";

// The tests share one global settings record and core state, so anything a test changes stays set
// for the tests that run after it.
class ConfigFile : public ::testing::Test {
 protected:
  void SetUp() override {
    installDefaultLanguage();
    fs.mkdir(0, "/CFG");
    std::strcpy(coreState().PathfoldDir, "tst:/CFG/");
  }
  // Stores text as the main file and loads it, so a test controls every byte loadConfig reads.
  int load(const std::string& text) {
    fs.put(0, "/CFG/PATHFOLD.CNF", text);
    return loadConfig(message, "PATHFOLD.CNF");
  }
  std::string saved() { return fs.get(0, "/CFG/PATHFOLD.CNF"); }

  // The device name must match the "tst:" prefix in PathfoldDir, or no file would be found.
  MemFs fs{"tst"};
  char message[kSettingsPathSize] = {};
};

TEST_F(ConfigFile, SavesTheDefaultsLineByLine) {
  ASSERT_EQ(saveConfig(message, "PATHFOLD.CNF"), 1);
  EXPECT_STREQ(message, "Saved Config (tst:/CFG/PATHFOLD.CNF)");
  EXPECT_EQ(saved(), kDefaultFile);
}

// Loading the defaults does not give back the exact record that was saved, so the copy is adjusted
// in the two ways a load changes it.
TEST_F(ConfigFile, DefaultsComeBackFromTheirFile) {
  SettingsRecord* before = copySettings(&settings());
  ASSERT_EQ(saveConfig(message, "PATHFOLD.CNF"), 1);
  ASSERT_EQ(loadConfig(message, "PATHFOLD.CNF"), 0);
  EXPECT_STREQ(message, "Loaded Config (tst:/CFG/PATHFOLD.CNF)");
  // Slots 0 through SLOT_Start always get an LK_..._E1 line, even an empty one, and reading any
  // path line sets that slot's flag.
  for (int slot = 0; slot <= SLOT_Start; ++slot) before->LK_Flag[slot] = 1;  // a path line each
  // The default -1 values are out of range, so every load replaces them with 5 and 2 (see
  // SlideShowValuesAreRepaired).
  before->JpgView_Timer = 5;  // the slide-show repairs of every load
  before->JpgView_Trans = 2;
  EXPECT_EQ(std::memcmp(before, &settings(), sizeof *before), 0);
  freeSettings(before);
}

// Covers values that are easy to damage: a high byte, trailing spaces, "=" and ";" inside a value,
// a negative number and a colour with its top bit set.
TEST_F(ConfigFile, EveryFieldSurvivesARoundTrip) {
  settings().LK_Flag[SLOT_ESR] = 1;
  std::strcpy(settings().LK_Path[SLOT_ESR], "mc0:/BOOT/ESR.ELF");
  std::strcpy(settings().LK_Path[SLOT_L1], "mass:/APPS/A B.ELF");
  std::strcpy(settings().LK_Title[SLOT_L1], "My \xE9 title  ");
  std::strcpy(settings().LK_Title[SLOT_ESR], "ESR");
  std::strcpy(settings().Menu_Title, "Title = with; equals");
  std::strcpy(settings().CNF_Path, "mass:/CFG/");
  std::strcpy(settings().SKIN_FILE, "VRW:/skin.jpg");
  settings().GUI_Col_3_ABGR = 0x80123456;
  settings().Screen_X = -7;
  settings().JpgView_Timer = 0;
  settings().JpgView_Trans = 4;
  settings().FB_NoIcons = 1;
  settings().PSU_DateNames = 1;
  std::strcpy(coreState().PathPad[0], "mc1:/");
  std::strcpy(coreState().PathPad[29], "hdd0:/+OPL/");
  // The path pad lives in the core state, not in the settings record, so it is copied separately.
  SettingsRecord* before = copySettings(&settings());
  char pad0[kSettingsPathSize], pad29[kSettingsPathSize];
  std::strcpy(pad0, coreState().PathPad[0]);
  std::strcpy(pad29, coreState().PathPad[29]);

  ASSERT_EQ(saveConfig(message, "PATHFOLD.CNF"), 1);
  std::string text = saved();
  // Slots after SLOT_Start get a line only when set: ESR is written and Select and OSDSYS are not.
  // Titles come right after FB_NoIcons, then the path pad.
  EXPECT_EQ(text.find("LK_Select_E1"), std::string::npos);
  EXPECT_NE(text.find("LK_ESR_E1 = mc0:/BOOT/ESR.ELF\r\n"), std::string::npos);
  EXPECT_EQ(text.find("LK_OSDSYS_E1"), std::string::npos);
  EXPECT_NE(text.find("GUI_Col_3_ABGR = 80123456\r\n"), std::string::npos);
  EXPECT_NE(text.find("FB_NoIcons = 1\r\nLK_L1_Title = My \xE9 title  \r\nLK_ESR_Title = ESR\r\n"
                      "PathPad_Lock = 0\r\nPathPad[00] = mc1:/\r\nPathPad[29] = hdd0:/+OPL/\r\n"),
            std::string::npos);

  ASSERT_EQ(loadConfig(message, "PATHFOLD.CNF"), 0);
  for (int slot = 0; slot <= SLOT_Start; ++slot) before->LK_Flag[slot] = 1;
  EXPECT_EQ(std::memcmp(before, &settings(), sizeof *before), 0);
  EXPECT_STREQ(coreState().PathPad[0], pad0);
  EXPECT_STREQ(coreState().PathPad[29], pad29);
  freeSettings(before);
}

// A file holding only the version line gives the defaults, plus the slide-show repair.
TEST_F(ConfigFile, VersionLineAloneLoadsAllDefaults) {
  SettingsRecord* defaults = copySettings(&settings());
  defaults->JpgView_Timer = 5;
  defaults->JpgView_Trans = 2;
  ASSERT_EQ(load("CNF_version = 3\r\n"), 0);
  EXPECT_EQ(std::memcmp(defaults, &settings(), sizeof *defaults), 0);
  EXPECT_STREQ(settings().LK_Path[SLOT_Circle], "MISC/FileBrowser");
  EXPECT_STREQ(settings().LK_Path[SLOT_Triangle], "MISC/About VRW");
  freeSettings(defaults);
}

// Any LK_L1_E<n> line sets the same slot, so E3 is read last and wins. A key with another suffix
// sets neither the path nor the flag.
TEST_F(ConfigFile, LastPathLineOfASlotWins) {
  ASSERT_EQ(load("CNF_version = 3\r\nLK_L1_E1 = mc0:/A.ELF\r\nLK_L1_E2 = mc0:/B.ELF\r\n"
                 "LK_L1_E3 = mc0:/C.ELF\r\nLK_Select_Whatever = mc0:/S.ELF\r\n"),
            0);
  EXPECT_STREQ(settings().LK_Path[SLOT_L1], "mc0:/C.ELF");
  EXPECT_EQ(settings().LK_Flag[SLOT_L1], 1);
  EXPECT_STREQ(settings().LK_Path[SLOT_Select], "");
  EXPECT_EQ(settings().LK_Flag[SLOT_Select], 0);
}

// Only PathPad indices 0 to 29 are stored. Indices 30 and -1 change no entry.
TEST_F(ConfigFile, PathPadNumbersBeyondTheTableAreIgnored) {
  ASSERT_EQ(load("CNF_version = 3\r\nPathPad[29] = mc0:/LAST/\r\nPathPad[30] = mc0:/OVER/\r\n"
                 "PathPad[-1] = mc0:/NEG/\r\n"),
            0);
  EXPECT_STREQ(coreState().PathPad[29], "mc0:/LAST/");
  for (int n = 0; n < 29; ++n) EXPECT_STREQ(coreState().PathPad[n], "") << n;
}

// Raw text for the two JpgView lines and the values expected after loading them.
struct SlideCase {
  const char* timer;
  const char* trans;
  int wantTimer;
  int wantTrans;
};

// The timer keeps 0, 7 and 12, turns -3 into 5 and reads "x" as 0. The transition keeps 1 and 4
// and turns 0, 5 and -1 into 2.
TEST_F(ConfigFile, SlideShowValuesAreRepaired) {
  const SlideCase cases[] = {
      {"-3", "0", 5, 2}, {"0", "5", 0, 2}, {"7", "1", 7, 1}, {"12", "4", 12, 4}, {"x", "-1", 0, 2},
  };
  for (const SlideCase& c : cases) {
    ASSERT_EQ(load(std::string("CNF_version = 3\r\nJpgView_Timer = ") + c.timer +
                   "\r\nJpgView_Trans = " + c.trans + "\r\n"),
              0);
    EXPECT_EQ(settings().JpgView_Timer, c.wantTimer) << c.timer;
    EXPECT_EQ(settings().JpgView_Trans, c.wantTrans) << c.trans;
  }
}

TEST_F(ConfigFile, MenuTitleIsCutToFortyBytes) {
  std::string sixty(60, 'T');
  // A repeating A to Z pattern, so a cut in the wrong place would show as a different string.
  for (int i = 0; i < 60; ++i) sixty[i] = char('A' + i % 26);
  ASSERT_EQ(load("CNF_version = 3\r\nMenu_Title = " + sixty + "\r\n"), 0);
  EXPECT_EQ(std::string(settings().Menu_Title), sixty.substr(0, 40));
}

// Paths are cut to 1024 bytes, titles to 71 and command fields to 63. The Misc prefix is cut to 62
// bytes and then given a closing "/", so its byte 62 is '/'. The unknown key AFTER does not end
// the walk, so Menu_Pages is still read. Misc_FileBrowser has no line, so it keeps its old "MISC/"
// default even though Misc changed.
TEST_F(ConfigFile, OverLongValuesAreCutToTheirFields) {
  std::string path(3000, 'p');
  std::string title(200, 't');
  std::string command(100, 'c');
  ASSERT_EQ(load("CNF_version = 3\r\nLK_auto_E1 = " + path + "\r\nLANG_FILE = " + path +
                 "\r\nSKIN_FILE = " + path + "\r\nLK_auto_Title = " + title +
                 "\r\nMisc = " + command + "\r\nMisc_PS2Disc = " + command +
                 "\r\nPathPad[03] = " + path + "\r\nAFTER = 1\r\nMenu_Pages = 4\r\n"),
            0);
  EXPECT_EQ(std::strlen(settings().LK_Path[SLOT_auto]), 1024u);
  EXPECT_EQ(std::strlen(settings().LANG_FILE), 1024u);
  EXPECT_EQ(std::strlen(settings().SKIN_FILE), 1024u);
  EXPECT_EQ(std::strlen(settings().LK_Title[SLOT_auto]), 71u);
  EXPECT_EQ(std::strlen(settings().Misc), 63u);
  EXPECT_EQ(settings().Misc[62], '/');
  EXPECT_EQ(std::strlen(settings().Misc_PS2Disc), 63u);
  EXPECT_EQ(std::strlen(coreState().PathPad[3]), 1024u);
  EXPECT_EQ(settings().Menu_Pages, 4);  // the walk went on after the long lines
  EXPECT_STREQ(settings().Misc_FileBrowser, "MISC/FileBrowser");
}

// The prefix is stored with a closing slash and added if it is missing. Each command read
// afterwards gets it in front, so the unprefixed file form "Dateien" becomes "SONST/Dateien".
TEST_F(ConfigFile, CommandPrefixComesBackAsSaved) {
  ASSERT_EQ(load("CNF_version = 3\r\nMisc = SONST/\r\nMisc_FileBrowser = Dateien\r\n"), 0);
  EXPECT_STREQ(settings().Misc, "SONST/");
  EXPECT_STREQ(settings().Misc_FileBrowser, "SONST/Dateien");
  EXPECT_STREQ(settings().Misc_PS2Disc, "MISC/PS2Disc");  // no line: its default stays
  ASSERT_EQ(load("CNF_version = 3\r\nMisc = SONST\r\nMisc_FileBrowser = Dateien\r\n"), 0);
  EXPECT_STREQ(settings().Misc, "SONST/");
  EXPECT_STREQ(settings().Misc_FileBrowser, "SONST/Dateien");
}

// Numbers are parsed as decimal up to the first non-digit: "0x10" reads as 0 and "7junk" as 7.
// 99999999999 keeps only its low 32 bits. SKIN_Brightness 250 is not clamped.
TEST_F(ConfigFile, NumbersAreReadAsDecimalKeptTo32Bits) {
  ASSERT_EQ(load("CNF_version = 3\r\nLK_auto_Timer = 0x10\r\nInit_Delay = -4\r\n"
                 "Menu_Pages = 99999999999\r\nSKIN_Brightness = 250\r\nTV_mode = 7junk\r\n"),
            0);
  EXPECT_EQ(settings().LK_auto_Timer, 0);
  EXPECT_EQ(settings().Init_Delay, -4);
  EXPECT_EQ(settings().Menu_Pages, int(99999999999LL & 0xFFFFFFFF));
  EXPECT_EQ(settings().SKIN_Brightness, 250);
  EXPECT_EQ(settings().TV_mode, 7);
}

TEST_F(ConfigFile, HighBytesAreKeptInValues) {
  ASSERT_EQ(load("CNF_version = 3\r\nMenu_Title = \x82\xA0\xFF\x80 \r\nLK_R1_Title = \xE9t\xE9\r\n"), 0);
  EXPECT_STREQ(settings().Menu_Title, "\x82\xA0\xFF\x80 ");
  EXPECT_STREQ(settings().LK_Title[SLOT_R1], "\xE9t\xE9");
}

// "BAD-KEY" stops the reading, so Menu_Pages before it is applied and Init_Delay after it stays at
// 0. The load still reports success.
TEST_F(ConfigFile, MalformedLineEndsTheWalkButTheLoadSucceeds) {
  ASSERT_EQ(load("CNF_version = 3\r\nMenu_Pages = 3\r\nBAD-KEY = 1\r\nInit_Delay = 9\r\n"), 0);
  EXPECT_EQ(settings().Menu_Pages, 3);
  EXPECT_EQ(settings().Init_Delay, 0);
}

// The label printed on failure, the raw file bytes and the loadConfig result expected for them.
struct BadFileCase {
  const char* name;
  std::string text;
  int result;
};

// Menu_Pages is set to 42 first. Seeing 1 afterwards shows that every load resets to the defaults
// before reading, even one that fails. The binary case is built with an explicit length of 15
// because it contains NUL bytes. Only a first key that is not CNF_version, or a version that is
// not a nonzero number, gives -1.
TEST_F(ConfigFile, BadFilesLoadTheDefaults) {
  const BadFileCase cases[] = {
      {"empty", "", 0},
      {"comments only", "# nothing\r\n", 0},
      {"first pair not the version", "Menu_Pages = 3\r\nCNF_version = 3\r\n", -1},
      {"version zero", "CNF_version = 0\r\nMenu_Pages = 3\r\n", -1},
      {"version not a number", "CNF_version = three\r\nMenu_Pages = 3\r\n", -1},
      {"binary", std::string("\x7F\x45LF\x01\x01\x00\x00garbage", 15), 0},
  };
  for (const BadFileCase& c : cases) {
    settings().Menu_Pages = 42;
    EXPECT_EQ(load(c.text), c.result) << c.name;
    EXPECT_EQ(settings().Menu_Pages, 1) << c.name;
    EXPECT_EQ(settings().JpgView_Trans, 2) << c.name;
    if (c.result < 0) {
      EXPECT_STREQ(message, "Failed To Load PATHFOLD.CNF") << c.name;
    }
  }
}

TEST_F(ConfigFile, AnyNonZeroVersionIsAccepted) {
  ASSERT_EQ(load("CNF_version = 1\r\nMenu_Pages = 3\r\n"), 0);
  EXPECT_EQ(settings().Menu_Pages, 3);
}

// The failure message names the file as passed in, not its full path, and PathfoldDir is left
// unchanged.
TEST_F(ConfigFile, MissingFileFailsWithTheDefaults) {
  EXPECT_EQ(loadConfig(message, "PATHFOLD2.CNF"), -1);
  EXPECT_STREQ(message, "Failed To Load PATHFOLD2.CNF");
  EXPECT_STREQ(coreState().PathfoldDir, "tst:/CFG/");
  EXPECT_STREQ(settings().LK_Path[SLOT_Circle], "MISC/FileBrowser");
}

// Each name is also tried in the short PTHFOLD form. This works for "PATHFOLD.CNF" and
// "PATHFOLD3.CNF" but not for "PATHFOLD12.CNF", which fails. The message still shows the long-name
// path.
TEST_F(ConfigFile, ShortNameIsFoundForSingleDigitNumbers) {
  fs.put(0, "/CFG/PTHFOLD.CNF", "CNF_version = 3\r\nMenu_Pages = 2\r\n");
  fs.put(0, "/CFG/PTHFOLD3.CNF", "CNF_version = 3\r\nMenu_Pages = 3\r\n");
  fs.put(0, "/CFG/PTHFOLD12.CNF", "CNF_version = 3\r\nMenu_Pages = 12\r\n");
  ASSERT_EQ(loadConfig(message, "PATHFOLD.CNF"), 0);
  EXPECT_EQ(settings().Menu_Pages, 2);
  EXPECT_STREQ(message, "Loaded Config (tst:/CFG/PATHFOLD.CNF)");
  ASSERT_EQ(loadConfig(message, "PATHFOLD3.CNF"), 0);
  EXPECT_EQ(settings().Menu_Pages, 3);
  EXPECT_EQ(loadConfig(message, "PATHFOLD12.CNF"), -1);
}

// A short write returns -2 and leaves the old file byte for byte. A missing folder returns -1.
// Neither failure changes the record.
TEST_F(ConfigFile, FailedSavesLeaveTheRecordAndReportIt) {
  SettingsRecord* before = copySettings(&settings());
  fs.put(0, "/CFG/PATHFOLD.CNF", "CNF_version = 3\r\nMenu_Pages = 7\r\n");
  const std::string old = fs.get(0, "/CFG/PATHFOLD.CNF");
  // Makes the in-memory writes come up 10 bytes short.
  fs.shortWriteBy = 10;
  EXPECT_EQ(saveConfig(message, "PATHFOLD.CNF"), -2);
  EXPECT_STREQ(message, "Failed writing (PATHFOLD.CNF)");
  EXPECT_EQ(fs.get(0, "/CFG/PATHFOLD.CNF"), old) << "a short write never replaces the old file";
  EXPECT_EQ(fs.files.size(), 1u) << "nothing is left beside it";
  std::strcpy(coreState().PathfoldDir, "tst:/NOFOLDER/");
  EXPECT_EQ(saveConfig(message, "PATHFOLD.CNF"), -1);
  EXPECT_STREQ(message, "Failed To Save PATHFOLD.CNF");
  EXPECT_EQ(std::memcmp(before, &settings(), sizeof *before), 0);
  freeSettings(before);
}

// Load messages use language entries 46 and 45. The table is global, so it is reinstalled at the
// end.
TEST_F(ConfigFile, MessagesFollowTheLanguageTable) {
  coreState().LangTable[46] = "Geladen";
  coreState().LangTable[45] = "Nicht geladen";
  EXPECT_EQ(load("CNF_version = 3\r\n"), 0);
  EXPECT_STREQ(message, "Geladen (tst:/CFG/PATHFOLD.CNF)");
  EXPECT_EQ(loadConfig(message, "PATHFOLD5.CNF"), -1);
  EXPECT_STREQ(message, "Nicht geladen PATHFOLD5.CNF");
  installDefaultLanguage();
}

}  // namespace

namespace {

// A value holding CRLF, a lone LF or a lone CR is cut at its first line end when saved. The text
// after the line end never becomes a key of its own: Menu_Pages stays 1, SLOT_Start stays empty
// and the embedded "CNF_version = 0" does not fail the load.
TEST_F(ConfigFile, LineEndsInsideFieldsNeverStartNewLines) {
  std::strcpy(settings().Menu_Title, "A\r\nCNF_version = 0");
  std::strcpy(settings().SKIN_FILE, "mc0:/S.JPG\nMenu_Pages = 9");
  std::strcpy(settings().LK_Path[SLOT_auto], "mc0:/A.ELF\rLK_Start_E1 = mc0:/EVIL.ELF");
  ASSERT_EQ(saveConfig(message, "PATHFOLD.CNF"), 1);
  std::string text = saved();
  EXPECT_NE(text.find("Menu_Title = A\r\nInit_Delay"), std::string::npos);
  EXPECT_NE(text.find("SKIN_FILE = mc0:/S.JPG\r\nGUI_SKIN_FILE"), std::string::npos);
  ASSERT_EQ(loadConfig(message, "PATHFOLD.CNF"), 0);
  EXPECT_STREQ(settings().Menu_Title, "A");
  EXPECT_EQ(settings().Menu_Pages, 1);
  EXPECT_STREQ(settings().LK_Path[SLOT_auto], "mc0:/A.ELF");
  EXPECT_STREQ(settings().LK_Path[SLOT_Start], "");
}

}  // namespace
