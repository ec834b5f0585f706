// The depth-first search with backtracking, and what it needs from the
// program that runs it (a window, the terminal runner, a test).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "puzzle/state/stav.h"
#include "puzzle/state/vstupy.h"

namespace tilesmith {

// How a search ended: every piece laid, every first piece tried, or stopped.
enum class Konec { Hotovo, Vycerpano, Zastaveno };

// What the search needs from the program that runs it. It tells how it
// stands as numbers; whoever shows them words them (the window's labels).
class SearchHost {
 public:
  virtual ~SearchHost() = default;
  virtual Vstupy read_inputs() = 0;
  // A fresh start (not a resumed one) has begun.
  virtual void show_started() {}
  // The iteration count and the depth, every hundred iterations and at the
  // end (on threads the depth at the end only).
  virtual void show_iterations(int64_t pocet_kroku) { (void)pocet_kroku; }
  virtual void show_degree(int stupen) { (void)stupen; }
  // The search ended by itself: Hotovo or Vycerpano, told after the numbers.
  virtual void show_end(Konec konec) { (void)konec; }
  // Called once per iteration; may clear s.bezi to stop the search.
  virtual void process_messages() = 0;
  // A run on threads, where no one stack shows how far the search has got:
  // the share of the whole tree it has explored at least (0..1), told before
  // each process_messages.
  virtual void show_explored(double celkem) { (void)celkem; }
  // Told after every solution file the search stores, while the stack is
  // still the one stored: whether it reached its name. A host keeps a stack
  // that did not, so that no found filling is lost.
  virtual void file_saved(const char* name, bool written) {
    (void)name;
    (void)written;
  }
};

// What the search finds, told as it happens. A plain run stores files; a
// part of a split search keeps them to be combined with the other parts.
class Nalezy {
 public:
  virtual ~Nalezy() = default;
  // The inner part of the region is full at the start of an iteration. True
  // goes on with the next first piece; false ends the run here.
  virtual bool oblast_plna(const Stav& s) = 0;
  // A partial filling with fewer non-full cells than any before in this run.
  virtual void nejlepsi(const Stav& s, int zbytek) = 0;
  // Asked for a piece laid at the split depth or deeper: true cuts its subtree off.
  virtual bool rezat(const Stav& s) {
    (void)s;
    return true;
  }
  // The search placed a piece at the split depth: its subtree is somebody
  // else's work, and the loop backtracks over it at once.
  virtual void podstrom(const Stav& s) { (void)s; }
  // The depth that backtrack takes the stack to: below the placement alone,
  // or below the node it was laid on too, when the cut unit also holds the
  // rest of that node's scan.
  virtual int stupen_po_rezu(const Stav& s) { return s.stupen - 1; }
  // Called after that backtrack: the state the loop continues from.
  virtual void po_podstromu(Stav& s) { (void)s; }
};

class RychlaKontrola;
struct ZnameSloty;

struct SearchOptions {
  int64_t snapshot_period = 1'000'000;  // a "res_" file every this many iterations
  // Added to the iteration count in a snapshot's name, so that a run never
  // writes over the snapshots an earlier run left in the folder.
  int64_t posun_snimku = 0;
  // The non-full cells of the big.txt found on disk at the start (kZadnyZbytek: none):
  // a partial filling replaces it only when at least as good.
  int big_na_disku = kZadnyZbytek;
  // Where the findings go; none: the solution files of a plain run.
  Nalezy* nalezy = nullptr;
  // The run ends after an iteration that leaves fewer placements than this:
  // a part of a split search rooted at that depth.
  int dno = 0;
  // A placement at this depth or deeper is handed to nalezy->podstrom instead
  // of being searched (splitting); the default never splits.
  int rez = kPocetPrvku + 1;
  // The state, its counters and dalsi_kandidat are set up by the caller: the
  // start neither reads the inputs nor resets anything.
  bool pripraveno = false;
  // Fit-test tables of the fast search; one set per thread. None: a shared set.
  RychlaKontrola* tabulky = nullptr;
  bool tabulky_hotove = false;  // built for these pieces already
  // Where the loop notes the slot of each placement, for the explored fraction.
  ZnameSloty* sloty = nullptr;
};

// How a run of the search ended.
Konec jak_skoncilo(const Stav& s);

// The search as it runs in the programs.
int hledej(Stav& s, SearchHost& host, const SearchOptions& volby = {});

// The same search built directly on the plain fit test, placement and removal;
// kept as the reference that the fast search is checked against.
int hledej_podle_pravidel(Stav& s, SearchHost& host, const SearchOptions& volby = {});

}  // namespace tilesmith
