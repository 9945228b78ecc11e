#pragma once
// The main window: the toolbar, the input list and the one-row output list,
// the Convert button, the arrow between the lists and the status line, laid
// out for every size, font and resolution; its menus; and its life from
// creation (settings loaded) to destruction (settings saved).
#include <QStatusBar>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "app/settings/settings_store.h"
#include "app/window/drop_form.h"
#include "app/window/qt_window_services.h"
#include "app/window/zelw_process.h"
#include "controls/speed_buttons.h"
#include "controls/zel_list_box.h"
#include "engine/engine.h"

class QAction;
class QFrame;
class QMenu;
class QPushButton;

namespace zel {

class TZELWClass : public TDropForm {
  Q_OBJECT
public:
  explicit TZELWClass(ZelwProcess& process);
  ~TZELWClass() override;  // FormDestroy

  // ---- components ----
  QWidget* Client = nullptr;  // the client area
  QFrame* SpeedBar = nullptr;
  QFrame* SpeedBarBevel = nullptr;
  TSpeedButtonEx* SelectButton = nullptr;
  TZELSpeedButton* OverwriteButton = nullptr;
  TOFSpeedButton* OutputToFileButton = nullptr;
  TZELSpeedButton* ShiftJISButton = nullptr;
  TZELSpeedButton* EUCButton = nullptr;
  TZELSpeedButton* JISButton = nullptr;
  TSpeedButtonEx* CRLFButton = nullptr;
  TSpeedButtonEx* LFButton = nullptr;
  TSpeedButtonEx* CRButton = nullptr;
  QPushButton* ConvButton = nullptr;
  QStatusBar* StatusLine = nullptr;
  QWidget* ConvArrow = nullptr;
  TZELListBox* ConvListBox = nullptr;
  TZELListBox* OutputListBox = nullptr;
  QMenu* FileMenu = nullptr;
  QMenu* ViewMenu = nullptr;
  QMenu* OptionMenu = nullptr;
  QMenu* HelpMenu = nullptr;
  QMenu* PopupSpeedMenu = nullptr;
  QAction* OverwriteMItem = nullptr;
  QAction* OutputToFileMItem = nullptr;
  QAction* ContentsMItem = nullptr;
  QAction* SearchKeywordMItem = nullptr;
  QAction* ExitMItem = nullptr;

  // ---- state ----
  bool MainWindowReady = false;
  bool NonStandardMetrics = false;
  int NameColumnWidth = 0;
  int WidestName = 0;
  std::array<int, 2> TabStops{};
  std::vector<std::string> ViewTempFiles;
  bool Converting = false;       // a run is in progress
  bool AbortRequested = false;   // the run stops after the file in hand

  // ---- operations ----
  void FormResize();
  void LayOutLists();
  void LayOutForMetrics();
  void ResetNameColumn();
  void FitNameColumn();
  void InitListFont();
  void ApplyListFont(const QFont& font);
  void ShowOutputTarget();
  void SetOutputCode(std::uint8_t code);
  void SetNewline(std::uint8_t kind);
  void DeleteViewTempFiles();
  // A close that counts as confirmed: asked by a signal from outside.
  void CloseAsConfirmed();

  Engine& ConversionEngine() { return engine_; }

protected:
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;  // FormCloseQuery

private:
  void FormCreate();
  void CreateComponents();
  void CreateSpeedBar();
  void CreateMenus();
  void CreatePopupMenu();
  TZELListBox* CreateListBox(const char* name, int tag);
  void StartupIdle();
  void CreationFailedIdle();
  void ApplyGUIStyle();
  void ScaleConvButton();
  void ScaleStatusLine();
  void SetUpHelpMenu();
  void SetOverwriteMode();

  ZelwProcess& process_;
  QtWindowPlacement placement_{*this};
  QtFontQueries fonts_;
  QtMessageBoxes messages_;
  SettingsStore store_;
  Engine engine_;
  bool closeConfirmed_ = false;
  bool shownOnce_ = false;
};

}  // namespace zel
