#include "solver/search/reseni_soubor.h"

#include <unistd.h>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "puzzle/board/kontrola.h"
#include "puzzle/files/atomicky_zapis.h"
#include "puzzle/files/radkovy_vstup.h"
#include "puzzle/files/volne_jmeno.h"

namespace tilesmith {
namespace {

// A decimal integer that fits in 32 bits, with an optional sign.
bool na_cislo(std::string_view t, int32_t& out) {
  if (!t.empty() && t.front() == '+') t.remove_prefix(1);
  auto [ptr, ec] = std::from_chars(t.data(), t.data() + t.size(), out);
  return ec == std::errc() && ptr == t.data() + t.size() && !t.empty();
}

void chyba(const char* jmeno, int skupina, long radek, const std::string& proc) {
  std::fprintf(stderr, "%s:%ld: placement %d %s; reading stops, the %d placements before it are kept\n",
               citelne(jmeno, 4096).c_str(), radek, skupina, proc.c_str(), skupina - 1);
}

// One group of four numbers and the line its first number stands on.
struct Skupina {
  Umisteni u;
  long radek;
};

// Reads the groups of four integers, separated by any white space, up to one
// more than a stack can hold. A token that is no 32-bit integer ends the
// reading with a message; so does the end of the input in the middle of a
// group. False, with the reason, when the file cannot be opened or read or
// breaks the reader's limits: then nothing of it is used.
bool precti_skupiny(const char* jmeno, std::vector<Skupina>& skupiny, std::string& proc) {
  RadkovyVstup vstup;
  if (!vstup.otevri(jmeno)) return proc = vstup.chyba(), false;
  int32_t cisla[4];
  int pocet = 0;
  long radek_skupiny = 0;
  std::string radek;
  while (skupiny.size() <= kPocetPrvku && vstup.dalsi(radek)) {
    std::size_t i = 0;
    while (skupiny.size() <= kPocetPrvku) {
      i = radek.find_first_not_of(" \t\v\f\r", i);
      if (i == std::string::npos) break;
      std::size_t konec = radek.find_first_of(" \t\v\f\r", i);
      if (konec == std::string::npos) konec = radek.size();
      const std::string_view slovo(radek.data() + i, konec - i);
      i = konec;
      if (!na_cislo(slovo, cisla[pocet]) && skupiny.empty() && pocet == 0 && slovo.rfind("tilesmith-", 0) == 0) {
        // A checkpoint, plan or unit of ours read as a solution file would
        // give an empty stack, and the start would go on as a fresh one.
        proc = citelne(jmeno, 4096) + " is a file of the kind '" + citelne(slovo) +
               "', not a solution file: resume it with the command that wrote it";
        return false;
      }
      if (!na_cislo(slovo, cisla[pocet])) {
        std::fprintf(stderr,
                     "%s:%ld: '%s' is not a 32-bit integer; reading stops, the %zu placements before it are kept\n",
                     citelne(jmeno, 4096).c_str(), vstup.cislo_radku(), citelne(slovo).c_str(), skupiny.size());
        return true;
      }
      if (pocet == 0) radek_skupiny = vstup.cislo_radku();
      if (++pocet < 4) continue;
      pocet = 0;
      skupiny.push_back({Umisteni{cisla[0], cisla[1], cisla[2], cisla[3]}, radek_skupiny});
    }
  }
  if (!vstup.chyba().empty()) return proc = vstup.chyba(), false;
  if (pocet != 0 && skupiny.size() <= kPocetPrvku)
    std::fprintf(stderr, "%s:%ld: the last group holds fewer than four numbers; it is dropped\n",
                 citelne(jmeno, 4096).c_str(), radek_skupiny);
  return true;
}

// Why placement u cannot join the stack read so far, or empty when it can.
std::string proc_nelze(const Stav& s, const Umisteni& u) {
  if (u.prvek < 1 || u.prvek > kPocetPrvku) return "names piece " + std::to_string(u.prvek) + ", outside 1..209";
  if (u.natoceni < 1 || u.natoceni > kPocetNatoceni)
    return "has orientation " + std::to_string(u.natoceni) + ", outside 1..6";
  if (s.pouzity[u.prvek]) return "lists piece " + std::to_string(u.prvek) + " a second time";
  // Checked before any arithmetic on them: a file may hold any 32-bit number.
  if (u.x < 0 || u.x >= kRadkuMatice || u.y < 0 || u.y >= kSloupcuMatice)
    return "puts the anchor of piece " + std::to_string(u.prvek) + " on (" + std::to_string(u.x) + ", " +
           std::to_string(u.y) + "), off the board";
  const Prvek& p = s.prvky[u.prvek][u.natoceni];
  for (int i = p.kotva_x; i <= 6; ++i)
    for (int j = 1; j <= 10; ++j)
      if (p.bunky[i][j] != 0 && !uvnitr_ramu(u.x + i - p.kotva_x, u.y + j - p.kotva_y))
        return "puts a cell of piece " + std::to_string(u.prvek) + " off the board";
  return {};
}

int pocet_otevrenych_der(const Stav& s, const Prvek& p, int bx, int by) {
  int n = 0;
  for (int k = 1; k <= kMaxDer && p.diry[k].typ > 0; ++k) {
    const Dira& d = p.diry[k];
    // The piece's own half on the hole's cell counts: its cells go down first.
    if (cti_matici(s, bx + d.x - p.kotva_x, by + d.y - p.kotva_y) + p.bunky[d.x][d.y] != 100) ++n;
  }
  return n;
}

// Replays one placement onto the board and the open-point list.
void prehraj(Stav& s, const Umisteni& u) {
  const Prvek& p = s.prvky[u.prvek][u.natoceni];
  for (int i = p.kotva_x; i <= 6; ++i)
    for (int j = 1; j <= 10; ++j) {
      if (p.bunky[i][j] == 0) continue;
      const int X = u.x + i - p.kotva_x, Y = u.y + j - p.kotva_y;
      s.matice[X][Y] += p.bunky[i][j];
      for (int k = 1; k <= s.pocet_volnych; ++k)
        if (s.volny[k].x == X && s.volny[k].y == Y) {
          s.volny[k].zaplneno = 1;
          s.volny[k].zaplnil = p.prvek;
        }
    }
  for (int k = 1; k <= kMaxDer && p.diry[k].typ > 0; ++k) {
    const int X = u.x + p.diry[k].x - p.kotva_x, Y = u.y + p.diry[k].y - p.kotva_y;
    if (cti_matici(s, X, Y) != 100) s.volny[++s.pocet_volnych] = Bod{p.prvek, p.diry[k].typ, X, Y, 0, 0};
  }
}

}  // namespace

bool je_nalez(const char* jmeno) {
  return std::strcmp(jmeno, kVychoziReseni) == 0 || std::strncmp(jmeno, "var_", 4) == 0;
}

std::string jmeno_vyplne_volne(const Stav& s, int64_t n) {
  std::string text;
  char radek[64];
  for (int i = 1; i <= s.stupen; ++i) {
    const Umisteni& u = s.reseni[i];
    std::snprintf(radek, sizeof radek, "%i %i %i %i\n", u.prvek, u.x, u.y, u.natoceni);
    text += radek;
  }
  return volne_jmeno(".", "var_" + std::to_string(n) + ".txt", text);
}

bool zapis_radky(const Stav& s, std::FILE* f) {
  for (int i = 1; i <= s.stupen; ++i) {
    const Umisteni& u = s.reseni[i];
    if (std::fprintf(f, "%i %i %i %i\n", u.prvek, u.x, u.y, u.natoceni) < 0) return false;
  }
  return true;
}

int ulozit(const Stav& s, const char* jmeno) {
  // Called during the search: names live in fixed buffers, not strings.
  const char* cil = (jmeno && *jmeno) ? jmeno : kVychoziReseni;
  AtomickyZapis zapis(cil);
  // Snapshots and big.txt are superseded soon and written often: they need
  // not wait for the disk.
  if (!zapis.soubor() || !zapis_radky(s, zapis.soubor()) || !zapis.dokonci(je_nalez(cil))) {
    std::fprintf(stderr, "Nemohu zapsat vysledny soubor: '%s'\n", cil);
    errno = zapis.chyba();  // for the caller's report
    return -1;
  }
  return 0;
}

int ulozit_jinam(const Stav& s, const char* jmeno, char* kam, std::size_t velikost) {
  const char* tmp = std::getenv("TMPDIR");
  if (!tmp || !*tmp) tmp = "/tmp";
  const char* zaklad = std::strrchr(jmeno, '/');
  zaklad = zaklad ? zaklad + 1 : jmeno;
  const int delka = std::snprintf(kam, velikost, "%s/tilesmith-XXXXXX-%s", tmp, zaklad);
  if (delka <= 0 || static_cast<std::size_t>(delka) >= velikost) return -1;
  const int fd = ::mkstemps(kam, static_cast<int>(std::strlen(zaklad)) + 1);
  if (fd < 0) return -1;
  std::FILE* f = ::fdopen(fd, "w");
  if (!f) {
    ::close(fd);
    ::unlink(kam);
    return -1;
  }
  const bool zapsano = zapis_radky(s, f) && std::fflush(f) == 0 && ::fsync(fd) == 0;
  if (std::fclose(f) != 0 || !zapsano) {
    ::unlink(kam);
    return -1;
  }
  return 0;
}

bool nacti_reseni(Stav& s, const char* jmeno, std::string* proc_nenacteno) {
  std::vector<Skupina> skupiny;
  std::string proc;
  if (!precti_skupiny(jmeno, skupiny, proc)) {
    std::fprintf(stderr, "Predesle reseni nelze nacist ('%s')\n%s\n", jmeno ? jmeno : "", proc.c_str());
    if (proc_nenacteno) *proc_nenacteno = proc;
    return false;
  }
  vynuluj_pro_obnoveni(s);
  for (std::size_t k = 0; k < skupiny.size(); ++k) {
    if (std::string nelze; !prehraj_radek(s, skupiny[k].u, nelze)) {
      chyba(jmeno, static_cast<int>(k) + 1, skupiny[k].radek, nelze);
      return true;
    }
  }
  return true;
}

bool prehraj_radek(Stav& s, const Umisteni& u, std::string& proc) {
  if (!lze_polozit(s, u, proc)) return false;
  if (s.pocet_volnych + pocet_otevrenych_der(s, s.prvky[u.prvek][u.natoceni], u.x, u.y) > kMaxVolnych)
    return proc = "would open more than 300 points", false;
  s.reseni[++s.stupen] = u;
  s.pouzity[u.prvek] = 1;
  prehraj(s, u);
  return true;
}

bool lze_polozit(const Stav& s, const Umisteni& u, std::string& proc) {
  proc = s.stupen == kPocetPrvku ? "is one more than the 209 pieces" : proc_nelze(s, u);
  return proc.empty();
}

}  // namespace tilesmith
