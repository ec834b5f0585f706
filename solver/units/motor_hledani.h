// The rule-based search behind the engines' interface (motor.h), on one
// thread or on threads. The host still gives the inputs, shows the labels
// and is told of every file; its process_messages is not called: the run's
// poll goes to the driver instead.
#pragma once

#include <cstdint>
#include <string>

#include "solver/search/hledej.h"
#include "solver/search/prozkoumano.h"
#include "solver/units/motor.h"
#include "solver/units/vlakna.h"

namespace tilesmith {

class MotorHledani;

// What the search calls once per iteration: the limit there, the driver
// every 4096 iterations or at the driver's own pace (on threads at every
// call, about twenty a second).
class PumpaHledani : public SearchHost {
 public:
  static constexpr int kKazdych = 4096;

  PumpaHledani(MotorHledani& motor, Stav& s, SearchHost& host) : motor_(motor), s_(s), host_(host) {}
  Vstupy read_inputs() override { return host_.read_inputs(); }
  void show_started() override { host_.show_started(); }
  void show_iterations(int64_t pocet_kroku) override { host_.show_iterations(pocet_kroku); }
  void show_degree(int stupen) override { host_.show_degree(stupen); }
  void show_end(Konec konec) override { host_.show_end(konec); }
  void show_explored(double celkem) override {
    prozkoumano_vlaken_ = celkem;
    host_.show_explored(celkem);
  }
  // Counts the region fillings stored (var_N.txt) for the driver's numbers.
  void file_saved(const char* name, bool written) override;
  void process_messages() override {
    if (!zacatek_znam_) [[unlikely]]
      zapamatuj_zacatek();
    if (s_.pocet_kroku - kroku_na_zacatku_ >= strop_) s_.bezi = 0;
    // The driver reads the clock, which costs more than an iteration.
    if (--do_dotazu_ == 0) zeptej_se();
  }

 private:
  friend class MotorHledani;
  void zacni(RizeniBehu& rizeni, int64_t strop, int kazdych);
  void zapamatuj_zacatek();
  void zeptej_se();

  MotorHledani& motor_;
  Stav& s_;
  SearchHost& host_;
  RizeniBehu* rizeni_ = nullptr;
  int64_t strop_ = INT64_MAX;
  int kazdych_ = kKazdych;  // calls from one poll of the driver to the next (threads: 1)
  int do_dotazu_ = kKazdych;
  bool zacatek_znam_ = false;
  int64_t kroku_na_zacatku_ = 0;  // the count this run's limit and numbers start from
  double prozkoumano_na_zacatku_ = -1;
  double prozkoumano_vlaken_ = 0;  // on threads: the share the run has explored at least
  int64_t vyplni_ = 0;
};

class MotorHledani : public Motor {
 public:
  // One thread, from the stack in s: empty, or read from a solution file.
  MotorHledani(Stav& s, SearchHost& host, const SearchOptions& jak, ZacatekBehu zacatek);
  // On threads, or from their checkpoint z (which goes on there even with one thread).
  MotorHledani(Stav& s, SearchHost& host, const VolbyVlaken& jak, const Zaloha* z);

  ZacatekBehu zacatek() const override { return zacatek_; }
  void strop(int64_t kroku) override { strop_ = kroku; }
  // The driver is asked every `kolik` calls of the pump instead (the
  // window's pace): iterations on one thread, polls on threads.
  void ptat_se_kazdych(int kolik) { kazdych_ = kolik > 0 ? kolik : 1; }
  KonecMotoru bez(RizeniBehu& rizeni, std::string& proc) override;
  PostupMotoru postup() const override;

  bool na_vlaknech() const { return na_vlaknech_; }
  // What a run on threads left beyond the stack in s.
  const VysledekVlaken& vlakna() const { return vlakna_; }
  // The per-iteration call as a run driven by rizeni makes it, for measuring it.
  SearchHost& pumpa(RizeniBehu& rizeni);

 private:
  friend class PumpaHledani;
  Stav& s_;
  PumpaHledani pumpa_;
  SearchOptions jak_;
  VolbyVlaken jak_vlaken_;
  const Zaloha* zaloha_ = nullptr;
  ZacatekBehu zacatek_;
  bool na_vlaknech_;
  int64_t strop_ = 0;
  int kazdych_ = 0;  // 0: every 4096 iterations, on threads every poll
  VysledekVlaken vlakna_;
  ZnameSloty bez_slotu_;  // threads note no slots: the start's share is read without them
};

}  // namespace tilesmith
