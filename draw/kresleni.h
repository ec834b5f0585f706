#pragma once

#include "gui/canvas.h"
#include "puzzle/files/zaznamy.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace tilesmith {

// The picture lies in the rectangle (47, 10) .. (515, 490); an exported image
// keeps the same margins on the right and at the bottom.
inline constexpr int kSirkaObrazu = 562;
inline constexpr int kVyskaObrazu = 500;

// Colour of the placement with index n (its position in the solution, from
// 0). Indexes from 209 on repeat the colours of 0..208, where the formula
// stays within 24 bits and positive.
TColor Barva(std::size_t n);

// The triangle drawn for board cell (x, y) with cell code kod: the cell's
// three vertices, one of them moved onto the cut when kod is a half code of
// the cell's kind. Nothing for cells far outside any surface (beyond a
// million pixels).
std::optional<std::array<TPoint, 3>> Vrcholy(std::int32_t x, std::int32_t y, std::int32_t kod);

// Draws board cell (x, y) with cell code kod, filled with barva and outlined
// with the canvas's current pen. A half code of the cell's own kind draws
// that half; every other code the whole triangle.
void Vykresli(TCanvas& platno, std::int32_t x, std::int32_t y, std::int32_t kod, TColor barva);

// The board's twelve-sided outline, filled with the background colour,
// which wipes the former picture inside it.
void Vykresli_obrys(TCanvas& platno);

// Outlines of pieces are drawn this many pixels wide; cell lines are one.
inline constexpr int kSirkaObrysu = 3;

// Draws in black, kSirkaObrysu wide, every edge where a piece meets another
// piece or an uncovered part of the board: neighbouring pieces of near
// colours stay apart. A cell shared by two half pieces is split along its
// cut; where placements overlap, the later one counts, as in the drawing.
void Vykresli_obrysy_prvku(TCanvas& platno, const std::vector<Bunka>& seznam_bunek,
                           const std::vector<Umisteni>& seznam_umisteni);

// The whole picture: the outline, then every placement in list order, each
// piece in the colour of its index, later ones over earlier ones; with
// obrysy the pieces' outlines over them.
void Vykresli_reseni(TCanvas& platno, const std::vector<Bunka>& seznam_bunek,
                     const std::vector<Umisteni>& seznam_umisteni, bool obrysy = false);

// Marks a restricted search's area: a thin blue frame around the region's
// corners (rows zx+1..kx, columns zy+1..ky, where pieces may lie) and a red
// frame, kSirkaObrysu wide, around the part that must be full (rows od_x..do_x,
// columns od_y..do_y); the band between them is the gaps. Nothing for a part
// with no row or column.
inline constexpr TColor kBarvaPlochy = clRed;
inline constexpr TColor kBarvaRohu = clBlue;
void Vykresli_oblast(TCanvas& platno, const std::array<int, 4>& rohy, const std::array<int, 4>& plna);

// How the picture fits a window whose client area is sirka x vyska and whose
// bottom kPasTlacitka pixels hold the button: at the original size or
// smaller exactly as drawn; larger, scaled evenly to fill the space above
// the button, centred across. With ramec (left, top, right, bottom in picture
// pixels) that rectangle fills it instead: the zoom to the pieces.
struct Meritko {
  double scale = 1;
  double dx = 0;
  double dy = 0;
};
inline constexpr int kPasTlacitka = 39;
Meritko Prizpusob(int sirka, int vyska, const std::optional<std::array<int, 4>>& ramec = std::nullopt);

// The rectangle (left, top, right, bottom, in picture pixels) around every
// cell the placements cover, with a margin of a cell; nothing when none is on
// the picture.
std::optional<std::array<int, 4>> Ramec_prvku(const std::vector<Bunka>& seznam_bunek,
                                              const std::vector<Umisteni>& seznam_umisteni);

}  // namespace tilesmith
