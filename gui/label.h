#pragma once

#include "gui/control.h"

class QLabel;

// A line of static text. With AutoSize on (the default) the label widens to
// its text whenever the caption or font changes, keeping its top-left corner,
// so that a growing number is never cut off.
class TLabel : public TControl {
 public:
  explicit TLabel(TForm& owner);

  QString Caption() const;
  void SetCaption(const QString& caption);

  bool AutoSize() const { return autoSize_; }
  void SetAutoSize(bool autoSize);

  int FontHeight() const;

 protected:
  void BoundsChanged() override;

 private:
  void Fit();

  QLabel* label_;
  bool autoSize_ = true;
  bool fitting_ = false;
};
