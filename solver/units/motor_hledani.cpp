/*
 * Runs the rule-based search on one thread or on threads and turns its frequent host call into a
 * limit check, polls of the driver and progress numbers. bez arms the pump, passes it to the
 * search in place of the real host, and translates the final state into an end. The pump stops a
 * run by clearing s_.bezi, and takes the starting count and share at the first host call.
 */
#include "solver/units/motor_hledani.h"

#include <cstring>

namespace tilesmith {

void PumpaHledani::zacni(RizeniBehu& rizeni, int64_t strop, int kazdych) {
  rizeni_ = &rizeni;
  // Without a limit the comparison in process_messages still runs, against a count that is out of
  // reach.
  strop_ = strop > 0 ? strop : INT64_MAX;
  kazdych_ = do_dotazu_ = kazdych;
}

void PumpaHledani::zeptej_se() {
  do_dotazu_ = kazdych_;
  // The first share above 0 that the threads report becomes the start of a resumed run. It is
  // stored before the driver is asked, so postup already shows it in that same poll.
  if (motor_.zacatek_ == ZacatekBehu::ZeZalohy && prozkoumano_na_zacatku_ < 0 && prozkoumano_vlaken_ > 0)
    prozkoumano_na_zacatku_ = prozkoumano_vlaken_;
  if (!rizeni_->pokracovat(motor_)) s_.bezi = 0;
}

void PumpaHledani::zapamatuj_zacatek() {
  zacatek_znam_ = true;
  const Stav& s = s_;
  // One thread counts from 0; a checkpoint's count holds the runs before. On
  // threads from the start the count may hold the splitter's own iterations
  // already: they are this run's.
  if (motor_.zacatek_ == ZacatekBehu::ZeZalohy) {
    // The limit is measured from here: a count of 5000 at the first call and a limit of 1000 stop
    // the run at 6000.
    kroku_na_zacatku_ = s.pocet_kroku;
    return;  // no one stack shows where it starts: the first share a unit tells is taken
  }
  prozkoumano_na_zacatku_ = prozkoumano(s, motor_.na_vlaknech_ ? &motor_.bez_slotu_ : motor_.jak_.sloty).celkem;
}

void PumpaHledani::file_saved(const char* name, bool written) {
  // A failed write is passed on to the host but not counted as a filling.
  if (written && std::strncmp(name, "var_", 4) == 0) ++vyplni_;
  host_.file_saved(name, written);
}

MotorHledani::MotorHledani(Stav& s, SearchHost& host, const SearchOptions& jak, ZacatekBehu zacatek)
    : s_(s), pumpa_(*this, s, host), jak_(jak), zacatek_(zacatek), na_vlaknech_(false) {}

// A checkpoint decides the kind of start even when s already holds a stack.
MotorHledani::MotorHledani(Stav& s, SearchHost& host, const VolbyVlaken& jak, const Zaloha* z)
    : s_(s),
      pumpa_(*this, s, host),
      jak_vlaken_(jak),
      zaloha_(z),
      zacatek_(z              ? ZacatekBehu::ZeZalohy
               : s.stupen > 0 ? ZacatekBehu::ZeZasobniku
                              : ZacatekBehu::OdZacatku),
      na_vlaknech_(true) {}

SearchHost& MotorHledani::pumpa(RizeniBehu& rizeni) {
  // A pace set by ptat_se_kazdych wins; otherwise threads poll at each call and one thread every
  // 4096.
  pumpa_.zacni(rizeni, strop_, kazdych_ > 0 ? kazdych_ : na_vlaknech_ ? 1 : PumpaHledani::kKazdych);
  return pumpa_;
}

KonecMotoru MotorHledani::bez(RizeniBehu& rizeni, std::string& proc) {
  pumpa(rizeni);
  if (na_vlaknech_) {
    vlakna_ = hledej_ve_vlaknech(s_, pumpa_, jak_vlaken_, zaloha_);
    // An error returns before the state is asked how the search ended.
    if (!vlakna_.chyba.empty()) return proc = vlakna_.chyba, KonecMotoru::Chyba;
  } else {
    hledej(s_, pumpa_, jak_);
  }
  switch (jak_skoncilo(s_)) {
    case Konec::Hotovo:
      return KonecMotoru::Hotovo;
    case Konec::Vycerpano:
      return KonecMotoru::Vycerpano;
    case Konec::Zastaveno:
      break;
  }
  return KonecMotoru::Zastaveno;
}

PostupMotoru MotorHledani::postup() const {
  PostupMotoru p;
  p.kroku_celkem = s_.pocet_kroku;
  p.kroku_behu = s_.pocet_kroku - pumpa_.kroku_na_zacatku_;
  p.prozkoumano = na_vlaknech_ ? pumpa_.prozkoumano_vlaken_ : prozkoumano(s_, jak_.sloty).celkem;
  p.prozkoumano_na_zacatku = pumpa_.prozkoumano_na_zacatku_;
  p.hloubka = na_vlaknech_ ? 0 : s_.stupen;
  p.reseni = pumpa_.vyplni_;
  p.vlaken = na_vlaknech_ ? jak_vlaken_.vlaken : 1;
  return p;
}

}  // namespace tilesmith
