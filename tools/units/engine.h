// The unit commands as each engine carries them out. A command finds its
// engine once (split from --engine, every other from the plan's first line)
// and hands the work over: each engine's plan, units and results have forms
// of their own, so that the files of two engines are never taken for each
// other. What every command shares (finding the folder or the unit, refusing
// files of two splits) is done before.
#pragma once

#include <iosfwd>
#include <string>

#include "tools/units/command.h"
#include "tools/units/work.h"

namespace tilesmith::units {

class UnitEngine {
 public:
  virtual ~UnitEngine() = default;
  virtual int split(const UnitsCommand& c, std::ostream& out, std::ostream& err) const = 0;
  // The units without a result, a path a line.
  virtual int list(const WorkDir& w, std::ostream& out, std::ostream& err) const = 0;
  virtual int run(const UnitsCommand& c, const WorkDir& w, const std::string& name, std::ostream& out,
                  std::ostream& err) const = 0;
  virtual int resplit(const UnitsCommand& c, const WorkDir& w, const std::string& name, std::ostream& out,
                      std::ostream& err) const = 0;
  virtual int status(const WorkDir& w, std::ostream& out, std::ostream& err) const = 0;
  virtual int merge(const UnitsCommand& c, const WorkDir& w, std::ostream& out, std::ostream& err) const = 0;
  virtual int verify(const UnitsCommand& c, const WorkDir& w, std::ostream& out, std::ostream& err) const = 0;
};

const UnitEngine& search_units();  // the rule-based search
const UnitEngine& cover_units();   // --engine cover

}  // namespace tilesmith::units
