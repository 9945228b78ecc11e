/*
 * Builds, runs and tears down the main window. The constructor wires the font query and settings
 * store to the process settings and creates the components; FormCreate then loads settings, lays
 * out, applies the saved output code and newline, and installs an idle handler for the start-up
 * step. If FormCreate throws, MainWindowReady stays false and the first show schedules a failure
 * report and exit. The destructor removes the application handlers, deletes view temporary files
 * and saves settings.
 */
#include "app/window/zelw_form.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QPushButton>
#include <QCoreApplication>
#include <QStatusTipEvent>
#include <cstdio>
#include <unistd.h>

#include "ui/application.h"
#include "ui/cursors.h"
#include "ui/fonts.h"
#include "ui/help.h"
#include "ui/message_boxes.h"

namespace zel {

namespace {
constexpr const char* kCloseDuringRunQuestion = "ZEL は変換中です。ZEL を終了してもよろしいですか。";
constexpr const char* kCreationFailedMessage = "メインウィンドウの作成に失敗しました。";
constexpr const char* kTempFilesLeftMessage =
    " 個のテンポラリファイルは、すでに存在しないか現在使用中などの理由により、削除できませんでした。";
}  // namespace

// Members build in declaration order, so fonts_ exists before store_ receives it; until FormCreate
// makes ConvListBox, the font query falls back to the window's font.
TZELWClass::TZELWClass(ZelwProcess& process)
    : process_(process),
      fonts_([this] {
        const QFont font = ConvListBox ? ConvListBox->font() : this->font();
        return ListFont{font.family().toStdString(), QFontInfo(font).pointSize()};
      }),
      store_(process.Conv, process.UI, fonts_, process.OsKind, process.Locations),
      engine_(process.Conv) {
  store_.UseIniFile = process.UseIniFile;
  store_.NoSaveSettings = process.NoSaveSettings;
  CreateComponents();
  // A failure goes to the application's error handler; MainWindowReady then stays false, which
  // showEvent turns into a creation failure.
  try {
    FormCreate();
  } catch (const std::exception& error) {
    ui::Application::Instance()->HandleError(error);
  }
}

void TZELWClass::FormCreate() {
  auto* app = ui::Application::Instance();
  app->SetErrorHandler([](const std::exception& error) { ui::ShowErrorMessage(error); });
  app->SetHintHandler([this](const QString& hint) { StatusLine->showMessage(hint); });
  SetMinTrackSize(QSize(288, 220));

  ConvListBox = CreateListBox("ConvListBox", 0);
  OutputListBox = CreateListBox("OutputListBox", 1);
  // One row: the item height plus 4, the same padding LayOutLists uses.
  OutputListBox->resize(OutputListBox->width(), OutputListBox->ItemHeight() + 4);
  OutputListBox->hide();
  setTabOrder(ConvButton, ConvListBox);
  setTabOrder(ConvListBox, OutputListBox);
  ResetNameColumn();

  // Defaults are shown before settings are loaded; the loaded values are applied further down.
  SetOutputCode(0);
  SetNewline(0);
  // The first callback gives back the creation lock and disables the window, the second enables it
  // again.
  LoadSettingsReportingFailure(
      store_, placement_, messages_,
      [this] {
        process_.UnlockMainWindowCreation();
        setEnabled(false);
      },
      [this] { setEnabled(true); });

  ApplyGUIStyle();
  ScaleConvButton();
  ScaleStatusLine();
  SetUpHelpMenu();
  InitListFont();
  ConvListBox->move(4, SpeedBar->y() + SpeedBar->height() + 4);
  OutputListBox->move(4, 179);

  if (process_.Conv.OutputToFile)
    ShowOutputTarget();
  else
    SetOverwriteMode();
  const std::uint8_t code = process_.Conv.OutputKanjiCode;
  // Any stored code other than 1 or 2 becomes 0, so a code of 5 shows Shift-JIS.
  SetOutputCode(code == 1 || code == 2 ? code : 0);
  process_.Conv.ApplyEscapeSequence();
  const std::uint8_t newline = process_.Conv.OutputNewlineCode;
  // A newline outside 1 to 3 keeps the 0 set above.
  if (newline >= 1 && newline <= 3) SetNewline(newline);
  engine_.AllocateBuffers();
  OutputToFileButton->IgnoreMouse = true;  // until the start-up step
  app->SetIdleHandler([this] { StartupIdle(); });
  MainWindowReady = true;
  // Runs after both lists exist, since FormResize returns early without them.
  FormResize();
}

TZELListBox* TZELWClass::CreateListBox(const char* name, int tag) {
  auto* list = new TZELListBox(Client);
  list->setObjectName(QString::fromLatin1(name));
  list->Tag = tag;
  list->move(4, list->y());
  // Only the input list (tag 0) resets the name column and forgets the widest name when its font
  // changes.
  if (tag == 0)
    list->OnFontChanged = [this] {
      ResetNameColumn();
      WidestName = 0;
    };
  return list;
}

void TZELWClass::showEvent(QShowEvent* event) {
  TDropForm::showEvent(event);
  // Only the first show checks for a failed creation.
  if (shownOnce_) return;
  shownOnce_ = true;
  if (!MainWindowReady) ui::Application::Instance()->SetIdleHandler([this] { CreationFailedIdle(); });
}

void TZELWClass::StartupIdle() {
  // The handler removes itself, so the start-up step runs once.
  ui::Application::Instance()->RemoveIdleHandler();
  process_.UnlockMainWindowCreation();
  OutputToFileButton->IgnoreMouse = false;
  // The folder of the last session becomes current again; names from the
  // command line were already resolved against the starting folder.
  if (!process_.UI.LastDir.empty()) {
    // A failed chdir leaves the current folder unchanged.
    [[maybe_unused]] const int ignoredFailure = ::chdir(process_.UI.LastDir.c_str());
  }
}

void TZELWClass::CreationFailedIdle() {
  ui::Application::Instance()->RemoveIdleHandler();
  process_.UnlockMainWindowCreation();
  ui::ShowMessageBox(ui::MessageKind::Error, kCreationFailedMessage);
  QCoreApplication::exit(0);
}

void TZELWClass::CloseAsConfirmed() {
  closeConfirmed_ = true;
  close();
}

void TZELWClass::closeEvent(QCloseEvent* event) {
  // Outside a run the close is accepted without a question. CloseAsConfirmed skips the question; a
  // refusal resets the flag and ignores the close, while acceptance sets AbortRequested.
  if (Converting) {
    bool confirmed = closeConfirmed_;
    if (!confirmed) {
      ui::NormalCursorWhile normal;
      confirmed = ui::ShowMessageBox(ui::MessageKind::Confirmation, kCloseDuringRunQuestion);
    }
    ui::SetScreenCursor(ui::kHourGlass);  // the run is still on
    if (!confirmed) {
      closeConfirmed_ = false;
      return event->ignore();
    }
    AbortRequested = true;
  }
  event->accept();
  QCoreApplication::quit();  // the only top-level window: closing it ends the program
}

int HelpContextFor(const TZELWClass& window);

bool TZELWClass::event(QEvent* event) {
  if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1) {
    ui::OpenHelp(HelpContextFor(*this));
    return true;
  }
  if (event->type() == QEvent::StatusTip) {
    ui::Application::Instance()->ShowHint(static_cast<QStatusTipEvent*>(event)->tip());
    return true;
  }
  return TDropForm::event(event);
}

void TZELWClass::DeleteViewTempFiles() {
  int failures = 0;
  // Every path is tried and failures are only counted; the list is cleared regardless, so two
  // failures show one message starting with 2.
  for (const std::string& path : ViewTempFiles)
    if (::unlink(path.c_str()) != 0) ++failures;
  ViewTempFiles.clear();
  if (failures > 0)
    ui::ShowMessageBox(ui::MessageKind::Information, std::to_string(failures) + kTempFilesLeftMessage);
}

TZELWClass::~TZELWClass() {
  auto* app = ui::Application::Instance();
  // Handlers capturing this are cleared first so nothing calls into the window while it is
  // destroyed.
  app->SetErrorHandler({});
  app->SetHintHandler({});
  app->RemoveIdleHandler();
  DeleteViewTempFiles();
  try {
    // A save error is shown, not thrown, so destruction goes on to clear the lists and free the
    // engine buffers.
    store_.SaveSettings(placement_);
  } catch (const std::exception& error) {
    ui::ShowErrorMessage(error);
  }
  if (ConvListBox) ConvListBox->ClearItems();
  if (OutputListBox) OutputListBox->ClearItems();
  engine_.FreeBuffers();
}

}  // namespace zel
