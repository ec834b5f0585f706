#include "gui/button.h"

#include "gui/application.h"

#include <QPushButton>

TButton::TButton(TForm& owner)
    : TControl(owner, new QPushButton(owner.ClientWidget())), button_(static_cast<QPushButton*>(Widget())) {
  QObject::connect(button_, &QPushButton::clicked, button_, [this] { Click(); });
}

QString TButton::Caption() const { return button_->text(); }
void TButton::SetCaption(const QString& caption) { button_->setText(caption); }

void TButton::Click() {
  // A copy, so that a handler that replaces OnClick does not destroy the
  // function that is running.
  const std::function<void()> handler = OnClick;
  RunHandler(handler);
}
