#include "puzzle/pieces/prvky.h"

#include <cctype>
#include <charconv>
#include <cstdio>
#include <sstream>
#include <string>

#include "puzzle/files/radkovy_vstup.h"
#include "puzzle/pieces/kody.h"
#include "puzzle/pieces/natoceni.h"
#include "puzzle/pieces/pravidla.h"

namespace tilesmith {
namespace {

struct Radek {
  int cislo;  // line number of the group's first number
  int p, x, y, v;
};

bool na_cislo(const std::string& t, int& out) {
  const char* b = t.data();
  const char* e = b + t.size();
  if (b != e && *b == '+') ++b;
  auto [ptr, ec] = std::from_chars(b, e, out);
  return ec == std::errc() && ptr == e && b != e;
}

std::string misto(const char* soubor, int radek) { return citelne(soubor, 4096) + ":" + std::to_string(radek) + ": "; }

// Why a complete group cannot be stored, or empty when it can.
std::string chyba_skupiny(const Radek& r) {
  if (r.p < 1 || r.p > kPocetPrvku) return "piece number " + std::to_string(r.p) + " is outside 1..209";
  if (r.x < 0 || r.x > 6) return "row " + std::to_string(r.x) + " is outside 0..6";
  if (r.y < 0 || r.y > 10) return "column " + std::to_string(r.y) + " is outside 0..10";
  const bool nahoru = (r.x + r.y) % 2 == 0;
  if (!kod_pasuje(r.v, nahoru)) {
    if (je_horni_pulka(r.v) || je_dolni_pulka(r.v))
      return "code " + std::to_string(r.v) + " is a half of the other kind of triangle than cell (" +
             std::to_string(r.x) + ", " + std::to_string(r.y) + ")";
    return "code " + std::to_string(r.v) + " is not a cell code";
  }
  return {};
}

// Reads groups of four integers separated by any white space. A token that is
// no integer drops the group under way and the rest of its line. False when
// the input breaks the reader's limits or cannot be read.
bool cti_skupiny(const char* soubor, RadkovyVstup& in, Stav& s, Hlaseni* h) {
  std::string radek;
  int cisla[4];
  int pocet = 0;
  int radek_skupiny = 0;
  while (in.dalsi(radek)) {
    const int cislo_radku = static_cast<int>(in.cislo_radku());
    std::istringstream slova(radek);
    std::string t;
    while (slova >> t) {
      int n;
      if (!na_cislo(t, n)) {
        nahlas(h, misto(soubor, cislo_radku) + "'" + citelne(t) + "' is not an integer; line skipped");
        pocet = 0;
        break;
      }
      if (pocet == 0) radek_skupiny = cislo_radku;
      cisla[pocet++] = n;
      if (pocet < 4) continue;
      pocet = 0;
      const Radek r{radek_skupiny, cisla[0], cisla[1], cisla[2], cisla[3]};
      const std::string chyba = chyba_skupiny(r);
      if (!chyba.empty()) {
        nahlas(h, misto(soubor, r.cislo) + chyba + "; line skipped");
        continue;
      }
      s.prvky[r.p][1].bunky[r.x][r.y] = r.v;
      s.prvky[r.p][1].prvek = r.p;
    }
  }
  if (!in.chyba().empty()) return false;
  if (pocet != 0) nahlas(h, misto(soubor, radek_skupiny) + "the last line holds fewer than four numbers; skipped");
  return true;
}

void vyprazdni_prvek(Stav& s, int p) {
  for (int o = 1; o <= kPocetNatoceni; ++o) {
    s.prvky[p][o] = Prvek{};
    s.prvky[p][o].prvek = p;
    s.prvky[p][o].natoceni = o;
  }
}

// Builds orientations 6 down to 1 (orientation 1 last: the others read the
// file's cells from it). Returns false, with a message, when the piece
// cannot be held.
bool postav_prvek(Stav& s, int p, const char* soubor, Hlaseni* h) {
  Prvek hotove[kPocetNatoceni + 1];
  for (int o = kPocetNatoceni; o >= 1; --o) {
    if (!postav_natoceni(s, p, o, hotove[o])) {
      nahlas(h, std::string(soubor) + ": piece " + std::to_string(p) + " in orientation " + std::to_string(o) +
                    " reaches beyond row 6 or column 10; piece refused");
      return false;
    }
    const int diry = spocitej_diry(hotove[o]);
    if (diry > kMaxDer) {
      nahlas(h, std::string(soubor) + ": piece " + std::to_string(p) + " in orientation " + std::to_string(o) +
                    " has " + std::to_string(diry) + " holes, more than the limit of 4; piece refused");
      return false;
    }
  }
  for (int o = kPocetNatoceni; o >= 1; --o) s.prvky[p][o] = hotove[o];
  return true;
}

}  // namespace

int spocitej_diry(const Prvek& p) {
  int pocet = 0;
  for (int x = 1; x <= 6; ++x)
    for (int y = 1; y <= 10; ++y) projdi_pravidla(p.bunky, x, y, true, [&](int) { ++pocet; });
  return pocet;
}

int nacti_prvky(Stav& s, const char* soubor, Hlaseni* h) {
  for (auto& prvek : s.prvky)
    for (auto& r : prvek)
      for (auto& radek : r.bunky)
        for (auto& bunka : radek) bunka = 0;

  RadkovyVstup in;
  if (!in.otevri(soubor) || !cti_skupiny(soubor, in, s, h)) {
    // Nothing of a file read only in part is kept: a start must be refused.
    for (auto& prvek : s.prvky)
      for (auto& r : prvek) r = Prvek{};
    std::fprintf(stderr, "Nemohu otevrit zdrojovy soubor: '%s'\n%s\n", citelne(soubor, 4096).c_str(),
                 in.chyba().c_str());
    if (h) {
      h->soubor_chybi = true;
      h->zpravy.push_back(std::string("Nemohu otevrit zdrojovy soubor: '") + citelne(soubor, 4096) + "'");
      h->zpravy.push_back(in.chyba());
    }
    return -1;
  }
  for (int p = 1; p <= kPocetPrvku; ++p)
    if (!postav_prvek(s, p, soubor, h)) vyprazdni_prvek(s, p);
  return 0;
}

}  // namespace tilesmith
