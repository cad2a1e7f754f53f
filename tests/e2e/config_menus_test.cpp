// The settings menus run headless: launch slots picked with the browser and
// titled, OK writing the main configuration file, Cancel putting everything
// back, the language and the key swap, the network file, the screen settings
// and skin files. Each run is checked on the medium it wrote.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/browser_support.h"
#include "support/harness.h"
#include "support/mc_check.h"
#include "support/mc_images.h"
#include "support/picture_files.h"
#include "support/png_pixels.h"

using browsertest::lineWith;
using browsertest::presses;
using harness::TestConsole;

namespace {

// Path relative to the console root. UsbConsole writes it before each test and the tests read it
// back after a run; the launcher reports saving to mass:/BOOT/PATHFOLD.CNF when started from the
// same folder (see the "Saved Config" check below).
const std::string kCnfPath = "mass/BOOT/PATHFOLD.CNF";

// A console started from a USB stick that holds its configuration.
struct UsbConsole {
  // One console root per UsbConsole. Every run() reuses it, so files written by an earlier run, on
  // the USB folder or the card images, are still there for the next.
  TestConsole console;
  // Start arguments given on every run, so the launcher always starts as if from mass:/BOOT/.
  std::vector<std::string> argv{"mass:/BOOT/VARROW.ELF"};

  // init() must come before writeRootFile so the file lands in a prepared root. The caller's lines
  // go after the two fixed lines, so each must end in "\r\n" like them, or cnfValue cannot find
  // the line that follows.
  explicit UsbConsole(const std::string& cnf = "") {
    console.init();
    console.writeRootFile(kCnfPath, "CNF_version = 3\r\nLK_auto_Timer = 0\r\n" + cnf);
  }
  // Adds a leading wait so the first press comes after start-up, and appends "quit", so scripts
  // passed here end without their own quit.
  harness::RunResult run(const std::string& script) {
    return console.run("wait 300\n" + script + "quit\n", argv);
  }
  // Paths use the root's folder names, so "mass/BOOT/X" is the host file behind mass:/BOOT/X.
  std::string read(const std::string& path) const { return harness::readFile(console.root() + "/" + path); }
  // The text lines of a snapshot taken by the last run under that name.
  std::vector<std::string> shot(const std::string& name) const { return console.snapshotText(name); }
};

// The wait before the snapshot gives the screen time to redraw after the last press; without it
// the picture can predate the change.
std::string snap(const std::string& name) { return "wait 300\nsnapshot " + name + "\n"; }
std::string settle() { return "wait 300\n"; }
// Select opens the settings menu on a default launcher.
const std::string kOpenMenu = presses({"Select"}) + settle();

// The snapshot lines without the status row (y 32).
std::vector<std::string> withoutStatus(const std::vector<std::string>& lines) {
  // Used where two screens taken at different moments must match. Any line holding " 32 " is
  // dropped, which removes the status row but would also remove another line that contains that
  // text.
  std::vector<std::string> out;
  for (const auto& l : lines)
    if (l.find(" 32 ") == std::string::npos) out.push_back(l);
  return out;
}

// Searches for a newline before the key, so a key only matches at the start of a line and never as
// the tail of a longer key; the first line of the file (CNF_version) can therefore never be found.
std::string cnfValue(const std::string& text, const std::string& key) {
  const size_t at = text.find("\n" + key + " = ");
  if (at == std::string::npos) return "<none>";
  // Skips the newline (1) and " = " (3). For "\nLK_auto_Timer = 11\r\n", the key is 13 characters,
  // so the value starts 17 past the match and ends before '\r', giving "11". Without a '\r' after
  // it, the rest of the text is returned.
  const size_t start = at + key.size() + 4;
  return text.substr(start, text.find('\r', start) - start);
}

}  // namespace

TEST(ConfigMenuE2E, SlotPickedOnUsbWithATitleIsSavedAndShown) {
  UsbConsole usb;
  // A real program from the build, so the browser finds a runnable file at mass:/APPS/GAME.ELF to
  // put into the slot.
  usb.console.writeRootFile("mass/APPS/GAME.ELF", harness::readFile(VARROW_TEST_PROG));
  // Item 2 is the Cross slot; the browser's device list has mass:/ fifth.
  const std::string script = kOpenMenu + presses({"Down*2", "Circle"}) + settle() + presses({"Down*4", "Circle"}) +
                             settle() + presses({"Down", "Circle"}) + settle() + presses({"Down", "Circle"}) +
                             settle() + presses({"Square"}) + settle() + "type My Game\nwait 100\nkey Enter\n" +
                             snap("menu") + presses({"Right", "Right", "Circle"}) + snap("launcher");
  auto r = usb.run(script);
  ASSERT_EQ(r.status, 0) << r.err;
  // The doubled backslash matches a literal backslash sequence in the snapshot text, not a byte of
  // that value.
  EXPECT_NE(lineWith(usb.shot("menu"), "\\xff1     : mass:/APPS/GAME.ELF"), "");
  EXPECT_NE(lineWith(usb.shot("menu"), "My Game"), "") << "the title shows in the frame";
  // The file is read after the run ends, so it holds what OK wrote.
  const std::string cnf = usb.read(kCnfPath);
  EXPECT_EQ(cnfValue(cnf, "LK_Cross_E1"), "mass:/APPS/GAME.ELF");
  EXPECT_EQ(cnfValue(cnf, "LK_Cross_Title"), "My Game");
  auto launcher = usb.shot("launcher");
  EXPECT_NE(lineWith(launcher, "My Game"), "");
  // The status line names the file the launcher saved to, here the USB configuration it was
  // started with.
  EXPECT_NE(lineWith(launcher, "Saved Config (mass:/BOOT/PATHFOLD.CNF)"), "");
}

// A console root made by this run, started as the README says (no start
// arguments: mc0:/BOOT/BOOT.ELF, a folder the fresh card does not have).
TEST(ConfigMenuE2E, AFreshRootSavesItsSettingsOnTheFirstTry) {
  // No init() and no start arguments: the run starts from an empty root.
  TestConsole console;
  // Settings, Startup Settings (item 15), "'Default' Timeout" up by one; back, OK.
  const std::string change = presses({"Right", "Down*3", "Circle"}) + settle() + presses({"Down*4", "Circle"}) + settle() +
                             presses({"Triangle"}) + settle();
  // Each setting change here leaves through Triangle before OK; OK is two steps right of item 0 in
  // the main menu.
  auto r = console.run(kOpenMenu + change + presses({"Right", "Right", "Circle"}) + snap("saved") + "quit\n");
  ASSERT_EQ(r.status, 0) << r.err;
  // With no file found at start, the save goes to the card's SYS-CONF folder.
  EXPECT_NE(lineWith(console.snapshotText("saved"), "Saved Config (mc0:/SYS-CONF/PATHFOLD.CNF)"), "");
  const std::string card = console.root() + "/mc0.ps2";
  {
    auto mc = mctest::mountCard(card, true);
    ASSERT_TRUE(mc);
    std::vector<uint8_t> bytes;
    ASSERT_GE(mctest::readFile(*mc, "/SYS-CONF/PATHFOLD.CNF", &bytes), 0);
    // The timeout started at 10 and one press raised it, so the saved value is "11".
    EXPECT_EQ(cnfValue(std::string(bytes.begin(), bytes.end()), "LK_auto_Timer"), "11");
  }
  EXPECT_TRUE(mctest::cardConsistent(card));

  // The next start finds the file and shows the changed setting.
  r = console.run(kOpenMenu + presses({"Right", "Down*3", "Circle"}) + snap("next") + "quit\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(lineWith(console.snapshotText("next"), "'Default' Timeout: 11"), "");
}

TEST(ConfigMenuE2E, CancelLeavesTheFileAndTheLauncherAsTheyWere) {
  // A preset Square slot gives the edits a visible entry to clear.
  UsbConsole usb("LK_Square_E1 = mass:/X.ELF\r\n");
  // Taken before any run, so both Cancel and Triangle are compared with the file as written by the
  // constructor.
  const std::string before = usb.read(kCnfPath);
  // Clear the Square slot, switch the titles off, change a colour and the
  // timer in the sub-menus, then Cancel (item 18) and also Triangle.
  const std::string edits = presses({"Down*3", "Cross", "Right", "Circle", "Down*2", "Circle"}) + settle() +
                            presses({"Circle*5", "Triangle"}) + settle() +
                            presses({"Down", "Circle"}) + settle() + presses({"Down*4", "Circle*3", "Triangle"}) +
                            settle();
  // The same edits run twice: first ended by Cancel, then by Triangle without OK. Both must leave
  // the launcher screen as it was.
  const std::string script = snap("before") + kOpenMenu + edits + snap("edited") + presses({"Right", "Down", "Circle"}) +
                             snap("cancelled") + kOpenMenu + edits + presses({"Triangle"}) + snap("left");
  auto r = usb.run(script);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(lineWith(usb.shot("edited"), "Show launch titles: OFF"), "");
  EXPECT_EQ(lineWith(usb.shot("edited"), "mass:/X.ELF"), "");
  // Neither way out may write the file.
  EXPECT_EQ(usb.read(kCnfPath), before) << "the file is untouched";
  EXPECT_EQ(withoutStatus(usb.shot("cancelled")), withoutStatus(usb.shot("before")));
  EXPECT_EQ(withoutStatus(usb.shot("left")), withoutStatus(usb.shot("before")));
}

TEST(ConfigMenuE2E, CancelRestoresTheFormerLanguage) {
  UsbConsole usb;
  // A language file of two numbered lines, enough for one menu title and one main menu item to
  // change.
  usb.console.writeRootFile("mass/BOOT/DE.LNG", "lang(133,,\"Tasten\")\r\nlang(114,,\"START-EINSTELLUNGEN\")\r\n");
  // Startup Settings (item 15), Language File (item 11): mass:/BOOT/DE.LNG.
  const std::string script = kOpenMenu + presses({"Right", "Down*3", "Circle"}) + settle() +
                             presses({"Down*10", "Circle"}) + settle() + presses({"Down*4", "Circle"}) + settle() +
                             presses({"Down", "Circle"}) + settle() + presses({"Down", "Circle"}) + snap("startup") +
                             presses({"Triangle"}) + snap("german") + presses({"Triangle"}) + settle() + kOpenMenu +
                             snap("english");
  auto r = usb.run(script);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(lineWith(usb.shot("startup"), "START-EINSTELLUNGEN"), "");
  // Shows the language taking effect inside the menu before any OK.
  EXPECT_NE(lineWith(usb.shot("startup"), "Language File: mass:/BOOT/DE.LNG"), "");
  EXPECT_NE(lineWith(usb.shot("german"), "Tasten"), "");
  EXPECT_NE(lineWith(usb.shot("english"), "Button Settings"), "");
  // After the menu is left without OK, the main menu is back to English.
  EXPECT_EQ(lineWith(usb.shot("english"), "Tasten"), "");
  // The key is absent, not empty, since nothing was saved.
  EXPECT_EQ(cnfValue(usb.read(kCnfPath), "LANG_FILE"), "<none>");
}

TEST(ConfigMenuE2E, SwappedKeysShowInTheHintAfterTheNextStart) {
  UsbConsole usb;
  // Startup Settings, Pad mapping (item 2): toggle, back, OK.
  auto r = usb.run(kOpenMenu + snap("plain") + presses({"Right", "Down*3", "Circle"}) + settle() +
                   presses({"Down", "Circle"}) + snap("toggled") + presses({"Triangle"}) + settle() +
                   presses({"Right", "Right", "Circle"}) + settle());
  ASSERT_EQ(r.status, 0) << r.err;
  // Button glyphs are written in the snapshot as literal backslash sequences; the order of \xff0
  // and \xff1 is what the swap changes.
  EXPECT_NE(lineWith(usb.shot("plain"), "\\xff0:Browse \\xff1:Clear \\xff2:Edit Title \\xff3:Return"), "");
  EXPECT_NE(lineWith(usb.shot("toggled"), "Pad mapping: \\xff1:OK \\xff0:CANCEL"), "");
  // Saved as "1" after OK; the second run reads it from the file.
  EXPECT_EQ(cnfValue(usb.read(kCnfPath), "GUI_Swap_Keys"), "1");

  // Now Cross browses and Circle clears.
  r = usb.run(kOpenMenu + snap("swapped") + presses({"Down", "Circle"}) + snap("cleared"));
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(lineWith(usb.shot("swapped"), "\\xff1:Browse \\xff0:Clear \\xff2:Edit Title \\xff3:Return"), "");
  // After the swap Circle clears instead of opening the browser, so no browser screen appears.
  EXPECT_EQ(lineWith(usb.shot("cleared"), "MISC/FileBrowser"), "");
}

TEST(NetworkMenuE2E, WrittenFileLoadsBackAndKeepsTheDefaultsWithoutOne) {
  UsbConsole usb;
  // Network Settings is item 16: Up three times from item 0.
  const std::string open = kOpenMenu + presses({"Up*3", "Circle"}) + settle();
  // IP: first octet + 2; netmask: third octet - 3, the fourth stays at 0; save (row 4).
  auto r = usb.run(open + snap("defaults") +
                   presses({"Right", "Circle*2", "Down", "Right*2", "Cross*3", "Right", "Cross", "Down*2"}) +
                   presses({"Circle"}) + snap("saved"));
  ASSERT_EQ(r.status, 0) << r.err;
  // Defaults shown when no IPCONFIG.DAT is found.
  EXPECT_NE(lineWith(usb.shot("defaults"), "192 . 168 . 000 . 010"), "");
  EXPECT_NE(lineWith(usb.shot("defaults"), "255 . 255 . 255 . 000"), "");
  EXPECT_NE(lineWith(usb.shot("defaults"), "Save to \"mc0:/SYS-CONF/IPCONFIG.DAT\""), "");
  EXPECT_NE(lineWith(usb.shot("saved"), "Saved mc0:/SYS-CONF/IPCONFIG.DAT"), "");

  const std::string card = usb.console.root() + "/mc0.ps2";
  {
    auto mc = mctest::mountCard(card, true);
    ASSERT_TRUE(mc);
    std::vector<uint8_t> bytes;
    ASSERT_GE(mctest::readFile(*mc, "/SYS-CONF/IPCONFIG.DAT", &bytes), 0);
    // The saved format is address, netmask, gateway separated by spaces, then "\n\r". Worked:
    // 192+2=194 in the first octet, 255-3=252 in the netmask's third.
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "194.168.0.10 255.255.252.0 192.168.0.1\n\r");
  }
  EXPECT_TRUE(mctest::cardConsistent(card));

  // A new run in the same root: the values come back from the card file, not from memory.
  r = usb.run(open + snap("reloaded"));
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(lineWith(usb.shot("reloaded"), "194 . 168 . 000 . 010"), "");
  EXPECT_NE(lineWith(usb.shot("reloaded"), "255 . 255 . 252 . 000"), "");
}

TEST(NetworkMenuE2E, SavingWhereNothingCanBeWrittenSaysSavedFailed) {
  UsbConsole usb;
  // With both card images gone, the default save target on mc0:/ cannot be written.
  std::remove((usb.console.root() + "/mc0.ps2").c_str());
  std::remove((usb.console.root() + "/mc1.ps2").c_str());
  auto r = usb.run(kOpenMenu + presses({"Up*3", "Circle"}) + settle() + presses({"Up*2", "Circle"}) + snap("failed"));
  ASSERT_EQ(r.status, 0) << r.err;
  // The exact text the menu shows, "Saved Failed".
  EXPECT_NE(lineWith(usb.shot("failed"), "Saved Failed"), "");
}

TEST(NetworkMenuE2E, ATypedAddressThatIsNoAddressIsRefusedAndBytesAfterANulStay) {
  UsbConsole usb;
  // The length argument is needed: built from a C string the literal would stop at its NUL and the
  // tail would be lost.
  const std::string tail("\0TAIL", 5);
  // A file on mass:/BOOT makes the menu load it and save back to it, as the "Save to" line checks.
  usb.console.writeRootFile("mass/BOOT/IPCONFIG.DAT", "10.0.0.2 255.0.0.0 10.0.0.1\n\r" + tail);
  std::string erase;
  // Each Backspace gets its own wait so every key press is read by the launcher.
  for (int i = 0; i < 12; ++i) erase += "key Backspace\nwait 20\n";
  // 300 is beyond an octet's 255, so the typed address is refused and the old one stays.
  auto r = usb.run(kOpenMenu + presses({"Up*3", "Circle"}) + settle() + snap("found") + presses({"Square"}) +
                   settle() + erase + "type 300.1.2.3\nwait 100\nkey Enter\n" + snap("refused") +
                   presses({"Right", "Circle", "Down*3", "Circle"}) + snap("saved"));
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(lineWith(usb.shot("found"), "010 . 000 . 000 . 002"), "");
  EXPECT_NE(lineWith(usb.shot("found"), "Save to \"mass:/BOOT/IPCONFIG.DAT\""), "");
  EXPECT_NE(lineWith(usb.shot("refused"), "010 . 000 . 000 . 002"), "");
  EXPECT_NE(lineWith(usb.shot("saved"), "Saved mass:/BOOT/IPCONFIG.DAT"), "");
  // The first octet went from 10 to 11; everything after the NUL, including the NUL, is written
  // back unchanged.
  EXPECT_EQ(usb.read("mass/BOOT/IPCONFIG.DAT"), "11.0.0.2 255.0.0.0 10.0.0.1\n\r" + tail);
}

namespace {

// Screen Settings is item 14: Right to item 12, Down twice.
const std::string kOpenScreen = kOpenMenu + presses({"Right", "Down*2", "Circle"}) + settle();
// Leaves the screen settings, then OK on the main menu, so the changes reach the configuration
// file.
const std::string kAccept = presses({"Triangle"}) + settle() + presses({"Right", "Circle"}) + settle();

}  // namespace

TEST(ScreenMenuE2E, AColourComponentRedrawsAtOnce) {
  UsbConsole usb;
  auto r = usb.run(kOpenScreen + snap("before") + presses({"Circle*16"}) + snap("after"));
  ASSERT_EQ(r.status, 0) << r.err;
  harness::PngPixels before, after;
  ASSERT_TRUE(harness::readPngPixels(usb.console.snapshotPng("before"), &before));
  ASSERT_TRUE(harness::readPngPixels(usb.console.snapshotPng("after"), &after));
  // A background pixel; colour 1 is 0x80 in each channel by default.
  EXPECT_EQ(before.at(634, 300), 0x808080u);
  // Sixteen presses add 16 to red: 0x80+0x10=0x90, seen in the very next frame.
  EXPECT_EQ(after.at(634, 300), 0x908080u) << "the background takes the new red at once";
  // The menu shows the component in hex, "90".
  EXPECT_NE(lineWith(usb.shot("after"), "90"), "");
}

TEST(ScreenMenuE2E, TvModePalThenNtscChangesTheFrameHeight) {
  UsbConsole usb;
  auto r = usb.run(kOpenScreen + presses({"Down*3", "Circle*2"}) + snap("pal") + presses({"Circle*3"}) + snap("ntsc"));
  ASSERT_EQ(r.status, 0) << r.err;
  int w = 0, h = 0;
  ASSERT_TRUE(harness::pngSize(usb.console.snapshotPng("pal"), &w, &h));
  // The frame height depends on the TV mode: 512 for PAL, 448 for NTSC.
  EXPECT_EQ(h, 512);
  EXPECT_NE(lineWith(usb.shot("pal"), "TV mode: PAL"), "");
  ASSERT_TRUE(harness::pngSize(usb.console.snapshotPng("ntsc"), &w, &h));
  EXPECT_EQ(h, 448);
  EXPECT_NE(lineWith(usb.shot("ntsc"), "TV mode: NTSC"), "");
}

TEST(ScreenMenuE2E, ResetGivesTheDefaultColoursAndKeepsTheTitle) {
  UsbConsole usb("Menu_Title = Mine\r\nGUI_Col_3_ABGR = 80123456\r\nSKIN_FILE = mass:/S.JPG\r\nTV_mode = 2\r\n"
                 "Menu_Frame = 0\r\nSKIN_Brightness = 70\r\n");
  auto r = usb.run(kOpenScreen + presses({"Up", "Circle"}) + settle() + kAccept);
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string cnf = usb.read(kCnfPath);
  // Defaults in ABGR hex, red in the lowest byte; the skin test below shows colour 1 as 00808090
  // after red was raised by 16.
  const char* colours[8] = {"00808080", "00404040", "00000060", "00000000",
                            "00006060", "00006000", "00E0E0E0", "00000000"};
  for (int n = 1; n <= 8; ++n)
    EXPECT_EQ(cnfValue(cnf, "GUI_Col_" + std::to_string(n) + "_ABGR"), colours[n - 1]) << n;
  // The reset leaves the title as it was.
  EXPECT_EQ(cnfValue(cnf, "Menu_Title"), "Mine");
  EXPECT_EQ(cnfValue(cnf, "SKIN_FILE"), "");
  EXPECT_EQ(cnfValue(cnf, "TV_mode"), "0");
  EXPECT_EQ(cnfValue(cnf, "Menu_Frame"), "1");
  EXPECT_EQ(cnfValue(cnf, "SKIN_Brightness"), "50");
}

TEST(ScreenMenuE2E, ResetGivesTheRegionModesOwnPicturePosition) {
  // Whatever the mode and interlace before, the reset is NTSC (this console's
  // region), interlaced, at NTSC's own position 632, 50.
  const char* before[] = {"Screen_Interlace = 0\r\n", "TV_mode = 2\r\n", "TV_mode = 3\r\nScreen_Interlace = 0\r\n"};
  // A fresh UsbConsole per starting file; SCOPED_TRACE names that file in any failure.
  for (const char* cnf : before) {
    SCOPED_TRACE(cnf);
    UsbConsole usb(cnf);
    auto r = usb.run(kOpenScreen + presses({"Up", "Circle"}) + settle() + kAccept);
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string saved = usb.read(kCnfPath);
    EXPECT_EQ(cnfValue(saved, "TV_mode"), "0");
    EXPECT_EQ(cnfValue(saved, "Screen_Interlace"), "1");
    // Worked: whatever mode came before, X and Y end at 632 and 50.
    EXPECT_EQ(cnfValue(saved, "Screen_X"), "632");
    EXPECT_EQ(cnfValue(saved, "Screen_Y"), "50");
  }
}

TEST(ScreenMenuE2E, SavedSkinHoldsTheEighteenLinesAndLoadsBack) {
  // A non-default X shows the skin file carries screen position too, not only colours.
  UsbConsole usb("Screen_X = 640\r\n");
  // Colour 1 red + 16, then Save Skin CNF (item 30): mass:/ with Start, a name.
  auto r = usb.run(kOpenScreen + presses({"Circle*16", "Up*6", "Circle"}) + settle() + presses({"Down*4", "Circle"}) +
                   settle() + presses({"Start"}) + settle() + "type MY.SKN\nwait 100\nkey Enter\n" + snap("saved"));
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(lineWith(usb.shot("saved"), "Saved \"mass:/MY.SKN\"."), "");
  // Eighteen lines in this order, each "\r\n"-terminated; colour 1 shows the red raised to 0x90.
  EXPECT_EQ(usb.read("mass/MY.SKN"),
            "GUI_Col_1_ABGR = 00808090\r\nGUI_Col_2_ABGR = 00404040\r\nGUI_Col_3_ABGR = 00000060\r\n"
            "GUI_Col_4_ABGR = 00000000\r\nGUI_Col_5_ABGR = 00006060\r\nGUI_Col_6_ABGR = 00006000\r\n"
            "GUI_Col_7_ABGR = 00E0E0E0\r\nGUI_Col_8_ABGR = 00000000\r\nSKIN_FILE = \r\nGUI_SKIN_FILE = \r\n"
            "SKIN_Brightness = 50\r\nTV_mode = 0\r\nScreen_Interlace = 1\r\nScreen_X = 640\r\nScreen_Y = 50\r\n"
            "Popup_Opaque = 0\r\nMenu_Frame = 1\r\nShow_Menu = 1\r\n");
  // Saving a skin writes only the skin file; the main file has no colour keys until an accept.
  EXPECT_EQ(cnfValue(usb.read(kCnfPath), "GUI_Col_1_ABGR"), "<none>") << "nothing accepted yet";

  // Load Skin CNF (item 29): mass:/MY.SKN after "..", BOOT/; then accept.
  r = usb.run(kOpenScreen + presses({"Up*7", "Circle"}) + settle() + presses({"Down*4", "Circle"}) + settle() +
              presses({"Down*2", "Circle"}) + snap("loaded") + kAccept);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(lineWith(usb.shot("loaded"), "Loaded Config \"mass:/MY.SKN\"."), "");
  const std::string cnf = usb.read(kCnfPath);
  EXPECT_EQ(cnfValue(cnf, "GUI_Col_1_ABGR"), "00808090");
  // Values from the skin file reach the main file only through kAccept.
  EXPECT_EQ(cnfValue(cnf, "Screen_X"), "640");
}

TEST(ScreenMenuE2E, SavingTheSkinToTheDiscFails) {
  UsbConsole usb;
  harness::TempDir disc;
  // A disc root with a SYSTEM.CNF, loaded by the "disc" script line; the disc cannot be written,
  // so saving there fails.
  harness::writeFile(disc.file("SYSTEM.CNF"), "BOOT2 = cdrom0:\\SLES_000.00;1\r\n");
  auto r = usb.run("disc " + disc.path() + "\nwait 500\n" + kOpenScreen + presses({"Up*6", "Circle"}) + settle() +
                   presses({"Down*3", "Circle"}) + settle() + presses({"Start"}) + snap("failed"));
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(lineWith(usb.shot("failed"), "Failed Saving File"), "");
}

TEST(SkinMenuE2E, PreviewShowsThePickedPictureAndLeavingForgetsIt) {
  UsbConsole usb("SKIN_Brightness = 40\r\n");
  // A single-colour picture, so the preview pixel can be compared with a tolerance.
  usb.console.writeRootFile("mass/SKIN.JPG", plainJpeg(320, 240, 0x20, 0xC0, 0x20));
  // Skin Settings is item 28 of the screen settings; Skin Path is item 1.
  const std::string open = kOpenScreen + presses({"Down*3", "Right*3", "Circle"}) + settle();
  auto r = usb.run(open + snap("empty") + presses({"Down*2", "Circle*3", "Up*2", "Circle"}) + settle() +
                   presses({"Down*4", "Circle"}) + settle() + presses({"Down*2", "Circle"}) + snap("picked") +
                   presses({"Down*2", "Circle*3"}) + snap("brighter") + presses({"Triangle"}) + settle() + kAccept);
  ASSERT_EQ(r.status, 0) << r.err;
  auto empty = usb.shot("empty");
  EXPECT_NE(lineWith(empty, "Skin Path: NULL"), "");
  EXPECT_NE(lineWith(empty, "Normal Skin Preview"), "");
  uint32_t rgb = 0;
  ASSERT_TRUE(pngPixel(usb.console.snapshotPng("empty"), 320, 300, &rgb));
  // With no skin, the preview rectangle is drawn in colour 1, 0x808080.
  EXPECT_EQ(rgb, 0x808080u) << "no picture: the rectangle in colour 1";
  EXPECT_NE(lineWith(usb.shot("picked"), "Brightness: 40"), "") << "no change without a preview";
  EXPECT_NE(lineWith(usb.shot("picked"), "Skin Path: mass:/SKIN.JPG"), "");
  ASSERT_TRUE(pngPixel(usb.console.snapshotPng("picked"), 320, 300, &rgb));
  // The green picture drawn at brightness 40 comes out darker; nearColour allows 24 per channel.
  EXPECT_TRUE(nearColour(rgb, 0x1A9A1A, 24)) << std::hex << rgb << " the picture at brightness 40";
  EXPECT_NE(lineWith(usb.shot("brighter"), "Brightness: 43"), "");
  const std::string cnf = usb.read(kCnfPath);
  EXPECT_EQ(cnfValue(cnf, "SKIN_FILE"), "") << "never applied, so forgotten";
  // The preview raised brightness to 43, but leaving without applying keeps 40.
  EXPECT_EQ(cnfValue(cnf, "SKIN_Brightness"), "40");
}

TEST(StartupMenuE2E, NumbersStopAtTheirLowestAndAClearedEsrPathLeavesTheFile) {
  // Both numbers start near their lowest, so extra presses down show where they stop.
  UsbConsole usb("Menu_Pages = 2\r\nLK_ESR_E1 = mass:/ESR.ELF\r\n");
  // Number of CNF's - 3, 'Default' Timeout (item 5) - 2, ESR elf (item 13) cleared, back, OK.
  auto r = usb.run(kOpenMenu + presses({"Right", "Down*3", "Circle"}) + settle() +
                   presses({"Cross*3", "Down*4", "Cross*2", "Down*8", "Cross"}) + snap("startup") +
                   presses({"Triangle"}) + settle() + presses({"Right", "Right", "Circle"}) + settle());
  ASSERT_EQ(r.status, 0) << r.err;
  auto startup = usb.shot("startup");
  // Three presses down from 2 stop at 1.
  EXPECT_NE(lineWith(startup, "Number of CNF's: 1"), "");
  EXPECT_NE(lineWith(startup, "'Default' Timeout: 0"), "");
  EXPECT_NE(lineWith(startup, "  ESR elf: "), "");
  EXPECT_EQ(lineWith(startup, "mass:/ESR.ELF"), "");
  const std::string cnf = usb.read(kCnfPath);
  EXPECT_EQ(cnfValue(cnf, "Menu_Pages"), "1");
  // The cleared path leaves no line in the file at all.
  EXPECT_EQ(cnfValue(cnf, "LK_ESR_E1"), "<none>");
}
