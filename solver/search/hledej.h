// The depth-first search with backtracking, and what it needs from the
// program that runs it (a window, the terminal runner, a test).
#pragma once

#include <cstdint>
#include <string>

#include "solver/state/stav.h"

namespace tilesmith {

// The values the search reads at every start: the check box and the ten fields.
struct Vstupy {
  int32_t omezeni = 0;
  int32_t zacatek_x = 0, zacatek_y = 0, konec_x = 20, konec_y = 40;
  int32_t mezera_zacatek_x = 0, mezera_zacatek_y = 0, mezera_konec_x = 3, mezera_konec_y = 5;
  int32_t prvni_bod_x = 1, prvni_bod_y = 18;
};

// The empty text when the inputs keep the search on the board, else a message
// naming the field that does not.
std::string zkontroluj_vstupy(const Vstupy& v);

class SearchHost {
 public:
  virtual ~SearchHost() = default;
  virtual Vstupy read_inputs() = 0;
  virtual void show_status(const char* text) = 0;  // the status label
  virtual void show_degree(const char* text) = 0;  // the pieces-placed label
  // Called once per iteration; may clear s.bezi to stop the search.
  virtual void process_messages() = 0;
  // Told after every solution file the search stores, while the stack is
  // still the one stored: whether it reached its name. A host keeps a stack
  // that did not, so that no found filling is lost.
  virtual void file_saved(const char* name, bool written) {
    (void)name;
    (void)written;
  }
};

struct SearchOptions {
  int64_t snapshot_period = 1'000'000;  // a "res_" file every this many iterations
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
