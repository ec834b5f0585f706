#pragma once

#include <array>
#include <cstdint>

namespace tileview {

// One line of the piece file: a cell of a piece in its first orientation.
struct Bunka {
    std::int32_t prvek = 0;  // piece number
    std::int32_t x = 0;      // row in the piece's grid, 1..6
    std::int32_t y = 0;      // column in the piece's grid, 1..10
    std::int32_t kod = 0;    // cell code
    friend bool operator==(const Bunka&, const Bunka&) = default;
};

// One line of a solution file: where a piece's anchor cell lies.
struct Umisteni {
    std::int32_t prvek = 0;     // piece number
    std::int32_t x = 0;         // board row of the anchor cell
    std::int32_t y = 0;         // board column of the anchor cell
    std::int32_t natoceni = 0;  // orientation, 1..6
    friend bool operator==(const Umisteni&, const Umisteni&) = default;
};

inline constexpr int kRadku = 6;     // rows of a piece's grid
inline constexpr int kSloupcu = 10;  // columns of a piece's grid

// One piece turned to one orientation. Rows and columns count from 1; use
// kod() rather than indexing bunky directly.
struct Natoceny_prvek {
    std::int32_t prvek = 0;
    std::array<std::array<std::int32_t, kSloupcu>, kRadku> bunky{};
    std::int32_t natoceni = 0;

    std::int32_t kod(int radek, int sloupec) const { return bunky[radek - 1][sloupec - 1]; }
    std::int32_t& kod(int radek, int sloupec) { return bunky[radek - 1][sloupec - 1]; }
};

}  // namespace tileview
