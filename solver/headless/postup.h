// The terminal's stand-in for the window: inputs from the command line, the
// labels kept for the final report, a progress line about once a second, and
// the stop click replaced by SIGINT/SIGTERM or an iteration limit.
#pragma once

#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "puzzle/files/snimky.h"
#include "solver/search/hledej.h"
#include "solver/search/prozkoumano.h"
#include "solver/search/zaznam_souboru.h"
#include "solver/search/zbyvajici_cas.h"

namespace tilesmith {

class TerminalHost : public SearchHost {
 public:
  TerminalHost(Stav& s, const Vstupy& vstupy, int64_t max_kroku, bool tiche)
      : s_(s), vstupy_(vstupy), max_kroku_(max_kroku), tiche_(tiche) {}

  Vstupy read_inputs() override { return vstupy_; }
  void process_messages() override;
  void show_explored(double celkem) override { prozkoumano_vlaken_ = celkem; }
  // Announces every region filling stored and removes this run's older
  // snapshots beyond those to keep.
  void file_saved(const char* name, bool written) override;
  // This run keeps only its newest ponechat snapshots (0: all).
  void ponechat_snimku(int64_t ponechat) { snimky_ = PosledniSnimky(ponechat); }

  // A search on threads calls in about twenty times a second with the
  // combined count: every call may print. Going on from a checkpoint, no one
  // stack tells where it starts: the first place a unit tells is taken.
  void pro_vlakna(int vlaken, bool ze_zalohy) {
    vlaken_ = vlaken;
    ze_zalohy_ = ze_zalohy;
  }

  // Writes the stack to soubor every so many seconds while the search runs
  // (whole or not at all), and once more at its end, so that it can be
  // watched from elsewhere.
  void sledovat(const std::string& soubor, double sekund);
  void zapis_zivy();
  bool sledovany() const { return zivy_.has_value(); }
  // Where the search notes its slots, for the explored fraction of the progress line.
  ZnameSloty* sloty() { return &sloty_; }

  const ZaznamSouboru& soubory() const { return soubory_; }
  double sekund() const;

  // Set from the signal handler; the loop stops after the iteration under way.
  static volatile std::sig_atomic_t zastavit;

 private:
  using Hodiny = std::chrono::steady_clock;
  void vypis_postup();
  // Units on threads (a checkpoint goes on there even with one): no one stack shows the search.
  bool na_vlaknech() const { return vlaken_ > 1 || ze_zalohy_; }
  void vypis_prozkoumano(Hodiny::time_point ted, long long kroku, double rychlost);
  void vypis_vlakna(Hodiny::time_point ted, long long kroku, long long predtim, double rychlost);
  // The explored shares of this run and in all, what is left and the time left once settled;
  // v_celku goes first in the part "in all".
  void vypis_podily(Hodiny::time_point ted, double celkem, const std::string& v_celku = {});

  Stav& s_;
  Vstupy vstupy_;
  int64_t max_kroku_;
  bool tiche_;
  int vlaken_ = 1;
  bool ze_zalohy_ = false;
  std::string stav_ = "Nezačal", stupen_ = "0";
  Hodiny::time_point start_ = Hodiny::now(), posledni_vypis_ = start_;
  int64_t kroku_pri_vypisu_ = 0;
  // The count and explored share this run started from (set at its first call).
  std::optional<int64_t> kroku_na_zacatku_;
  std::optional<double> prozkoumano_na_zacatku_;
  double prozkoumano_vlaken_ = 0;  // on threads: the share the run has explored at least
  ZaznamSouboru soubory_;
  PosledniSnimky snimky_;
  ZnameSloty sloty_;
  UstalenyOdhad tempo_;              // the time left at the pace since the first progress line, once settled
  std::optional<std::string> zivy_;  // the live board's file
  Hodiny::duration zivy_kazdych_{};
  Hodiny::time_point posledni_zivy_ = start_;
  bool zivy_chyba_ = false;  // a failed write has been reported
};

// The region fillings' names for the outcome, each after a space: all of
// them, or of more than twenty the first and the last five (every one was
// announced as it was stored).
std::string souhrn_vyplni(const std::vector<std::string>& vyplne);

}  // namespace tilesmith
