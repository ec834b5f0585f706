/*
 * Ties the forms to Qt's event loop and sends errors from event handlers to one display.
 * Application points to the object constructed last. The error display and the message interval
 * belong to the process, not to the object, so they can be set before it exists and outlast it.
 */
#include "gui/application.h"

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QWidget>

TApplication* Application = nullptr;

namespace {
TApplication::ErrorDisplay& errorDisplay() {
  static TApplication::ErrorDisplay display;
  return display;
}

int processInterval = 5;  // milliseconds
}  // namespace

TApplication::TApplication(int& argc, char** argv) {
  if (QCoreApplication::instance() == nullptr) ownApp_ = std::make_unique<QApplication>(argc, argv);
  Application = this;
}

// The forms go while Application may still point here and an owned QApplication is still alive:
// members are destroyed only after this body.
TApplication::~TApplication() {
  while (!forms_.empty()) forms_.pop_back();
  if (Application == this) Application = nullptr;
}

int TApplication::Run() {
  if (TForm* main = MainForm()) {
    if (!Title.isEmpty() && main->Caption().isEmpty()) main->SetCaption(Title);
    main->Show();
  }
  QApplication::setQuitOnLastWindowClosed(true);
  return QApplication::exec();
}

void TApplication::Terminate() { QCoreApplication::quit(); }

void TApplication::ProcessMessages(bool force) {
  static QElapsedTimer sinceLast;
  // With the interval at 5, a call 3 ms after the last handled one returns at once and a call at 5
  // ms goes through.
  if (!force && sinceLast.isValid() && sinceLast.elapsed() < processInterval) return;
  // Restarted before the events are handled, so a handler that calls back in here is held to the
  // same interval.
  sinceLast.start();
  QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void TApplication::SetProcessMessagesInterval(int milliseconds) {
  processInterval = milliseconds < 0 ? 0 : milliseconds;
}

void TApplication::ShowException(const std::exception& error) { ShowError(QString::fromUtf8(error.what())); }

void TApplication::ShowError(const QString& text) {
  if (errorDisplay()) {
    errorDisplay()(text);
    return;
  }
  const QString title = Application != nullptr && !Application->Title.isEmpty() ? Application->Title
                                                                                : QCoreApplication::applicationName();
  QMessageBox::critical(QApplication::activeWindow(), title, text);
}

TApplication::ErrorDisplay TApplication::SetErrorDisplay(ErrorDisplay display) {
  return std::exchange(errorDisplay(), std::move(display));
}

void RunHandler(const std::function<void()>& handler) {
  if (!handler) return;
  try {
    handler();
  } catch (const std::exception& error) {
    TApplication::ShowException(error);
  } catch (...) {
    TApplication::ShowError(QStringLiteral("Unknown error"));
  }
}
