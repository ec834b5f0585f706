/*
 * Parses a whole option text as one finite double within given bounds; each refusal quotes the
 * text and names the range, and hodnota changes only on success.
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

bool cti_desetinne(const std::string& text, double od, double az, double& hodnota, std::string& proc) {
  const std::string rozsah = "a number from " + jako_text(od) + " to " + jako_text(az);
  const std::string uvedeno = "'" + citelne(text) + "'";
  const char* konec = text.data() + text.size();
  double x = 0;
  const auto [kde, chyba] = std::from_chars(text.data(), konec, x, std::chars_format::general);
  // The end pointer must be reached, since from_chars stops quietly at the first character it
  // cannot use: "1.5x" would otherwise pass as 1.5.
  if (text.empty() || chyba != std::errc() || kde != konec || !std::isfinite(x))
    return proc = uvedeno + " is not " + rozsah, false;
  if (x < od) return proc = uvedeno + " is below " + jako_text(od) + ": " + rozsah, false;
  if (x > az) return proc = uvedeno + " is too large: " + rozsah, false;
  hodnota = x;
  return true;
}

}  // namespace tilesmith
