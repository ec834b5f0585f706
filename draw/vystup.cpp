/*
 * Turns a list of cells and a list of placements into a picture file. Uloz_obraz settles the
 * format from the file name, loads both lists, refuses an output that is one of the inputs, and
 * only then draws. Vector and raster output share Vykresli_reseni and differ in the surface under
 * the canvas. Either way the whole picture is built in memory first, so drawing and encoding can
 * fail before the target is touched.
 */
#include "draw/vystup.h"

#include "draw/kresleni.h"
#include "gui/canvas.h"
#include "puzzle/files/atomicky_zapis.h"
#include "puzzle/files/radkovy_vstup.h"

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>
#include <QPainter>
#include <QSvgGenerator>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace tilesmith {

namespace {

std::string nelze_zapsat(const std::string& vystup, const std::string& proc) {
  return "cannot write '" + tilesmith::citelne(vystup, 4096) + "': " + proc;
}

// Writing the picture over one of its own inputs would destroy it.
bool neni_vstupem(const std::string& vystup, const std::string& vstup, std::string& proc) {
  std::error_code ec;
  // Compares the files themselves, not the spelling of their paths, so a link to an input is
  // caught too. An error, such as an output that does not exist yet, gives false and lets the
  // write go on.
  if (!std::filesystem::equivalent(vystup, vstup, ec)) return true;
  proc = nelze_zapsat(vystup, "it is the input file '" + tilesmith::citelne(vstup, 4096) + "'");
  return false;
}

// The picture in the raster format; empty, with why in proc, when it cannot be.
QByteArray zakoduj(const QImage& obraz, const QByteArray& format, const std::string& vystup, std::string& proc) {
  QByteArray data;
  QBuffer buffer(&data);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, format);
  // The comma expression sets proc and returns a new empty array, so bytes already encoded into
  // data are dropped.
  if (!writer.write(obraz)) return proc = nelze_zapsat(vystup, writer.errorString().toStdString()), QByteArray();
  return data;
}

// A temporary of a unique name beside the target, renamed over it only when
// complete: a failed write leaves an existing picture as it was.
bool zapis(const std::string& vystup, const QByteArray& data, std::string& proc) {
  tilesmith::AtomickyZapis zapis(vystup.c_str());
  // A write too large for the buffer fails here already, and only errno
  // says why.
  int chyba = 0;
  const auto delka = static_cast<std::size_t>(data.size());
  // errno is taken at once, before dokonci makes further calls that could change it.
  if (zapis.soubor() != nullptr && std::fwrite(data.constData(), 1, delka, zapis.soubor()) != delka) chyba = errno;
  if (!zapis.dokonci()) {
    if (chyba == 0) chyba = zapis.chyba();
    proc = nelze_zapsat(vystup, chyba != 0 ? tilesmith::popis_chyby(chyba) : "write failed");
    return false;
  }
  return true;
}

}  // namespace

QImage Obraz_reseni(const std::vector<Bunka>& seznam_bunek, const std::vector<Umisteni>& seznam_umisteni, bool obrysy) {
  QImage obraz(kSirkaObrazu, kVyskaObrazu, QImage::Format_RGB32);
  // A new QImage has uninitialised pixels, so the fill must come before any drawing.
  obraz.fill(ToQColor(clBtnFace));
  TCanvas platno(obraz);
  Vykresli_reseni(platno, seznam_bunek, seznam_umisteni, obrysy);
  return obraz;
}

QByteArray Svg_reseni(const std::vector<Bunka>& seznam_bunek, const std::vector<Umisteni>& seznam_umisteni,
                      bool obrysy) {
  QByteArray data;
  QBuffer buffer(&data);
  buffer.open(QIODevice::WriteOnly);
  QSvgGenerator svg;
  svg.setOutputDevice(&buffer);
  svg.setSize(QSize(kSirkaObrazu, kVyskaObrazu));
  // With a view box equal to the size, one drawing unit is one pixel.
  svg.setViewBox(QRect(0, 0, kSirkaObrazu, kVyskaObrazu));
  svg.setTitle(QStringLiteral("tileview"));
  QPainter painter;
  if (!painter.begin(&svg)) return {};
  painter.fillRect(QRect(0, 0, kSirkaObrazu, kVyskaObrazu), ToQColor(clBtnFace));
  TCanvas platno(painter);
  Vykresli_reseni(platno, seznam_bunek, seznam_umisteni, obrysy);
  // The generator writes the document to the buffer when painting ends, so this must come before
  // data is returned.
  painter.end();
  return data;
}

bool Je_svg(const std::string& vystup) {
  return QFileInfo(QFile::decodeName(vystup.c_str())).suffix().compare(QLatin1String("svg"), Qt::CaseInsensitive) == 0;
}

bool Uloz_obraz(const std::string& vystup, const std::string& reseni, const std::string& prvky, std::string& proc,
                const KamHlasit& hlaseni, bool obrysy) {
  const QString nazev = QFile::decodeName(vystup.c_str());
  // Qt lists its formats in lower case, so "a.PNG" is looked up as "png".
  const QByteArray format = QFileInfo(nazev).suffix().toLower().toLatin1();
  const bool svg = Je_svg(vystup);
  if (!svg && (format.isEmpty() || !QImageWriter::supportedImageFormats().contains(format)))
    return proc = nelze_zapsat(vystup, "unknown picture format, use a name ending in .png or .svg"), false;

  std::vector<Bunka> bunky;
  std::vector<Umisteni> umisteni;
  // Evaluation stops at the first failure, so proc keeps that step's reason.
  if (!Nacti_bunky(prvky, bunky, proc, hlaseni) || !Nacti_umisteni(reseni, umisteni, proc, hlaseni) ||
      !neni_vstupem(vystup, prvky, proc) || !neni_vstupem(vystup, reseni, proc))
    return false;
  if (svg) {
    const QByteArray data = Svg_reseni(bunky, umisteni, obrysy);
    if (data.isEmpty()) return proc = nelze_zapsat(vystup, "the SVG document could not be drawn"), false;
    return zapis(vystup, data, proc);
  }
  const QByteArray data = zakoduj(Obraz_reseni(bunky, umisteni, obrysy), format, vystup, proc);
  // Empty data means that encoding failed and zakoduj has already set proc.
  return !data.isEmpty() && zapis(vystup, data, proc);
}

}  // namespace tilesmith
