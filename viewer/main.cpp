/*
 * Carries out what the command line asks for: it ends at once with a status, writes a picture
 * without showing a window, or opens the window. The parser only fills a Volby; main picks the
 * branch from it, and the two helpers do the work and supply the exit status. For the window, the
 * file names go into static members of TVysledky before the form is created, because FormCreate
 * reads them.
 */
#include "draw/vystup.h"
#include "gui/application.h"
#include "puzzle/files/atomicky_zapis.h"
#include "puzzle/files/cteni.h"
#include "puzzle/files/radkovy_vstup.h"
#include "puzzle/files/soubor_prvku.h"
#include "viewer/argumenty.h"
#include "viewer/zobrazeni.h"

#include <QFile>
#include <QGuiApplication>
#include <QImageWriter>
#include <iostream>
#include <string>
#include <vector>

namespace {

// The names are lowered because the parser expects lower-case suffixes.
std::vector<std::string> writableFormats() {
  std::vector<std::string> formats;
  for (const QByteArray& f : QImageWriter::supportedImageFormats()) formats.push_back(f.toLower().toStdString());
  formats.push_back("svg");  // written by Qt SVG, not an image plugin
  return formats;
}

int exportPicture(char* programName, const tileview::Volby& volby) {
  // No window is shown, so no display is needed either. Qt sees no
  // arguments: file names must not be taken for its options.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  // Tested before Qt starts and the inputs are read, so a target that cannot be written costs no
  // drawing. A nonzero value is the reason.
  if (const int proc = tilesmith::zvlastni_cil(volby.vystup.c_str()); proc != 0) {
    std::cerr << "tileview: error: cannot write '" << tilesmith::citelne(volby.vystup, 4096)
              << "': " << tilesmith::popis_chyby(proc) << "; nothing was drawn\n";
    return tileview::kChybaSouboru;
  }
  // Qt keeps a reference to argc and uses argv as long as app lives, so both are locals that
  // outlast it.
  int argc = 1;
  char* argv[] = {programName, nullptr};
  QGuiApplication app(argc, argv);

  std::string pieces = volby.prvky;
  if (pieces.empty()) {
    pieces = tilesmith::Soubor_prvku_k(volby.reseni);
    std::cerr << "tileview: pieces from '" << tilesmith::citelne(pieces, 4096) << "'\n";
  }
  if (std::string error;
      !tilesmith::Uloz_obraz(volby.vystup, volby.reseni, pieces, error, tilesmith::Hlas_na_stderr, volby.obrysy)) {
    std::cerr << "tileview: error: " << error << '\n';
    return tileview::kChybaSouboru;
  }
  return tileview::kUspech;
}

int openWindow(char* programName, const tileview::Volby& volby) {
  int argc = 1;
  char* argv[] = {programName, nullptr};
  TApplication app(argc, argv);
  app.Initialize();
  TVysledky::Sledovat_od_zacatku = QFile::decodeName(volby.sledovat.c_str());
  TVysledky::Prvky_od_zacatku = QFile::decodeName(volby.prvky.c_str());
  TVysledky::Otevrit_od_zacatku = QFile::decodeName(volby.reseni.c_str());
  Vysledky = app.CreateForm<TVysledky>();
  // A picture drawn during creation lacks the outlines, so it is drawn again; after a failed read
  // Prekresli does nothing.
  Vysledky->Obrysy = volby.obrysy;
  Vysledky->Prekresli();
  return app.Run();
}

}  // namespace

int main(int argc, char** argv) {
  char fallbackName[] = "tileview";
  char* programName = argc > 0 && argv[0] != nullptr ? argv[0] : fallbackName;
  // With argc 0 the range starts at argv itself and is empty.
  const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  const tileview::Volby volby = tileview::Rozeber_argumenty(arguments, std::cout, std::cerr, writableFormats());

  switch (volby.akce) {
    case tileview::Volby::Akce::Konec:
      // The help text may still sit in the buffer; flushing here turns a failed write into an exit
      // status.
      if (!std::cout.flush()) {
        std::cerr << "tileview: error: cannot write to the standard output\n";
        return tileview::kChybaSouboru;
      }
      return volby.status;
    case tileview::Volby::Akce::Export:
      return exportPicture(programName, volby);
    case tileview::Volby::Akce::Okno:
      break;
  }
  return openWindow(programName, volby);
}
