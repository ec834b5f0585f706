/*
 * Extrapolates linearly from the first look at the explored fraction, then holds the figure back
 * until the predicted end stops moving. UstalenyOdhad feeds each look to its own TempoProzkoumani,
 * so looks must come in order of time. doba is independent of both.
 */
#include "solver/search/zbyvajici_cas.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace tilesmith {

double TempoProzkoumani::zbyva(double sekund, double celkem) {
  if (prvni_celkem_ < 0) {
    prvni_celkem_ = celkem;
    prvni_sekund_ = sekund;
    return -1;
  }
  const double za = sekund - prvni_sekund_, pribylo = celkem - prvni_celkem_;
  if (za <= 0 || pribylo <= 0) return -1;
  // First look at 10 s with 0.2, now 30 s with 0.3: 0.7 * 20 / 0.1 leaves 140 s.
  return (1 - celkem) * za / pribylo;
}

double UstalenyOdhad::zbyva(double sekund, double celkem) {
  const double z = tempo_.zbyva(sekund, celkem);
  if (z < 0) {
    // Old ends in konce_ need no clearing: kPohledu new predictions overwrite them before they are
    // compared again.
    pohledu_ = 0;
    return -1;
  }
  for (int i = kPohledu - 1; i > 0; --i) konce_[i] = konce_[i - 1];
  konce_[0] = sekund + z;
  if (pohledu_ < kPohledu) ++pohledu_;
  if (pohledu_ < kPohledu) return -1;
  const auto [nejmene, nejvic] = std::minmax_element(konce_, konce_ + kPohledu);
  // With 40 s left the ends may differ by 10 s; below 8 s left the 2 s floor applies.
  return *nejvic - *nejmene <= std::max(0.25 * z, 2.0) ? z : -1;
}

std::string doba(double sekund) {
  if (!std::isfinite(sekund)) return "ages";  // no pace to go by
  // Such durations leave before the cast to long long below, which could not hold the largest of
  // them.
  if (!(sekund < 1e12)) {
    char text[32];
    std::snprintf(text, sizeof text, "%.0e years", sekund / (365 * 86400.0));
    return text;
  }
  const auto s = static_cast<long long>(sekund);
  // 100000 s gives d = 1 and h = 3, told as "1 d 3 h".
  const long long d = s / 86400, h = s % 86400 / 3600, m = s % 3600 / 60;
  if (d >= 365) return std::to_string(d / 365) + " years";
  if (d > 0) return std::to_string(d) + " d " + std::to_string(h) + " h";
  if (h > 0) return std::to_string(h) + " h " + std::to_string(m) + " min";
  if (m > 0) return std::to_string(m) + " min";
  return std::to_string(s) + " s";
}

}  // namespace tilesmith
