/*
 * A check box for a form, with its position, visibility and font handled by TControl.
 */
#pragma once

#include "gui/control.h"

class QCheckBox;

class TCheckBox : public TControl {
 public:
  explicit TCheckBox(TForm& owner);

  QString Caption() const;
  void SetCaption(const QString& caption);

  bool Checked() const;
  void SetChecked(bool checked);

 private:
  QCheckBox* box_;
};
