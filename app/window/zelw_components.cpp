// The main window's components as designed: sizes, positions, captions and
// hints; its menus, pop-up menu and toolbar.
#include <QActionGroup>
#include <QFrame>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPushButton>

#include "app/window/zelw_form.h"
#include "controls/speed_glyphs.h"
#include "ui/fonts.h"
#include "ui/help.h"

namespace zel {

namespace {

// Help context numbers returned by HelpContextFor: the window as a whole, the Convert button, and
// either list.
constexpr int kFormHelpContext = 2100;
constexpr int kConvButtonHelpContext = 2300;
constexpr int kListHelpContext = 2400;

// "caption", " status-line hint"; an empty caption is a separator.
struct MenuItem {
  const char* caption;
  const char* hint;
  // When set, receives the created action so the window keeps a handle to it.
  QAction** member = nullptr;
};

// Adds one menu entry and returns it; an empty caption yields a separator instead. Every real item
// starts disabled, so a caller must enable it, as CreateMenus does for Exit and the help search.
QAction* AddItem(QMenu* menu, const MenuItem& item) {
  if (!*item.caption) return menu->addSeparator();
  QAction* action = menu->addAction(QString::fromUtf8(item.caption));
  action->setStatusTip(QString::fromUtf8(item.hint));
  action->setEnabled(false);  // enabled where its command is wired
  if (item.member) *item.member = action;
  return action;
}

QMenu* AddMenu(QMenuBar* bar, const char* caption, std::initializer_list<MenuItem> items) {
  QMenu* menu = bar->addMenu(QString::fromUtf8(caption));
  for (const MenuItem& item : items) AddItem(menu, item);
  return menu;
}

}  // namespace

// Client must exist before the speed bar, button, status line and arrow, which are all its
// children. The event filter makes each client resize run FormResize, and the window is sized so
// the client area below the menu bar is 428 by 254.
void TZELWClass::CreateComponents() {
  setWindowTitle(QStringLiteral("ZEL"));
  QFont formFont(QString::fromUtf8(ui::kStandardListFontFamily));
  formFont.setPixelSize(12);
  setFont(formFont);
  Client = new QWidget(this);
  setCentralWidget(Client);
  Client->installEventFilter(this);
  CreateSpeedBar();

  ConvButton = new QPushButton(QStringLiteral("変換(&C)"), Client);
  ConvButton->setGeometry(176, 203, 75, 25);
  ConvButton->setEnabled(false);
  ConvButton->setStatusTip(QStringLiteral(" コードの変換を開始します。"));

  // This status line is a child of the client area placed by FormResize, not the main window's own
  // status bar; ScaleStatusLine may change its fixed height.
  StatusLine = new QStatusBar(Client);
  StatusLine->setSizeGripEnabled(false);
  StatusLine->setFixedHeight(22);

  // Hidden until ShowOutputTarget, since it only sits between the two lists when output goes to a
  // file.
  ConvArrow = new QWidget(Client);
  ConvArrow->setGeometry(0, 0, 20, 10);
  ConvArrow->hide();

  CreateMenus();
  CreatePopupMenu();
  resize(428, 254 + menuBar()->sizeHint().height());
  Client->resize(428, 254);
}

void TZELWClass::CreateSpeedBar() {
  SpeedBar = new QFrame(Client);
  SpeedBar->setFrameStyle(QFrame::Panel | QFrame::Raised);
  SpeedBar->setGeometry(0, 0, 428, 35);
  SpeedBarBevel = new QFrame(SpeedBar);
  SpeedBarBevel->setFrameStyle(QFrame::HLine | QFrame::Sunken);
  // The 2000 pixel width lets the line span the bar at any window width; ApplyGUIStyle shows it
  // only for style 2.
  SpeedBarBevel->setGeometry(0, 0, 2000, 2);
  SpeedBarBevel->hide();

  struct Button {
    TSpeedButtonEx* button;
    int group;
    bool allowAllUp;
    int left;
    SpeedGlyph glyph;
    const char* hint;
  };
  SelectButton = new TSpeedButtonEx(SpeedBar);
  OverwriteButton = new TZELSpeedButton(SpeedBar);
  OutputToFileButton = new TOFSpeedButton(SpeedBar);
  ShiftJISButton = new TZELSpeedButton(SpeedBar);
  EUCButton = new TZELSpeedButton(SpeedBar);
  JISButton = new TZELSpeedButton(SpeedBar);
  CRLFButton = new TSpeedButtonEx(SpeedBar);
  LFButton = new TSpeedButtonEx(SpeedBar);
  CRButton = new TSpeedButtonEx(SpeedBar);
  // The three kanji code buttons share group 3 and the three newline buttons share group 4, the
  // latter allowing all to be up, which SetNewline records as kind 0. Wider gaps in the left edges
  // separate the groups, for example 69 to 109.
  const Button buttons[] = {
      {SelectButton, 0, false, 4, SpeedGlyph::Select, "ファイルを選択| コードを変換するファイルを選択します。"},
      {OverwriteButton, 1, false, 44, SpeedGlyph::Overwrite, "上書き| 元のファイルに上書きする設定にします。"},
      {OutputToFileButton, 2, false, 69, SpeedGlyph::OutputToFile, "別ファイルに出力| 出力先のファイルを設定します。"},
      {ShiftJISButton, 3, false, 109, SpeedGlyph::ShiftJIS, "Shift-JIS| 漢字コードを Shift-JIS に設定します。"},
      {EUCButton, 3, false, 134, SpeedGlyph::EUC, "EUC| 漢字コードを EUC に設定します。"},
      {JISButton, 3, false, 159, SpeedGlyph::JIS, "JIS| 漢字コードを JIS に設定します。"},
      {CRLFButton, 4, true, 199, SpeedGlyph::CRLF, "CR LF| 改行コードを Windows,DOS 形式 (CR LF) に設定します。"},
      {LFButton, 4, true, 224, SpeedGlyph::LF, "LF| 改行コードを UNIX 形式 (LF) に設定します。"},
      {CRButton, 4, true, 249, SpeedGlyph::CR, "CR| 改行コードを Mac 形式 (CR) に設定します。"},
  };
  for (const Button& b : buttons) {
    b.button->SetGroupIndex(b.group);
    b.button->SetAllowAllUp(b.allowAllUp);
    b.button->setGeometry(b.left, 5, 25, 25);
    b.button->setIcon(SpeedButtonGlyph(b.glyph));
    b.button->setIconSize(QSize(18, 18));
    b.button->SetHint(QString::fromUtf8(b.hint));
  }
  // The output code and newline buttons set what they show.
  const std::pair<TSpeedButtonEx*, std::uint8_t> codes[] = {{ShiftJISButton, 0}, {EUCButton, 1}, {JISButton, 2}};
  // The code is the index into SetOutputCode's button array: 0 Shift-JIS, 1 EUC, 2 JIS.
  for (auto [button, code] : codes) connect(button, &QAbstractButton::clicked, this, [this, code] { SetOutputCode(code); });
  const std::pair<TSpeedButtonEx*, std::uint8_t> newlines[] = {{CRLFButton, 1}, {LFButton, 2}, {CRButton, 3}};
  // A newline button passes its kind only if the click left it down; clicking LF while it is down
  // raises it and passes 0, so 0 is stored.
  for (auto [button, kind] : newlines)
    connect(button, &QAbstractButton::clicked, this, [this, button, kind] { SetNewline(button->Down() ? kind : 0); });
}

void TZELWClass::CreateMenus() {
  QMenuBar* bar = menuBar();
  FileMenu = AddMenu(bar, "ファイル(&F)",
                     {{"ファイルを選択(&S)...", " コードを変換するファイルを選択します。"},
                      {"クリア(&L)", " ファイルの選択をクリアします。"},
                      {"", ""},
                      {"上書き(&V)", " 元のファイルに上書きする設定にします。", &OverwriteMItem},
                      {"別ファイルに出力(&A)...", " 出力先のファイルを設定します。", &OutputToFileMItem},
                      {"", ""},
                      {"変換(&C)", " コードの変換を開始します。"},
                      {"", ""},
                      {"ZEL の終了(&X)", " ZEL を終了します。", &ExitMItem}});
  ViewMenu = AddMenu(bar, "表示(&V)",
                     {{"ビュー(&V)", " ビューアを起動します。"},
                      {"変換ビュー(&C)", " 一時的に変換して、ビューアを起動します。"},
                      {"", ""},
                      {"フォント(&F)...", " フォントを設定します。"}});
  OptionMenu = AddMenu(bar, "オプション(&O)",
                       {{"出力コード(&O)...", " 出力側の漢字コード、改行コードなどを設定します。"},
                        {"入力コード(&I)...", " 入力側の漢字コードを設定します。"},
                        {"ファイル全般(&F)...", " ファイル操作全般に関する設定をします。"},
                        {"ビューア(&V)...", " ビューアのパス名、引数を設定します。"},
                        {"ユーザインタフェース(&U)...", " ユーザとの対話に関する設定をします。"},
                        {"", ""},
                        {"デフォルト(&D)", " すべての設定をデフォルト値にします。"}});
  HelpMenu = AddMenu(bar, "ヘルプ(&H)",
                     {{"トピックの検索(&H)", " ヘルプのトピックを検索します。", &SearchKeywordMItem},
                      {"", ""},
                      {"ZEL について(&A)...", " プログラムの情報を表示します。"}});
  // Overwrite starts checked to match the overwrite mode the window opens in.
  OverwriteMItem->setCheckable(true);
  OverwriteMItem->setChecked(true);
  OutputToFileMItem->setCheckable(true);
  // Exit and the help search are the only items this function enables; Exit closes the window,
  // which goes through closeEvent.
  ExitMItem->setEnabled(true);
  connect(ExitMItem, &QAction::triggered, this, &QWidget::close);
  SearchKeywordMItem->setEnabled(true);
  connect(SearchKeywordMItem, &QAction::triggered, this, [] { ui::OpenHelp(0); });
}

// The pop-up menu holds a disabled select item and six presets that each set the output code and
// newline together.
void TZELWClass::CreatePopupMenu() {
  PopupSpeedMenu = new QMenu(this);
  AddItem(PopupSpeedMenu, {"ファイルを選択...", " コードを変換するファイルを選択します。"});
  PopupSpeedMenu->addSeparator();
  struct Preset {
    const char* caption;
    const char* hint;
    std::uint8_t code, newline;
  };
  // A newline of 0 raises all newline buttons, so the last three presets change the kanji code and
  // store newline 0.
  const Preset presets[] = {
      {"Shift-JIS, CR LF", " Shift-JIS, CR LF に設定します。", 0, 1},
      {"EUC, LF", " EUC, LF に設定します。", 1, 2},
      {"JIS, LF", " JIS, LF に設定します。", 2, 2},
      {"Shift-JIS", " Shift-JIS に設定します。", 0, 0},
      {"EUC", " EUC に設定します。", 1, 0},
      {"JIS", " JIS に設定します。", 2, 0},
  };
  int index = 0;
  for (const Preset& p : presets) {
    QAction* action = AddItem(PopupSpeedMenu, {p.caption, p.hint});
    action->setEnabled(true);
    connect(action, &QAction::triggered, this, [this, p] {
      SetOutputCode(p.code);
      SetNewline(p.newline);
    });
    // After the third preset a separator splits the code and newline presets from the code-only
    // ones.
    if (++index == 3) PopupSpeedMenu->addSeparator();
  }
  // Right-clicks arrive as a signal instead of a default menu; while Converting is set the menu is
  // not shown.
  setContextMenuPolicy(Qt::CustomContextMenu);
  connect(this, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
    if (!Converting) PopupSpeedMenu->popup(mapToGlobal(pos));
  });
}

// Style 2 only makes the overwrite and output-to-file items an exclusive group (the QActionGroup
// default) and leaves the help menu unchanged; style 1 adds a Contents item and retitles the
// search item; other styles change nothing.
void TZELWClass::SetUpHelpMenu() {
  if (process_.UI.GUIStyle == 2) {
    auto* group = new QActionGroup(this);
    group->addAction(OverwriteMItem);
    group->addAction(OutputToFileMItem);
    return;
  }
  if (process_.UI.GUIStyle != 1) return;
  ContentsMItem = new QAction(QStringLiteral("目次(&C)"), HelpMenu);
  ContentsMItem->setStatusTip(QStringLiteral(" ヘルプの目次を開きます。"));
  connect(ContentsMItem, &QAction::triggered, this, [] { ui::OpenHelp(0); });
  // value(0) gives a null action on an empty menu, and inserting before null appends, so Contents
  // lands first or alone.
  HelpMenu->insertAction(HelpMenu->actions().value(0), ContentsMItem);
  SearchKeywordMItem->setText(QStringLiteral("キーワードで検索(&S)..."));
  SearchKeywordMItem->setStatusTip(QStringLiteral(" キーワードでヘルプを検索します。"));
}

// code indexes the three kanji buttons, so it must be 0, 1 or 2. The button is pressed only if it
// is up, then the setting is stored.
void TZELWClass::SetOutputCode(std::uint8_t code) {
  TSpeedButtonEx* buttons[] = {ShiftJISButton, EUCButton, JISButton};
  if (!buttons[code]->Down()) buttons[code]->SetDown(true);
  process_.Conv.OutputKanjiCode = code;
}

// Kind 0 raises all three newline buttons; kinds 1 to 3 press button kind minus 1, so 2 presses
// LF. The kind is stored either way.
void TZELWClass::SetNewline(std::uint8_t kind) {
  TSpeedButtonEx* buttons[] = {CRLFButton, LFButton, CRButton};
  if (kind == 0) {
    for (auto* button : buttons) button->SetDown(false);
  } else if (!buttons[kind - 1]->Down()) {
    buttons[kind - 1]->SetDown(true);
  }
  process_.Conv.OutputNewlineCode = kind;
}

void TZELWClass::SetOverwriteMode() {
  // The start state; choosing the mode from the menu comes with the output target.
  OverwriteButton->SetDown(true);
  OverwriteMItem->setChecked(true);
}

// The layout code reserves room for the output list and arrow when the output-to-file setting is
// on.
void TZELWClass::ShowOutputTarget() {
  OutputToFileButton->SetDown(true);
  OutputToFileMItem->setChecked(true);
  OutputListBox->show();
  ConvArrow->show();
}

// Only resizes of the client area trigger layout; every event still reaches the base filter.
bool TZELWClass::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Client && event->type() == QEvent::Resize) FormResize();
  return TDropForm::eventFilter(watched, event);
}

// F1 opens the help of the focused part of the window.
int HelpContextFor(const TZELWClass& window) {
  const QWidget* focus = window.focusWidget();
  if (focus && focus == window.ConvButton) return kConvButtonHelpContext;
  if (focus && (focus == window.ConvListBox || focus == window.OutputListBox)) return kListHelpContext;
  return kFormHelpContext;
}

}  // namespace zel
