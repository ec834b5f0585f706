/*
 * Drives the cover engine from the beginning, a checkpoint or a unit's root. bez sets the solver
 * to the starting path and counts, then runs either that solver with Pozorovatel or the threads
 * with Vystup. Both adapters add solutions to reseni_, pass them to nalezy_, and end the run by
 * returning false. Counts include those of earlier runs in zacatek_, which the limit and
 * kroku_behu subtract.
 */
#include "solver/units/motor_kryti.h"

#include <climits>

namespace tilesmith {

class MotorKryti::Pozorovatel : public PozorovatelKryti {
 public:
  explicit Pozorovatel(MotorKryti& m) : m_(m) {}
  bool reseni(std::span<const int32_t> moznosti) override {
    // Counted before it is handed on, so the solution that makes nalezy_ say enough is included.
    ++m_.reseni_;
    return m_.nalezy_.reseni(moznosti);
  }
  bool pokracovat() override {
    if (m_.nejlepsi_) m_.nejlepsi_->nabidni(m_.r_.nejhlubsi());
    // Once the limit is reached the driver is not asked any more.
    return !m_.pres_strop(m_.r_.citace().uzlu) && m_.rizeni_->pokracovat(m_);
  }

 private:
  MotorKryti& m_;
};

class MotorKryti::Vystup : public VystupVlaken {
 public:
  explicit Vystup(MotorKryti& m) : m_(m) {}
  bool reseni(std::span<const int32_t> moznosti) override {
    ++m_.reseni_;
    return m_.nalezy_.reseni(moznosti);
  }
  // These solutions count in reseni_ but cannot end the run, as nothing is returned.
  void dalsi_reseni(int64_t kolik) override {
    m_.reseni_ += kolik;
    m_.nalezy_.dalsi_reseni(kolik);
  }
  bool pokracovat(int64_t uzlu, int hotovych, int jednotek, int64_t probehlo) override {
    // Stored before the driver is asked, so postup called from its pokracovat shows this poll's
    // numbers.
    m_.uzlu_vlaken_ = uzlu, m_.hotovych_ = hotovych, m_.jednotek_ = jednotek;
    // The limit counts the work done, not only what has been handed on:
    // a first unit that runs long would else hold the stop off to its end.
    return !m_.pres_strop(probehlo) && m_.rizeni_->pokracovat(m_);
  }

 private:
  MotorKryti& m_;
};

// r_ refers to the solver inside vlastni_, so vlastni_ must stay declared before r_: members are
// initialised in declaration order.
MotorKryti::MotorKryti(const Kryti& k, const VolbyVlakenKryti& jak, uint64_t semeno, NalezyKryti& nalezy,
                       const ZalohaKryti* z)
    : k_(k),
      jak_(jak),
      nalezy_(nalezy),
      zaloha_(z),
      vlastni_(std::in_place, k, jak.pravidlo, PravidloPlochy::Zapnuto, semeno),
      r_(*vlastni_) {
  r_.celo(jak.celo);
  if (z) zacatek_ = z->citace;
  reseni_ = zacatek_.reseni;
  uzlu_vlaken_ = zacatek_.uzlu;
}

MotorKryti::MotorKryti(const Kryti& k, PravidloVolby pravidlo, const JednotkaKryti& j, NalezyKryti& nalezy)
    : k_(k),
      jak_{.vlaken = 1, .pravidlo = pravidlo},
      nalezy_(nalezy),
      zaloha_(nullptr),
      jednotka_(j),
      vlastni_(std::in_place, k, pravidlo),
      r_(*vlastni_) {}

// vlastni_ stays empty and r belongs to the caller, who must keep it alive as long as this object.
MotorKryti::MotorKryti(const Kryti& k, Resitel& r, const JednotkaKryti& j, NalezyKryti& nalezy)
    : k_(k), jak_{.vlaken = 1}, nalezy_(nalezy), zaloha_(nullptr), jednotka_(j), r_(r) {}

KonecMotoru MotorKryti::bez(RizeniBehu& rizeni, std::string& proc) {
  rizeni_ = &rizeni;
  const std::span<const int32_t> cesta = jednotka_ ? jednotka_->cesta
                                         : zaloha_ ? std::span<const int32_t>(zaloha_->cesta)
                                                   : std::span<const int32_t>();
  // The path is checked on threads too: they start from it.
  if (!r_.nastav(cesta, proc)) return KonecMotoru::Chyba;
  // On a solver kept from unit to unit this also replaces the counts the previous unit left.
  r_.nastav_citace(zacatek_);
  prozkoumano_na_zacatku_ = r_.prozkoumano();
  // The solver's limit is an absolute count: 100 nodes before and a limit of 50 give 150. The
  // comparison caps the sum at INT64_MAX instead of letting it overflow.
  if (strop_ > 0) r_.strop_uzlu(zacatek_.uzlu > INT64_MAX - strop_ ? INT64_MAX : zacatek_.uzlu + strop_);
  KonecKryti konec;
  if (na_vlaknech()) {
    Vystup vystup(*this);
    vlakna_ = hledej_kryti_ve_vlaknech(k_, jak_, cesta, zacatek_, vystup);
    konec = vlakna_.konec;
  } else {
    Pozorovatel pozorovatel(*this);
    konec = r_.hledej(pozorovatel, jednotka_ ? jednotka_->dno : 0);
    // Offered once more at the end, because the path may have grown deeper since the last poll.
    if (nejlepsi_) nejlepsi_->nabidni(r_.nejhlubsi());
  }
  switch (konec) {
    case KonecKryti::Zastaveno:
      return KonecMotoru::Zastaveno;
    case KonecKryti::DostReseni:
      return KonecMotoru::DostReseni;
    case KonecKryti::Vycerpano:
      break;
  }
  // An exhausted tree counts as Hotovo if any solution is known, including those counted in the
  // checkpoint.
  return reseni_ > 0 ? KonecMotoru::Hotovo : KonecMotoru::Vycerpano;
}

// On threads this is filled only when bez has returned from the search.
std::span<const int32_t> MotorKryti::pozice() const {
  return na_vlaknech() ? std::span<const int32_t>(vlakna_.pozice) : r_.pozice();
}

PostupMotoru MotorKryti::postup() const {
  PostupMotoru p;
  p.reseni = reseni_;
  p.prozkoumano_na_zacatku = prozkoumano_na_zacatku_;
  // On threads the share and the depth keep their defaults, -1 and 0.
  if (na_vlaknech()) {
    p.kroku_celkem = uzlu_vlaken_;
    p.vlaken = jak_.vlaken;
    p.hotovych_jednotek = hotovych_, p.jednotek = jednotek_;
  } else {
    p.kroku_celkem = r_.citace().uzlu;
    p.prozkoumano = r_.prozkoumano();
    p.hloubka = static_cast<int>(r_.pozice().size());
  }
  p.kroku_behu = p.kroku_celkem - zacatek_.uzlu;
  return p;
}

}  // namespace tilesmith
