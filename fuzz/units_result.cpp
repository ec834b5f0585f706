// The result and unit checkpoint readers of tilesmith-units (both engines);
// a rule-based result read whole has its stacks checked on the demo's pieces,
// as `merge` checks them.
#include <cstddef>
#include <cstdint>

#include "fuzz/support/input_files.h"
#include "fuzz/support/solver_state.h"
#include "solver/units/slouceni.h"
#include "tools/units/cover.h"
#include "tools/units/work.h"

namespace {

const tilesmith::Stav& demo_pieces() { return tilesmith::fuzz::pieces_once(TILESMITH_DEMO_DIR "/zdroj.txt"); }

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  demo_pieces();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path =
      tilesmith::fuzz::write_input("u.result", tilesmith::fuzz::sealed(tilesmith::fuzz::as_text(data, size)));
  std::string why;
  for (const bool checkpoint : {false, true}) {
    tilesmith::Zadani z;
    tilesmith::Polozka unit;
    if (tilesmith::units::read_result(path, checkpoint, z, unit, why))
      (void)tilesmith::over_vysledek(demo_pieces(), z.vstupy, *unit.vysledek, why);
  }
  tilesmith::units::CoverSetup setup;
  tilesmith::units::CoverEntry entry;
  tilesmith::units::CoverResult result;
  (void)tilesmith::units::read_cover_result(path, setup, entry, result, why);
  return 0;
}
