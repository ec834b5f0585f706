// The solver's piece file, and the spike index and hole lists built from it,
// as the programs load a puzzle.
#include <cstddef>
#include <cstdint>

#include "fuzz/support/input_files.h"
#include "fuzz/support/solver_state.h"

using namespace tilesmith;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Stav* const s = new Stav();
  const std::string path = fuzz::write_input("zdroj.txt", fuzz::as_text(data, size));
  fuzz::reset(*s);
  Hlaseni messages;
  fuzz::load_puzzle(*s, path.c_str(), &messages);
  return 0;
}
