#pragma once

#include "gui/form.h"

#include <QString>
#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class QApplication;

// The program's application object: starts Qt, creates the forms, runs the
// message loop and shows errors that escape event handlers.
class TApplication {
 public:
  // Starts a QApplication unless one is running already (tests make their
  // own). argc and argv must outlive the object.
  TApplication(int& argc, char** argv);
  // Destroys the forms, newest first, each with its FormDestroy.
  ~TApplication();

  TApplication(const TApplication&) = delete;
  TApplication& operator=(const TApplication&) = delete;

  void Initialize() {}

  // Creates a form owned by the application; the first one becomes the
  // main form, whose closing ends Run.
  template <class F, class... Args>
  F* CreateForm(Args&&... args) {
    FormPtr<F> form = TForm::Create<F>(std::forward<Args>(args)...);
    F* raw = form.get();
    forms_.emplace_back(std::move(form));
    return raw;
  }

  TForm* MainForm() const { return forms_.empty() ? nullptr : forms_.front().get(); }

  // Shows the main form and runs the message loop until it closes.
  int Run();
  void Terminate();

  QString Title;

  // Handles pending messages, but only when some milliseconds have passed
  // since the last time, so that a busy loop can call it on every step.
  // force handles them in any case.
  static void ProcessMessages(bool force = false);
  static void SetProcessMessagesInterval(int milliseconds);

  // Shows an error's text in a message box, or through the display that
  // replaced it.
  static void ShowException(const std::exception& error);
  static void ShowError(const QString& text);
  using ErrorDisplay = std::function<void(const QString& text)>;
  // Replaces the error display (an empty function restores the message
  // box) and returns the former one.
  static ErrorDisplay SetErrorDisplay(ErrorDisplay display);

 private:
  std::unique_ptr<QApplication> ownApp_;
  std::vector<FormPtr<TForm>> forms_;
};

// The running application object, or null.
extern TApplication* Application;

// Runs an event handler. An exception escaping it must not unwind through
// Qt's event dispatch; it is shown instead and the program goes on.
void RunHandler(const std::function<void()>& handler);
