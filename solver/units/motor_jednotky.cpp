/*
 * Runs one work unit as an engine: bez arms the pump, spust_jednotku searches with it as host, and
 * the result stays in vysledek_ while its end is translated for the driver. Counts go on from the
 * stopped run dosud_, so limit and progress are offset by its kroku.
 */
#include "solver/units/motor_jednotky.h"

#include "solver/search/prozkoumano.h"

namespace tilesmith {

void PumpaJednotky::zeptej_se() {
  do_dotazu_ = kKazdych;
  if (!rizeni_->pokracovat(motor_)) s_.bezi = 0;
}

// z and dosud are kept by reference and pointer, so both must outlive this object.
MotorJednotky::MotorJednotky(Stav& s, const Zacatek& z, const Vysledek* dosud, const BehJednotky& jak)
    : s_(s), z_(z), dosud_(dosud), jak_(jak), pumpa_(*this, s) {}

KonecMotoru MotorJednotky::bez(RizeniBehu& rizeni, std::string& proc) {
  const int64_t od = dosud_ ? dosud_->kroku : 0;
  pumpa_.rizeni_ = &rizeni;
  // With 10000 iterations in dosud_ and a limit of 500, the run stops at 10500.
  pumpa_.do_kroku_ = strop_ > 0 ? od + strop_ : INT64_MAX;
  pumpa_.do_dotazu_ = 1;  // a stop asked for before the run is seen at its first iteration
  vysledek_ = spust_jednotku(s_, z_, dosud_, jak_, pumpa_, &proc);
  if (!vysledek_) return KonecMotoru::Chyba;
  switch (vysledek_->konec) {
    case KonecUseku::Vyplneno:
    case KonecUseku::Hotovo:
      return KonecMotoru::Hotovo;
    case KonecUseku::Zastaveno:
      return KonecMotoru::Zastaveno;
    // The driver sees both as Vycerpano; only vysledek_ still tells them apart.
    case KonecUseku::Vycerpano:
    case KonecUseku::Zbytecne:
      break;
  }
  return KonecMotoru::Vycerpano;
}

PostupMotoru MotorJednotky::postup() const {
  PostupMotoru p;
  p.kroku_celkem = s_.pocet_kroku;
  p.kroku_behu = s_.pocet_kroku - (dosud_ ? dosud_->kroku : 0);
  p.prozkoumano = prozkoumano(s_, nullptr).celkem;
  p.hloubka = s_.stupen;
  p.reseni = vysledek_ && vysledek_->konec == KonecUseku::Vyplneno ? 1 : 0;
  return p;
}

}  // namespace tilesmith
