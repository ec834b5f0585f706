// The terminal runner's command line: parsed and checked without touching a
// file or starting anything, so that it can be tested and fuzzed on its own.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "puzzle/files/snimky.h"
#include "solver/cover/resitel.h"
#include "solver/search/hledej.h"

namespace tilesmith {

struct VolbyBehu {
  std::string adresar;
  Vstupy vstupy;
  std::string obnovit;
  int64_t max_kroku = 0;
  bool tiche = false;
  int vlaken = 1;          // 1: the one search as always; more: split over threads
  int hloubka_deleni = 0;  // threads: units are rooted at this depth; 0: chosen
  std::string zaloha = "tilesmith-checkpoint.txt";
  double minut_mezi_zalohami = 5;
  VolbySnimku snimky;         // the one search's res_N.txt: how often, how many kept
  bool odhad = false;         // estimate the iterations left instead of searching
  int64_t sond = 200;         // the estimate's probes per first piece
  std::string zivy;           // the live board's file; empty: none
  double zivy_sekund = 2;     // how often it is written
  bool kryti = false;         // --engine cover: the exact-cover engine instead of the search
  int64_t nejvic_reseni = 1;  // cover: stop after this many solutions; 0: count them all
  bool ocislovat = false;     // cover: each solution to cover_K.txt (--solutions), not the first to tuton.txt
  std::string export_dlx;     // cover: write the problem in the text format of Knuth's programs, search nothing
  std::string import_reseni;  // cover: such a program's answer, turned into tuton.txt
  uint64_t semeno = 0;        // cover: ties of the order broken at random by this seed; 0: the plain order
  int64_t restart_uzlu = 0;   // cover, first solution: seeded runs of this many nodes and more (Luby)
  bool mnoziny = false;       // cover: the sparse-set state instead of the links (--cover-state sets)
  bool bity = false;          // cover: the bit-mask state instead of the links (--cover-state bits)
  int32_t celo_bitu = 16;        // cover, bits: the free items whose live options are counted at a node (--front K)
  bool skoky = false;         // cover: the links backjump to the cause of a dead end (--backjump)
  std::string poradi_moznosti = "hugging";  // cover: the order of an item's options (--option-order)
  bool prorezat = false;                    // cover: options no solution can hold taken out before the search (--prune)
  int celo = 0;  // cover: the item chosen among the first K uncovered cells (--front K, Resitel::celo); 0: anywhere
  bool portfolio = false;  // cover, first solution: seeded runs on threads (or restarts), the first filling wins
  std::optional<MezOdchylek> odchylky;  // cover, first solution: limited discrepancy search (--discrepancies)
  std::vector<std::string> argumenty;   // as given, for the command that goes on (pokracovani)
  // What the search is to do was given (--restrict, --region, --gaps, --first,
  // --all, --solutions, --seed): a checkpoint resumed without any of it goes on with
  // the inputs it was made with.
  bool zadani_dano = false;
  // --option-order, --discrepancies, --front given: a checkpoint resumed
  // alone takes its own only where they were not, and refuses them where
  // they differ.
  bool poradi_dano = false, odchylky_dano = false, celo_dano = false;

  // The whole command that goes on from `soubor` after a stop: this run's
  // options, shell-quoted, with --resume soubor instead of any --resume or
  // --max-iterations given, so that it works when pasted in the same folder.
  std::string pokracovani(const std::string& soubor) const;
  // The one-thread command that repeats a portfolio's filling: this run's
  // options without --threads, --restarts and --seed, with --seed semeno.
  std::string opakovani(uint64_t semeno) const;
};

// What the command line asks for: options to run with, or the exit status of
// a run that ends here (0 after --help, kBehChyba after an error; the help or
// the error has then been written to out or err).
struct RozborVoleb {
  std::optional<VolbyBehu> volby;
  int kod = 0;
};

// Reads a whole number from 1 to nejvic into hodnota; false, with why not in
// proc (to follow the option's name).
bool cti_pocet(const std::string& text, int64_t nejvic, int64_t& hodnota, std::string& proc);

// False, with why in proc, when snapshot options cannot go with vlaken threads.
bool snimky_a_vlakna(bool snimky, int vlaken, std::string& proc);

// An argument quoted for a POSIX shell where it needs it.
std::string do_shellu(const std::string& text);

RozborVoleb rozeber_volby(int argc, const char* const* argv, std::ostream& out, std::ostream& err);

}  // namespace tilesmith
