#pragma once
// Flat toolbar buttons with group behaviour (a group keeps at most one button
// down; "allow all up" lets the down one be raised again) and the three
// additions the main window needs: ignoring the mouse during a run, swallowing
// presses on a button that is down, and drawing nothing for a moment.
#include <QToolButton>

namespace zel {

class TSpeedButtonEx : public QToolButton {
  Q_OBJECT
public:
  explicit TSpeedButtonEx(QWidget* parent = nullptr);

  // 0: an ordinary push button; otherwise the buttons of one parent with the
  // same index form a group.
  void SetGroupIndex(int index);
  int GroupIndex() const { return groupIndex_; }
  void SetAllowAllUp(bool allow) { allowAllUp_ = allow; }
  bool AllowAllUp() const { return allowAllUp_; }

  bool Down() const { return isChecked(); }
  // Pressing a button of a group raises the others of that group.
  void SetDown(bool down);

  // "tool tip|status-line hint".
  void SetHint(const QString& hint);

  // While set, mouse buttons do nothing; pointer moves still show hints.
  bool IgnoreMouse = false;

protected:
  void nextCheckState() override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
  int groupIndex_ = 0;
  bool allowAllUp_ = false;
};

// A button that is down ignores left presses, so clicking it changes nothing
// and raises no click.
class TZELSpeedButton : public TSpeedButtonEx {
  Q_OBJECT
public:
  using TSpeedButtonEx::TSpeedButtonEx;

protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
};

// The output-to-file button: can be kept from drawing while the output mode
// is switched back.
class TOFSpeedButton : public TZELSpeedButton {
  Q_OBJECT
public:
  using TZELSpeedButton::TZELSpeedButton;

  bool SuppressPaint = false;

protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace zel
