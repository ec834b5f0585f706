// Writes pictures of the solver window for looking at by eye: as it opens,
// with the widest texts its labels and button take during a search, the
// whole screen with the board window beside it two seconds into a restricted
// search of the working folder's puzzle, and the window after its Stop.
// Usage: window_screenshot DIR (under xvfb-run for the real X11 platform).
#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "gui/application.h"
#include "solver/window/Unit1.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const std::filesystem::path cil = argc > 1 ? argv[1] : ".";
  TApplication::SetErrorDisplay([](const QString& text) { std::fprintf(stderr, "%s\n", qPrintable(text)); });
  auto okno = TForm::Create<tilesmith::TForm1>();
  okno->Show();
  auto uloz = [&](const char* jmeno) {
    for (int i = 0; i < 20; ++i) QApplication::processEvents();
    const QString soubor = QString::fromStdString((cil / jmeno).string());
    if (!okno->ClientWidget()->grab().save(soubor)) std::fprintf(stderr, "cannot write %s\n", qPrintable(soubor));
  };
  QTimer::singleShot(200, [&] {
    uloz("okno_start.png");
    okno->Button1.SetCaption("Zastav to");
    okno->Label3.SetCaption("Tak a je to v prdeli !!!");
    okno->Label5.SetCaption("209");
    okno->CheckBox1.SetChecked(true);
    okno->Edit1.SetText("res_1000000.txt");
    uloz("okno_beh.png");
    okno->Edit1.SetText("");
    // A restricted run, so that the board window marks the region.
    okno->CheckBox1.SetChecked(true);
    okno->Label3.SetCaption("Nezačal");
    okno->Label5.SetCaption("0");
    // Inside the running search: its pump runs these timers.
    QTimer::singleShot(1000, [&] { okno->ukaz_desku(); });
    QTimer::singleShot(2500, [&] {
      for (int i = 0; i < 20; ++i) QApplication::processEvents();
      const QString soubor = QString::fromStdString((cil / "okno_deska.png").string());
      if (!QGuiApplication::primaryScreen()->grabWindow(0).save(soubor))
        std::fprintf(stderr, "cannot write %s\n", qPrintable(soubor));
      std::printf("okno_deska.png: board title \"%s\"\n", qPrintable(okno->deska()->Caption()));
      okno->Button1Click();  // stop
    });
    okno->Button1Click();  // start; returns when stopped
    // Xvfb has no window manager to draw titles: the title goes in a strip
    // above the window's picture.
    for (int i = 0; i < 20; ++i) QApplication::processEvents();
    const QPixmap obsah = okno->ClientWidget()->grab();
    const QString titulek = "title: " + okno->Caption();
    const int sirka = QFontMetrics(QApplication::font()).horizontalAdvance(titulek) + 8;
    QPixmap s_titulkem(std::max(obsah.width(), sirka), obsah.height() + 24);
    s_titulkem.fill(Qt::white);
    {
      QPainter p(&s_titulkem);
      p.drawText(QRect(4, 0, s_titulkem.width() - 8, 24), Qt::AlignVCenter, titulek);
      p.drawPixmap(0, 24, obsah);
    }
    const QString soubor = QString::fromStdString((cil / "okno_stop.png").string());
    if (!s_titulkem.save(soubor)) std::fprintf(stderr, "cannot write %s\n", qPrintable(soubor));
    std::printf("okno_stop.png: title \"%s\"\n", qPrintable(okno->Caption()));
    QApplication::quit();
  });
  return QApplication::exec();
}
