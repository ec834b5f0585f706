/*
 * Turns text lines into records of four 32-bit integers. Rozloz_radek judges one line by itself,
 * without any input or output; Nacti_radky pulls lines from the input, passes each through it and
 * acts on the verdict: hand the values on, report and skip, or stop. The two list readers add only
 * a callback that builds their record type, so both kinds of file follow the same rules.
 */
#include "puzzle/files/cteni.h"

#include "puzzle/files/radkovy_vstup.h"

#include <iostream>

namespace tilesmith {

namespace {

bool isBreak(char c) {
  // Without the cast, bytes from 0x80 up would be negative where char is signed and would count as
  // control characters.
  const auto u = static_cast<unsigned char>(c);
  return u < 0x20 || u == 0x7F;  // tabs and other control characters
}

// A signed decimal integer that fits in 32 bits, nothing else.
bool toInt32(std::string_view text, std::int32_t& value) {
  bool negative = false;
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  if (text.empty()) return false;
  std::int64_t magnitude = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    magnitude = magnitude * 10 + (c - '0');
    // Checked after each digit, so the 64-bit value cannot overflow however long the field is. The
    // bound is one above INT32_MAX to let -2147483648 through; the same digits without a minus are
    // refused below.
    if (magnitude > std::int64_t{INT32_MAX} + 1) return false;
  }
  const std::int64_t signedValue = negative ? -magnitude : magnitude;
  if (signedValue > INT32_MAX) return false;
  value = static_cast<std::int32_t>(signedValue);
  return true;
}

Radek chybny(std::string duvod) {
  Radek r;
  r.druh = Radek::Druh::Chybny;
  r.duvod = std::move(duvod);
  return r;
}

}  // namespace

Radek Rozloz_radek(std::string_view radek) {
  if (!radek.empty() && radek.back() == '\r') radek.remove_suffix(1);
  if (radek.empty()) return chybny("empty line");

  std::array<std::string_view, 4> pole;
  int citac = 1;
  std::size_t zacatek = 0;
  // Runs one step past the last character so that the end closes the fourth field just as a space
  // closes the others: "1 2 3 4" closes fields at i = 1, 3, 5 and 7. In "1 2 " the end finds an
  // empty field instead.
  for (std::size_t i = 0; i <= radek.size(); ++i) {
    const bool konec = i == radek.size();
    if (!konec && isBreak(radek[i])) return chybny("tab or control character");
    if (!konec && radek[i] != ' ') continue;
    if (i == zacatek) return chybny(i == 0 ? "space at the start" : konec ? "space at the end" : "two spaces in a row");
    if (!konec && citac == 4) return chybny(i + 1 == radek.size() ? "space at the end" : "more than four fields");
    pole[citac - 1] = radek.substr(zacatek, i - zacatek);
    if (!konec) ++citac;
    zacatek = i + 1;
  }
  if (citac < 4) return chybny("fewer than four fields");

  Radek r;
  for (std::size_t k = 0; k < pole.size(); ++k) {
    if (!toInt32(pole[k], r.hodnoty[k])) {
      r.druh = Radek::Druh::Neni_cislo;
      r.pole = std::string(pole[k]);
      return r;
    }
  }
  r.druh = Radek::Druh::Platny;
  return r;
}

void Hlas_na_stderr(const std::string& zprava) { std::cerr << "tileview: " << zprava << '\n'; }

bool Nacti_radky(const std::string& soubor, const std::function<void(const std::array<std::int32_t, 4>&)>& pridej,
                 std::string& proc, const KamHlasit& hlaseni) {
  tilesmith::RadkovyVstup vstup;
  if (!vstup.otevri(soubor.c_str(), tilesmith::RadkovyVstup::Druh::IRoura))  // --pieces <(...) is read as it comes
    return proc = vstup.chyba(), false;

  const std::string jmeno = tilesmith::citelne(soubor, 4096);
  std::string line;
  while (vstup.dalsi(line)) {
    const long cislo = vstup.cislo_radku();
    std::string_view text = line;
    // Left in place, the mark would become part of the first field, which then is no integer and
    // would end the whole reading.
    if (cislo == 1 && text.starts_with("\xEF\xBB\xBF"))  // a byte-order mark from an editor
      text.remove_prefix(3);
    const Radek r = Rozloz_radek(text);
    const std::string kde = jmeno + ":" + std::to_string(cislo) + ": ";
    switch (r.druh) {
      case Radek::Druh::Platny:
        pridej(r.hodnoty);
        break;
      case Radek::Druh::Chybny:
        if (hlaseni)
          hlaseni(kde + "line skipped (" + r.duvod + "): '" + tilesmith::citelne(text) +
                  "'; a line holds four integers separated by single spaces");
        break;
      case Radek::Druh::Neni_cislo:
        return proc = kde + "'" + tilesmith::citelne(r.pole) + "' is not a valid integer", false;
    }
  }
  // The loop ends both at the end of the input and on a read failure; only the reason text tells
  // them apart.
  proc = vstup.chyba();
  return proc.empty();
}

bool Nacti_bunky(const std::string& soubor, std::vector<Bunka>& seznam, std::string& proc, const KamHlasit& hlaseni) {
  return Nacti_radky(
      soubor,
      [&](const auto& h) {
        seznam.push_back(Bunka{h[0], h[1], h[2], h[3]});
      },
      proc, hlaseni);
}

bool Nacti_umisteni(const std::string& soubor, std::vector<Umisteni>& seznam, std::string& proc,
                    const KamHlasit& hlaseni) {
  // Emptied before the file is opened, so a failed opening leaves no old placements behind.
  seznam.clear();
  return Nacti_radky(
      soubor,
      [&](const auto& h) {
        seznam.push_back(Umisteni{h[0], h[1], h[2], h[3]});
      },
      proc, hlaseni);
}

}  // namespace tilesmith
