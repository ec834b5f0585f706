// The cover engine behind the engines' interface (motor.h), on one thread
// or on threads, from the beginning or from its checkpoint.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "solver/cover/resitel.h"
#include "solver/cover/zaloha_kryti.h"
#include "solver/units/motor.h"
#include "solver/units/vlakna_kryti.h"

namespace tilesmith {

// Where the solutions go, in the one search's order.
class NalezyKryti {
 public:
  virtual ~NalezyKryti() = default;
  // The next solution; false: enough, the run ends after it.
  virtual bool reseni(std::span<const int32_t> moznosti) = 0;
  // Solutions counted on threads but not kept (only the first is kept with --all).
  virtual void dalsi_reseni(int64_t kolik) = 0;
};

// A work unit's root: the path of options to it, and its floor (the run
// never goes back above that level).
struct JednotkaKryti {
  std::span<const int32_t> cesta;
  int dno = 0;
};

class MotorKryti : public Motor {
 public:
  // jak.vlaken above 1 runs on threads (the plain order only: semeno 0).
  // From the checkpoint z, or from the beginning when there is none.
  MotorKryti(const Kryti& k, const VolbyVlakenKryti& jak, uint64_t semeno, NalezyKryti& nalezy, const ZalohaKryti* z);
  // A unit's run, on one thread, from its root j (its path outlives the run).
  MotorKryti(const Kryti& k, PravidloVolby pravidlo, const JednotkaKryti& j, NalezyKryti& nalezy);
  // The same on r, a thread's solver kept from unit to unit (its tables are
  // built once).
  MotorKryti(const Kryti& k, Resitel& r, const JednotkaKryti& j, NalezyKryti& nalezy);

  ZacatekBehu zacatek() const override {
    return jednotka_ ? ZacatekBehu::Jednotka : zaloha_ ? ZacatekBehu::ZeZalohy : ZacatekBehu::OdZacatku;
  }
  void strop(int64_t kroku) override { strop_ = kroku; }
  // Backjumping (Resitel::zpetne_skoky), on one thread only; before bez.
  void zpetne_skoky(bool ano) { r_.zpetne_skoky(ano); }
  // Every solver of the run offers its deepest path to n (its best partial
  // filling) as it polls and when it ends; before bez.
  void nejlepsi(NejlepsiCesta* n) { nejlepsi_ = jak_.nejlepsi = n; }
  // Chyba: the checkpoint's or the unit's path does not fit the problem.
  KonecMotoru bez(RizeniBehu& rizeni, std::string& proc) override;
  PostupMotoru postup() const override;

  // The counts as the one search has them: on one thread as the run goes,
  // on threads at its end (updates: all threads' together).
  const CitaceKryti& citace() const { return na_vlaknech() ? vlakna_.citace : r_.citace(); }
  // Where a stopped run goes on from.
  std::span<const int32_t> pozice() const;
  // What a run on threads left beyond the one search's counts.
  const VysledekVlakenKryti& vlakna() const { return vlakna_; }
  bool na_vlaknech() const { return jak_.vlaken > 1; }

 private:
  class Pozorovatel;
  class Vystup;
  bool pres_strop(int64_t uzlu) const { return strop_ > 0 && uzlu - zacatek_.uzlu >= strop_; }

  const Kryti& k_;
  VolbyVlakenKryti jak_;
  NalezyKryti& nalezy_;
  const ZalohaKryti* zaloha_;
  std::optional<JednotkaKryti> jednotka_;
  std::optional<Resitel> vlastni_;  // none: the thread's
  Resitel& r_;
  CitaceKryti zacatek_;  // the counts this run goes on from
  int64_t strop_ = 0;
  NejlepsiCesta* nejlepsi_ = nullptr;
  RizeniBehu* rizeni_ = nullptr;
  int64_t reseni_ = 0;
  double prozkoumano_na_zacatku_ = -1;
  // On threads, as the last poll told them.
  int64_t uzlu_vlaken_ = 0;
  int hotovych_ = 0, jednotek_ = 0;
  VysledekVlakenKryti vlakna_;
};

}  // namespace tilesmith
