#include <gtest/gtest.h>
#include <QApplication>

#include "gui/application.h"
#include "tests/window/okno_fixture.h"

int main(int argc, char** argv) {
  // Never needs a display, and a message box must never wait for a click.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  TApplication::SetErrorDisplay([](const QString& text) { tilesmith::test::zobrazene_chyby().push_back(text); });
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
