/*
 * Wraps a Qt line edit, created inside the form's client widget, as a form control.
 */
#include "gui/edit.h"

#include "gui/form.h"

#include <QLineEdit>

TEdit::TEdit(TForm& owner)
    : TControl(owner, new QLineEdit(owner.ClientWidget())), edit_(static_cast<QLineEdit*>(Widget())) {}

QString TEdit::Text() const { return edit_->text(); }
void TEdit::SetText(const QString& text) { edit_->setText(text); }
