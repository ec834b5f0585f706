// A work unit of the rule-based search behind the engines' interface
// (motor.h): one thread, from the unit's root down to its floor, or on from
// its checkpoint. What it found stays a Vysledek: the unit's driver writes it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "solver/units/beh_jednotky.h"
#include "solver/units/motor.h"

namespace tilesmith {

class MotorJednotky;

// What the unit's search calls once per iteration: the limit there, the
// driver at the first call and every 4096 after.
class PumpaJednotky : public SearchHost {
 public:
  static constexpr int kKazdych = 4096;

  explicit PumpaJednotky(MotorJednotky& motor, Stav& s) : motor_(motor), s_(s) {}
  Vstupy read_inputs() override { return {}; }
  void process_messages() override {
    if (s_.pocet_kroku >= do_kroku_) s_.bezi = 0;
    if (--do_dotazu_ == 0) zeptej_se();
  }

 private:
  friend class MotorJednotky;
  void zeptej_se();

  MotorJednotky& motor_;
  Stav& s_;
  RizeniBehu* rizeni_ = nullptr;
  int64_t do_kroku_ = INT64_MAX;  // the unit's count where this run's limit stops it
  int do_dotazu_ = 1;
};

class MotorJednotky : public Motor {
 public:
  // From the unit's root z on s (pieces loaded, inputs set); with dosud, the
  // stopped run z goes on from (the count and the best filling go on too).
  // jak: a thread's tables, atomics and command, checked every iteration.
  MotorJednotky(Stav& s, const Zacatek& z, const Vysledek* dosud, const BehJednotky& jak = {});

  ZacatekBehu zacatek() const override { return dosud_ ? ZacatekBehu::JednotkaZeZalohy : ZacatekBehu::Jednotka; }
  void strop(int64_t kroku) override { strop_ = kroku; }
  // Hotovo for a full region or all pieces placed; Chyba when the root
  // cannot be built.
  KonecMotoru bez(RizeniBehu& rizeni, std::string& proc) override;
  PostupMotoru postup() const override;

  // What the run found; empty before it and after Chyba.
  std::optional<Vysledek>& vysledek() { return vysledek_; }

 private:
  Stav& s_;
  const Zacatek& z_;
  const Vysledek* dosud_;
  BehJednotky jak_;
  PumpaJednotky pumpa_;
  int64_t strop_ = 0;
  std::optional<Vysledek> vysledek_;
};

}  // namespace tilesmith
