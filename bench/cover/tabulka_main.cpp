// The README's comparison: on the same cut puzzles, the rule-based search
// (restricted to the cut rectangle, the first point at its corner) and the
// cover engine, each to its first solution or a time cap. Prints the table's
// rows in Markdown. Usage: bench_cover_table [SECONDS [SEEDS]].
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/cover/hadanky.h"

namespace {

std::string bunka(const tilesmith::lavice::Beh& b) {
  char text[128];
  if (b.nalezeno)
    std::snprintf(text, sizeof text, "%.2f s | %lld", b.sekund, static_cast<long long>(b.kroku));
  else if (b.vycerpano)
    std::snprintf(text, sizeof text, "none: all tried in %.2f s | %lld", b.sekund, static_cast<long long>(b.kroku));
  else
    std::snprintf(text, sizeof text, "none in %.0f s | %lld", b.sekund, static_cast<long long>(b.kroku));
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace tilesmith;
  const double sekund = argc > 1 ? std::atof(argv[1]) : 30;
  const int semen = argc > 2 ? std::atoi(argv[2]) : 3;
  if (!(sekund > 0) || semen < 1) {
    std::fprintf(stderr, "usage: bench_cover_table [SECONDS [SEEDS]]\n");
    return 2;
  }
  const auto puvodni = std::filesystem::current_path();
  const auto kde = std::filesystem::temp_directory_path() / "tilesmith-bench-cover-table";
  std::printf("| pieces | seed | search: first filling | iterations | cover: first solution | nodes |\n");
  std::printf("|---|---|---|---|---|---|\n");
  for (const lavice::Obdelnik& o : lavice::kObdelniky)
    for (int seed = 1; seed <= semen; ++seed) {
      std::filesystem::remove_all(kde);
      std::filesystem::create_directories(kde);
      std::filesystem::current_path(kde);
      std::string proc;
      const lavice::Hadanka h = lavice::udelej(o, static_cast<uint64_t>(seed), &proc);
      if (!h.s) {
        std::fprintf(stderr, "no puzzle of %d pieces, seed %d: %s\n", o.kusu, seed, proc.c_str());
        continue;
      }
      const lavice::Beh p = lavice::hledej_pravidly(h, sekund);
      const lavice::Beh c = lavice::hledej_krytim(h, PravidloVolby::Pritulne, sekund);
      std::printf("| %d | %d | %s | %s |\n", o.kusu, seed, bunka(p).c_str(), bunka(c).c_str());
      std::fflush(stdout);
    }
  std::filesystem::current_path(puvodni);
  std::filesystem::remove_all(kde);
  return 0;
}
