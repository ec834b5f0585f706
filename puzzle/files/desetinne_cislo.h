// The one reading of a decimal option's value, for every program.
#pragma once

#include <string>

namespace tilesmith {

// Reads a decimal number from od to az, both included, into hodnota; false,
// with why not in proc (to follow the option's name).
// "nan", "inf" and values beyond a double's range are refused: a NaN passes
// every range check written as two comparisons.
bool cti_desetinne(const std::string& text, double od, double az, double& hodnota, std::string& proc);

}  // namespace tilesmith
