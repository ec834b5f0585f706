// Solutions of the cover engine as solution files: one placement per line,
// "piece row column orientation", the same lines the search writes.
#pragma once

#include <cstdint>
#include <cstdio>
#include <span>
#include <string>

#include "solver/cover/kryti.h"

namespace tilesmith {

// Writes the placements of the options; false when a write fails.
bool zapis_umisteni(const Kryti& k, std::span<const int32_t> moznosti, std::FILE* f);

// Writes them to `jmeno` atomically (a fresh temporary renamed over it, on
// the disk before the rename); false, with why not in proc.
bool uloz_reseni(const Kryti& k, std::span<const int32_t> moznosti, const std::string& jmeno, std::string& proc);

}  // namespace tilesmith
