/*
 * Writes units, their results, plan entries and search inputs as keyword lines, and reads them
 * back. The writers append to a string the caller owns; the reader loads a whole file into radky_
 * and walks it with one cursor, radek_, which moves past a line once its words have parsed.
 * Optional records are recognised by peeking at the next keyword, so the writers' order is also
 * the order the reader needs. Numbers are parsed as 64-bit and range-checked before they are
 * narrowed. The closing sum covers every line before the cursor, so it is checked after all other
 * records have been consumed.
 */
#include "solver/units/text_jednotek.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cinttypes>
#include <cstdio>
#include <limits>

#include "puzzle/files/radkovy_vstup.h"

namespace tilesmith {
namespace {

// The index of a word is the value of its KonecUseku: the writer indexes with the enum and the
// reader casts the index back, so the two orders must agree. Changing a word makes files already
// written unreadable.
const char* const kKonce[] = {"exhausted", "filled", "complete", "stopped", "unneeded"};
constexpr int kKoncu = sizeof kKonce / sizeof kKonce[0];

void radek(std::string& out, const char* klic, std::initializer_list<int64_t> cisla) {
  out += klic;
  for (int64_t c : cisla) out += " " + std::to_string(c);
  out += '\n';
}

// The count comes first because the placement lines carry no keyword: it alone tells the reader
// where the stack ends. An empty stack is just "found 0".
void zasobnik(std::string& out, const char* klic, const Zasobnik& z) {
  radek(out, klic, {static_cast<int64_t>(z.size())});
  for (const Umisteni& u : z)
    out += std::to_string(u.prvek) + " " + std::to_string(u.x) + " " + std::to_string(u.y) + " " +
           std::to_string(u.natoceni) + "\n";
}

// The views point into t, so the text must outlive them. A run of blanks separates like a single
// one, and a blank line gives an empty vector, which is why callers test for that before looking
// at s[0].
std::vector<std::string_view> slova(std::string_view t) {
  std::vector<std::string_view> v;
  std::size_t i = 0;
  while (true) {
    i = t.find_first_not_of(" \t", i);
    if (i == std::string_view::npos) break;
    std::size_t k = t.find_first_of(" \t", i);
    if (k == std::string_view::npos) k = t.size();
    v.push_back(t.substr(i, k - i));
    i = k;
  }
  return v;
}

// The whole word must be the number: for "12x" from_chars stops at the x, so p falls short of the
// end and the answer is false, though out already holds 12. A value beyond 64 bits fails through
// ec.
bool cislo(std::string_view t, int64_t& out) {
  auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), out);
  return ec == std::errc() && p == t.data() + t.size() && !t.empty();
}

bool int32(int64_t v) { return v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max(); }

}  // namespace

void zapis_zacatek(std::string& out, const Zacatek& z) {
  radek(out, "start", {z.dno, z.dalsi_kandidat, z.pozice_x, z.pozice_y, z.typ_bodu});
  zasobnik(out, "replayed", z.prehrane);
  zasobnik(out, "placed", z.polozene);
}

void zapis_vysledek(std::string& out, const Vysledek& v) {
  out += std::string("result ") + kKonce[static_cast<int>(v.konec)];
  for (int64_t c : {int64_t{v.kroku}, int64_t{v.stupen}, int64_t{v.dalsi_kandidat}, int64_t{v.pozice_x},
                    int64_t{v.pozice_y}, int64_t{v.typ_bodu}})
    out += " " + std::to_string(c);
  out += '\n';
  // A negative time is not written; the reader takes the line as optional and then leaves the
  // field at its default.
  if (v.milisekund >= 0) radek(out, "took", {v.milisekund});
  // "best" and "stack" go together: having seen the first, the reader demands the second.
  if (v.nejlepsi) {
    radek(out, "best", {v.zbytek});
    zasobnik(out, "stack", *v.nejlepsi);
  }
  // The reader repeats this condition instead of peeking for "found", so a change here has to be
  // made in cti_vysledek too.
  if (v.konec == KonecUseku::Vyplneno || v.konec == KonecUseku::Hotovo) zasobnik(out, "found", v.nalez);
  // cti_vysledek expects this start after a "stopped" result and after no other, so pokracovani
  // has to be set for exactly that end.
  if (v.pokracovani) zapis_zacatek(out, *v.pokracovani);
}

void zapis_polozku(std::string& out, const Polozka& p, bool s_daty) {
  // A stretch must have its result, which is dereferenced untested; s_daty makes no difference to
  // it.
  if (!p.je_jednotka()) {
    radek(out, "stretch", {p.prvni_prvek});
    zapis_vysledek(out, *p.vysledek);
    return;
  }
  out += "unit " + p.jmeno;
  for (int64_t c : {int64_t{p.prvni_prvek}, int64_t{p.cekany_stupen}, int64_t{p.cekany_kandidat}})
    out += " " + std::to_string(c);
  out += '\n';
  if (!s_daty) {
    // Capped because cti_polozku refuses a larger estimate: 2^50 + 5 is written as 2^50. A
    // negative estimate leaves the line out.
    if (p.odhad >= 0) radek(out, "estimate", {std::min(p.odhad, kNejvetsiPocet)});
    return;
  }
  zapis_zacatek(out, p.zacatek);
  if (p.vysledek) zapis_vysledek(out, *p.vysledek);
}

void zapis_vstupy(std::string& out, const Zadani& z) {
  char otisk[32];
  std::snprintf(otisk, sizeof otisk, "%016" PRIx64, z.otisk_prvku);
  out += std::string("pieces ") + otisk + "\n";
  const Vstupy& v = z.vstupy;
  radek(out, "inputs",
        {v.omezeni, v.zacatek_x, v.zacatek_y, v.konec_x, v.konec_y, v.mezera_zacatek_x, v.mezera_zacatek_y,
         v.mezera_konec_x, v.mezera_konec_y, v.prvni_bod_x, v.prvni_bod_y});
}

bool CteniJednotek::cti_konec() {
  if (konec()) return chyba_na_radku("the file ends before 'end'");
  uint64_t h = kZacatekSouctu;
  for (std::size_t i = 0; i < radek_; ++i) h = soucet_radku(h, radky_[i]);
  if (std::string proc; !over_konec(radky_[radek_], h, proc)) {
    // Only picks the message: a line that is no "end" at all is reported as such, otherwise
    // over_konec's own reason is given.
    const auto s = slova(radky_[radek_]);
    if (s.empty() || s[0] != "end")
      return chyba_na_radku("expected 'end', found '" + citelne(radky_[radek_], 80) + "'");
    return chyba_na_radku(proc);
  }
  ++radek_;
  if (!konec()) return chyba_na_radku("nothing may follow 'end'");
  return true;
}

// Lines are appended and the cursor is not reset, so one object reads one file.
bool CteniJednotek::otevri(const std::string& cesta, long nejvice_radku, bool vlastni) {
  cesta_ = cesta;
  RadkovyVstup vstup(nejvice_radku);
  if (!vstup.otevri(cesta.c_str(), vlastni ? RadkovyVstup::Druh::VlastniSoubor : RadkovyVstup::Druh::Soubor))
    return chyba_ = vstup.chyba(), false;
  std::string r;
  while (vstup.dalsi(r)) radky_.push_back(r);
  // The loop above ends in the same way at the end of the file and on a read error; only chyba()
  // tells them apart.
  if (!vstup.chyba().empty()) return chyba_ = vstup.chyba(), false;
  return true;
}

// Peeks without moving the cursor. A blank line gives "" just as the end does, so a caller looping
// on the keyword has to ask konec() as well. The view points into radky_.
std::string_view CteniJednotek::dalsi_klic() const {
  if (konec()) return {};
  const auto s = slova(radky_[radek_]);
  return s.empty() ? std::string_view{} : s[0];
}

// The result is false every time, so that callers can report and fail in one return. radek_ counts
// from 0, the message from 1.
bool CteniJednotek::chyba_na_radku(const std::string& co) {
  chyba_ = citelne(cesta_, 4096) + ":" + std::to_string(radek_ + 1) + ": " + co;
  return false;
}

// The word count must match exactly. With a name the numbers begin at word 2: "unit a1 5 3 7" has
// 2 + 3 words. On failure the cursor stays on the line. The numbers are checked as 64-bit integers
// only; narrower ranges are up to the caller.
bool CteniJednotek::cti(const char* klic, std::vector<int64_t>& cisla, std::size_t pocet, std::string* jmeno) {
  if (konec()) return chyba_na_radku(std::string("the file ends where '") + klic + "' was expected");
  const auto s = slova(radky_[radek_]);
  const std::size_t prvni = jmeno ? 2 : 1;
  if (s.empty() || s[0] != klic || s.size() != prvni + pocet)
    return chyba_na_radku(std::string("expected '") + klic + "' and " + std::to_string(pocet) + " numbers, found '" +
                          citelne(radky_[radek_], 80) + "'");
  if (jmeno) *jmeno = std::string(s[1]);
  cisla.assign(pocet, 0);
  for (std::size_t i = 0; i < pocet; ++i)
    if (!cislo(s[prvni + i], cisla[i])) return chyba_na_radku("'" + citelne(s[prvni + i], 40) + "' is not an integer");
  ++radek_;
  return true;
}

bool CteniJednotek::cti_zasobnik(const char* klic, Zasobnik& z) {
  std::vector<int64_t> n;
  if (!cti(klic, n, 1)) return false;
  // Bounds the count before the loop trusts it to say how many lines belong to the stack.
  if (n[0] < 0 || n[0] > kPocetPrvku) return chyba_na_radku("a stack of " + std::to_string(n[0]) + " placements");
  z.clear();
  for (int64_t k = 0; k < n[0]; ++k) {
    if (konec()) return chyba_na_radku("the file ends inside a stack");
    const auto s = slova(radky_[radek_]);
    int64_t c[4];
    // The order matters: the size test guards s[0] to s[3], and each cislo has filled its c before
    // int32 reads it.
    if (s.size() != 4 || !cislo(s[0], c[0]) || !cislo(s[1], c[1]) || !cislo(s[2], c[2]) || !cislo(s[3], c[3]) ||
        !int32(c[0]) || !int32(c[1]) || !int32(c[2]) || !int32(c[3]))
      return chyba_na_radku("expected a placement 'piece x y orientation'");
    z.push_back(Umisteni{int32_t(c[0]), int32_t(c[1]), int32_t(c[2]), int32_t(c[3])});
    ++radek_;
  }
  return true;
}

bool CteniJednotek::cti_zacatek(Zacatek& z) {
  std::vector<int64_t> n;
  if (!cti("start", n, 5)) return false;
  for (int64_t c : n)
    if (!int32(c)) return chyba_na_radku("a number out of range");
  z.dno = int32_t(n[0]), z.dalsi_kandidat = int32_t(n[1]);
  z.pozice_x = int32_t(n[2]), z.pozice_y = int32_t(n[3]), z.typ_bodu = int32_t(n[4]);
  return cti_zasobnik("replayed", z.prehrane) && cti_zasobnik("placed", z.polozene);
}

bool CteniJednotek::cti_vysledek(Vysledek& v) {
  if (konec()) return chyba_na_radku("the file ends where 'result' was expected");
  const auto s = slova(radky_[radek_]);
  if (s.size() != 8 || s[0] != "result") return chyba_na_radku("expected 'result END and 6 numbers'");
  int k = 0;
  while (k < kKoncu && s[1] != kKonce[k]) ++k;
  if (k == kKoncu) return chyba_na_radku("'" + citelne(s[1], 40) + "' is no way for a unit to end");
  // Clears whatever the caller's object held, so that records absent from the file leave defaults
  // and not old values.
  v = Vysledek{};
  v.konec = static_cast<KonecUseku>(k);
  int64_t c[6];
  for (int i = 0; i < 6; ++i)
    if (!cislo(s[2 + i], c[i]) || (i > 0 && !int32(c[i])) || c[0] < 0 || c[0] > kNejvetsiPocet)
      return chyba_na_radku("'" + citelne(s[2 + i], 40) + "' is not a count (0.." + std::to_string(kNejvetsiPocet) +
                            ")");
  v.kroku = c[0];
  v.stupen = int32_t(c[1]), v.dalsi_kandidat = int32_t(c[2]);
  v.pozice_x = int32_t(c[3]), v.pozice_y = int32_t(c[4]), v.typ_bodu = int32_t(c[5]);
  ++radek_;
  if (dalsi_klic() == "took") {  // files of earlier versions have none
    std::vector<int64_t> n;
    if (!cti("took", n, 1)) return false;
    if (n[0] < 0 || n[0] > kNejvetsiPocet) return chyba_na_radku("a time out of range");
    v.milisekund = n[0];
  }
  if (dalsi_klic() == "best") {
    std::vector<int64_t> n;
    if (!cti("best", n, 1)) return false;
    if (n[0] < 0 || n[0] > kZadnyZbytek) return chyba_na_radku("a remainder out of range");
    v.zbytek = int32_t(n[0]);
    v.nejlepsi.emplace();
    if (!cti_zasobnik("stack", *v.nejlepsi)) return false;
  }
  // The stack is read inside the condition: for other ends && stops before the call and no line is
  // consumed.
  if ((v.konec == KonecUseku::Vyplneno || v.konec == KonecUseku::Hotovo) && !cti_zasobnik("found", v.nalez))
    return false;
  if (v.konec == KonecUseku::Zastaveno) {
    v.pokracovani.emplace();
    if (!cti_zacatek(*v.pokracovani)) return false;
  }
  return true;
}

bool CteniJednotek::cti_polozku(Polozka& p, bool& se_zacatkem) {
  p = Polozka{};
  se_zacatkem = false;
  std::vector<int64_t> n;
  if (dalsi_klic() == "stretch") {
    if (!cti("stretch", n, 1)) return false;
    if (!int32(n[0])) return chyba_na_radku("a piece number out of range");
    p.prvni_prvek = int32_t(n[0]);
    p.vysledek.emplace();
    return cti_vysledek(*p.vysledek);
  }
  std::string jmeno;
  if (!cti("unit", n, 3, &jmeno)) return false;
  // The cast is needed because isalnum is undefined for negative values, which a plain char can
  // hold for bytes above 127.
  for (char c : jmeno)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_')
      return chyba_na_radku("a unit name may hold letters, digits, '-' and '_' only");
  for (int64_t c : n)
    if (!int32(c)) return chyba_na_radku("a number out of range");
  p.jmeno = jmeno;
  p.prvni_prvek = int32_t(n[0]), p.cekany_stupen = int32_t(n[1]), p.cekany_kandidat = int32_t(n[2]);
  if (dalsi_klic() == "estimate") {  // plans of earlier versions have none
    if (!cti("estimate", n, 1)) return false;
    if (n[0] < 0 || n[0] > kNejvetsiPocet) return chyba_na_radku("an estimate out of range");
    p.odhad = n[0];
  }
  // A plan's unit has no start: se_zacatkem stays false, and it is for the caller to decide
  // whether that is acceptable. A result is looked for only behind a start, matching what
  // zapis_polozku writes.
  if (dalsi_klic() == "start") {
    se_zacatkem = true;
    if (!cti_zacatek(p.zacatek)) return false;
    if (dalsi_klic() == "result") {
      p.vysledek.emplace();
      if (!cti_vysledek(*p.vysledek)) return false;
    }
  }
  return true;
}

bool CteniJednotek::cti_vstupy(Zadani& z) {
  if (konec()) return chyba_na_radku("the file ends where 'pieces' was expected");
  const auto s = slova(radky_[radek_]);
  if (s.size() != 2 || s[0] != "pieces") return chyba_na_radku("expected 'pieces FINGERPRINT'");
  // Parsed apart from cti because the fingerprint is unsigned 64-bit hex, which may exceed what
  // int64_t holds.
  auto [p, ec] = std::from_chars(s[1].data(), s[1].data() + s[1].size(), z.otisk_prvku, 16);
  if (ec != std::errc() || p != s[1].data() + s[1].size()) return chyba_na_radku("a fingerprint is 16 hex digits");
  ++radek_;
  std::vector<int64_t> n;
  if (!cti("inputs", n, 11)) return false;
  for (int64_t c : n)
    if (!int32(c)) return chyba_na_radku("a number out of range");
  Vstupy& v = z.vstupy;
  // The positions must match the order in zapis_vstupy; all eleven are plain integers, so a swap
  // would go unnoticed by the parser.
  v.omezeni = int32_t(n[0]);
  v.zacatek_x = int32_t(n[1]), v.zacatek_y = int32_t(n[2]), v.konec_x = int32_t(n[3]), v.konec_y = int32_t(n[4]);
  v.mezera_zacatek_x = int32_t(n[5]), v.mezera_zacatek_y = int32_t(n[6]);
  v.mezera_konec_x = int32_t(n[7]), v.mezera_konec_y = int32_t(n[8]);
  v.prvni_bod_x = int32_t(n[9]), v.prvni_bod_y = int32_t(n[10]);
  if (v.omezeni != 0 && v.omezeni != 1) return chyba_na_radku("the restriction switch is 0 or 1");
  // Comes last because it judges the inputs together and needs every field set.
  if (std::string proc; !zkontroluj_vstupy(v, proc)) return chyba_na_radku(proc);
  return true;
}

}  // namespace tilesmith
