// The unit file readers of tilesmith-units; a rule-based unit read whole has
// its root built on the demo's pieces, as `run` builds it.
#include <cstddef>
#include <cstdint>

#include "fuzz/support/input_files.h"
#include "fuzz/support/solver_state.h"
#include "solver/units/jednotka.h"
#include "tools/units/cover.h"
#include "tools/units/work.h"

namespace {

tilesmith::Stav& state() {
  static auto* s = new tilesmith::Stav;
  return *s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path =
      tilesmith::fuzz::write_input("u.unit", tilesmith::fuzz::sealed(tilesmith::fuzz::as_text(data, size)));
  std::string why;
  tilesmith::Zadani z;
  tilesmith::Polozka unit;
  if (tilesmith::units::read_unit(path, z, unit, why)) {
    tilesmith::Stav& s = state();
    tilesmith::fuzz::reset(s);
    tilesmith::fuzz::load_puzzle(s, TILESMITH_DEMO_DIR "/zdroj.txt");
    tilesmith::nastav_vstupy(s, z.vstupy);
    (void)tilesmith::postav_koren(s, unit.zacatek, why);
  }
  tilesmith::units::CoverSetup setup;
  tilesmith::units::CoverEntry entry;
  (void)tilesmith::units::read_cover_unit(path, setup, entry, why);
  return 0;
}
