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

}  // namespace tilesmith::fuzz
