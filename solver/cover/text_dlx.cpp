/*
 * Writes a cover problem as text and turns a solver's textual answer back into option numbers.
 * Both directions take their item names from jmena_polozek, so a name written is a name that can
 * be read. Reading goes line by line: words become items, the set of items becomes an option, and
 * the options gathered are at last checked to be an exact cover, so a returned list that is not
 * empty has passed that check.
 */
#include "solver/cover/text_dlx.h"

#include <algorithm>
#include <unordered_map>

#include "puzzle/state/stav.h"

namespace tilesmith {
namespace {

// The carriage return counts as blank, so lines ending in CR LF read like the others. The result
// is a view into s and lives no longer than its text.
std::string_view bez_okraju(std::string_view s) {
  const std::size_t a = s.find_first_not_of(" \t\r");
  if (a == std::string_view::npos) return {};
  return s.substr(a, s.find_last_not_of(" \t\r") - a + 1);
}

std::vector<std::string_view> slova(std::string_view s) {
  std::vector<std::string_view> v;
  for (std::size_t i = 0; i < s.size();) {
    const std::size_t a = s.find_first_not_of(" \t\r", i);
    if (a == std::string_view::npos) break;
    const std::size_t b = std::min(s.find_first_of(" \t\r", a), s.size());
    v.push_back(s.substr(a, b - a));
    i = b;
  }
  return v;
}

// "N:", the line that opens a solution.
bool je_hlavicka(std::string_view s) {
  // The length test keeps a lone ":" from passing, as all_of is true on no digits.
  if (s.size() < 2 || s.back() != ':') return false;
  return std::all_of(s.begin(), s.end() - 1, [](char c) { return c >= '0' && c <= '9'; });
}

std::string kratce(std::string_view s) { return std::string(s.substr(0, 60)) + (s.size() > 60 ? "..." : ""); }

// Finds the option a line means. Options are indexed under their piece items alone (bunka_polozky
// below 0), so a lookup compares one piece's options and not the whole problem.
class Cteni {
 public:
  explicit Cteni(const Kryti& k) : k_(k) {
    const std::vector<std::string> jmena = jmena_polozek(k);
    for (int32_t i = 0; i < k.pocet_polozek; ++i) polozka_[jmena[i]] = i;
    moznosti_prvku_.resize(k.pocet_polozek);
    for (std::size_t m = 0; m < k.moznosti.size(); ++m) {
      const Moznost& o = k.moznosti[m];
      for (int32_t i = 0; i < o.pocet; ++i)
        if (const int32_t p = k.polozky_moznosti[o.prvni + i]; k.bunka_polozky[p] < 0)
          moznosti_prvku_[p].push_back(static_cast<int32_t>(m));
    }
  }

  // The items the words name, sorted; false at the first word that names none.
  bool polozky(const std::vector<std::string_view>& w, std::vector<int32_t>& v, std::string_view& nezname) const {
    v.clear();
    for (const std::string_view s : w) {
      const auto it = polozka_.find(std::string(s));
      if (it == polozka_.end()) {
        nezname = s;
        return false;
      }
      v.push_back(it->second);
    }
    // Sorted because a line may name its items in any order. Repeats are kept: "p1 p1" stays two
    // items long and does not pass for "p1".
    std::sort(v.begin(), v.end());
    return true;
  }

  // The option of exactly these items, or -1.
  int32_t moznost(const std::vector<int32_t>& v) const {
    // The first piece item settles it: an option of exactly these items must stand in that piece's
    // list, so a miss there is final. A line of cells alone gives -1.
    for (const int32_t p : v) {
      if (k_.bunka_polozky[p] >= 0) continue;
      for (const int32_t m : moznosti_prvku_[p]) {
        const Moznost& o = k_.moznosti[m];
        // The cheap test of length comes before the copy and the sort.
        if (o.pocet != static_cast<int32_t>(v.size())) continue;
        std::vector<int32_t> jeji(k_.polozky_moznosti.begin() + o.prvni,
                                  k_.polozky_moznosti.begin() + o.prvni + o.pocet);
        std::sort(jeji.begin(), jeji.end());
        if (jeji == v) return m;
      }
      return -1;
    }
    return -1;
  }

 private:
  const Kryti& k_;
  std::unordered_map<std::string, int32_t> polozka_;
  std::vector<std::vector<int32_t>> moznosti_prvku_;
};

// Why the options are no exact cover of k; empty when they are one.
std::string neni_pokryti(const Kryti& k, const std::vector<int32_t>& moznosti, const std::vector<std::string>& jmena) {
  // No item may be covered twice, primary or secondary, but only a primary one must be covered at
  // all.
  std::vector<int32_t> kolikrat(k.pocet_polozek, 0);
  for (const int32_t m : moznosti) {
    const Moznost& o = k.moznosti[m];
    for (int32_t i = 0; i < o.pocet; ++i)
      if (++kolikrat[k.polozky_moznosti[o.prvni + i]] == 2)
        return "item " + jmena[k.polozky_moznosti[o.prvni + i]] + " is covered twice";
  }
  for (int32_t i = 0; i < k.pocet_polozek; ++i)
    if (k.primarni[i] && kolikrat[i] == 0) return "item " + jmena[i] + " is not covered";
  return {};
}

}  // namespace

std::vector<std::string> jmena_polozek(const Kryti& k) {
  std::vector<std::string> jmena(k.pocet_polozek);
  // Counted before any name is made, since the first part of a cell needs its letter too: two
  // items on one cell become r2c5a and r2c5b, a single one stays r2c5.
  std::unordered_map<int32_t, int32_t> casti;  // parts per cell
  for (int32_t i = 0; i < k.pocet_polozek; ++i)
    if (k.bunka_polozky[i] >= 0) ++casti[k.bunka_polozky[i]];
  std::unordered_map<int32_t, int32_t> poradi;
  for (int32_t i = 0; i < k.pocet_polozek; ++i) {
    const int32_t b = k.bunka_polozky[i];
    if (b < 0) {
      // A negative value holds the piece's number: -3 gives p3.
      jmena[i] = "p" + std::to_string(-b);
      continue;
    }
    jmena[i] = "r" + std::to_string(b / kSloupcuMatice) + "c" + std::to_string(b % kSloupcuMatice);
    if (casti[b] > 1) jmena[i] += static_cast<char>('a' + poradi[b]++);
  }
  return jmena;
}

bool zapis_dlx(const Kryti& k, std::FILE* f) {
  const std::vector<std::string> jmena = jmena_polozek(k);
  if (std::fprintf(f, "| %zu options over %d items\n", k.moznosti.size(), k.pocet_polozek) < 0) return false;
  const bool sekundarni = std::find(k.primarni.begin(), k.primarni.end(), 0) != k.primarni.end();
  // Two passes over the items, primary then secondary, so the bar falls between them however they
  // are mixed in k: "r0c0 p1 | r0c1". Within each pass the order of k stays.
  for (const bool primarni : {true, false}) {
    if (!primarni && !sekundarni) break;  // all primary: the `|` may be left out
    if (!primarni && std::fputs(" |", f) < 0) return false;
    const char* mezera = "";
    for (int32_t i = 0; i < k.pocet_polozek; ++i) {
      if (static_cast<bool>(k.primarni[i]) != primarni) continue;
      if (std::fprintf(f, "%s%s", primarni ? mezera : " ", jmena[i].c_str()) < 0) return false;
      mezera = " ";
    }
  }
  if (std::fputc('\n', f) == EOF) return false;
  for (const Moznost& o : k.moznosti) {
    for (int32_t i = 0; i < o.pocet; ++i)
      if (std::fprintf(f, "%s%s", i ? " " : "", jmena[k.polozky_moznosti[o.prvni + i]].c_str()) < 0) return false;
    if (std::fputc('\n', f) == EOF) return false;
  }
  return true;
}

std::vector<int32_t> precti_reseni_dlx(const Kryti& k, std::string_view text, std::string& proc) {
  const Cteni cteni(k);
  // With "N:" lines in the text, what comes before the first one is no solution.
  bool pred_hlavickou = false;
  // Looks ahead for a header. If there is one, pred_hlavickou stays true until the main loop
  // reaches it, and lines before it are skipped; without one, reading starts at the first line.
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t e = std::min(text.find('\n', i), text.size());
    if (je_hlavicka(bez_okraju(text.substr(i, e - i)))) pred_hlavickou = true;
    if (pred_hlavickou) break;
    i = e + 1;
  }
  std::vector<int32_t> moznosti, polozky;
  int radek = 0;
  // The bound is inclusive, so an empty text or the end after a last newline gives one more empty
  // line, which is skipped.
  for (std::size_t i = 0; i <= text.size();) {
    const std::size_t e = std::min(text.find('\n', i), text.size());
    const std::string_view s = bez_okraju(text.substr(i, e - i));
    i = e + 1, ++radek;
    if (s.empty() || s.front() == '|') continue;
    if (je_hlavicka(s)) {
      if (!moznosti.empty()) break;  // the next solution
      pred_hlavickou = false;
      continue;
    }
    if (pred_hlavickou) continue;
    // Drops a trailing "(k of n)"; without a bracket find gives npos and the line stays whole.
    const std::vector<std::string_view> w = slova(s.substr(0, s.find('(')));
    if (w.empty()) continue;
    std::string_view nezname;
    if (!cteni.polozky(w, polozky, nezname)) {
      if (!moznosti.empty()) break;  // what the program says after its solution
      proc = "line " + std::to_string(radek) + ": '" + kratce(nezname) + "' names no item of this puzzle";
      return {};
    }
    // Stricter than an unknown name: a line of known items that is no option is an error even
    // after options were read, since it can't be a closing message.
    const int32_t m = cteni.moznost(polozky);
    if (m < 0) {
      proc = "line " + std::to_string(radek) + ": '" + kratce(s) + "' is no option of this puzzle";
      return {};
    }
    moznosti.push_back(m);
  }
  if (moznosti.empty()) {
    proc = "it holds no solution";
    return {};
  }
  if (std::string chyba = neni_pokryti(k, moznosti, jmena_polozek(k)); !chyba.empty()) {
    proc = "its options are no exact cover: " + chyba;
    return {};
  }
  return moznosti;
}

}  // namespace tilesmith
