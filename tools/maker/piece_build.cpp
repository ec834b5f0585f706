/*
 * Turns file cells into the six orientation records of a piece and reads holes, spikes and board
 * cells back from such records. The other functions work on what build_piece has stored, so a
 * piece has to be built or loaded first.
 */
#include "tools/maker/piece_build.h"

#include "puzzle/pieces/indexy.h"
#include "puzzle/pieces/natoceni.h"
#include "puzzle/pieces/pravidla.h"
#include "puzzle/pieces/prvky.h"

namespace tilesmith::maker {

void clear_piece(Stav& s, int p) {
  if (p < 1 || p > kPocetPrvku) return;
  for (int o = 0; o <= kPocetNatoceni; ++o) {
    s.prvky[p][o] = Prvek{};
    s.prvky[p][o].prvek = p;
    s.prvky[p][o].natoceni = o;
  }
}

bool build_piece(Stav& s, int p, const std::vector<FileCell>& cells, std::string* why) {
  if (p < 1 || p > kPocetPrvku) {
    if (why) *why = "piece number " + std::to_string(p) + " outside 1..209";
    return false;
  }
  clear_piece(s, p);
  for (const FileCell& c : cells) s.prvky[p][1].bunky[c.x][c.y] = c.code;
  Prvek built[kPocetNatoceni + 1];
  // The file cells stand only in record 1, so all six orientations are built into a local array
  // and copied over once none is refused. Counting down means that a piece failing in orientations
  // 2 and 5 is reported for 5.
  for (int o = kPocetNatoceni; o >= 1; --o) {
    if (!postav_natoceni(s, p, o, built[o])) {
      if (why) *why = "too large in orientation " + std::to_string(o);
      clear_piece(s, p);
      return false;
    }
    if (const int n = spocitej_diry(built[o]); n > kMaxDer) {
      if (why) *why = std::to_string(n) + " holes in orientation " + std::to_string(o);
      clear_piece(s, p);
      return false;
    }
  }
  for (int o = 1; o <= kPocetNatoceni; ++o) {
    s.prvky[p][o] = built[o];
    Prvek& r = s.prvky[p][o];
    // Emptied before pridej_diru fills the list, because hole_count ends at the first slot without
    // a positive typ.
    for (int k = 1; k <= kMaxDer; ++k) r.diry[k] = Dira{p, 0, 0, 0, 0, 0};
    for (int x = 1; x <= 6; ++x)
      for (int y = 1; y <= 10; ++y)
        projdi_pravidla(r.bunky, x, y, true, [&](int typ) { pridej_diru(s, typ, p, o, x, y); });
  }
  return true;
}

std::vector<Spike> spikes_of(const Stav& s, int p) {
  std::vector<Spike> out;
  if (p < 1 || p > kPocetPrvku) return out;
  for (int o = 1; o <= kPocetNatoceni; ++o) {
    const Prvek& r = s.prvky[p][o];
    for (int x = 1; x <= 6; ++x)
      for (int y = 1; y <= 10; ++y)
        if (r.bunky[x][y] != 0) projdi_pravidla(r.bunky, x, y, false, [&](int typ) { out.push_back({typ, o, x, y}); });
  }
  return out;
}

// With the anchor at (2, 3) and laid on (10, 20), grid cell (3, 5) lands on (11, 22).
Shape placed_cells(const Prvek& p, int X, int Y) {
  Shape out;
  for (int i = 1; i <= 6; ++i)
    for (int j = 1; j <= 10; ++j)
      if (p.bunky[i][j] != 0) out.push_back({X + i - p.kotva_x, Y + j - p.kotva_y, p.bunky[i][j]});
  return out;
}

int hole_count(const Prvek& p) {
  int n = 0;
  for (int k = 1; k <= kMaxDer && p.diry[k].typ > 0; ++k) ++n;
  return n;
}

}  // namespace tilesmith::maker
