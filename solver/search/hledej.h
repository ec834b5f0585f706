// The depth-first search with backtracking, and what it needs from the
// program that runs it (a window, the terminal runner, a test).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "solver/state/stav.h"

namespace tilesmith {

// The values the search reads at every start: the check box and the ten fields.
struct Vstupy {
  int32_t omezeni = 0;
  int32_t zacatek_x = 0, zacatek_y = 0, konec_x = 20, konec_y = 40;
  int32_t mezera_zacatek_x = 0, mezera_zacatek_y = 0, mezera_konec_x = 3, mezera_konec_y = 5;
  int32_t prvni_bod_x = 1, prvni_bod_y = 18;

  bool operator==(const Vstupy&) const = default;
};

// Copies the inputs into the state, as every start of the search does.
void nastav_vstupy(Stav& s, const Vstupy& v);

// One value of Vstupy, whatever shows it (a field of the window, an option of
// the terminal, a line of a file); each names it in its own terms.
enum class Vstup {
  ZacatekX, ZacatekY, KonecX, KonecY,
  MezeraZacatekX, MezeraZacatekY, MezeraKonecX, MezeraKonecY,
  PrvniBodX, PrvniBodY
};

// The first input that would take the search off the board: which, its
// value and the range it must lie in.
struct VstupMimo {
  Vstup vstup;
  int32_t hodnota, od, po;
};
std::optional<VstupMimo> vstup_mimo(const Vstupy& v);

// The empty text when the inputs keep the search on the board, else a message
// naming the value that does not as the command line does ("--region ZX").
std::string zkontroluj_vstupy(const Vstupy& v);

class SearchHost {
 public:
  virtual ~SearchHost() = default;
  virtual Vstupy read_inputs() = 0;
  virtual void show_status(const char* text) = 0;  // the status label
  virtual void show_degree(const char* text) = 0;  // the pieces-placed label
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
  // The non-full cells of the big.txt found on disk at the start (10000: none):
  // a partial filling replaces it only when at least as good.
  int big_na_disku = 10000;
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
enum class Konec { Hotovo, Vycerpano, Zastaveno };
Konec jak_skoncilo(const Stav& s);

// The search as it runs in the programs.
int hledej(Stav& s, SearchHost& host, const SearchOptions& volby = {});

// The same search built directly on the plain fit test, placement and removal;
// kept as the reference that the fast search is checked against.
int hledej_podle_pravidel(Stav& s, SearchHost& host, const SearchOptions& volby = {});

}  // namespace tilesmith
