/*
 * Tests SettingsStore against a real hive file in a fresh temporary folder, with fakes standing in
 * for window placement, installed fonts and message boxes. Each test builds a store over the
 * fixture's conv and ui, so whatever LoadSettings reads lands in those two structs, and
 * SaveSettings writes from them. Values are planted with StoreText as text, because the store
 * converts and range-checks text itself and fails on a value of another type. The tests cover
 * first start, conversion of each setting, failure reporting, placement clamping, save order and
 * round trip, the standard-font case, NoSaveSettings, the ini file mode and ReadConvWhenExecuted.
 */
#include "app/settings/settings_store.h"

#include <gtest/gtest.h>

#include "engine/temp_names.h"
#include "engine/work_area.h"
#include "os/settings_hive.h"
#include "os/settings_keys.h"
#include "os/profile_file.h"
#include "temp_folder.h"

namespace zel {
namespace {

namespace fs = std::filesystem;
using os::HiveValue;

// Used both for the fixture's initial UISettings and for each store, so defaults and checks refer
// to the same system kind.
constexpr std::uint8_t kDesktop = 3;  // this platform's system kind
// The placement tests clamp window positions against this 1920 by 1040 area.
const ScreenRect kWorkArea{0, 0, 1920, 1040};

// Both bounds getters return normal and both setters write it, so a test reads the placement from
// normal whichever path the store uses; nothing clears maximized, so tests reset it themselves.
class FakeWindow : public MainWindowPlacement {
public:
  bool IsMaximized() const override { return maximized; }
  bool IsMinimized() const override { return minimized; }
  WindowBounds NormalBounds() const override { return normal; }
  void SetNormalBounds(const WindowBounds& b) override { normal = b; }
  WindowBounds Bounds() const override { return normal; }
  void MoveAndResize(const WindowBounds& b) override { normal = b; }
  void Maximize() override { maximized = true; }

  WindowBounds normal{100, 50, 640, 480};
  bool maximized = false;
  bool minimized = false;
};

// Exactly two fonts count as installed; current is what SaveSettings sees as the list font in use.
class FakeFonts : public FontQueries {
public:
  bool IsInstalled(std::string_view name) const override { return name == "IPAPGothic" || name == "Serif JP"; }
  std::string StandardListFontName() const override { return "IPAPGothic"; }
  ListFont CurrentListFont() const override { return current; }
  ListFont current{"Serif JP", 12};
};

// Records each error text in the order shown.
class FakeMessages : public MessageBoxes {
public:
  void ShowError(const std::string& text) override { shown.push_back(text); }
  std::vector<std::string> shown;
};

class SettingsStoreTest : public ::testing::Test {
protected:
  // Installs work-area queries that always answer kWorkArea, so placement results do not depend on
  // the screens of the machine running the tests.
  SettingsStoreTest() { SetWorkAreaQueries({[] { return std::optional(kWorkArea); }, [] { return kWorkArea; }}); }

  // Nested below the temporary folder so that tests can see whether anything created the config
  // folder at all.
  std::string HivePath() const { return dir / "config/zel/user.reg"; }
  std::string ProgramPath() const { return dir / "zelw"; }
  SettingsStore MakeStore(std::uint8_t osKind = kDesktop) {
    return SettingsStore(conv, ui, fonts, osKind, {HivePath(), ProgramPath()});
  }
  // Stores even numeric settings as text, which is the form the store accepts.
  void StoreText(const char* key, const char* name, const std::string& text) {
    os::UpdateHive(HivePath(), [&](os::SettingsHive& h) { h.SetValue(key, name, HiveValue::FromText(text)); });
  }
  os::SettingsHive Hive() const { return os::LoadHive(HivePath()); }
  // "<absent>" tells a missing value apart from an empty text value.
  std::string Stored(const char* key, const char* name) const {
    const os::SettingsHive hive = Hive();
    const HiveValue* value = hive.FindValue(key, name);
    return value ? value->Text : "<absent>";
  }

  test::TempFolder dir;
  ConvSettings conv;
  UISettings ui = InitialUISettings(kDesktop);
  FakeFonts fonts;
  FakeWindow window;
  FakeMessages messages;
};

TEST_F(SettingsStoreTest, FirstStartUsesEveryDefaultAndCreatesTheKey) {
  // Set to a non-default value first, so the check below shows that the load replaced it with the
  // default.
  ui.GUIStyle = 0;
  MakeStore().LoadSettings(window);
  EXPECT_EQ(conv.InputKanjiCode, 0);
  EXPECT_EQ(conv.OutputKanjiCode, 0);
  EXPECT_EQ(conv.OutputNewlineCode, 0);
  EXPECT_EQ(conv.TempDir, TempFolder());
  EXPECT_EQ(ui.ViewerPath, "xdg-open");
  EXPECT_EQ(ui.GUIStyle, DefaultGUIStyle(kDesktop));
  EXPECT_EQ(ui.FontName, "");
  EXPECT_EQ(ui.FontSize, 0);
  EXPECT_EQ(window.normal, (WindowBounds{100, 50, 640, 480}));
  EXPECT_FALSE(window.maximized);
  // Loading from a missing hive leaves the Software\ZEL key behind but not the Options key.
  EXPECT_TRUE(Hive().KeyExists(os::kSettingsKey)) << "opening for reading creates the key";
  EXPECT_FALSE(Hive().KeyExists(os::kOptionsKey));
}

// Each case starts from an empty hive and fresh settings, stores one text value and checks the
// converted field: an out-of-range or unreadable value falls back to the default ("3" and "two"
// both give 0), hex needs 0x, FontSize "-12" gives 12, TempDir is trimmed and gains a trailing
// slash, and GUIStyle "0" or "7" gives 2 on this kind.
TEST_F(SettingsStoreTest, StoredValuesAreCheckedAndConverted) {
  struct Case {
    const char* key;
    const char* name;
    std::string stored;
    std::function<void(const ConvSettings&, const UISettings&)> check;
  } cases[] = {
      {os::kOptionsKey, "OutputKanjiCode", "3", [](auto& c, auto&) { EXPECT_EQ(c.OutputKanjiCode, 0); }},
      {os::kOptionsKey, "OutputKanjiCode", "2", [](auto& c, auto&) { EXPECT_EQ(c.OutputKanjiCode, 2); }},
      {os::kOptionsKey, "InputKanjiCode", "0x2", [](auto& c, auto&) { EXPECT_EQ(c.InputKanjiCode, 2); }},
      {os::kOptionsKey, "InputKanjiCode", "two", [](auto& c, auto&) { EXPECT_EQ(c.InputKanjiCode, 0); }},
      {os::kOptionsKey, "EscapeSequence", "0X3", [](auto& c, auto&) { EXPECT_EQ(c.EscapeSequence, 3); }},
      {os::kOptionsKey, "7BitMode", "1", [](auto& c, auto&) { EXPECT_TRUE(c.SevenBitMode); }},
      {os::kOptionsKey, "WayToOverwrite", "-1", [](auto& c, auto&) { EXPECT_EQ(c.WayToOverwrite, 0); }},
      {os::kOptionsKey, "ForceNewlineConv", "1", [](auto& c, auto&) { EXPECT_TRUE(c.ForceNewlineConv); }},
      {os::kMainWindowKey, "FontSize", "-12", [](auto&, auto& u) { EXPECT_EQ(u.FontSize, 12); }},
      {os::kMainWindowKey, "FontSize", "200", [](auto&, auto& u) { EXPECT_EQ(u.FontSize, 0); }},
      {os::kMainWindowKey, "FontSize", "-2147483648", [](auto&, auto& u) { EXPECT_EQ(u.FontSize, 0); }},
      {os::kMainWindowKey, "FontName", "Serif JP", [](auto&, auto& u) { EXPECT_EQ(u.FontName, "Serif JP"); }},
      {os::kMainWindowKey, "FontName", "No Such Font", [](auto&, auto& u) { EXPECT_EQ(u.FontName, ""); }},
      {os::kOptionsKey, "GUIStyle", "0", [](auto&, auto& u) { EXPECT_EQ(u.GUIStyle, 2); }},
      {os::kOptionsKey, "GUIStyle", "7", [](auto&, auto& u) { EXPECT_EQ(u.GUIStyle, 2); }},
      {os::kOptionsKey, "GUIStyle", "1", [](auto&, auto& u) { EXPECT_EQ(u.GUIStyle, 1); }},
      {os::kOptionsKey, "TempDir", "  /var/tmp/zel  ", [](auto& c, auto&) { EXPECT_EQ(c.TempDir, "/var/tmp/zel/"); }},
      {os::kOptionsKey, "TempDir", "", [](auto& c, auto&) { EXPECT_EQ(c.TempDir, ""); }},
      {os::kOptionsKey, "ViewerPath", "", [](auto&, auto& u) { EXPECT_EQ(u.ViewerPath, ""); }},
      {os::kOptionsKey, "ViewerCmdLineOption", "-R", [](auto&, auto& u) { EXPECT_EQ(u.ViewerCmdLineOption, "-R"); }},
      {os::kMainWindowKey, "LastDir", "/home/me", [](auto&, auto& u) { EXPECT_EQ(u.LastDir, "/home/me"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + "=\"" + c.stored + "\"");
    // Removing the hive keeps the previous case's value from carrying over.
    fs::remove(HivePath());
    conv = ConvSettings();
    ui = InitialUISettings(kDesktop);
    StoreText(c.key, c.name, c.stored);
    MakeStore().LoadSettings(window);
    c.check(conv, ui);
  }
}

// On kind 2 a stored "0" gives style 1, where the same value gives 2 on kDesktop.
TEST_F(SettingsStoreTest, GUIStyleZeroKeepsTheStyleOfAnOldSystem) {
  ui = InitialUISettings(2);
  StoreText(os::kOptionsKey, "GUIStyle", "0");
  MakeStore(2).LoadSettings(window);
  EXPECT_EQ(ui.GUIStyle, 1);
}

// One number-typed value among text values fails the load, and the settings read before it are
// applied while the rest keep their starting values.
TEST_F(SettingsStoreTest, AValueThatIsNotTextFailsTheLoadWhereItStands) {
  StoreText(os::kMainWindowKey, "LastDir", "/home/me");
  StoreText(os::kOptionsKey, "ViewerCmdLineOption", "-R");
  StoreText(os::kOptionsKey, "OutputKanjiCode", "1");
  os::UpdateHive(HivePath(), [](os::SettingsHive& h) { h.SetValue(os::kOptionsKey, "InputKanjiCode", HiveValue::FromNumber(2)); });

  std::vector<std::string> steps;
  SettingsStore store = MakeStore();
  bool loaded = LoadSettingsReportingFailure(
      store, window, messages, [&] { steps.push_back("before"); }, [&] { steps.push_back("after"); });
  EXPECT_FALSE(loaded);
  // Both callbacks run exactly once, in this order.
  EXPECT_EQ(steps, (std::vector<std::string>{"before", "after"}));
  ASSERT_EQ(messages.shown.size(), 2u);
  // The first message names the offending value; the second is the general failure message.
  EXPECT_NE(messages.shown[0].find("InputKanjiCode"), std::string::npos);
  EXPECT_TRUE(messages.shown[0].ends_with("。"));
  EXPECT_EQ(messages.shown[1], "レジストリ情報の読み込みに失敗しました。");
  // Read before the failure and taken over at once:
  EXPECT_EQ(ui.LastDir, "/home/me");
  // Read later or held until the end: still as they started.
  EXPECT_EQ(ui.ViewerCmdLineOption, "");
  EXPECT_EQ(ui.ViewerPath, "");
  EXPECT_EQ(conv.OutputKanjiCode, 0);
  EXPECT_EQ(ui.GUIStyle, DefaultGUIStyle(kDesktop));
}

TEST_F(SettingsStoreTest, ADamagedHiveIsReportedAndKeptAside) {
  fs::create_directories(dir / "config/zel");
  // The value's closing quote is cut off, so the hive cannot be parsed.
  test::WriteWholeFile(HivePath(), "ZEL settings hive 1\n[Software\\ZEL\\Options]\n\"ViewerPath\"=\"cut");
  SettingsStore store = MakeStore();
  EXPECT_FALSE(LoadSettingsReportingFailure(store, window, messages, {}, {}));
  ASSERT_EQ(messages.shown.size(), 2u);
  // The first message names a path containing ".bad-", where the damaged file is kept.
  EXPECT_NE(messages.shown[0].find(".bad-"), std::string::npos) << messages.shown[0];
  store.SaveSettings(window);
  // The save that follows writes a readable hive holding the current empty ViewerPath.
  EXPECT_EQ(Stored(os::kOptionsKey, "ViewerPath"), "");
}

// Positions are clamped so at least one pixel stays on the work area: x = 1920 becomes 1919, and x
// = -300 with width 300 would end at 0, so it becomes -299; negative sizes become 0.
TEST_F(SettingsStoreTest, PlacementKeepsAPixelOnTheWorkArea) {
  struct Case {
    int posX, posY, width, height;
    WindowBounds expected;
  } cases[] = {
      {10, 20, 300, 200, {10, 20, 300, 200}},
      {1920, 1040, 300, 200, {1919, 1039, 300, 200}},
      {5000, 20, 300, 200, {1919, 20, 300, 200}},
      {-300, -200, 300, 200, {-299, -199, 300, 200}},
      {-299, 20, 300, 200, {-299, 20, 300, 200}},
      {10, 20, -5, -1, {10, 20, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.posX) + "," + std::to_string(c.posY));
    for (auto [name, value] : {std::pair{"PosX", c.posX}, {"PosY", c.posY}, {"Width", c.width}, {"Height", c.height}}) {
      StoreText(os::kMainWindowKey, name, std::to_string(value));
    }
    MakeStore().LoadSettings(window);
    EXPECT_EQ(window.normal, c.expected);
  }
}

// State "1" maximizes only a window that is not minimized, and "2" never maximizes it.
TEST_F(SettingsStoreTest, StoredStateMaximizesOnlyANormalWindow) {
  StoreText(os::kMainWindowKey, "State", "1");
  window.minimized = true;
  MakeStore().LoadSettings(window);
  EXPECT_FALSE(window.maximized);
  window.minimized = false;
  MakeStore().LoadSettings(window);
  EXPECT_TRUE(window.maximized);
  StoreText(os::kMainWindowKey, "State", "2");
  // FakeWindow has no way to restore, so the flag is reset by hand.
  window.maximized = false;
  MakeStore().LoadSettings(window);
  EXPECT_FALSE(window.maximized);
}

// Every field is set, then the saved text is checked for the names in a fixed order, with three
// settings never written, and a fresh store loads the values back.
TEST_F(SettingsStoreTest, SaveWritesTheSavedValuesInOrderAsText) {
  conv.InputKanjiCode = 3;
  conv.OutputKanjiCode = 2;
  conv.EscapeSequence = 1;
  conv.OutputNewlineCode = 2;
  conv.SevenBitMode = true;
  conv.WayToOverwrite = 1;
  conv.ForceNewlineConv = true;
  conv.TempDir = "/var/tmp/";
  ui.ViewerPath = "/usr/bin/mousepad";
  ui.ViewerCmdLineOption = "--new-window";
  ui.ConvWhenDropped = true;
  ui.FontName = "Serif JP";
  ui.FontSize = 12;
  ui.GUIStyle = 1;
  window.normal = {11, 22, 333, 444};
  window.maximized = true;
  MakeStore().SaveSettings(window);

  std::string text = Hive().Serialize();
  const char* order[] = {"PosX", "PosY", "Width", "Height", "State", "LastDir", "FontName", "FontSize",
                         "InputKanjiCode", "OutputKanjiCode", "EscapeSequence", "OutputNewlineCode", "7BitMode",
                         "RemoveCtrlZ", "PreserveTimestamp", "WayToOverwrite", "ViewerPath", "ViewerCmdLineOption",
                         "ConvWhenExecuted", "ConvWhenSelected", "ConvWhenDropped", "QuitWhenConverted",
                         "DontShortenFileName"};
  std::size_t last = 0;
  for (const char* name : order) {
    // The pattern includes =", so each value must have been saved as text.
    std::size_t at = text.find("\"" + std::string(name) + "\"=\"");
    ASSERT_NE(at, std::string::npos) << name;
    EXPECT_GT(at, last) << name;
    last = at;
  }
  for (const char* never : {"ForceNewlineConv", "TempDir", "GUIStyle"}) {
    EXPECT_EQ(text.find(never), std::string::npos) << never;
  }
  EXPECT_EQ(Stored(os::kMainWindowKey, "State"), "1");
  EXPECT_EQ(Stored(os::kMainWindowKey, "Width"), "333");
  // LastDir is saved from the process's current directory.
  EXPECT_EQ(Stored(os::kMainWindowKey, "LastDir"), fs::current_path().string());
  EXPECT_EQ(Stored(os::kMainWindowKey, "FontSize"), "12");

  // What was saved loads back.
  ConvSettings loadedConv;
  UISettings loadedUi = InitialUISettings(kDesktop);
  FakeWindow restored;
  SettingsStore(loadedConv, loadedUi, fonts, kDesktop, {HivePath(), ProgramPath()}).LoadSettings(restored);
  EXPECT_EQ(loadedConv.OutputKanjiCode, 2);
  EXPECT_EQ(loadedConv.EscapeSequence, 1);
  EXPECT_TRUE(loadedConv.SevenBitMode);
  // Set to true before the save, yet it loads as false because it is never saved.
  EXPECT_FALSE(loadedConv.ForceNewlineConv);
  EXPECT_EQ(loadedUi.ViewerCmdLineOption, "--new-window");
  EXPECT_TRUE(loadedUi.ConvWhenDropped);
  EXPECT_EQ(loadedUi.FontName, "Serif JP");
  EXPECT_EQ(restored.normal, (WindowBounds{11, 22, 333, 444}));
  EXPECT_TRUE(restored.maximized);
}

// The standard list font at 9 points is saved as empty name and size; at 10 points both are
// written.
TEST_F(SettingsStoreTest, StandardListFontAtNinePointsIsSavedEmpty) {
  ui.FontName = "IPAPGothic";
  ui.FontSize = 9;
  fonts.current = {"IPAPGothic", 9};
  MakeStore().SaveSettings(window);
  EXPECT_EQ(Stored(os::kMainWindowKey, "FontName"), "");
  EXPECT_EQ(Stored(os::kMainWindowKey, "FontSize"), "");

  fonts.current = {"IPAPGothic", 10};
  ui.FontSize = 10;
  MakeStore().SaveSettings(window);
  EXPECT_EQ(Stored(os::kMainWindowKey, "FontName"), "IPAPGothic");
  EXPECT_EQ(Stored(os::kMainWindowKey, "FontSize"), "10");
}

// With NoSaveSettings the save creates no folder, and an existing hive keeps both its bytes and
// its write time.
TEST_F(SettingsStoreTest, NoSaveSettingsWritesNothingAtAll) {
  SettingsStore store = MakeStore();
  store.NoSaveSettings = true;
  store.SaveSettings(window);
  EXPECT_FALSE(fs::exists(dir / "config"));

  StoreText(os::kOptionsKey, "ViewerPath", "kept");
  const std::string before = test::ReadWholeFile(HivePath());
  const auto stamp = fs::last_write_time(HivePath());
  store.SaveSettings(window);
  EXPECT_EQ(test::ReadWholeFile(HivePath()), before);
  EXPECT_EQ(fs::last_write_time(HivePath()), stamp);
}

// In ini mode, section and key names match in any case, hex and trimming work as in the hive, and
// the save renames keys to their own case, keeps comments and section lines, adds missing values
// and leaves unsaved ones such as TempDir untouched.
TEST_F(SettingsStoreTest, IniFileBesideTheProgramIsUsedAndNoHiveIsCreated) {
  test::WriteWholeFile(dir / "zelw.INI", "; mine\n[options]\noutputkanjicode = 0x1\nTempDir=  /var/tmp  \n");
  SettingsStore store = MakeStore();
  store.UseIniFile = true;
  store.LoadSettings(window);
  EXPECT_EQ(conv.OutputKanjiCode, 1);
  EXPECT_EQ(conv.TempDir, "/var/tmp/");
  ui.ViewerPath = "/usr/bin/less";
  store.SaveSettings(window);
  EXPECT_FALSE(fs::exists(dir / "config")) << "the hive is never opened";

  os::ProfileText ini = os::LoadProfile(dir / "zelw.INI");
  EXPECT_TRUE(test::ReadWholeFile(dir / "zelw.INI").starts_with("; mine\n[options]\nOutputKanjiCode=1\n"));
  EXPECT_EQ(ini.Get("Options", "ViewerPath"), "/usr/bin/less");
  EXPECT_EQ(ini.Get("MainWindow", "PosX"), "100");
  EXPECT_EQ(ini.Get("Options", "TempDir"), "/var/tmp") << "never written, left as it was";
}

// "1" gives true and "2" gives false without a message; only the number-typed value shows an
// error, so one message in total.
TEST_F(SettingsStoreTest, ReadConvWhenExecutedReportsErrorsAsZero) {
  StoreText(os::kOptionsKey, "ConvWhenExecuted", "1");
  EXPECT_TRUE(MakeStore().ReadConvWhenExecuted(messages));
  StoreText(os::kOptionsKey, "ConvWhenExecuted", "2");
  EXPECT_FALSE(MakeStore().ReadConvWhenExecuted(messages));
  os::UpdateHive(HivePath(), [](os::SettingsHive& h) { h.SetValue(os::kOptionsKey, "ConvWhenExecuted", HiveValue::FromNumber(1)); });
  EXPECT_FALSE(MakeStore().ReadConvWhenExecuted(messages));
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_TRUE(messages.shown[0].ends_with("。"));
}

}  // namespace
}  // namespace zel
