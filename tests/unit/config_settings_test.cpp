/*
 * Tests that resetSettings restores the built-in defaults and clears the path pad, and that the
 * built-in language table is complete.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "config/config_file.h"
#include "core/core_state.h"
#include "core/language.h"
#include "core/settings.h"

// After a reset only the Circle and Triangle slots are bound. Every title is empty and the JpgView
// values stay at the out-of-range -1 that a load later repairs.
TEST(ConfigSettings, ResetGivesTheTabledDefaults) {
  resetSettings();
  ASSERT_NE(&settings(), nullptr);
  EXPECT_STREQ(settings().Misc, "MISC/");
  EXPECT_STREQ(settings().Misc_PS2Disc, "MISC/PS2Disc");
  EXPECT_STREQ(settings().Misc_Load_CNFprev, "MISC/Load CNF--");
  EXPECT_STREQ(settings().Misc_Debug_Info, "MISC/Debug Info");
  EXPECT_STREQ(settings().Misc_About_VRW, "MISC/About VRW");
  EXPECT_STREQ(settings().Misc_OSDSYS, "MISC/OSDSYS");
  for (int slot = 0; slot < kLaunchSlotCount; ++slot) {
    bool bound = slot == SLOT_Circle || slot == SLOT_Triangle;
    EXPECT_EQ(settings().LK_Flag[slot], bound ? 1 : 0) << kLaunchSlotNames[slot];
    if (!bound) {
      EXPECT_STREQ(settings().LK_Path[slot], "") << kLaunchSlotNames[slot];
    }
    EXPECT_STREQ(settings().LK_Title[slot], "");
  }
  EXPECT_STREQ(settings().LK_Path[SLOT_Circle], "MISC/FileBrowser");
  EXPECT_STREQ(settings().LK_Path[SLOT_Triangle], "MISC/About VRW");
  EXPECT_EQ(settings().GUI_Col_1_ABGR, 0x808080u);
  EXPECT_EQ(settings().GUI_Col_7_ABGR, 0xE0E0E0u);
  EXPECT_EQ(settings().LK_auto_Timer, 10);
  EXPECT_EQ(settings().SKIN_Brightness, 50);
  EXPECT_EQ(settings().JpgView_Timer, -1);
  EXPECT_EQ(settings().JpgView_Trans, -1);
  EXPECT_EQ(settings().Menu_Pages, 1);
  EXPECT_EQ(settings().USBKBD_USED, 1);
}

// Command defaults come from the built-in texts, not the current language table, so changing entry
// 16 has no effect on them.
TEST(ConfigSettings, ResetTakesCommandsFromTheBuiltInTextsAndClearsThePathPad) {
  installDefaultLanguage();
  const char* saved = coreState().LangTable[16];
  coreState().LangTable[16] = "Dateien";
  std::strcpy(coreState().PathPad[29], "mc0:/X/");
  resetSettings();
  coreState().LangTable[16] = saved;
  EXPECT_STREQ(settings().Misc_FileBrowser, "MISC/FileBrowser");
  EXPECT_STREQ(coreState().PathPad[29], "");
}

// Every entry below kLangCount is set and the entry at kLangCount is null. lang gives "" for 326
// and for -1.
TEST(ConfigLanguage, BuiltInTableHasEveryText) {
  installDefaultLanguage();
  EXPECT_STREQ(lang(0), "Net Config");
  EXPECT_STREQ(lang(13), "is Not Found");
  EXPECT_STREQ(lang(46), "Loaded Config");
  EXPECT_STREQ(lang(304), " + Details");
  EXPECT_STREQ(lang(325), "Unload HDL Game Info");
  EXPECT_EQ(coreState().LangTable[kLangCount], nullptr);
  for (int n = 0; n < kLangCount; ++n) EXPECT_NE(coreState().LangTable[n], nullptr) << n;
  EXPECT_STREQ(lang(326), "");
  EXPECT_STREQ(lang(-1), "");
}
