// `tilesmith --headless --estimate`: how many iterations the search has left,
// from random probes, without running it or writing a file.
#pragma once

#include "puzzle/state/stav.h"
#include "solver/headless/volby.h"

namespace tilesmith {

// s holds the loaded puzzle (and the resumed stack); returns the exit status.
int odhadni_bez_okna(Stav& s, const VolbyBehu& volby);

}  // namespace tilesmith
