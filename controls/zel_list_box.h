#pragma once
// The file list of the main window: a multi-selection list of file entries
// with a desktop-style selection model (anchor ranges with Shift, toggling
// with Ctrl, keyboard add mode with Shift+F8, type-ahead on the first letter),
// a press on a selected item held back until release so that a multiple
// selection can be dragged, every row composed in one off-screen pixmap and
// handed to the owner for drawing, and an item height that follows the font.
#include <QAbstractScrollArea>
#include <QPixmap>
#include <QPoint>
#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/zel_file.h"

class QPainter;
class QTimer;

namespace zel {

class TZELListBox : public QAbstractScrollArea {
  Q_OBJECT
public:
  // State bits of a row handed to OnSmartDrawItem.
  static constexpr std::uint8_t kStateSelected = 1;
  static constexpr std::uint8_t kStateFocus = 2;

  explicit TZELListBox(QWidget* parent = nullptr);
  ~TZELListBox() override;

  // ---- published numbers ----
  std::uint8_t DragDistance = 12;          // pixels, in x or y, before a drag-out starts
  std::uint16_t UpdateFocusPause = 100;    // focus refresh timer period, ms
  std::uint8_t UpdateFocusRedrawInterval = 5;
  std::uint8_t UpdateFocusRedrawRatio = 2;
  std::uint8_t UpdateFocusRedrawLimit = 4;
  int Tag = 0;
  int TextTopBase() const { return textTopBase_; }

  // ---- published events ----
  std::function<void()> OnCapture;
  std::function<void()> OnFileDrag;
  std::function<void()> OnEndCapture;
  std::function<void(bool& allowDragDrop)> OnQueryDragDrop;
  std::function<void(int index, QPainter& dest, const QRect& itemRect, std::uint8_t state)> OnSmartDrawItem;
  std::function<void(int index)> OnChange;
  std::function<void(int index, bool conv)> OnOpen;
  std::function<void()> OnFontChanged;
  std::function<void()> OnEnter;
  std::function<void()> OnExit;

  // ---- items; the list refers to the entries, it never owns them ----
  void AddItem(const QString& text, TZELFile* entry);
  void ClearItems();
  int Count() const { return static_cast<int>(items_.size()); }
  QString ItemText(int index) const { return items_[index].text; }
  TZELFile* ItemEntry(int index) const { return items_[index].entry; }
  bool Selected(int index) const { return items_[index].selected; }
  // Selects or deselects one item; it becomes the caret and is scrolled into view.
  void SetSelected(int index, bool selected);
  int SelCount() const;
  int ItemIndex() const { return caret_; }  // the caret; -1 when empty
  void SetItemIndex(int index);
  int TopIndex() const;
  void SetTopIndex(int index);
  int ItemHeight() const { return itemHeight_; }
  int VisibleRows() const { return itemHeight_ > 0 ? height() / itemHeight_ : 0; }
  // The item under a point of the list's viewport, existing items only; else -1.
  int ItemAtPoint(QPoint point) const;
  QRect ItemRect(int index) const;  // in viewport coordinates

  // Repaints one item now with the given focus state and scrolls it into view.
  void RedrawItem(int index, bool focused);

  // ---- what tests and the drag-out look at ----
  const QPixmap& ItemBitmap() const { return itemBitmap_; }
  bool AddMode() const { return addMode_; }
  bool Capturing() const { return capturing_; }
  bool FileDragging() const { return fileDragging_; }
  int Anchor() const { return anchor_; }
  bool AnchorSelects() const { return anchorSelects_; }
  bool FocusRefreshPending() const { return focusTimer_ != nullptr; }
  // True while the caret row shows its focus rectangle.
  bool FocusRectShown() const;

  // ---- the selection operations, also used by the mouse ----
  void SelectOnly(int t);
  void ExtendTo(int t);
  void ToggleItem(int t);
  void MoveCaret(int t);

protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;

private:
  struct Item {
    QString text;
    TZELFile* entry;
    bool selected;
  };
  enum class NavKind { Current, Previous, Next, PageUp, PageDown, First, Last, TypeAhead };

  // What the list itself does when its state changes: the row is redrawn,
  // which rearms the focus refresh.
  void ListSetSel(bool selected, int index);
  void ListSelRange(bool selected, int lo, int hi);
  void ListSetCaret(int index);
  void RowChanged(int index);
  void ScrollIntoView(int index);
  void UpdateScrollRange();

  bool RowVisible(int index) const;
  void SetCaret(int index);  // raises OnChange when the caret moved
  void EndByScrolling();
  std::uint8_t RowState(int index) const;
  void PaintItem(QPainter& painter, int index, std::uint8_t state);

  // Keyboard and mouse.
  void Navigate(NavKind kind, bool shift);
  int NavigationTarget(NavKind kind) const;
  int FindByInitial(char ch) const;
  bool TypeAhead(const QString& text, bool shift);
  void ApplyClick(Qt::KeyboardModifiers keys);
  void PressItem();
  void EndCapture();
  void StartFileDrag();
  void LeaveAddMode();

  // Focus.
  void FocusGained();
  void FocusLost();
  void ArmFocusRefresh();
  void FocusTick();
  void FreeFocusTimer();

  void ApplyFontMetrics();

  std::vector<Item> items_;
  int caret_ = -1;
  int itemHeight_ = 16;
  int textTopBase_ = 0;
  QPixmap itemBitmap_;

  bool capturing_ = false;
  bool fileDragging_ = false;
  bool pressedWasSelected_ = false;
  bool multiDrag_ = false;
  bool hasFocus_ = false;
  bool addMode_ = false;
  bool noFocusRect_ = false;
  bool updating_ = false;
  bool focusHidden_ = false;  // the caret row was last drawn without its focus rectangle
  char typeAheadChar_ = 0;
  int savedCursor_ = 0;
  Qt::KeyboardModifiers pressKeys_;
  int anchor_ = 0;
  bool anchorSelects_ = false;
  int pressedIndex_ = -1;
  QPoint pressPoint_;
  std::uint16_t focusCountdown_ = 0;
  std::uint8_t focusInterval_ = 0;
  std::uint8_t focusRedrawsLeft_ = 0;
  QTimer* focusTimer_ = nullptr;
  int redrawIndex_ = -1;  // RedrawItem's row and state while it paints
  std::uint8_t redrawState_ = 0;
};

}  // namespace zel
