/*
 * Wraps a QCheckBox made as a child of the form's client widget; caption and checked state live in
 * that widget, with no copy here.
 */
#include "gui/checkbox.h"

#include "gui/form.h"

#include <QCheckBox>

TCheckBox::TCheckBox(TForm& owner)
    : TControl(owner, new QCheckBox(owner.ClientWidget())), box_(static_cast<QCheckBox*>(Widget())) {}

QString TCheckBox::Caption() const { return box_->text(); }
void TCheckBox::SetCaption(const QString& caption) { box_->setText(caption); }

bool TCheckBox::Checked() const { return box_->isChecked(); }
void TCheckBox::SetChecked(bool checked) { box_->setChecked(checked); }
