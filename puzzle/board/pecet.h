// The seal rules of the fit test: an empty or half-empty triangle next to a
// piece must keep a way out to the rest of the free space.
#pragma once

namespace tilesmith {

struct SousedPecete {
  int di, dj, kod;
};

// A half cell passes when its first neighbour is empty, or when all three
// neighbours hold the codes given (the second and third may also be empty).
struct PravidloPulky {
  int s;
  SousedPecete n1, n2, n3;
};

inline constexpr PravidloPulky kPulkyNahoru[] = {
    {5, {0, 1, 90}, {1, 0, 80}, {0, 2, 25}},    {15, {0, -1, 80}, {-1, -1, 5}, {0, 1, 70}},
    {25, {1, 0, 70}, {1, -1, 15}, {0, -1, 90}}, {75, {0, 1, 20}, {-1, 1, 95}, {0, -1, 10}},
    {85, {1, 0, 10}, {1, 1, 75}, {0, 1, 30}},   {95, {0, -1, 30}, {1, 0, 20}, {0, -2, 85}},
};
inline constexpr PravidloPulky kPulkyDolu[] = {
    {10, {-1, 0, 85}, {-1, 1, 30}, {0, 1, 75}}, {20, {0, -1, 75}, {-1, 0, 95}, {0, -2, 10}},
    {30, {0, 1, 95}, {1, 1, 20}, {0, -1, 85}},  {70, {-1, 0, 25}, {-1, -1, 90}, {0, -1, 15}},
    {80, {0, 1, 15}, {-1, 0, 5}, {0, 2, 70}},   {90, {0, -1, 5}, {1, -1, 80}, {0, 1, 25}},
};

// An empty cell passes when one of its three edge neighbours is open toward
// it: empty, or holding one of the two halves whose empty part covers the side.
struct OtevrenySoused {
  int di, dj, a, b;
};
inline constexpr OtevrenySoused kPrazdnaNahoru[] = {{1, 0, 70, 10}, {0, -1, 80, 30}, {0, 1, 90, 20}};
inline constexpr OtevrenySoused kPrazdnaDolu[] = {{-1, 0, 25, 85}, {0, -1, 75, 5}, {0, 1, 95, 15}};

// Whether a cell of combined value s passes; soused(di, dj) gives the combined
// value of the neighbour at that offset. Values with no rule pass.
template <class Soused>
bool bunka_neuzavrena(int s, bool nahoru, Soused&& soused) {
  if (s == 100) return true;
  if (s == 0) {
    for (const OtevrenySoused& n : nahoru ? kPrazdnaNahoru : kPrazdnaDolu) {
      const int v = soused(n.di, n.dj);
      if (v == 0 || v == n.a || v == n.b) return true;
    }
    return false;
  }
  for (const PravidloPulky& r : nahoru ? kPulkyNahoru : kPulkyDolu) {
    if (r.s != s) continue;
    const int v1 = soused(r.n1.di, r.n1.dj);
    if (v1 == 0) return true;
    if (v1 != r.n1.kod) return false;
    const int v2 = soused(r.n2.di, r.n2.dj);
    if (v2 != r.n2.kod && v2 != 0) return false;
    const int v3 = soused(r.n3.di, r.n3.dj);
    return v3 == r.n3.kod || v3 == 0;
  }
  return true;
}

}  // namespace tilesmith
