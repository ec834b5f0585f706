// The rule-based search's work units (plan.txt, NAME.unit, NAME.result and
// NAME.checkpoint as work.h reads and writes them).
#pragma once

#include "tools/units/engine.h"

namespace tilesmith::units {

// A unit that has run this many times the split's target is stopped and
// its rest cut again to the target. The median unit runs about two thirds
// of the target, so no run goes past three medians by much, below the
// spread the units are meant to keep (a 95th percentile at most four
// medians), while a unit whose estimate was only a little low still runs to
// its end.
inline constexpr int64_t kRecutAfter = 2;

// Cuts the rest of a unit stopped at kRecutAfter times the plan's target
// into units of the target and puts them in its place in the plan, under the
// folder's lock (`cut`); where the rest cannot be cut, says so on err and
// leaves `cut` false: the unit runs to its end. kOk, else the status after
// the message.
int recut_rest(const WorkDir& w, const Plan& plan, const Polozka& unit, const Vysledek& so_far, std::ostream& out,
               std::ostream& err, bool& cut);

class SearchUnits final : public UnitEngine {
 public:
  int split(const UnitsCommand& c, std::ostream& out, std::ostream& err) const override;
  int list(const WorkDir& w, std::ostream& out, std::ostream& err) const override;
  int run(const UnitsCommand& c, const WorkDir& w, const std::string& name, std::ostream& out,
          std::ostream& err) const override;
  int resplit(const UnitsCommand& c, const WorkDir& w, const std::string& name, std::ostream& out,
              std::ostream& err) const override;
  int status(const WorkDir& w, std::ostream& out, std::ostream& err) const override;
  int merge(const UnitsCommand& c, const WorkDir& w, std::ostream& out, std::ostream& err) const override;
  int verify(const UnitsCommand& c, const WorkDir& w, std::ostream& out, std::ostream& err) const override;
};

}  // namespace tilesmith::units
