#pragma once

#include "puzzle/files/cteni.h"
#include "puzzle/files/zaznamy.h"

#include <QImage>
#include <string>
#include <vector>

namespace tilesmith {

// The picture the window shows for these lists, on the window's background,
// kSirkaObrazu x kVyskaObrazu pixels; with obrysy, the pieces outlined.
QImage Obraz_reseni(const std::vector<Bunka>& seznam_bunek, const std::vector<Umisteni>& seznam_umisteni,
                    bool obrysy = false);

// The same picture as an SVG document, every cell a polygon.
QByteArray Svg_reseni(const std::vector<Bunka>& seznam_bunek, const std::vector<Umisteni>& seznam_umisteni,
                      bool obrysy = false);

// True for a name ending in .svg, in any case.
bool Je_svg(const std::string& vystup);

// Reads the piece file and the solution file and writes the picture; the
// output format follows the file name's suffix (.svg, .png, or another
// raster format Qt can write). The picture is written whole or not at all:
// an existing file of that name is replaced only by a complete picture, and
// never when it is one of the inputs. False, with the reason in proc, on any
// failure; skipped lines are reported through hlaseni.
bool Uloz_obraz(const std::string& vystup, const std::string& reseni, const std::string& prvky, std::string& proc,
                const KamHlasit& hlaseni = Hlas_na_stderr, bool obrysy = false);

}  // namespace tilesmith
