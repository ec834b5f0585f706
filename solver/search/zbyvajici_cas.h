// How long the rest of a run may take, from the pace at which its explored
// fraction grows, and durations as a person reads them.
#pragma once

#include <string>

namespace tilesmith {

class TempoProzkoumani {
 public:
  // The seconds left at the pace the fraction has grown since the first
  // call, given the seconds since the run began and the fraction now; -1
  // while there is no pace to go by (the first call, or no growth yet).
  double zbyva(double sekund, double celkem);

 private:
  double prvni_celkem_ = -1, prvni_sekund_ = 0;
};

// "3 d 4 h", "5 h 12 min", "12 min", "40 s", "2e+15 years": a duration as a
// person reads it; "ages" when there is none to tell (NaN or infinite).
std::string doba(double sekund);

}  // namespace tilesmith
