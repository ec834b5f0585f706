// The cover engine's checkpoint: where a stopped run is, so that --resume
// goes on from there. Text, one record a line, ending with "end":
//   tilesmith-cover-checkpoint 1
//   pieces FINGERPRINT           (hex, of the piece file)
//   inputs SWITCH ZX ZY KX KY MZX MZY MKX MKY
//   mode MOST NUMBERED RULE [SEED] (solutions to find, 0: all; files cover_K.txt; the item rule;
//                                  the order's seed, left out when 0)
//   front K                      (only when the item rule keeps a front K cell items wide, Resitel::celo)
//   pruned                       (only when the options no solution holds were taken out first)
//   counts NODES UPDATES SOLUTIONS
//   discrepancies COUNTING FREE LIMIT CUT   (a discrepancy search only: 0 each, 1 rank; the
//                                free depth; the stopped round's limit; 1 when it left a path out)
//   round N                      (with it, one per round from limit 0: its nodes, the stopped one's last)
//   option M                     (one line per level of the path, in order)
//   departures D R               (with a discrepancy search, after each option: what its level counts)
//   end
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "solver/cover/resitel.h"
#include "solver/search/hledej.h"

namespace tilesmith {

// The default name, apart from the threads' checkpoint of the rule-based search.
inline constexpr const char* kVychoziZalohaKryti = "tilesmith-cover-checkpoint.txt";

struct ZalohaKryti {
  uint64_t otisk_prvku = 0;
  Vstupy vstupy;
  int64_t nejvic_reseni = 1;
  bool ocislovat = false;
  int pravidlo = 0;
  uint64_t semeno = 0;
  int celo = 0;            // the front's width (Resitel::celo); 0: none
  bool prorezano = false;  // the path's options are numbered in the pruned problem (prorezani.h)
  CitaceKryti citace;
  std::vector<int32_t> cesta;
  // A discrepancy search's round: its counting and free depth in jak, the
  // stopped round's limit in jak.mez, and the rest of where it stopped
  // (its cesta and citace are the checkpoint's own).
  struct Odchylky {
    MezOdchylek jak;
    std::vector<int64_t> uzlu_kol{0};
    std::vector<OdchylkaUrovne> urovne;
    bool orezano = false;
  };
  std::optional<Odchylky> odchylky;
};

// True when the file starts as a checkpoint of the cover engine.
bool je_zaloha_kryti(const std::string& cesta);

// Written to a fresh temporary and renamed over the name; false, with why not
// in proc.
bool uloz_zalohu_kryti(const ZalohaKryti& z, const std::string& cesta, std::string& proc);

// False, with the file, line and reason, for a file that cannot be read or
// holds anything but a whole checkpoint.
bool nacti_zalohu_kryti(const std::string& cesta, ZalohaKryti& z, std::string& proc);

// True when the checkpoint belongs to this start; else false, with why not in proc.
bool zaloha_patri(const ZalohaKryti& z, uint64_t otisk_prvku, const Vstupy& v, int64_t nejvic_reseni, bool ocislovat,
                  int pravidlo, uint64_t semeno, int celo, std::string& proc);

}  // namespace tilesmith
