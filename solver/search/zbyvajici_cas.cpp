#include "solver/search/zbyvajici_cas.h"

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
  return (1 - celkem) * za / pribylo;
}

std::string doba(double sekund) {
  if (!std::isfinite(sekund)) return "ages";  // no pace to go by
  if (!(sekund < 1e12)) {
    char text[32];
    std::snprintf(text, sizeof text, "%.0e years", sekund / (365 * 86400.0));
    return text;
  }
  const auto s = static_cast<long long>(sekund);
  const long long d = s / 86400, h = s % 86400 / 3600, m = s % 3600 / 60;
  if (d >= 365) return std::to_string(d / 365) + " years";
  if (d > 0) return std::to_string(d) + " d " + std::to_string(h) + " h";
  if (h > 0) return std::to_string(h) + " h " + std::to_string(m) + " min";
  if (m > 0) return std::to_string(m) + " min";
  return std::to_string(s) + " s";
}

}  // namespace tilesmith
