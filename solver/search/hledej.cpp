#include "solver/search/hledej.h"

namespace tilesmith {
namespace {

std::string mimo(const char* pole, const char* co, int hodnota, int od, int po) {
  return std::string(pole) + " (" + co + ") is " + std::to_string(hodnota) + "; it must lie in " +
         std::to_string(od) + ".." + std::to_string(po);
}

}  // namespace

std::string zkontroluj_vstupy(const Vstupy& v) {
  const int r = kRadkuMatice - 1, c = kSloupcuMatice - 1;
  struct Pole {
    const char* jmeno;
    const char* co;
    int hodnota, od, po;
  };
  const Pole pole[] = {
      {"Edit4", "region start X", v.zacatek_x, 0, r},
      {"Edit5", "region start Y", v.zacatek_y, 0, c},
      {"Edit2", "region end X", v.konec_x, 0, r},
      {"Edit3", "region end Y", v.konec_y, 0, c},
      {"Edit8", "gap at start X", v.mezera_zacatek_x, 0, r},
      {"Edit9", "gap at start Y", v.mezera_zacatek_y, 0, c},
      {"Edit6", "gap at end X", v.mezera_konec_x, 0, r},
      {"Edit7", "gap at end Y", v.mezera_konec_y, 0, c},
      {"Edit10", "first point X", v.prvni_bod_x, 0, r},
      {"Edit11", "first point Y", v.prvni_bod_y, 0, c},
  };
  for (const Pole& p : pole)
    if (p.hodnota < p.od || p.hodnota > p.po) return mimo(p.jmeno, p.co, p.hodnota, p.od, p.po);
  return {};
}

Konec jak_skoncilo(const Stav& s) {
  if (s.stupen == kPocetPrvku) return Konec::Hotovo;
  if (s.prvni_prvek == kPocetPrvku + 1) return Konec::Vycerpano;
  return Konec::Zastaveno;
}

// Until the fast engine lands, the programs run the reference engine.
int hledej(Stav& s, SearchHost& host, const SearchOptions& volby) {
  return hledej_podle_pravidel(s, host, volby);
}

}  // namespace tilesmith
