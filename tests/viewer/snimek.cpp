// Writes a picture of the viewer's window for looking at by eye: opened on a
// solution file and grown to 1200 x 900, the drawing scaled to fit, with the
// pieces' outlines; and the same zoomed to the pieces (Z).
// Usage: viewer_screenshot SOLUTION DIR (under xvfb-run for the real X11 platform).
#include <QApplication>
#include <QFile>
#include <QPixmap>
#include <QTimer>
#include <cstdio>
#include <filesystem>

#include "gui/application.h"
#include "viewer/zobrazeni.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc < 3) {
    std::fprintf(stderr, "usage: viewer_screenshot SOLUTION DIR\n");
    return 2;
  }
  const std::filesystem::path cil = argv[2];
  TApplication::SetErrorDisplay([](const QString& text) { std::fprintf(stderr, "%s\n", qPrintable(text)); });
  TVysledky::Otevrit_od_zacatku = QFile::decodeName(argv[1]);
  auto okno = TForm::Create<TVysledky>();
  okno->Obrysy = true;
  okno->Prekresli();
  okno->Show();
  okno->SetClientSize(1200, 900);
  auto uloz = [&](const char* jmeno) {
    for (int i = 0; i < 20; ++i) QApplication::processEvents();
    const QString soubor = QString::fromStdString((cil / jmeno).string());
    if (!okno->ClientWidget()->grab().save(soubor)) std::fprintf(stderr, "cannot write %s\n", qPrintable(soubor));
    std::printf("%s: title \"%s\"\n", jmeno, qPrintable(okno->Caption()));
  };
  QTimer::singleShot(300, [&] {
    uloz("viewer_1200x900.png");
    okno->Zoom = true;
    okno->Rozvrhni();
    uloz("viewer_zoom.png");
    QApplication::quit();
  });
  return QApplication::exec();
}
