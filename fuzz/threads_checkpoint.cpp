// The checkpoint of the search on threads; one read whole has every stack
// it reports checked on the demo's pieces, as a resume checks them.
#include <cstddef>
#include <cstdint>

#include "fuzz/support/input_files.h"
#include "fuzz/support/solver_state.h"
#include "solver/units/slouceni.h"
#include "solver/units/vlakna.h"

namespace {

const tilesmith::Stav& demo_pieces() { return tilesmith::fuzz::pieces_once(TILESMITH_DEMO_DIR "/zdroj.txt"); }

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  demo_pieces();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = tilesmith::fuzz::write_input("tilesmith-checkpoint.txt",
                                                        tilesmith::fuzz::sealed(tilesmith::fuzz::as_text(data, size)));
  tilesmith::Zaloha z;
  std::string why;
  (void)tilesmith::je_zaloha(path);
  if (tilesmith::nacti_zalohu(path, z, why))
    for (const tilesmith::Polozka& p : z.polozky)
      if (p.vysledek) (void)tilesmith::over_vysledek(demo_pieces(), z.zadani.vstupy, *p.vysledek, why);
  return 0;
}
