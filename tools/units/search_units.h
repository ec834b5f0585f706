// The rule-based search's work units (plan.txt, NAME.unit, NAME.result and
// NAME.checkpoint as work.h reads and writes them).
#pragma once

#include "tools/units/engine.h"

namespace tilesmith::units {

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
