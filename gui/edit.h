/*
 * Declares a form control whose text is held by a Qt line edit.
 */
#pragma once

#include "gui/control.h"

class QLineEdit;

// A one-line text field.
class TEdit : public TControl {
 public:
  explicit TEdit(TForm& owner);

  QString Text() const;
  void SetText(const QString& text);

 private:
  QLineEdit* edit_;
};
