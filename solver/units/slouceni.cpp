#include "solver/units/slouceni.h"

namespace tilesmith {

void Slucovac::pridej(const Polozka& p) {
  const bool zbytecna = m_.hotovo || (p.prvni_prvek != 0 && p.prvni_prvek == ukonceny_prvni_);
  if (!p.vysledek || p.vysledek->konec == KonecUseku::Zastaveno) {
    if (!zbytecna) {
      m_.chybi.push_back(p.jmeno);
      znamo_ = false;
    } else if (p.vysledek) {
      m_.navic += p.vysledek->kroku;
    }
    return;
  }
  const Vysledek& v = *p.vysledek;
  if (zbytecna) {
    m_.navic += v.kroku;
    return;
  }
  if (p.je_jednotka() && p.cekany_stupen >= 0 && v.konec == KonecUseku::Vycerpano &&
      (v.stupen != p.cekany_stupen || v.dalsi_kandidat != p.cekany_kandidat))
    m_.nesedi.push_back(p.jmeno);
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
  m_.kroku += v.kroku;
  if (v.konec == KonecUseku::Vyplneno) {
    m_.vyplne.emplace_back(m_.kroku, v.nalez);
    ukonceny_prvni_ = p.prvni_prvek;
  } else if (v.konec == KonecUseku::Hotovo) {
    m_.hotovo = true;
    m_.konec = v.nalez;
  }
}

Slouceni Slucovac::konec() {
  m_.uplne = m_.chybi.empty() && m_.nesedi.empty();
  return m_;
}

Slouceni sluc(const std::vector<Polozka>& polozky) {
  Slucovac s;
  for (const Polozka& p : polozky) s.pridej(p);
  return s.konec();
}

}  // namespace tilesmith
