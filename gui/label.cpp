/*
 * Shows plain text in a Qt label and refits it after changes of caption, auto-size or bounds.
 */
#include "gui/label.h"

#include "gui/form.h"

#include <QLabel>
#include <algorithm>

TLabel::TLabel(TForm& owner)
    : TControl(owner, new QLabel(owner.ClientWidget())), label_(static_cast<QLabel*>(Widget())) {
  label_->setTextFormat(Qt::PlainText);
  label_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

QString TLabel::Caption() const { return label_->text(); }

void TLabel::SetCaption(const QString& caption) {
  label_->setText(caption);
  Fit();
}

void TLabel::SetAutoSize(bool autoSize) {
  autoSize_ = autoSize;
  Fit();
}

int TLabel::FontHeight() const { return label_->font().pixelSize(); }

void TLabel::BoundsChanged() { Fit(); }

void TLabel::Fit() {
  // fitting_ turns a nested call into a no-op while the label is being resized.
  if (!autoSize_ || fitting_) return;
  fitting_ = true;
  const QSize hint = label_->sizeHint();
  // The width follows the text both ways, but the height only grows, so a taller label stays tall.
  label_->resize(std::max(hint.width(), 1), std::max(label_->height(), hint.height()));
  fitting_ = false;
}
