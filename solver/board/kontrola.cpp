#include "solver/board/kontrola.h"

namespace tilesmith {
namespace {

struct Soused {
  int di, dj, kod;
};

// A half cell passes when its first neighbour is empty, or when all three
// neighbours hold the codes below (the second and third may also be empty).
struct PravidloPulky {
  int s;
  Soused n1, n2, n3;
};

constexpr PravidloPulky kPulkyNahoru[] = {
    {5, {0, 1, 90}, {1, 0, 80}, {0, 2, 25}},
    {15, {0, -1, 80}, {-1, -1, 5}, {0, 1, 70}},
    {25, {1, 0, 70}, {1, -1, 15}, {0, -1, 90}},
    {75, {0, 1, 20}, {-1, 1, 95}, {0, -1, 10}},
    {85, {1, 0, 10}, {1, 1, 75}, {0, 1, 30}},
    {95, {0, -1, 30}, {1, 0, 20}, {0, -2, 85}},
};
constexpr PravidloPulky kPulkyDolu[] = {
    {10, {-1, 0, 85}, {-1, 1, 30}, {0, 1, 75}},
    {20, {0, -1, 75}, {-1, 0, 95}, {0, -2, 10}},
    {30, {0, 1, 95}, {1, 1, 20}, {0, -1, 85}},
    {70, {-1, 0, 25}, {-1, -1, 90}, {0, -1, 15}},
    {80, {0, 1, 15}, {-1, 0, 5}, {0, 2, 70}},
    {90, {0, -1, 5}, {1, -1, 80}, {0, 1, 25}},
};

// An empty cell passes when one of its three edge neighbours is open toward it.
struct OtevrenySoused {
  int di, dj, a, b;
};
constexpr OtevrenySoused kPrazdnaNahoru[] = {{1, 0, 70, 10}, {0, -1, 80, 30}, {0, 1, 90, 20}};
constexpr OtevrenySoused kPrazdnaDolu[] = {{-1, 0, 25, 85}, {0, -1, 75, 5}, {0, 1, 95, 15}};

class Test {
 public:
  Test(const Stav& s, const Prvek& p) : s_(s), p_(p) {}

  int vysledek() const {
    const int n = neobsazene_body();
    if (n == 0 && s_.stupen + 1 < kPocetPrvku && !uzaviraci_kontrola()) return 0;
    if (!bunky_sedi()) return 0;
    return nic_neuzavira() ? 1 : 0;
  }

 private:
  int radek(int i) const { return s_.pozice_x + i - p_.kotva_x; }
  int sloupec(int j) const { return s_.pozice_y + j - p_.kotva_y; }

  int kod(int i, int j) const {
    if (i < 0 || i >= kRadkuMrizky || j < 0 || j >= kSloupcuMrizky) return 0;
    return p_.bunky[i][j];
  }

  // What the board cell under grid cell (i, j) would hold with the piece laid.
  int spojena(int i, int j) const { return cti_matici(s_, radek(i), sloupec(j)) + kod(i, j); }

  // Step 1: open points that the piece leaves uncovered.
  int neobsazene_body() const {
    int konec = 1;
    while (konec <= kMaxVolnych && s_.volny[konec].typ > 0) ++konec;
    int n = 0;
    for (int k = 1; k < konec; ++k)
      if (s_.volny[k].zaplneno == 0) ++n;
    for (int i = p_.kotva_x; i <= 6; ++i)
      for (int j = 1; j <= 10; ++j) {
        if (p_.bunky[i][j] == 0) continue;
        for (int k = 1; k < konec; ++k) {
          const Bod& b = s_.volny[k];
          if (b.zaplneno == 0 && b.x == radek(i) && b.y == sloupec(j)) --n;
        }
      }
    return n;
  }

  // Step 2: a piece that covers every open point must open a new one inside
  // the region. The piece that completes the board opens none and is exempt.
  bool uzaviraci_kontrola() const {
    for (int k = 1; k <= kMaxDer && p_.diry[k].typ > 0; ++k) {
      const int X = radek(p_.diry[k].x), Y = sloupec(p_.diry[k].y);
      if (cti_matici(s_, X, Y) == 0 && s_.zacatek_x < X && X <= s_.konec_x && s_.zacatek_y < Y &&
          Y <= s_.konec_y)
        return true;
    }
    return false;
  }

  // Step 3: every cell on the board, on an empty cell or on its complement.
  bool bunky_sedi() const {
    for (int i = p_.kotva_x; i <= 6; ++i)
      for (int j = 1; j <= 10; ++j) {
        const int c = p_.bunky[i][j];
        if (c == 0) continue;
        const int X = radek(i), Y = sloupec(j);
        if (X < 1 || X > 30 || Y < 1 || Y > 53) return false;
        const int m = s_.matice[X][Y];
        if (m != 0 && m != 100 - c) return false;
      }
    return true;
  }

  // Step 4: no empty or half-empty triangle around the piece is sealed off.
  bool nic_neuzavira() const {
    for (int i = 1; i <= 6; ++i)
      for (int j = 1; j <= 10; ++j) {
        const int X = radek(i), Y = sloupec(j);
        if (X < 1 || X > 30 || Y < 1 || Y > 53) continue;
        if (!bunka_volna(i, j)) return false;
      }
    return true;
  }

  bool bunka_volna(int i, int j) const {
    const int s = spojena(i, j);
    if (s == 100) return true;
    const bool nahoru = (i + j) % 2 == 0;
    if (s == 0) {
      for (const OtevrenySoused& n : nahoru ? kPrazdnaNahoru : kPrazdnaDolu) {
        const int v = spojena(i + n.di, j + n.dj);
        if (v == 0 || v == n.a || v == n.b) return true;
      }
      return false;
    }
    for (const PravidloPulky& r : nahoru ? kPulkyNahoru : kPulkyDolu) {
      if (r.s != s) continue;
      const int v1 = spojena(i + r.n1.di, j + r.n1.dj);
      if (v1 == 0) return true;
      if (v1 != r.n1.kod) return false;
      const int v2 = spojena(i + r.n2.di, j + r.n2.dj);
      if (v2 != r.n2.kod && v2 != 0) return false;
      const int v3 = spojena(i + r.n3.di, j + r.n3.dj);
      return v3 == r.n3.kod || v3 == 0;
    }
    return true;  // no row for this value: a code of the other kind or no code at all
  }

  const Stav& s_;
  const Prvek& p_;
};

}  // namespace

int kontrola(const Stav& s, Prvek p) { return Test(s, p).vysledek(); }

}  // namespace tilesmith
