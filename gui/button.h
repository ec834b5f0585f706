#pragma once

#include "gui/control.h"

#include <functional>

class QPushButton;

class TButton : public TControl {
 public:
  explicit TButton(TForm& owner);

  QString Caption() const;
  void SetCaption(const QString& caption);

  // Runs when the user presses the button. May be entered again while it
  // runs if it lets the application handle messages.
  std::function<void()> OnClick;

  // Presses the button from code.
  void Click();

 private:
  QPushButton* button_;
};
