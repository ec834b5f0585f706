// `tilesmith --headless --engine cover`: the exact-cover engine from a
// terminal, with the search's area options, checkpoints and exit statuses.
#pragma once

#include <string>

#include "solver/headless/volby.h"

namespace tilesmith {

// Runs in the working directory (already changed to --dir, named `slozka`
// in the outcome); returns the exit status.
int spust_kryti(VolbyBehu volby, const std::string& slozka);

}  // namespace tilesmith
