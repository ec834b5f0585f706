#include "puzzle/board/kontrola.h"

#include "puzzle/board/pecet.h"

namespace tilesmith {
namespace {

class Test {
 public:
  Test(const Stav& s, const Prvek& p) : s_(s), p_(p) {}

  int vysledek() const {
    const int n = neobsazene_body();
    if (n == 0 && !smi_uzavrit(s_, p_)) return 0;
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
    return bunka_neuzavrena(spojena(i, j), (i + j) % 2 == 0, [&](int di, int dj) { return spojena(i + di, j + dj); });
  }

  const Stav& s_;
  const Prvek& p_;
};

}  // namespace

bool smi_uzavrit(const Stav& s, const Prvek& p) {
  // The piece that completes the board opens nothing and needs not.
  if (s.stupen + 1 >= kPocetPrvku) return true;
  for (int k = 1; k <= kMaxDer && p.diry[k].typ > 0; ++k) {
    const int X = s.pozice_x + p.diry[k].x - p.kotva_x, Y = s.pozice_y + p.diry[k].y - p.kotva_y;
    if (cti_matici(s, X, Y) == 0 && s.zacatek_x < X && X <= s.konec_x && s.zacatek_y < Y && Y <= s.konec_y) return true;
  }
  return false;
}

int kontrola(const Stav& s, Prvek p) { return Test(s, p).vysledek(); }

}  // namespace tilesmith
