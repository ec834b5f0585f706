/*
 * Places a Qt widget on a form and keeps their lifetimes in step: a control registers with its
 * owner when made and leaves when destroyed. The position setters all go through SetBounds, which
 * ends in BoundsChanged, as the font setters do. The form's widget may delete widget_ first;
 * getters then give zero or false and setters do nothing.
 */
#include "gui/control.h"

#include "gui/form.h"

#include <QFont>

TControl::TControl(TForm& owner, QWidget* widget) : owner_(owner), widget_(widget) {
  owner_.AddControl(this);
  widget_->show();
}

TControl::~TControl() {
  owner_.RemoveControl(this);
  delete widget_.data();  // a no-op when the form's widget already took it down
}

int TControl::Left() const { return widget_ ? widget_->x() : 0; }
int TControl::Top() const { return widget_ ? widget_->y() : 0; }
int TControl::Width() const { return widget_ ? widget_->width() : 0; }
int TControl::Height() const { return widget_ ? widget_->height() : 0; }

void TControl::SetLeft(int left) { SetBounds(left, Top(), Width(), Height()); }
void TControl::SetTop(int top) { SetBounds(Left(), top, Width(), Height()); }
void TControl::SetWidth(int width) { SetBounds(Left(), Top(), width, Height()); }
void TControl::SetHeight(int height) { SetBounds(Left(), Top(), Width(), height); }

void TControl::SetBounds(int left, int top, int width, int height) {
  if (!widget_) return;
  widget_->setGeometry(left, top, width < 0 ? 0 : width, height < 0 ? 0 : height);
  BoundsChanged();
}

// isHidden looks at the widget's own state, so a control shown on a form that is not yet on screen
// counts as visible.
bool TControl::Visible() const { return widget_ && !widget_->isHidden(); }

void TControl::SetVisible(bool visible) {
  if (widget_) widget_->setVisible(visible);
}

bool TControl::Enabled() const { return widget_ && widget_->isEnabled(); }

void TControl::SetEnabled(bool enabled) {
  if (widget_) widget_->setEnabled(enabled);
}

void TControl::SetFontHeight(int pixels) {
  if (!widget_ || pixels <= 0) return;
  QFont font = widget_->font();
  font.setPixelSize(pixels);
  widget_->setFont(font);
  BoundsChanged();
}

void TControl::SetFontName(const QString& family) {
  if (!widget_) return;
  QFont font = widget_->font();
  font.setFamily(family);
  widget_->setFont(font);
  BoundsChanged();
}
