/*
 * Rebuilds a search state at a unit's root from two lists of placements, and reads a state's stack
 * back. postav_koren resets the state, replays the first list, lays the second under the search's
 * own checks, and installs the loop variables once their ranges hold. The state changes while the
 * checks go on, so a failure part-way leaves it half built.
 */
#include "solver/units/jednotka.h"

#include "puzzle/board/kontrola.h"
#include "puzzle/files/kontrolni_soucet.h"
#include "puzzle/files/radkovy_vstup.h"
#include "solver/search/prvni_kus.h"
#include "solver/search/reseni_soubor.h"
#include "solver/search/umisteni.h"

namespace tilesmith {
namespace {

std::string cislo(int64_t n) { return std::to_string(n); }

// An empty string means in range, both ends included: 128 against -64..127 gives "the position row
// is 128, outside -64..127".
std::string mimo(const char* co, int64_t hodnota, int64_t od, int64_t po) {
  if (hodnota >= od && hodnota <= po) return {};
  return std::string(co) + " is " + cislo(hodnota) + ", outside " + cislo(od) + ".." + cislo(po);
}

// Lays u as the search lays it, once the fit test has passed it.
std::string poloz_jako_hledani(Stav& s, const Umisteni& u) {
  if (std::string proc; !lze_polozit(s, u, proc)) return proc;
  const Prvek& p = s.prvky[u.prvek][u.natoceni];
  s.pozice_x = u.x;
  s.pozice_y = u.y;
  if (s.stupen == 0) {
    if (u.x != s.prvni_bod_x || u.y != s.prvni_bod_y) return "the first piece is not on the first point";
    if (!kotva_na_svem_druhu(p, u.x, u.y) || p.diry[1].typ == 0 || !kontrola(s, p))
      return "the first piece does not fit on the first point";
    poloz_prvni_prvek(s, p);
    return {};
  }
  if (!kontrola(s, p)) return "piece " + cislo(u.prvek) + " does not fit there";
  // Tested before the piece is added, so a refused piece leaves the open points alone; exactly
  // kMaxVolnych still passes.
  if (s.pocet_volnych + pocet_novych_bodu(s, p) > kMaxVolnych) return "the open-point list would overflow";
  pridej_prvek(s, p);
  return {};
}

}  // namespace

uint64_t otisk(const std::string& obsah) { return fnv1a(obsah); }

uint64_t otisk_souboru(const std::string& jmeno) {
  std::string obsah, proc;
  cely_soubor(jmeno.c_str(), obsah, proc, std::size_t{64} << 20);
  return otisk(obsah);
}

bool postav_koren(Stav& s, const Zacatek& z, std::string& proc) {
  if (z.hloubka() > kPocetPrvku) return proc = "the stack holds more than 209 placements", false;
  vynuluj_pro_obnoveni(s);
  for (std::size_t k = 0; k < z.prehrane.size(); ++k)
    if (!prehraj_radek(s, z.prehrane[k], proc)) return proc = "replayed placement " + cislo(k + 1) + " " + proc, false;
  // Numbering runs on from the replayed lines: after 3 of them, k = 0 is reported as placement 4.
  for (std::size_t k = 0; k < z.polozene.size(); ++k)
    if (std::string nelze = poloz_jako_hledani(s, z.polozene[k]); !nelze.empty())
      return proc = "placement " + cislo(z.prehrane.size() + k + 1) + ": " + nelze, false;
  // For an empty stack the root depth would have to lie in 1..0, which no value does, so reseni[1]
  // is read below only when a placement was laid.
  for (const std::string& mimo_rozsah :
       {mimo("the root depth", z.dno, 1, z.hloubka()), mimo("the next slot", z.dalsi_kandidat, 1, kSlotuHrotu),
        mimo("the position row", z.pozice_x, -64, 127), mimo("the position column", z.pozice_y, -64, 127),
        mimo("the point type", z.typ_bodu, 0, kPocetTypu)})
    if (!mimo_rozsah.empty()) return proc = mimo_rozsah, false;
  s.dalsi_kandidat = z.dalsi_kandidat;
  s.pozice_x = z.pozice_x;
  s.pozice_y = z.pozice_y;
  s.typ_bodu = z.typ_bodu;
  s.prvni_prvek = s.reseni[1].prvek;
  s.bezi = 1;
  return true;
}

// The stack is counted from 1: with stupen 3 this copies reseni[1] to reseni[3].
Zasobnik zasobnik(const Stav& s) { return Zasobnik(s.reseni + 1, s.reseni + 1 + s.stupen); }

}  // namespace tilesmith
