/*
 * Loads and saves the program's settings through a SettingsBackend chosen by UseIniFile, reading
 * numbers and text with defaults through Reader. LoadSettings first reads every value and closes
 * the store. It then places the main window on the work area, and only after that brings each
 * value into its range and copies it into the conversion and UI records. SaveSettings writes the
 * same names back as text, which all land in one Close. ReadConvWhenExecuted opens a store for a
 * single value, and LoadSettingsReportingFailure turns an exception from LoadSettings into message
 * boxes and a false result.
 */
#include "app/settings/settings_store.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "app/settings/settings_backend.h"
#include "app/settings/store_selection.h"
#include "app/settings/stored_number.h"
#include "engine/os_kind.h"
#include "engine/path_utils.h"
#include "engine/temp_names.h"
#include "engine/work_area.h"

namespace zel {

namespace {

constexpr const char* kMainWindow = "MainWindow";
constexpr const char* kOptions = "Options";
// The desktop's opener stands in for the system's text editor.
constexpr const char* kDefaultViewer = "xdg-open";
// With the standard font name, this point size marks the list font as the default when saving.
constexpr int kStandardFontPoints = 9;

// Returns an empty string instead of throwing when the current folder cannot be determined.
std::string CurrentFolder() {
  std::error_code error;
  std::string folder = std::filesystem::current_path(error).string();
  return error ? std::string() : folder;
}

}  // namespace

// Reads values of an open store with their defaults.
class SettingsStore::Reader {
public:
  explicit Reader(const SettingsBackend& store) : store_(store) {}

  // Only an absent value yields the fallback; a value of another type makes ReadText throw.
  std::string Text(const char* section, const char* name, const std::string& fallback) const {
    return store_.ReadText(section, name).value_or(fallback);
  }
  // Unparseable text also falls back: "abc" or "" gives the fallback, while "0x10" gives 16 and
  // "-5" gives -5.
  int Number(const char* section, const char* name, int fallback) const {
    auto text = store_.ReadText(section, name);
    if (!text) return fallback;
    return ParseStoredNumber(*text).value_or(fallback);
  }

private:
  const SettingsBackend& store_;
};

SettingsStore::SettingsStore(ConvSettings& conv, UISettings& ui, const FontQueries& fonts, std::uint8_t osKind,
                             SettingsLocations locations)
    : conv_(conv), ui_(ui), fonts_(fonts), osKind_(osKind), locations_(std::move(locations)) {}

std::string SettingsStore::IniPath() const { return IniPathForProgram(locations_.ProgramPath); }

namespace {
std::unique_ptr<SettingsBackend> OpenStore(bool useIniFile, const std::string& iniPath, const std::string& hivePath) {
  // The choice is made per call from UseIniFile, so every load and save opens its store anew.
  return useIniFile ? OpenIniStore(iniPath) : OpenHiveStore(hivePath);
}
}  // namespace

bool SettingsStore::ReadConvWhenExecuted(MessageBoxes& messages) const {
  try {
    auto store = OpenStore(UseIniFile, IniPath(), locations_.HivePath);
    int value = ClampOrZero(Reader(*store).Number(kOptions, "ConvWhenExecuted", 0), 0, 1);
    // Nothing was written, so Close returns without touching the file.
    store->Close();
    return value == 1;
  } catch (const std::exception& e) {
    messages.ShowError(std::string(e.what()) + "。");
    return false;
  }
}

void SettingsStore::LoadSettings(MainWindowPlacement& window) {
  // 1. The window's state now gives the default of "State".
  const bool wasMaximized = window.IsMaximized();
  // A minimized window is neither maximized nor normal, so in step 6 a stored maximized state is
  // applied only to a window that is neither minimized nor maximized.
  const bool wasNormal = !wasMaximized && !window.IsMinimized();
  // The current bounds are the defaults, so missing or unreadable position values leave the window
  // where it is.
  const WindowBounds now = window.Bounds();

  // 2-3. Read everything in order; only LastDir and ViewerCmdLineOption are taken over at once.
  auto store = OpenStore(UseIniFile, IniPath(), locations_.HivePath);
  Reader read(*store);
  int posX = read.Number(kMainWindow, "PosX", now.Left);
  int posY = read.Number(kMainWindow, "PosY", now.Top);
  int width = read.Number(kMainWindow, "Width", now.Width);
  int height = read.Number(kMainWindow, "Height", now.Height);
  int state = read.Number(kMainWindow, "State", wasMaximized ? 1 : 0);
  // Taken over before the remaining reads, so if a later read throws, LastDir has already changed
  // while everything else keeps its earlier value.
  ui_.LastDir = read.Text(kMainWindow, "LastDir", "");
  std::string fontName = read.Text(kMainWindow, "FontName", "");
  int fontSize = read.Number(kMainWindow, "FontSize", 0);
  int inputKanjiCode = read.Number(kOptions, "InputKanjiCode", 0);
  int outputKanjiCode = read.Number(kOptions, "OutputKanjiCode", 0);
  int escapeSequence = read.Number(kOptions, "EscapeSequence", 0);
  int outputNewlineCode = read.Number(kOptions, "OutputNewlineCode", 0);
  int sevenBitMode = read.Number(kOptions, "7BitMode", 0);
  int removeCtrlZ = read.Number(kOptions, "RemoveCtrlZ", 0);
  int preserveTimestamp = read.Number(kOptions, "PreserveTimestamp", 0);
  int wayToOverwrite = read.Number(kOptions, "WayToOverwrite", 0);
  // Without a stored viewer, files open with the desktop's opener.
  std::string viewerPath = read.Text(kOptions, "ViewerPath", kDefaultViewer);
  ui_.ViewerCmdLineOption = read.Text(kOptions, "ViewerCmdLineOption", "");
  int convWhenExecuted = read.Number(kOptions, "ConvWhenExecuted", 0);
  int convWhenSelected = read.Number(kOptions, "ConvWhenSelected", 0);
  int convWhenDropped = read.Number(kOptions, "ConvWhenDropped", 0);
  int quitWhenConverted = read.Number(kOptions, "QuitWhenConverted", 0);
  int dontShortenFileName = read.Number(kOptions, "DontShortenFileName", 0);
  int forceNewlineConv = read.Number(kOptions, "ForceNewlineConv", 0);
  // The default comes from TempFolder() at load time; it is normalised only in step 8.
  std::string tempDir = read.Text(kOptions, "TempDir", TempFolder());
  // The default depends on the system kind; step 8 keeps the previous style when this ends as 0.
  int guiStyle = read.Number(kOptions, "GUIStyle", DefaultGUIStyle(osKind_));
  // Only reads happened, so Close writes nothing; the store is finished before the window is
  // touched.
  store->Close();

  // 4. Place the window as stored, then see where the system put it.
  window.SetNormalBounds({posX, posY, std::max(width, 0), std::max(height, 0)});
  // The system may adjust the requested position or size, so the bounds actually given are the
  // ones checked against the work area.
  WindowBounds placed = window.Bounds();

  // 5. Keep at least one pixel on the work area in each direction.
  const ScreenRect area = GetWorkArea();
  // With a work area from 0 to 1920 and a width of 800, Left 1920 becomes 1919 and Left -800
  // becomes -799, so one pixel column stays visible.
  if (placed.Left >= area.Right) placed.Left = area.Right - 1;
  if (placed.Left <= area.Left - placed.Width) placed.Left = area.Left - placed.Width + 1;
  // The same rule vertically: a Top at or past Bottom moves up to Bottom - 1, and a window lying
  // wholly above the area moves down until one pixel row shows.
  if (placed.Top >= area.Bottom) placed.Top = area.Bottom - 1;
  if (placed.Top <= area.Top - placed.Height) placed.Top = area.Top - placed.Height + 1;
  // Applied even when nothing changed, so the window ends with exactly the checked bounds.
  window.MoveAndResize(placed);

  // 6. Maximize only a window that was in the normal state.
  if (wasNormal && ClampOrZero(state, 0, 1) == 1) window.Maximize();

  // 7. Fonts: an unknown name falls back to the default; sizes are taken as positive.
  if (!fontName.empty() && !fonts_.IsInstalled(fontName)) fontName.clear();
  // Widened to long long so that the absolute value of INT_MIN cannot overflow; -12 gives 12, and
  // INT_MIN gives 2147483648.
  const long long absoluteSize = std::llabs(static_cast<long long>(fontSize));
  // Capping at 128 makes the narrowing cast to int safe before ClampOrZero checks the range 1 to
  // 127.
  fontSize = ClampOrZero(static_cast<int>(std::min<long long>(absoluteSize, 128)), 1, 127);

  // 8. Ranges, then take everything over.
  ui_.FontName = fontName;
  ui_.FontSize = fontSize;
  // Upper limits differ by field: InputKanjiCode allows 0 to 3, OutputKanjiCode only 0 to 2.
  conv_.InputKanjiCode = static_cast<std::uint8_t>(ClampOrZero(inputKanjiCode, 0, 3));
  conv_.OutputKanjiCode = static_cast<std::uint8_t>(ClampOrZero(outputKanjiCode, 0, 2));
  conv_.EscapeSequence = static_cast<std::uint8_t>(ClampOrZero(escapeSequence, 0, 3));
  conv_.OutputNewlineCode = static_cast<std::uint8_t>(ClampOrZero(outputNewlineCode, 0, 3));
  conv_.SevenBitMode = ClampOrZero(sevenBitMode, 0, 1) == 1;
  conv_.RemoveCtrlZ = ClampOrZero(removeCtrlZ, 0, 1) == 1;
  conv_.PreserveTimestamp = ClampOrZero(preserveTimestamp, 0, 1) == 1;
  conv_.WayToOverwrite = static_cast<std::uint8_t>(ClampOrZero(wayToOverwrite, 0, 1));
  ui_.ViewerPath = viewerPath;
  ui_.ConvWhenExecuted = ClampOrZero(convWhenExecuted, 0, 1) == 1;
  ui_.ConvWhenSelected = ClampOrZero(convWhenSelected, 0, 1) == 1;
  ui_.ConvWhenDropped = ClampOrZero(convWhenDropped, 0, 1) == 1;
  ui_.QuitWhenConverted = ClampOrZero(quitWhenConverted, 0, 1) == 1;
  ui_.DontShortenFileName = ClampOrZero(dontShortenFileName, 0, 1) == 1;
  conv_.ForceNewlineConv = ClampOrZero(forceNewlineConv, 0, 1) == 1;
  // TempDir is normalised when loaded, not when saved.
  conv_.TempDir = NormalizeDir(tempDir);
  guiStyle = ClampOrZero(guiStyle, 0, 2);
  // A style of 0 leaves the value from InitialUISettings in place; only 1 or 2 replace it.
  if (guiStyle > 0) ui_.GUIStyle = static_cast<std::uint8_t>(guiStyle);
}

void SettingsStore::SaveSettings(const MainWindowPlacement& window) const {
  if (NoSaveSettings) return;
  // A minimized or maximized window stores its restored position and size.
  const WindowBounds normal = window.NormalBounds();
  auto store = OpenStore(UseIniFile, IniPath(), locations_.HivePath);
  // Numbers are stored as decimal text that ParseStoredNumber reads back; the bool fields pass
  // through int and become "1" or "0".
  auto number = [&](const char* section, const char* name, int value) {
    store->WriteText(section, name, std::to_string(value));
  };
  auto text = [&](const char* section, const char* name, const std::string& value) {
    store->WriteText(section, name, value);
  };
  number(kMainWindow, "PosX", normal.Left);
  number(kMainWindow, "PosY", normal.Top);
  number(kMainWindow, "Width", normal.Width);
  number(kMainWindow, "Height", normal.Height);
  number(kMainWindow, "State", window.IsMaximized() ? 1 : 0);
  // Stores the process's current folder at save time, empty when it is unknown, rather than
  // ui_.LastDir.
  text(kMainWindow, "LastDir", CurrentFolder());
  // The standard font at its standard size is stored as empty, so that a later
  // start follows whatever the standard is then.
  const ListFont listFont = fonts_.CurrentListFont();
  // Compares the font the lists actually use, not ui_.FontName, against the standard name and
  // kStandardFontPoints.
  if (listFont.Name == fonts_.StandardListFontName() && listFont.PointSize == kStandardFontPoints) {
    text(kMainWindow, "FontName", "");
    // An empty FontSize parses as nothing on load, so the fallback 0 is read.
    text(kMainWindow, "FontSize", "");
  } else {
    text(kMainWindow, "FontName", ui_.FontName);
    number(kMainWindow, "FontSize", ui_.FontSize);
  }
  number(kOptions, "InputKanjiCode", conv_.InputKanjiCode);
  number(kOptions, "OutputKanjiCode", conv_.OutputKanjiCode);
  number(kOptions, "EscapeSequence", conv_.EscapeSequence);
  number(kOptions, "OutputNewlineCode", conv_.OutputNewlineCode);
  number(kOptions, "7BitMode", conv_.SevenBitMode);
  number(kOptions, "RemoveCtrlZ", conv_.RemoveCtrlZ);
  number(kOptions, "PreserveTimestamp", conv_.PreserveTimestamp);
  number(kOptions, "WayToOverwrite", conv_.WayToOverwrite);
  text(kOptions, "ViewerPath", ui_.ViewerPath);
  text(kOptions, "ViewerCmdLineOption", ui_.ViewerCmdLineOption);
  number(kOptions, "ConvWhenExecuted", ui_.ConvWhenExecuted);
  number(kOptions, "ConvWhenSelected", ui_.ConvWhenSelected);
  number(kOptions, "ConvWhenDropped", ui_.ConvWhenDropped);
  number(kOptions, "QuitWhenConverted", ui_.QuitWhenConverted);
  // TempDir and GUIStyle are read by LoadSettings but are not written here.
  number(kOptions, "DontShortenFileName", ui_.DontShortenFileName);
  // Every write lands here at once; if anything above throws, Close is not reached and the file
  // stays as it was.
  store->Close();
}

bool LoadSettingsReportingFailure(SettingsStore& store, MainWindowPlacement& window, MessageBoxes& messages,
                                  const std::function<void()>& beforeReport,
                                  const std::function<void()>& afterReport) {
  try {
    store.LoadSettings(window);
    return true;
  } catch (const std::exception& e) {
    // Either hook may be empty and is then skipped; beforeReport runs before both error boxes and
    // afterReport after both.
    if (beforeReport) beforeReport();
    messages.ShowError(std::string(e.what()) + "。");
    messages.ShowError(kLoadFailedMessage);
    if (afterReport) afterReport();
    return false;
  }
}

}  // namespace zel
