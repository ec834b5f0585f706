// An exact-cover program's answer, read back as --import-solution reads it,
// against the demo's pieces over a small region (the names it knows).
#include <cstddef>
#include <cstdint>

#include "fuzz/support/input_files.h"
#include "fuzz/support/solver_state.h"
#include "solver/cover/kryti.h"
#include "solver/cover/text_dlx.h"

namespace {

const tilesmith::Kryti& problem() {
  static const tilesmith::Kryti k = [] {
    tilesmith::PlochaKryti p;
    p.cela_deska = false;
    p.oblast = p.povinna = tilesmith::Vyrez{1, 6, 18, 30};
    return tilesmith::zakoduj(tilesmith::fuzz::pieces_once(TILESMITH_DEMO_DIR "/zdroj.txt"), p);
  }();
  return k;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  problem();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string why;
  (void)tilesmith::precti_reseni_dlx(problem(), tilesmith::fuzz::as_text(data, size), why);
  return 0;
}
