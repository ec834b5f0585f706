// One measured stretch of the search, for instruction counts under callgrind
// (run with --instr-atstart=no: only the search itself is counted), and the
// deep starts of the puzzle families.
//
//   bench_kroky run FAMILY empty|deep fast|noted|plain ITERATIONS
//   (noted: the fast search noting its slots for the explored fraction)
//   bench_kroky deep FAMILY OUT
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_START_INSTRUMENTATION
#define CALLGRIND_STOP_INSTRUMENTATION
#endif

#include "puzzle/files/atomicky_zapis.h"
#include "solver/search/hledej.h"
#include "solver/search/prozkoumano.h"
#include "tests/fast/rodiny.h"

namespace tilesmith {
namespace {

const std::string kData = std::string(TILESMITH_SOURCE_DIR) + "/bench/data/families";

// Looks the family up by exact name and returns a pointer into kRodiny, or null after printing the
// reason, which main turns into exit code 2.
const testy::Rodina* najdi(const char* jmeno) {
  for (const testy::Rodina& r : testy::kRodiny)
    if (std::strcmp(r.jmeno, jmeno) == 0) return &r;
  std::fprintf(stderr, "bench_kroky: no family %s\n", jmeno);
  return nullptr;
}

// Loads the family's start, runs one search capped by the host at kroku iterations, and returns 0
// only if exactly that many were run.
int spust(const testy::Rodina& r, bool hluboko, const char* jak, long long kroku) {
  testy::DocasnyAdresar adresar("kroky");
  auto s = testy::nacti_rodinu(kData, r, hluboko);
  if (!s) return std::fprintf(stderr, "bench_kroky: %s cannot be loaded\n", r.jmeno), 1;
  testy::HostDoKroku host(*s, testy::vstupy_rodiny(r), kroku);
  s->bezi = 1;
  ZnameSloty sloty;
  SearchOptions volby;
  // Only "noted" and "plain" are compared; every other word gives the fast search without slots.
  if (std::strcmp(jak, "noted") == 0) volby.sloty = &sloty;
  // Loading and setting up the host stay outside the counted stretch, as does the printing after
  // it.
  CALLGRIND_START_INSTRUMENTATION;
  (std::strcmp(jak, "plain") == 0 ? hledej_podle_pravidel : hledej)(*s, host, volby);
  CALLGRIND_STOP_INSTRUMENTATION;
  std::printf("%s: %lld iterations, %d pieces on the board\n", r.jmeno, static_cast<long long>(s->pocet_kroku),
              s->stupen);
  // A search that ended early did less work, so its instruction count must not pass for one of the
  // full stretch.
  return s->pocet_kroku == kroku ? 0 : 1;
}

int uloz_hloubku(const testy::Rodina& r, const char* kam) {
  // Resolved before the temporary directory is set up, so a relative OUT refers to the caller's
  // working folder.
  const std::string cil = std::filesystem::absolute(kam).string();
  std::string text;
  {
    testy::DocasnyAdresar adresar("kroky");
    text = testy::dosazeny_zasobnik(kData, r);
  }
  AtomickyZapis zapis(cil.c_str());
  if (zapis.soubor()) std::fputs(text.c_str(), zapis.soubor());
  // An empty text is tested first, so dokonci is then not called and the result is 1, as when the
  // write itself fails.
  if (text.empty() || !zapis.dokonci()) return std::fprintf(stderr, "bench_kroky: %s not written\n", kam), 1;
  return 0;
}

}  // namespace
}  // namespace tilesmith

// Exit code 2 means bad usage or an unknown family; 1 means that the run or the write failed.
int main(int argc, char** argv) {
  using namespace tilesmith;
  if (argc == 6 && std::strcmp(argv[1], "run") == 0) {
    const testy::Rodina* r = najdi(argv[2]);
    if (!r) return 2;
    return spust(*r, std::strcmp(argv[3], "deep") == 0, argv[4], std::atoll(argv[5]));
  }
  if (argc == 4 && std::strcmp(argv[1], "deep") == 0) {
    const testy::Rodina* r = najdi(argv[2]);
    return r ? uloz_hloubku(*r, argv[3]) : 2;
  }
  std::fprintf(stderr, "usage: bench_kroky run FAMILY empty|deep fast|noted|plain ITERATIONS | deep FAMILY OUT\n");
  return 2;
}
