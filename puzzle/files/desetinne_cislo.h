// The one reading of a decimal option's value, for every program.
#pragma once

#include <string>

namespace tilesmith {

// Reads a decimal number from od to az, both included: the empty text when
// text is one (then in hodnota), else why not, to follow the option's name.
// "nan", "inf" and values beyond a double's range are refused: a NaN passes
// every range check written as two comparisons.
std::string cti_desetinne(const std::string& text, double od, double az, double& hodnota);

}  // namespace tilesmith
