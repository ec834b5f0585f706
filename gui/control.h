#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

class TForm;

// Base of the controls placed on a form. Positions are in pixels of the
// form's client area. A control belongs to the form it was created on and
// must not outlive it; it is normally a member of the form's class.
class TControl {
 public:
  virtual ~TControl();

  TControl(const TControl&) = delete;
  TControl& operator=(const TControl&) = delete;

  int Left() const;
  int Top() const;
  int Width() const;
  int Height() const;
  void SetLeft(int left);
  void SetTop(int top);
  void SetWidth(int width);
  void SetHeight(int height);
  void SetBounds(int left, int top, int width, int height);

  bool Visible() const;
  void SetVisible(bool visible);
  bool Enabled() const;
  void SetEnabled(bool enabled);

  // Font height in pixels; the family stays the form's unless given.
  void SetFontHeight(int pixels);
  void SetFontName(const QString& family);

  // Position in the keyboard focus chain; -1 (the default) keeps the
  // control out of the ordered part of the chain.
  int TabOrder() const { return tabOrder_; }
  void SetTabOrder(int order) { tabOrder_ = order; }

  QWidget* Widget() const { return widget_; }
  TForm& Owner() const { return owner_; }

 protected:
  TControl(TForm& owner, QWidget* widget);

  // Lets a control that sizes itself to its contents react to geometry set
  // from outside.
  virtual void BoundsChanged() {}

 private:
  TForm& owner_;
  QPointer<QWidget> widget_;
  int tabOrder_ = -1;
};
