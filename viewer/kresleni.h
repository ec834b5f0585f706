#pragma once

#include "gui/canvas.h"
#include "zaznamy.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace tileview {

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

}  // namespace tileview
