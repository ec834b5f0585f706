#include "vystup.h"

#include "gui/canvas.h"
#include "kresleni.h"

#include <QFile>
#include <QFileInfo>
#include <QImageWriter>

namespace tileview {

QImage Obraz_reseni(const std::vector<Bunka>& seznam_bunek, const std::vector<Umisteni>& seznam_umisteni) {
    QImage obraz(kSirkaObrazu, kVyskaObrazu, QImage::Format_RGB32);
    obraz.fill(ToQColor(clBtnFace));
    TCanvas platno(obraz);
    Vykresli_reseni(platno, seznam_bunek, seznam_umisteni);
    return obraz;
}

void Uloz_obraz(const std::string& vystup, const std::string& reseni, const std::string& prvky,
                const Hlaseni& hlaseni) {
    const QString nazev = QFile::decodeName(vystup.c_str());
    const QByteArray format = QFileInfo(nazev).suffix().toLower().toLatin1();
    if (format.isEmpty() || !QImageWriter::supportedImageFormats().contains(format))
        throw FileError("Cannot write '" + vystup + "': unknown picture format, use a name ending in .png");

    std::vector<Bunka> bunky;
    std::vector<Umisteni> umisteni;
    Nacti_bunky(prvky, bunky, hlaseni);
    Nacti_umisteni(reseni, umisteni, hlaseni);

    QImageWriter writer(nazev, format);
    if (!writer.write(Obraz_reseni(bunky, umisteni)))
        throw FileError("Cannot write '" + vystup + "': " + writer.errorString().toStdString());
}

}  // namespace tileview
