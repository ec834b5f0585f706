#include "solver/search/hledej.h"

#include "solver/search/prvni_kus.h"
#include "solver/search/rychla_kontrola.h"
#include "solver/search/rychly_motor.h"
#include "solver/search/smycka.h"
#include "solver/search/umisteni.h"

namespace tilesmith {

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
