#include <gtest/gtest.h>

#include <cstring>

#include "config/config_file.h"
#include "core/language.h"
#include "core/settings.h"

TEST(ConfigSettings, ResetGivesTheTabledDefaults) {
  resetSettings();
  ASSERT_NE(Settings, nullptr);
  EXPECT_STREQ(Settings->Misc, "MISC/");
  EXPECT_STREQ(Settings->Misc_PS2Disc, "MISC/PS2Disc");
  EXPECT_STREQ(Settings->Misc_Load_CNFprev, "MISC/Load CNF--");
  EXPECT_STREQ(Settings->Misc_Debug_Info, "MISC/Debug Info");
  EXPECT_STREQ(Settings->Misc_About_VRW, "MISC/About VRW");
  EXPECT_STREQ(Settings->Misc_OSDSYS, "MISC/OSDSYS");
  for (int slot = 0; slot < kLaunchSlotCount; ++slot) {
    bool bound = slot == SLOT_Circle || slot == SLOT_Triangle;
    EXPECT_EQ(Settings->LK_Flag[slot], bound ? 1 : 0) << kLaunchSlotNames[slot];
    if (!bound) {
      EXPECT_STREQ(Settings->LK_Path[slot], "") << kLaunchSlotNames[slot];
    }
    EXPECT_STREQ(Settings->LK_Title[slot], "");
  }
  EXPECT_STREQ(Settings->LK_Path[SLOT_Circle], "MISC/FileBrowser");
  EXPECT_STREQ(Settings->LK_Path[SLOT_Triangle], "MISC/About VRW");
  EXPECT_EQ(Settings->GUI_Col_1_ABGR, 0x808080u);
  EXPECT_EQ(Settings->GUI_Col_7_ABGR, 0xE0E0E0u);
  EXPECT_EQ(Settings->LK_auto_Timer, 10);
  EXPECT_EQ(Settings->SKIN_Brightness, 50);
  EXPECT_EQ(Settings->JpgView_Timer, -1);
  EXPECT_EQ(Settings->JpgView_Trans, -1);
  EXPECT_EQ(Settings->Menu_Pages, 1);
  EXPECT_EQ(Settings->USBKBD_USED, 1);
}

TEST(ConfigSettings, ResetTakesCommandsFromTheBuiltInTextsAndClearsThePathPad) {
  installDefaultLanguage();
  const char* saved = LangTable[16];
  LangTable[16] = "Dateien";
  std::strcpy(PathPad[29], "mc0:/X/");
  resetSettings();
  LangTable[16] = saved;
  EXPECT_STREQ(Settings->Misc_FileBrowser, "MISC/FileBrowser");
  EXPECT_STREQ(PathPad[29], "");
}

TEST(ConfigLanguage, BuiltInTableHasEveryText) {
  installDefaultLanguage();
  EXPECT_STREQ(lang(0), "Net Config");
  EXPECT_STREQ(lang(13), "is Not Found");
  EXPECT_STREQ(lang(46), "Loaded Config");
  EXPECT_STREQ(lang(304), " + Details");
  EXPECT_STREQ(lang(325), "Unload HDL Game Info");
  EXPECT_EQ(LangTable[kLangCount], nullptr);
  for (int n = 0; n < kLangCount; ++n) EXPECT_NE(LangTable[n], nullptr) << n;
  EXPECT_STREQ(lang(326), "");
  EXPECT_STREQ(lang(-1), "");
}
