/*
 * Renders a solution to an off-screen picture and saves it as an image file. The output name
 * settles the format before any input is read; the two lists are then read and drawn, the image is
 * encoded in memory, and only the finished bytes go to disk. Failures on the output side are
 * thrown as FileError with one common wording.
 */
#include "vystup.h"

#include "gui/canvas.h"
#include "kresleni.h"
#include "solver/files/atomicky_zapis.h"
#include "solver/files/radkovy_vstup.h"

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>

#include <cstring>
#include <filesystem>
#include <system_error>

namespace tileview {

namespace {

std::string nelze_zapsat(const std::string& vystup, const std::string& proc) {
    return "cannot write '" + tilesmith::citelne(vystup, 4096) + "': " + proc;
}

// Writing the picture over one of its own inputs would destroy it.
void nesmi_byt_vstupem(const std::string& vystup, const std::string& vstup) {
    // With an error code the comparison does not throw: an output that does not exist yet gives
    // false and passes. It compares the files themselves, so another spelling of the same path is
    // still caught.
    std::error_code ec;
    if (std::filesystem::equivalent(vystup, vstup, ec))
        throw FileError(nelze_zapsat(vystup, "it is the input file '" + tilesmith::citelne(vstup, 4096) + "'"));
}

// Encoding to memory first means that an encoder failure is thrown before the target is touched.
QByteArray zakoduj(const QImage& obraz, const QByteArray& format, const std::string& vystup) {
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    if (!writer.write(obraz))
        throw FileError(nelze_zapsat(vystup, writer.errorString().toStdString()));
    return data;
}

// A temporary of a unique name beside the target, renamed over it only when
// complete: a failed write leaves an existing picture as it was.
void zapis(const std::string& vystup, const QByteArray& data) {
    tilesmith::AtomickyZapis zapis(vystup.c_str());
    if (zapis.soubor() != nullptr)
        std::fwrite(data.constData(), 1, static_cast<std::size_t>(data.size()), zapis.soubor());
    if (!zapis.dokonci())
        throw FileError(nelze_zapsat(vystup, zapis.chyba() != 0 ? std::strerror(zapis.chyba()) : "write failed"));
}

}  // namespace

QImage Obraz_reseni(const std::vector<Bunka>& seznam_bunek, const std::vector<Umisteni>& seznam_umisteni) {
    QImage obraz(kSirkaObrazu, kVyskaObrazu, QImage::Format_RGB32);
    // A new QImage holds uninitialised pixels, so the background must be filled before drawing.
    obraz.fill(ToQColor(clBtnFace));
    TCanvas platno(obraz);
    Vykresli_reseni(platno, seznam_bunek, seznam_umisteni);
    return obraz;
}

void Uloz_obraz(const std::string& vystup, const std::string& reseni, const std::string& prvky,
                const Hlaseni& hlaseni) {
    const QString nazev = QFile::decodeName(vystup.c_str());
    // The suffix is what follows the last dot, in lower case as Qt lists its formats: "A.PNG"
    // gives "png", a name without a dot gives nothing and is refused.
    const QByteArray format = QFileInfo(nazev).suffix().toLower().toLatin1();
    if (format.isEmpty() || !QImageWriter::supportedImageFormats().contains(format))
        throw FileError(nelze_zapsat(vystup, "unknown picture format, use a name ending in .png"));

    std::vector<Bunka> bunky;
    std::vector<Umisteni> umisteni;
    Nacti_bunky(prvky, bunky, hlaseni);
    Nacti_umisteni(reseni, umisteni, hlaseni);
    nesmi_byt_vstupem(vystup, prvky);
    nesmi_byt_vstupem(vystup, reseni);
    zapis(vystup, zakoduj(Obraz_reseni(bunky, umisteni), format, vystup));
}

}  // namespace tileview
