#include "fuzz/support/solver_state.h"

#include <memory>

#include "solver/board/matice.h"
#include "solver/pieces/indexy.h"
#include "solver/pieces/prvky.h"

namespace tilesmith::fuzz {

void reset(Stav& s) {
  static const auto blank = std::make_unique<const Stav>();
  s = *blank;
}

void load_puzzle(Stav& s, const char* piece_file, Hlaseni* messages) {
  napln_matici(s);
  nacti_prvky(s, piece_file, messages);
  nacti_hroty(s, messages);
  nacti_diry(s);
  vynuluj_pri_vytvoreni(s);
}

const Stav& pieces_once(const char* piece_file) {
  static const Stav* s = [piece_file] {
    auto* loaded = new Stav;  // kept to the end of the process
    load_puzzle(*loaded, piece_file);
    return loaded;
  }();
  return *s;
}

}  // namespace tilesmith::fuzz
