// The terminal's stand-in for the window for the rule-based search: inputs
// from the command line, the files it stores, the live board, and the
// search's progress line about once a second (the stop and the timing are
// the terminal's for both engines, hlidac.h).
#pragma once

#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "puzzle/files/snimky.h"
#include "solver/headless/hlidac.h"
#include "solver/search/hledej.h"
#include "solver/search/prozkoumano.h"
#include "solver/search/zaznam_souboru.h"
#include "solver/search/zbyvajici_cas.h"

namespace tilesmith {

class TerminalHost : public SearchHost, public HlidacTerminalu {
 public:
  TerminalHost(Stav& s, const Vstupy& vstupy, bool tiche) : HlidacTerminalu(tiche), s_(s), vstupy_(vstupy) {}

  Vstupy read_inputs() override { return vstupy_; }
  // Not called: a run is driven through MotorHledani, whose pump polls
  // pokracovat instead.
  void process_messages() override {}
  // Announces every region filling stored and removes this run's older
  // snapshots beyond those to keep.
  void file_saved(const char* name, bool written) override;
  // This run keeps only its newest ponechat snapshots (0: all).
  void ponechat_snimku(int64_t ponechat) { snimky_ = PosledniSnimky(ponechat); }

  // Writes the stack to soubor every so many seconds while the search runs
  // (whole or not at all), and once more at its end, so that it can be
  // watched from elsewhere.
  void sledovat(const std::string& soubor, double sekund);
  void zapis_zivy();
  bool sledovany() const { return zivy_.has_value(); }
  // Where the search notes its slots, for the explored fraction of the progress line.
  ZnameSloty* sloty() { return &sloty_; }

  const ZaznamSouboru& soubory() const { return soubory_; }

 private:
  void obcas(const Motor& motor) override;
  void vypis(const Motor& motor, Hodiny::time_point ted, double dt) override;
  void vypis_prozkoumano(Hodiny::time_point ted, const PostupMotoru& p, double rychlost);
  void vypis_vlakna(Hodiny::time_point ted, const PostupMotoru& p, double rychlost);
  // The explored shares of this run and in all, what is left and the time left once settled;
  // v_celku goes first in the part "in all". On threads (nejmene) the shares are lower bounds.
  void vypis_podily(Hodiny::time_point ted, const PostupMotoru& p, bool nejmene, const std::string& v_celku = {});

  Stav& s_;
  Vstupy vstupy_;
  std::optional<int64_t> kroku_pri_vypisu_;  // the count at the last line (the first: where the run started)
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
