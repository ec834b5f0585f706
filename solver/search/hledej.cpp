#include "solver/search/hledej.h"

#include "solver/search/prvni_kus.h"
#include "solver/search/rychla_kontrola.h"
#include "solver/search/rychly_motor.h"
#include "solver/search/smycka.h"
#include "solver/search/umisteni.h"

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

void nastav_vstupy(Stav& s, const Vstupy& v) {
  s.omezeni = v.omezeni;
  s.zacatek_x = v.zacatek_x;
  s.zacatek_y = v.zacatek_y;
  s.konec_x = v.konec_x;
  s.konec_y = v.konec_y;
  s.mezera_zacatek_x = v.mezera_zacatek_x;
  s.mezera_zacatek_y = v.mezera_zacatek_y;
  s.mezera_konec_x = v.mezera_konec_x;
  s.mezera_konec_y = v.mezera_konec_y;
  s.prvni_bod_x = v.prvni_bod_x;
  s.prvni_bod_y = v.prvni_bod_y;
}

Konec jak_skoncilo(const Stav& s) {
  if (s.stupen == kPocetPrvku) return Konec::Hotovo;
  if (s.prvni_prvek == kPocetPrvku + 1) return Konec::Vycerpano;
  return Konec::Zastaveno;
}

namespace {

// Tables of about 8 MiB: kept in static storage so that a search allocates nothing.
RychlaKontrola g_tabulky;

}  // namespace

int hledej(Stav& s, SearchHost& host, const SearchOptions& volby) {
  RychlyMotor motor(s, volby.tabulky ? *volby.tabulky : g_tabulky, volby.tabulky_hotove);
  return Smycka<RychlyMotor>(s, host, volby, motor).bez();
}

}  // namespace tilesmith
