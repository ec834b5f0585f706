/*
 * Parses a whole text as a double with from_chars and tests it against closed bounds; hodnota is
 * written only on success.
 */
#include "puzzle/files/desetinne_cislo.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "puzzle/files/radkovy_vstup.h"

namespace tilesmith {
namespace {

std::string jako_text(double x) {
  char t[32];
  std::snprintf(t, sizeof t, "%.15g", x);
  return t;
}

}  // namespace

std::string cti_desetinne(const std::string& text, double od, double az, double& hodnota) {
  const std::string rozsah = "a number from " + jako_text(od) + " to " + jako_text(az);
  const std::string uvedeno = "'" + citelne(text) + "'";
  const char* konec = text.data() + text.size();
  double x = 0;
  const auto [kde, chyba] = std::from_chars(text.data(), konec, x, std::chars_format::general);
  // from_chars stops at the first character it cannot use, so '5x' leaves kde short of konec;
  // 1e999 is caught by the error code, 'inf' by isfinite.
  if (text.empty() || chyba != std::errc() || kde != konec || !std::isfinite(x)) return uvedeno + " is not " + rozsah;
  if (x < od) return uvedeno + " is below " + jako_text(od) + ": " + rozsah;
  if (x > az) return uvedeno + " is too large: " + rozsah;
  hodnota = x;
  return {};
}

}  // namespace tilesmith
