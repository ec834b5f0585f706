#include "kresleni.h"

#include "natoceni.h"

#include <array>
#include <cstdint>

namespace tileview {

namespace {

// A half code: which vertex of the cell's triangle moves, and by how much.
struct Polovina {
    std::int32_t kod;
    int vrchol;
    int dx;
    int dy;
};

// Up cells: vertices apex, bottom right, bottom left.
constexpr std::array<Polovina, 6> kNahoru{{
    {5, 1, -9, 0},   // bottom right to the middle of the base: left half
    {95, 2, +9, 0},  // bottom left to the middle of the base: right half
    {15, 0, +4, +8}, // apex to the middle of the right side
    {85, 1, -4, -8}, // bottom right to the middle of the right side
    {25, 2, +4, -8}, // bottom left to the middle of the left side
    {75, 0, -4, +8}, // apex to the middle of the left side
}};

// Down cells: vertices top left, top right, bottom.
constexpr std::array<Polovina, 6> kDolu{{
    {20, 0, +9, 0},  // top left to the middle of the top: right half
    {80, 1, -9, 0},  // top right to the middle of the top: left half
    {10, 1, -4, +8}, // top right to the middle of the right side
    {90, 2, +4, -8}, // bottom to the middle of the right side
    {30, 2, -4, -8}, // bottom to the middle of the left side
    {70, 0, +4, +8}, // top left to the middle of the left side
}};

// Beyond this no surface shows anything, and the pixel values stay far
// from the limits of int.
constexpr std::int64_t kDosah = 1'000'000;

constexpr std::array<TPoint, 12> kObrys{{
    {218, 10}, {110, 74}, {47, 186}, {47, 314}, {110, 426}, {218, 490},
    {344, 490}, {452, 426}, {515, 314}, {515, 186}, {452, 74}, {344, 10},
}};

}  // namespace

TColor Barva(std::size_t n) {
    const auto m = static_cast<std::int64_t>(n % 209);
    const std::int64_t hodnota = m % 2 == 0 ? (m + 1) * 80000 : 16700000 - m * 80000;
    return static_cast<TColor>(hodnota);
}

std::optional<std::array<TPoint, 3>> Vrcholy(std::int32_t x, std::int32_t y, std::int32_t kod) {
    const std::int64_t vlevo = 9 * std::int64_t{y} + 30;
    const std::int64_t nahore = 16 * std::int64_t{x} - 6;
    if (vlevo < -kDosah || vlevo > kDosah || nahore < -kDosah || nahore > kDosah)
        return std::nullopt;
    const int l = static_cast<int>(vlevo);
    const int t = static_cast<int>(nahore);

    const bool nahoru = (std::int64_t{x} + y) % 2 != 0;
    std::array<TPoint, 3> body = nahoru ? std::array<TPoint, 3>{{{l + 9, t}, {l + 18, t + 16}, {l, t + 16}}}
                                        : std::array<TPoint, 3>{{{l, t}, {l + 18, t}, {l + 9, t + 16}}};
    for (const Polovina& p : nahoru ? kNahoru : kDolu) {
        if (p.kod == kod) {
            body[p.vrchol].X += p.dx;
            body[p.vrchol].Y += p.dy;
            break;
        }
    }
    return body;
}

void Vykresli(TCanvas& platno, std::int32_t x, std::int32_t y, std::int32_t kod, TColor barva) {
    const auto body = Vrcholy(x, y, kod);
    if (!body)
        return;
    platno.Brush.Color = barva;
    platno.Polygon(*body);
}

void Vykresli_obrys(TCanvas& platno) {
    platno.Brush.Color = clBtnFace;
    platno.Pen.Color = clBlack;
    platno.Polygon(kObrys);
}

void Vykresli_reseni(TCanvas& platno, const std::vector<Bunka>& seznam_bunek,
                     const std::vector<Umisteni>& seznam_umisteni) {
    Vykresli_obrys(platno);
    for (std::size_t n = 0; n < seznam_umisteni.size(); ++n) {
        const Umisteni& u = seznam_umisteni[n];
        const Natoceny_prvek p = Napln_prvek(seznam_bunek, u.prvek, u.natoceni);

        int i = 0;
        int j = 0;
        for (int r = 1; r <= kRadku && i == 0; ++r)
            for (int s = 1; s <= kSloupcu; ++s)
                if (p.kod(r, s) != 0) {
                    i = r;
                    j = s;
                    break;
                }
        if (i == 0)
            continue;

        const TColor barva = Barva(n);
        for (int k = i; k <= kRadku; ++k)
            for (int l = 1; l <= kSloupcu; ++l) {
                if (p.kod(k, l) == 0)
                    continue;
                const std::int64_t radek = std::int64_t{u.x} + k - i;
                const std::int64_t sloupec = std::int64_t{u.y} + l - j;
                if (radek < INT32_MIN || radek > INT32_MAX || sloupec < INT32_MIN || sloupec > INT32_MAX)
                    continue;
                Vykresli(platno, static_cast<std::int32_t>(radek), static_cast<std::int32_t>(sloupec),
                         p.kod(k, l), barva);
            }
    }
}

}  // namespace tileview
