// The search on several threads: split into units, run in parallel, and
// combined so that it writes exactly the files the one search writes.
#pragma once

#include <string>
#include <vector>

#include "puzzle/files/soubor_prvku.h"
#include "solver/units/deleni.h"

namespace tilesmith {

struct VolbyVlaken {
  int vlaken = 2;
  int hloubka = 3;  // units are rooted at this depth of the stack (at least 2)
  // A checkpoint this often while the search runs, and when it is stopped.
  double sekund_mezi_zalohami = 300;
  std::string zaloha = "tilesmith-checkpoint.txt";
  // The piece file the puzzle was loaded from: the checkpoint carries its
  // fingerprint, so that a checkpoint of other pieces is refused.
  std::string soubor_prvku = kSouborPrvku;
};

// What the run left beyond the usual outcome.
struct VysledekVlaken {
  int64_t navic = 0;            // iterations in parts the one search never reaches
  bool zaloha_zapsana = false;  // the checkpoint was written (a stopped run)
  std::string chyba;            // not empty: the run could not start or go on, and why
};

// The contents of a checkpoint: the inputs and every entry of the split.
struct Zaloha {
  Zadani zadani;
  std::vector<Polozka> polozky;
};

// Reads a checkpoint; false, with the reason, for anything else.
bool je_zaloha(const std::string& cesta);
bool nacti_zalohu(const std::string& cesta, Zaloha& z, std::string& proc);

// Runs the search of s (pieces loaded; the stack empty or resumed from a
// solution file) on threads, or goes on from a checkpoint. The host is used
// from the calling thread only: its labels show the combined count, its
// process_messages can stop the run (then a checkpoint is written), and
// every file is reported through file_saved. At the end s holds the final
// stack, the one search's count and how it ended.
VysledekVlaken hledej_ve_vlaknech(Stav& s, SearchHost& host, const VolbyVlaken& volby,
                                  const Zaloha* z_zalohy = nullptr);

}  // namespace tilesmith
