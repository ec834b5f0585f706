#include "solver/search/reseni_soubor.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "solver/board/kontrola.h"
#include "solver/files/atomicky_zapis.h"

namespace tilesmith {
namespace {

bool zapis_radky(const Stav& s, std::FILE* f) {
  for (int i = 1; i <= s.stupen; ++i) {
    const Umisteni& u = s.reseni[i];
    if (std::fprintf(f, "%i %i %i %i\n", u.prvek, u.x, u.y, u.natoceni) < 0) return false;
  }
  return true;
}

// Reads one integer; false at the end of the input or on anything else.
bool cti_cislo(std::istream& in, int& out) {
  std::string t;
  if (!(in >> t)) return false;
  const char* b = t.data();
  const char* e = b + t.size();
  if (*b == '+') ++b;
  auto [ptr, ec] = std::from_chars(b, e, out);
  return ec == std::errc() && ptr == e && b != e;
}

void chyba(const char* jmeno, int skupina, const std::string& proc) {
  std::fprintf(stderr, "%s: placement %d %s; reading stops, the %d placements before it are kept\n",
               jmeno, skupina, proc.c_str(), skupina - 1);
}

// Why placement u cannot join the stack read so far, or empty when it can.
std::string proc_nelze(const Stav& s, const Umisteni& u) {
  if (u.prvek < 1 || u.prvek > kPocetPrvku)
    return "names piece " + std::to_string(u.prvek) + ", outside 1..209";
  if (u.natoceni < 1 || u.natoceni > kPocetNatoceni)
    return "has orientation " + std::to_string(u.natoceni) + ", outside 1..6";
  if (s.pouzity[u.prvek]) return "lists piece " + std::to_string(u.prvek) + " a second time";
  const Prvek& p = s.prvky[u.prvek][u.natoceni];
  for (int i = p.kotva_x; i <= 6; ++i)
    for (int j = 1; j <= 10; ++j)
      if (p.bunky[i][j] != 0 && !uvnitr_ramu(u.x + i - p.kotva_x, u.y + j - p.kotva_y))
        return "puts a cell of piece " + std::to_string(u.prvek) + " off the board";
  return {};
}

int pocet_otevrenych_der(const Stav& s, const Prvek& p, int bx, int by) {
  int n = 0;
  for (int k = 1; k <= kMaxDer && p.diry[k].typ > 0; ++k) {
    const Dira& d = p.diry[k];
    // The piece's own half on the hole's cell counts: its cells go down first.
    if (cti_matici(s, bx + d.x - p.kotva_x, by + d.y - p.kotva_y) + p.bunky[d.x][d.y] != 100) ++n;
  }
  return n;
}

// Replays one placement onto the board and the open-point list.
void prehraj(Stav& s, const Umisteni& u) {
  const Prvek& p = s.prvky[u.prvek][u.natoceni];
  for (int i = p.kotva_x; i <= 6; ++i)
    for (int j = 1; j <= 10; ++j) {
      if (p.bunky[i][j] == 0) continue;
      const int X = u.x + i - p.kotva_x, Y = u.y + j - p.kotva_y;
      s.matice[X][Y] += p.bunky[i][j];
      for (int k = 1; k <= s.pocet_volnych; ++k)
        if (s.volny[k].x == X && s.volny[k].y == Y) {
          s.volny[k].zaplneno = 1;
          s.volny[k].zaplnil = p.prvek;
        }
    }
  for (int k = 1; k <= kMaxDer && p.diry[k].typ > 0; ++k) {
    const int X = u.x + p.diry[k].x - p.kotva_x, Y = u.y + p.diry[k].y - p.kotva_y;
    if (cti_matici(s, X, Y) != 100) s.volny[++s.pocet_volnych] = Bod{p.prvek, p.diry[k].typ, X, Y, 0, 0};
  }
}

}  // namespace

int ulozit(const Stav& s, const char* jmeno) {
  // Called during the search: names live in fixed buffers, not strings.
  const char* cil = (jmeno && *jmeno) ? jmeno : kVychoziReseni;
  AtomickyZapis zapis(cil);
  if (!zapis.soubor() || !zapis_radky(s, zapis.soubor()) || !zapis.dokonci()) {
    std::fprintf(stderr, "Nemohu zapsat vysledny soubor: '%s'\n", cil);
    return -1;
  }
  return 0;
}

void nacti_reseni(Stav& s, const char* jmeno) {
  vynuluj_pro_obnoveni(s);
  std::ifstream in(jmeno ? jmeno : "");
  // A folder opens as a stream on some systems but holds no solution.
  std::error_code chyba_fs;
  if (!in || std::filesystem::is_directory(jmeno ? jmeno : "", chyba_fs)) {
    std::fprintf(stderr, "Predesle reseni nelze nacist ('%s')\n", jmeno ? jmeno : "");
    return;
  }
  for (int skupina = 1;; ++skupina) {
    Umisteni u;
    if (!cti_cislo(in, u.prvek) || !cti_cislo(in, u.x) || !cti_cislo(in, u.y) ||
        !cti_cislo(in, u.natoceni))
      return;  // end of input, or a group that cannot be read completely
    std::string proc;
    if (s.stupen == kPocetPrvku)
      proc = "is one more than the 209 pieces";
    else
      proc = proc_nelze(s, u);
    if (proc.empty() && s.pocet_volnych + pocet_otevrenych_der(s, s.prvky[u.prvek][u.natoceni], u.x, u.y) >
                            kMaxVolnych)
      proc = "would open more than 300 points";
    if (!proc.empty()) {
      chyba(jmeno, skupina, proc);
      return;
    }
    s.reseni[++s.stupen] = u;
    s.pouzity[u.prvek] = 1;
    prehraj(s, u);
  }
}

}  // namespace tilesmith
