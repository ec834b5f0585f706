// The README's comparison: on the same cut puzzles, the rule-based search
// (restricted to the cut rectangle, the first point at its corner) and the
// cover engine, each to its first solution or a time cap. Prints the table's
// rows in Markdown. Usage:
//   bench_cover_table [SECONDS [SEEDS]] [--cover-only] [--pieces N,...]
//                     [--restarts NODES] [--threads N] [--seed S] [--without-area-rule]
//                     [--sets | --bits [--front K] [--past-front N]] [--both-states] [--weights] [--backjump |
//                     --both-jumps]
//                     [--order hugging|sparing|look-ahead] [--look-depth D]
//                     [--discrepancies classic|rank
//                     [--free-dead-ends | --free-below D] [--discrepancy-depth H]]
//                     [--first-seed F] [--prune] [--front K]
// The seeds are F (default 1) to SEEDS. --cover-only leaves the search out (--without-area-rule adds a column of
// the cover engine without its area rule, as it ran before it, in the state asked for); --pieces picks the sizes (6,
// 12, 24, 48, 60, 72, 96); --restarts runs the cover engine in seeded restarts of NODES nodes and more (Luby's
// sequence), --threads as a portfolio on N threads (seeds S, S + 1, ..., default 1; 0 is the plain order);
// --sets runs the sparse-set state instead of the links, --bits the bit masks
// (BitovyResitel) with a front of K items (default 16, 0: every item), every
// item past it counted up to N live options (BitovyResitel::dohled), --both-states
// prints the links and that state (the sparse sets if none) side by side
// (cover only); --weights gives the sparse sets
// failure weights; --backjump makes the links backjump (also in restarts),
// --both-jumps prints the links without and with it side by side (cover only);
// --order picks the option order (hugging, the default; sparing: the least
// constraining first, PravidloVolby::Setrne; look-ahead: each option laid
// tentatively first, PravidloVolby::Predvidave, over the top D levels with
// --look-depth, and a column of the options it left out); --discrepancies runs limited
// discrepancy search (odchylky.h) in that counting (classic: each option
// after a level's first counts 1; rank: the i-th counts i - 1), an option
// that died at once free with --free-dead-ends, one whose subtree ended
// within D levels with --free-below D, departures counted only in
// the top H levels with --discrepancy-depth (the row says which round's
// limit found the filling, or was under way at the cap);
// --prune takes out the options no solution holds before each cover run
// (prorezani.h; its time counts in the run's); --front K chooses the item
// among the first K uncovered cells on the links (Resitel::celo), in every
// kind of run.
// The cover engine's time is CPU time (all its threads'), and each of its
// fillings is checked by the checker.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "bench/cover/hadanky.h"

namespace {

std::string bunka(const tilesmith::lavice::Beh& b) {
  char text[256];
  if (b.nalezeno && !b.kontrola.empty())
    std::snprintf(text, sizeof text, "REFUSED by the checker (%s) | %lld", b.kontrola.c_str(),
                  static_cast<long long>(b.kroku));
  else if (b.nalezeno)
    std::snprintf(text, sizeof text, "%.2f s | %lld", b.sekund, static_cast<long long>(b.kroku));
  else if (b.vycerpano)
    std::snprintf(text, sizeof text, "none: all tried in %.2f s | %lld", b.sekund, static_cast<long long>(b.kroku));
  else
    std::snprintf(text, sizeof text, "none in %.0f s | %lld", b.sekund, static_cast<long long>(b.kroku));
  return text;
}

int pouziti() {
  std::fprintf(stderr,
               "usage: bench_cover_table [SECONDS [SEEDS]] [--cover-only] [--pieces N,...] [--order "
               "hugging|sparing|look-ahead] [--first-seed F] ...\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace tilesmith;
  double sekund = 30;
  int semen = 3, poradi = 0, prvni_semeno = 1, nahled = 1 << 30, celo_odkazu = 0;
  bool jen_kryti = false, bez_plochy = false, oba_stavy = false;
  StavKryti stav = StavKryti::Odkazy;
  bool vahy = false;              // the sparse sets' failure weights
  int32_t celo = 16, dohled = 2;  // the bit masks' front, and how far past it they look
  bool skoky = false, oba_skoky = false, prorezat = false;
  PravidloVolby pravidlo = PravidloVolby::Pritulne;
  VolbyRestartu restarty;
  bool odchylky = false;
  VolbyOdchylek lds;
  restarty.jednotka = -1;  // no restarts: the one search
  std::set<int> velikosti;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--cover-only") == 0) {
      jen_kryti = true;
    } else if (std::strcmp(argv[i], "--pieces") == 0 && i + 1 < argc) {
      std::stringstream seznam(argv[++i]);
      for (std::string n; std::getline(seznam, n, ',');) velikosti.insert(std::atoi(n.c_str()));
    } else if (std::strcmp(argv[i], "--sets") == 0) {
      stav = StavKryti::Mnoziny;
    } else if (std::strcmp(argv[i], "--bits") == 0) {
      stav = StavKryti::Bity;
    } else if (std::strcmp(argv[i], "--front") == 0 && i + 1 < argc) {
      // The links' front and the bit masks' (0: every item; without it the bit masks keep 16).
      celo_odkazu = std::atoi(argv[++i]);
      if (celo_odkazu < 0) return pouziti();
      celo = celo_odkazu == 0 ? 1 << 30 : celo_odkazu;
    } else if (std::strcmp(argv[i], "--past-front") == 0 && i + 1 < argc) {
      dohled = std::atoi(argv[++i]);
    } else if (std::strcmp(argv[i], "--seed") == 0 && i + 1 < argc) {
      restarty.semeno = std::strtoull(argv[++i], nullptr, 10);
    } else if (std::strcmp(argv[i], "--backjump") == 0) {
      skoky = restarty.skoky = true;
    } else if (std::strcmp(argv[i], "--both-jumps") == 0) {
      oba_skoky = jen_kryti = true;
    } else if (std::strcmp(argv[i], "--order") == 0 && i + 1 < argc) {
      const std::string jak = argv[++i];
      if (jak == "hugging")
        pravidlo = PravidloVolby::Pritulne;
      else if (jak == "sparing")
        pravidlo = PravidloVolby::Setrne;
      else if (jak == "look-ahead")
        pravidlo = PravidloVolby::Predvidave;
      else
        return pouziti();
    } else if (std::strcmp(argv[i], "--look-depth") == 0 && i + 1 < argc) {
      nahled = std::atoi(argv[++i]);
    } else if (std::strcmp(argv[i], "--prune") == 0) {
      prorezat = true;
    } else if (std::strcmp(argv[i], "--discrepancies") == 0 && i + 1 < argc) {
      const std::string jak = argv[++i];
      if (jak != "classic" && jak != "rank") return pouziti();
      odchylky = jen_kryti = true;
      lds.jak.pocitani = jak == "rank" ? PocitaniOdchylek::Poradi : PocitaniOdchylek::Kazda;
    } else if (std::strcmp(argv[i], "--free-dead-ends") == 0) {
      lds.jak.zdarma = 1;
    } else if (std::strcmp(argv[i], "--free-below") == 0 && i + 1 < argc) {
      lds.jak.zdarma = std::atoi(argv[++i]);
    } else if (std::strcmp(argv[i], "--discrepancy-depth") == 0 && i + 1 < argc) {
      lds.jak.hloubka = std::atoi(argv[++i]);
    } else if (std::strcmp(argv[i], "--first-seed") == 0 && i + 1 < argc) {
      prvni_semeno = std::atoi(argv[++i]);
    } else if (std::strcmp(argv[i], "--weights") == 0) {
      vahy = true;
    } else if (std::strcmp(argv[i], "--both-states") == 0) {
      oba_stavy = jen_kryti = true;
    } else if (std::strcmp(argv[i], "--without-area-rule") == 0) {
      bez_plochy = true;
    } else if (std::strcmp(argv[i], "--restarts") == 0 && i + 1 < argc) {
      restarty.jednotka = std::atoll(argv[++i]);
    } else if (std::strcmp(argv[i], "--threads") == 0 && i + 1 < argc) {
      restarty.vlaken = std::atoi(argv[++i]);
      if (restarty.jednotka < 0) restarty.jednotka = 0;
    } else if (poradi == 0) {
      sekund = std::atof(argv[i]), ++poradi;
    } else if (poradi == 1) {
      semen = std::atoi(argv[i]), ++poradi;
    } else {
      return pouziti();
    }
  }
  if (!(sekund > 0) || semen < 1 || prvni_semeno < 1) return pouziti();
  if (celo_odkazu > 0 && stav == StavKryti::Mnoziny) return pouziti();  // the sparse sets keep no front
  restarty.pravidlo = pravidlo;
  lds.pravidlo = pravidlo;
  restarty.celo = lds.celo = celo_odkazu;
  lds.skoky = skoky;
  std::vector<lavice::Obdelnik> obdelniky;
  for (const lavice::Obdelnik& o : lavice::kObdelniky)
    if (velikosti.empty() || velikosti.count(o.kusu)) obdelniky.push_back(o);
  for (const lavice::Obdelnik& o : lavice::kVelkeObdelniky)
    if (velikosti.count(o.kusu)) obdelniky.push_back(o);
  const auto puvodni = std::filesystem::current_path();
  const auto kde = std::filesystem::temp_directory_path() /
                   ("tilesmith-bench-cover-table-" + std::to_string(static_cast<long long>(getpid())));
  if (oba_skoky) {
    std::printf("| pieces | seed | cover, chronological | nodes | cover, backjumping | nodes | levels jumped past |\n");
    std::printf("|---|---|---|---|---|---|---|\n");
  } else if (oba_stavy) {
    std::printf("| pieces | seed | cover, links | nodes | cover, %s | nodes |\n|---|---|---|---|---|---|\n",
                stav == StavKryti::Bity ? "bit masks" : "sparse sets");
  } else if (jen_kryti && bez_plochy) {
    std::printf("| pieces | seed | cover without the area rule | nodes | cover with it | nodes | cut by it |\n");
    std::printf("|---|---|---|---|---|---|---|\n");
  } else if (jen_kryti && skoky && restarty.jednotka < 0) {
    std::printf("| pieces | seed | cover, backjumping | nodes | cut by the area rule | levels jumped past |\n");
    std::printf("|---|---|---|---|---|---|\n");
  } else if (odchylky) {
    std::printf(
        "| pieces | seed | cover, discrepancy search | nodes | the round of limit (found, or stopped in) | its nodes "
        "|\n");
    std::printf("|---|---|---|---|---|---|\n");
  } else if (jen_kryti && pravidlo == PravidloVolby::Predvidave && restarty.jednotka < 0) {
    std::printf(
        "| pieces | seed | cover: first solution | nodes | cut by the area rule | left out by the look-ahead |\n");
    std::printf("|---|---|---|---|---|---|\n");
  } else if (jen_kryti) {
    std::printf("| pieces | seed | cover: first solution | nodes | cut by the area rule |\n|---|---|---|---|---|\n");
  } else {
    std::printf("| pieces | seed | search: first filling | iterations | cover: first solution | nodes |\n");
    std::printf("|---|---|---|---|---|---|\n");
  }
  for (const lavice::Obdelnik& o : obdelniky)
    for (int seed = prvni_semeno; seed <= semen; ++seed) {
      std::filesystem::remove_all(kde);
      std::filesystem::create_directories(kde);
      std::filesystem::current_path(kde);
      std::string proc;
      lavice::Hadanka h = lavice::udelej(o, static_cast<uint64_t>(seed), &proc);
      h.prorezat = prorezat;
      if (!h.s) {
        std::fprintf(stderr, "no puzzle of %d pieces, seed %d: %s\n", o.kusu, seed, proc.c_str());
        continue;
      }
      uint64_t semeno = 0;
      int32_t mez = -1;
      const lavice::Beh c =
          odchylky ? lavice::hledej_s_odchylkami(h, lds, sekund, &mez)
          : restarty.jednotka < 0
              ? lavice::hledej_krytim(h, pravidlo, sekund, PravidloPlochy::Zapnuto,
                                      oba_stavy ? StavKryti::Odkazy : stav, vahy, skoky, nahled, celo_odkazu, celo, dohled)
              : lavice::hledej_s_restarty(h, restarty, sekund, &semeno);
      if (odchylky) {
        std::printf("| %d | %d | %s | %d | %lld |\n", o.kusu, seed, bunka(c).c_str(), mez,
                    static_cast<long long>(c.uzlu_kola));
      } else if (oba_skoky) {
        const lavice::Beh d =
            lavice::hledej_krytim(h, pravidlo, sekund, PravidloPlochy::Zapnuto, StavKryti::Odkazy, false, true,
                                  nahled, celo_odkazu);
        std::printf("| %d | %d | %s | %s | %lld |\n", o.kusu, seed, bunka(c).c_str(), bunka(d).c_str(),
                    static_cast<long long>(d.preskocenych));
      } else if (oba_stavy) {
        const lavice::Beh d = lavice::hledej_krytim(h, pravidlo, sekund, PravidloPlochy::Zapnuto,
                                                    stav == StavKryti::Bity ? stav : StavKryti::Mnoziny, vahy, false,
                                                    nahled, celo_odkazu, celo, dohled);
        std::printf("| %d | %d | %s | %s |\n", o.kusu, seed, bunka(c).c_str(), bunka(d).c_str());
      } else if (jen_kryti && bez_plochy) {
        const lavice::Beh d = lavice::hledej_krytim(h, pravidlo, sekund, PravidloPlochy::Vypnuto, stav, vahy, skoky,
                                                    nahled, celo_odkazu, celo, dohled);
        std::printf("| %d | %d | %s | %s | %lld |\n", o.kusu, seed, bunka(d).c_str(), bunka(c).c_str(),
                    static_cast<long long>(c.uzavrenych));
      } else if (jen_kryti) {
        std::printf("| %d | %d | %s | %lld |", o.kusu, seed, bunka(c).c_str(), static_cast<long long>(c.uzavrenych));
        if (c.nalezeno && restarty.jednotka >= 0)
          std::printf(" found by seed %llu", static_cast<unsigned long long>(semeno));
        if (skoky && restarty.jednotka < 0) std::printf(" %lld |", static_cast<long long>(c.preskocenych));
        if (pravidlo == PravidloVolby::Predvidave && restarty.jednotka < 0)
          std::printf(" %lld |", static_cast<long long>(c.marnych));
        std::printf("\n");
      } else {
        const lavice::Beh p = lavice::hledej_pravidly(h, sekund);
        std::printf("| %d | %d | %s | %s |\n", o.kusu, seed, bunka(p).c_str(), bunka(c).c_str());
      }
      std::fflush(stdout);
    }
  std::filesystem::current_path(puvodni);
  std::filesystem::remove_all(kde);
  return 0;
}
