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

// The time left told only once it has settled: the moment of the end that
// each look predicts (its time plus the time left it gives) must agree over
// the last kPohledu looks within a quarter of the time left, or 2 s. A pace
// that still changes (the first seconds, a search that just went deeper)
// moves that moment and keeps it quiet.
class UstalenyOdhad {
 public:
  static constexpr int kPohledu = 5;
  // The time left to tell at this look, or -1 while it has not settled.
  double zbyva(double sekund, double celkem);

 private:
  TempoProzkoumani tempo_;
  double konce_[kPohledu] = {};
  int pohledu_ = 0;  // consecutive looks with a prediction, up to kPohledu
};

// "3 d 4 h", "5 h 12 min", "12 min", "40 s", "2e+15 years": a duration as a
// person reads it; "ages" when there is none to tell (NaN or infinite).
std::string doba(double sekund);

}  // namespace tilesmith
