/*
 * Runs the windowed program. It checks the system kind, then builds the process record with the UI
 * defaults, the store choice and the settings locations. Next it takes the start-up locks and
 * creates the main window, shows it according to the start-up show command, and runs the event
 * loop with termination signals routed to a confirmed close. When the window has been destroyed at
 * the end of its block, the creation lock and then the instance mutex are released.
 */
#include "app/startup/zelw_main.h"

#include <string>
#include <vector>

#include "app/settings/store_selection.h"
#include "app/startup/close_on_signals.h"
#include "app/startup/startup_locks.h"
#include "app/window/zelw_form.h"
#include "engine/os_kind.h"
#include "os/settings_hive.h"
#include "ui/application.h"
#include "ui/fonts.h"
#include "ui/headless.h"
#include "ui/message_boxes.h"
#include "ui/screen.h"

namespace zel {

namespace {

int& ShowCommand() {
  // A function-local static, so a test can set it before ZelwMain runs; it starts at 1, the normal
  // show.
  static int command = 1;
  return command;
}

void ApplyShowCommand(TZELWClass& window, int command) {
  switch (command) {
    case 2:
    case 6:
    case 7: window.showMinimized(); break;  // the taskbar entry restores it
    case 3: window.showMaximized(); break;
    default: window.show(); break;  // in the state the settings gave it
  }
}

}  // namespace

void SetStartupShowCommandForTests(int command) { ShowCommand() = command; }

bool CheckOs(std::uint8_t& osKind) {
  osKind = GetOsKind();
  if (osKind != 0 && osKind != 4) return true;
  return !ui::ShowMessageBox(ui::MessageKind::Warning,
                             "このバージョンの ZEL は、この OS をサポートしていません。"
                             "この OS 上での動作は保証されません。プログラムを終了します。",
                             ui::MessageButtons::OkCancel);
}

int ZelwMain(int argc, char** argv) {
  ui::ChooseQtPlatform();
  ui::Application app(argc, argv);
  ZelwProcess process;
  // The temporary title with a trailing space differs from the final "ZEL" set just before the
  // window is created.
  app.SetTitle(QStringLiteral("ZEL "));  // never matches the search for a running instance
  if (!CheckOs(process.OsKind)) return 0;
  process.UI = InitialUISettings(process.OsKind);
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  process.UseIniFile = SelectStore(process.OsKind, arguments);
  try {
    // When a path cannot be found, the error is shown, Locations keeps its default value and
    // start-up continues.
    process.Locations = {os::DefaultHivePath(), OwnProgramPath()};
  } catch (const std::exception& error) {
    ui::ShowErrorMessage(error);
  }
  ui::InstallFontSubstitutions();
  ui::InstallWorkAreaQueries();

  StartupLocks locks(RuntimeFolderOrNone());
  // The result is ignored here; the comment places the hand-off decision after this call.
  locks.OpenInstanceMutex();  // the hand-off to a running instance is decided here once it exists
  locks.LockMainWindowCreation();
  // Captures locks by reference; locks outlives the window's block, so the callback stays valid
  // while the window exists.
  process.UnlockMainWindowCreation = [&locks] { locks.UnlockMainWindowCreation(); };
  {
    app.SetTitle(QStringLiteral("ZEL"));
    TZELWClass window(process);
    ApplyShowCommand(window, ShowCommand());
    // Declared after the window, so it is destroyed first and the default signal handlers return
    // before the window goes.
    CloseOnSignals closeOnSignals([&window] { window.CloseAsConfirmed(); });
    app.exec();
  }  // the window is destroyed: settings saved, temporary files deleted
  // The creation lock may already have been given back through the process callback; releasing it
  // again is allowed.
  locks.UnlockMainWindowCreation();
  locks.CloseInstanceMutex();
  return 0;
}

}  // namespace zel
