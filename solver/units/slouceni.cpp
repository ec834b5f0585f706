#include "solver/units/slouceni.h"

namespace tilesmith {

Slouceni sluc(const std::vector<Polozka>& polozky) {
  Slouceni m;
  int32_t ukonceny_prvni = -1;  // the first piece a filling has ended
  bool znamo = true;            // no missing unit so far: counts are exact
  for (const Polozka& p : polozky) {
    const bool zbytecna = m.hotovo || (p.prvni_prvek != 0 && p.prvni_prvek == ukonceny_prvni);
    if (!p.vysledek || p.vysledek->konec == KonecUseku::Zastaveno) {
      if (!zbytecna) {
        m.chybi.push_back(p.jmeno);
        znamo = false;
      } else if (p.vysledek) {
        m.navic += p.vysledek->kroku;
      }
      continue;
    }
    const Vysledek& v = *p.vysledek;
    if (zbytecna) {
      m.navic += v.kroku;
      continue;
    }
    if (p.je_jednotka() && p.cekany_stupen >= 0 && v.konec == KonecUseku::Vycerpano &&
        (v.stupen != p.cekany_stupen || v.dalsi_kandidat != p.cekany_kandidat))
      m.nesedi.push_back(p.jmeno);
    if (!znamo) {
      // After a missing unit nothing is decided; a filling here still ends
      // its first piece whatever comes before it.
      if (v.konec == KonecUseku::Vyplneno) ukonceny_prvni = p.prvni_prvek;
      continue;
    }
    if (v.nejlepsi && v.zbytek < m.zbytek) {
      m.zbytek = v.zbytek;
      m.nejlepsi = v.nejlepsi;
    }
    m.kroku += v.kroku;
    if (v.konec == KonecUseku::Vyplneno) {
      m.vyplne.emplace_back(m.kroku, v.nalez);
      ukonceny_prvni = p.prvni_prvek;
    } else if (v.konec == KonecUseku::Hotovo) {
      m.hotovo = true;
      m.konec = v.nalez;
    }
  }
  m.uplne = m.chybi.empty() && m.nesedi.empty();
  return m;
}

}  // namespace tilesmith
