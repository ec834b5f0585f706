/*
 * Prepares puzzle states for the targets. The path given to pieces_once counts only on the first
 * call in the process; a later call with another path still returns the puzzle loaded first.
 */
#include "fuzz/support/solver_state.h"

#include <memory>

#include "puzzle/board/matice.h"
#include "puzzle/pieces/hadanka.h"
#include "puzzle/pieces/indexy.h"
#include "puzzle/pieces/prvky.h"

namespace tilesmith::fuzz {

void reset(Stav& s) {
  static const auto blank = std::make_unique<const Stav>();
  s = *blank;
}

void load_puzzle(Stav& s, const char* piece_file, Hlaseni* messages) { nacti_hadanku(s, piece_file, messages); }

const Stav& pieces_once(const char* piece_file) {
  static const Stav* s = [piece_file] {
    auto* loaded = new Stav;  // kept to the end of the process
    load_puzzle(*loaded, piece_file);
    return loaded;
  }();
  return *s;
}

}  // namespace tilesmith::fuzz
