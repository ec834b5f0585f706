#include "draw/kresleni.h"

#include "puzzle/pieces/natoceni_zaznamu.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <utility>

namespace tilesmith {

namespace {

// A half code: which vertex of the cell's triangle moves, by how much, and
// toward which other vertex (onto the middle of their side).
struct Polovina {
  std::int32_t kod;
  int vrchol;
  int dx;
  int dy;
  int k_vrcholu;
};

// Up cells: vertices apex, bottom right, bottom left.
constexpr std::array<Polovina, 6> kNahoru{{
    {5, 1, -9, 0, 2},    // bottom right to the middle of the base: left half
    {95, 2, +9, 0, 1},   // bottom left to the middle of the base: right half
    {15, 0, +4, +8, 1},  // apex to the middle of the right side
    {85, 1, -4, -8, 0},  // bottom right to the middle of the right side
    {25, 2, +4, -8, 0},  // bottom left to the middle of the left side
    {75, 0, -4, +8, 2},  // apex to the middle of the left side
}};

// Down cells: vertices top left, top right, bottom.
constexpr std::array<Polovina, 6> kDolu{{
    {20, 0, +9, 0, 1},   // top left to the middle of the top: right half
    {80, 1, -9, 0, 0},   // top right to the middle of the top: left half
    {10, 1, -4, +8, 2},  // top right to the middle of the right side
    {90, 2, +4, -8, 1},  // bottom to the middle of the right side
    {30, 2, -4, -8, 0},  // bottom to the middle of the left side
    {70, 0, +4, +8, 2},  // top left to the middle of the left side
}};

bool nahoru(std::int32_t x, std::int32_t y) { return (std::int64_t{x} + y) % 2 != 0; }

// Beyond this no surface shows anything, and the pixel values stay far
// from the limits of int.
constexpr std::int64_t kDosah = 1'000'000;

constexpr std::array<TPoint, 12> kObrys{{
    {218, 10},
    {110, 74},
    {47, 186},
    {47, 314},
    {110, 426},
    {218, 490},
    {344, 490},
    {452, 426},
    {515, 314},
    {515, 186},
    {452, 74},
    {344, 10},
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
  if (vlevo < -kDosah || vlevo > kDosah || nahore < -kDosah || nahore > kDosah) return std::nullopt;
  const int l = static_cast<int>(vlevo);
  const int t = static_cast<int>(nahore);

  const bool nahoru_ = nahoru(x, y);
  std::array<TPoint, 3> body = nahoru_ ? std::array<TPoint, 3>{{{l + 9, t}, {l + 18, t + 16}, {l, t + 16}}}
                                       : std::array<TPoint, 3>{{{l, t}, {l + 18, t}, {l + 9, t + 16}}};
  for (const Polovina& p : nahoru_ ? kNahoru : kDolu) {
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
  if (!body) return;
  platno.Brush.Color = barva;
  platno.Polygon(*body);
}

void Vykresli_obrys(TCanvas& platno) {
  platno.Brush.Color = clBtnFace;
  platno.Pen.Color = clBlack;
  platno.Polygon(kObrys);
}

namespace {

// Calls bunka(n, x, y, kod) for every cell of every placement, placement n
// of the list, in the order they are drawn.
template <class F>
void pro_kazdou_bunku(const std::vector<Bunka>& seznam_bunek, const std::vector<Umisteni>& seznam_umisteni, F&& bunka) {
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
    if (i == 0) continue;

    for (int k = i; k <= kRadku; ++k)
      for (int l = 1; l <= kSloupcu; ++l) {
        if (p.kod(k, l) == 0) continue;
        const std::int64_t radek = std::int64_t{u.x} + k - i;
        const std::int64_t sloupec = std::int64_t{u.y} + l - j;
        if (radek < INT32_MIN || radek > INT32_MAX || sloupec < INT32_MIN || sloupec > INT32_MAX) continue;
        bunka(n, static_cast<std::int32_t>(radek), static_cast<std::int32_t>(sloupec), p.kod(k, l));
      }
  }
}

// A cell is cut into six small triangles by the lines from its vertices to
// the middles of the opposite sides; every half code covers three of them.
// Sixth 2 * i + e lies on side i (vertices i and i + 1) at its vertex i + e,
// and holds the index of the placement covering it.
using Sestiny = std::array<std::int64_t, 6>;
using Klic = std::pair<std::int32_t, std::int32_t>;
constexpr std::int64_t kNikdo = -1;

// The side through vertices a and b.
int strana(int a, int b) { return (a + 1) % 3 == b ? a : b; }
int sestina(int strana, int vrchol) { return 2 * strana + (vrchol == strana ? 0 : 1); }

void zaber(Sestiny& sestiny, std::int64_t n, bool nahoru_, std::int32_t kod) {
  for (const Polovina& p : nahoru_ ? kNahoru : kDolu)
    if (p.kod == kod) {
      // The half keeps vertex m, the middle of the side toward it and
      // the third vertex o.
      const int m = p.k_vrcholu;
      const int o = 3 - p.vrchol - m;
      sestiny[sestina(strana(p.vrchol, m), m)] = n;
      sestiny[sestina(strana(m, o), m)] = n;
      sestiny[sestina(strana(m, o), o)] = n;
      return;
    }
  sestiny.fill(n);
}

bool stejny(TPoint a, TPoint b) { return a.X == b.X && a.Y == b.Y; }

// The cell across side i of cell (x, y), which shares both its ends, and
// the sixth there at the same vertex as sixth 2 * i + e here.
std::optional<std::pair<Klic, int>> naproti(Klic bunka, const std::array<TPoint, 3>& v, int i, int e) {
  const TPoint a = v[i];
  const TPoint b = v[(i + 1) % 3];
  const TPoint vrchol = v[(i + e) % 3];
  constexpr std::array<std::pair<int, int>, 4> kSousede{{{-1, 0}, {1, 0}, {0, -1}, {0, 1}}};
  for (const auto& [dx, dy] : kSousede) {
    const Klic soused{bunka.first + dx, bunka.second + dy};
    const auto w = Vrcholy(soused.first, soused.second, 0);
    if (!w) continue;
    for (int j = 0; j < 3; ++j) {
      const TPoint c = (*w)[j];
      const TPoint d = (*w)[(j + 1) % 3];
      if ((stejny(c, a) && stejny(d, b)) || (stejny(c, b) && stejny(d, a)))
        return std::pair{soused, sestina(j, stejny(c, vrchol) ? j : (j + 1) % 3)};
    }
  }
  return std::nullopt;
}

TPoint bod(double x, double y) { return {static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y))}; }

}  // namespace

void Vykresli_obrysy_prvku(TCanvas& platno, const std::vector<Bunka>& seznam_bunek,
                           const std::vector<Umisteni>& seznam_umisteni) {
  std::map<Klic, Sestiny> bunky;
  pro_kazdou_bunku(seznam_bunek, seznam_umisteni, [&](std::size_t n, std::int32_t x, std::int32_t y, std::int32_t kod) {
    if (!Vrcholy(x, y, 0)) return;  // far off every surface; keeps x +- 1 in range too
    const auto [it, nova] = bunky.try_emplace({x, y});
    if (nova) it->second.fill(kNikdo);
    zaber(it->second, static_cast<std::int64_t>(n), nahoru(x, y), kod);
  });

  const TPen pero = platno.Pen;
  platno.Pen.Color = clBlack;
  platno.Pen.Width = kSirkaObrysu;
  for (const auto& [klic, sestiny] : bunky) {
    const std::array<TPoint, 3> v = *Vrcholy(klic.first, klic.second, 0);
    std::array<TPoint, 3> stredy;
    for (int i = 0; i < 3; ++i) stredy[i] = bod((v[i].X + v[(i + 1) % 3].X) / 2.0, (v[i].Y + v[(i + 1) % 3].Y) / 2.0);
    const TPoint teziste = bod((v[0].X + v[1].X + v[2].X) / 3.0, (v[0].Y + v[1].Y + v[2].Y) / 3.0);

    for (int i = 0; i < 3; ++i)
      for (int e = 0; e < 2; ++e) {
        const std::int64_t nase = sestiny[2 * i + e];
        if (nase == kNikdo) continue;
        const auto druha = naproti(klic, v, i, e);
        std::int64_t jejich = kNikdo;
        if (druha)
          if (const auto it = bunky.find(druha->first); it != bunky.end()) jejich = it->second[druha->second];
        // An edge between two pieces is drawn once, from the lower cell.
        if (jejich == nase || (jejich != kNikdo && druha->first < klic)) continue;
        platno.Line(v[(i + e) % 3], stredy[i]);
      }
    for (int i = 0; i < 3; ++i) {
      if (sestiny[2 * i] != sestiny[2 * i + 1]) platno.Line(stredy[i], teziste);
      if (sestiny[2 * i + 1] != sestiny[(2 * i + 2) % 6]) platno.Line(v[(i + 1) % 3], teziste);
    }
  }
  platno.Pen = pero;
}

void Vykresli_reseni(TCanvas& platno, const std::vector<Bunka>& seznam_bunek,
                     const std::vector<Umisteni>& seznam_umisteni, bool obrysy) {
  Vykresli_obrys(platno);
  pro_kazdou_bunku(seznam_bunek, seznam_umisteni, [&](std::size_t n, std::int32_t x, std::int32_t y, std::int32_t kod) {
    Vykresli(platno, x, y, kod, Barva(n));
  });
  if (obrysy) Vykresli_obrysy_prvku(platno, seznam_bunek, seznam_umisteni);
}

void Vykresli_oblast(TCanvas& platno, const std::array<int, 4>& rohy, const std::array<int, 4>& plna) {
  const TPen pero = platno.Pen;
  // Rows r1..r2 and columns s1..s2 as whole cells: rows do not overlap,
  // neighbouring columns overlap by half a cell.
  const auto ramecek = [&](int r1, int s1, int r2, int s2, TColor barva, int sirka) {
    if (r1 > r2 || s1 > s2) return;
    platno.Pen.Color = barva;
    platno.Pen.Width = sirka;
    const TPoint a{9 * s1 + 30, 16 * r1 - 6}, b{9 * s2 + 48, 16 * r1 - 6};
    const TPoint c{9 * s2 + 48, 16 * r2 + 10}, d{9 * s1 + 30, 16 * r2 + 10};
    platno.Line(a, b);
    platno.Line(b, c);
    platno.Line(c, d);
    platno.Line(d, a);
  };
  ramecek(rohy[0] + 1, rohy[1] + 1, rohy[2], rohy[3], kBarvaRohu, 1);
  ramecek(plna[0], plna[1], plna[2], plna[3], kBarvaPlochy, kSirkaObrysu);
  platno.Pen = pero;
}

Meritko Prizpusob(int sirka, int vyska, const std::optional<std::array<int, 4>>& ramec) {
  const double misto = vyska - kPasTlacitka;
  if (!ramec) {
    const double f = std::min(sirka / double(kSirkaObrazu), misto / kVyskaObrazu);
    if (f <= 1) return {};  // the original look at the original size
    return {f, (sirka - kSirkaObrazu * f) / 2, 0};
  }
  const auto [vlevo, nahore, vpravo, dole] = *ramec;
  const double w = std::max(1, vpravo - vlevo), h = std::max(1, dole - nahore);
  const double f = std::max(0.01, std::min(sirka / w, misto / h));
  return {f, (sirka - w * f) / 2 - vlevo * f, (misto - h * f) / 2 - nahore * f};
}

std::optional<std::array<int, 4>> Ramec_prvku(const std::vector<Bunka>& seznam_bunek,
                                              const std::vector<Umisteni>& seznam_umisteni) {
  std::optional<std::array<int, 4>> r;
  pro_kazdou_bunku(seznam_bunek, seznam_umisteni, [&](std::size_t, std::int32_t x, std::int32_t y, std::int32_t) {
    const auto v = Vrcholy(x, y, 100);
    if (!v) return;
    for (const TPoint& b : *v) {
      if (!r) r = std::array<int, 4>{b.X, b.Y, b.X, b.Y};
      (*r)[0] = std::min((*r)[0], b.X), (*r)[1] = std::min((*r)[1], b.Y);
      (*r)[2] = std::max((*r)[2], b.X), (*r)[3] = std::max((*r)[3], b.Y);
    }
  });
  if (r) {
    constexpr int kOkraj = 18;  // a cell's width
    (*r)[0] -= kOkraj, (*r)[1] -= kOkraj, (*r)[2] += kOkraj, (*r)[3] += kOkraj;
  }
  return r;
}

}  // namespace tilesmith
