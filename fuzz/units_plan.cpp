// The plan readers of tilesmith-units, the rule-based search's and the cover
// engine's, on one input.
#include <cstddef>
#include <cstdint>

#include "fuzz/support/input_files.h"
#include "tools/units/cover.h"
#include "tools/units/work.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path =
      tilesmith::fuzz::write_input("plan.txt", tilesmith::fuzz::sealed(tilesmith::fuzz::as_text(data, size)));
  std::string why;
  tilesmith::units::Plan plan;
  (void)tilesmith::units::read_plan(path, plan, why);
  tilesmith::units::CoverPlan cover;
  (void)tilesmith::units::read_cover_plan(path, cover, why);
  return 0;
}
