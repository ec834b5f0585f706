#include "solver/units/slouceni.h"

#include "puzzle/board/overeni.h"

namespace tilesmith {
namespace {

// Adds b to a; on overflow a stays and the flag is set.
void pricti(int64_t& a, int64_t b, bool& preteceni) {
  int64_t soucet = 0;
  if (__builtin_add_overflow(a, b, &soucet))
    preteceni = true;
  else
    a = soucet;
}

}  // namespace

void Slucovac::pridej(const Polozka& p) {
  if (p.prvni_prvek != 0 && p.prvni_prvek != prvni_) zkontroluj_konec_kusu();
  if (p.prvni_prvek != 0) prvni_ = p.prvni_prvek;
  posledni_.clear();
  const bool zbytecna = m_.hotovo || (p.prvni_prvek != 0 && p.prvni_prvek == ukonceny_prvni_);
  if (!p.vysledek || p.vysledek->konec == KonecUseku::Zastaveno) {
    if (!zbytecna) {
      m_.chybi.push_back(p.jmeno);
      znamo_ = false;
    } else if (p.vysledek) {
      pricti(m_.navic, p.vysledek->kroku, m_.preteceni);
    }
    return;
  }
  const Vysledek& v = *p.vysledek;
  if (v.konec == KonecUseku::Zbytecne) {
    // Left unrun because a filling of its first piece came first; without
    // one before it (a result lost, or forged) it still has to run.
    if (zbytecna)
      pricti(m_.navic, v.kroku, m_.preteceni);
    else
      m_.bez_duvodu.push_back(p.jmeno);
    return;
  }
  if (zbytecna) {
    pricti(m_.navic, v.kroku, m_.preteceni);
    return;
  }
  if (p.je_jednotka() && p.cekany_stupen >= 0 && v.konec == KonecUseku::Vycerpano &&
      (v.stupen != p.cekany_stupen || v.dalsi_kandidat != p.cekany_kandidat))
    m_.nesedi.push_back(p.jmeno);
  if (p.je_jednotka() && v.konec == KonecUseku::Vycerpano && v.stupen != 0) posledni_ = p.jmeno;
  if (!znamo_) {
    // After a missing unit nothing is decided; a filling here still ends
    // its first piece whatever comes before it.
    if (v.konec == KonecUseku::Vyplneno) ukonceny_prvni_ = p.prvni_prvek;
    return;
  }
  if (v.nejlepsi && v.zbytek < m_.zbytek) {
    m_.zbytek = v.zbytek;
    m_.nejlepsi = v.nejlepsi;
  }
  pricti(m_.kroku, v.kroku, m_.preteceni);
  if (v.konec == KonecUseku::Vyplneno) {
    m_.vyplne.emplace_back(m_.kroku, v.nalez);
    ukonceny_prvni_ = p.prvni_prvek;
  } else if (v.konec == KonecUseku::Hotovo) {
    m_.hotovo = true;
    m_.konec = v.nalez;
  }
}

// A first piece's search that is not ended by a filling ends with its
// first piece taken back: a unit that is the last entry of its first piece
// must end with an empty stack, or the plan skipped part of the search.
void Slucovac::zkontroluj_konec_kusu() {
  if (!posledni_.empty() && (m_.nesedi.empty() || m_.nesedi.back() != posledni_)) m_.nesedi.push_back(posledni_);
  posledni_.clear();
}

Slouceni Slucovac::konec() {
  zkontroluj_konec_kusu();
  m_.uplne = m_.chybi.empty() && m_.nesedi.empty() && m_.bez_duvodu.empty() && !m_.preteceni;
  return m_;
}

Slouceni sluc(const std::vector<Polozka>& polozky) {
  Slucovac s;
  for (const Polozka& p : polozky) s.pridej(p);
  return s.konec();
}

bool over_vysledek(const Stav& prvky, const Vstupy& v, const Vysledek& r, std::string& proc) {
  const OblastKontroly oblast = oblast_vstupu(v);
  auto platna = [&](const char* co, const Zasobnik& z, KontrolaVyplne& k) {
    k = zkontroluj_zasobnik(prvky, z, oblast);
    if (k.valid()) return true;
    proc = std::string("the '") + co + "' stack is no valid filling: " + k.problems.front();
    return false;
  };
  KontrolaVyplne k;
  if (r.konec == KonecUseku::Vyplneno || r.konec == KonecUseku::Hotovo) {
    if (!platna("found", r.nalez, k)) return false;
    if (r.konec == KonecUseku::Vyplneno && v.omezeni != 1)
      return proc = "a filling of a region, but the search has none", false;
    if (r.konec == KonecUseku::Hotovo && r.nalez.size() != static_cast<std::size_t>(kPocetPrvku))
      return proc = "a complete solution of " + std::to_string(r.nalez.size()) + " placements", false;
    if (!k.gaps.empty())
      return proc = "the 'found' stack leaves " + std::to_string(k.gaps.size()) + " cells not full, the first at " +
                    k.gaps.front(),
             false;
  }
  if (r.nejlepsi) {
    if (!platna("stack", *r.nejlepsi, k)) return false;
    if (static_cast<int64_t>(k.gaps.size()) != r.zbytek)
      return proc = "'best " + std::to_string(r.zbytek) + "', but its stack leaves " + std::to_string(k.gaps.size()) +
                    " cells not full",
             false;
  }
  return true;
}

}  // namespace tilesmith
