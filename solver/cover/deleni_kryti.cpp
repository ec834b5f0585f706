/*
 * Runs one search down to the cut and gathers, through its callbacks, solutions and cut subtrees
 * into a single list in the order met. Each entry carries the node count so far. Choosing a depth
 * repeats that whole split from depth 1 until the list is long enough.
 */
#include "solver/cover/deleni_kryti.h"

#include <string>

namespace tilesmith {
namespace {

using Kus = KusKryti;

class Delic : public PozorovatelKryti {
 public:
  Delic(const Resitel& r, std::vector<Kus>& kusy) : r_(r), kusy_(kusy) {}
  bool reseni(std::span<const int32_t> m) override {
    kusy_.push_back({{m.begin(), m.end()}, true, r_.citace().uzlu, 0});
    return true;
  }
  void podstrom(std::span<const int32_t> c) override {
    kusy_.push_back({{c.begin(), c.end()}, false, r_.citace().uzlu, static_cast<int>(c.size())});
  }

 private:
  const Resitel& r_;
  std::vector<Kus>& kusy_;
};

}  // namespace

std::vector<KusKryti> rozdel_kryti(const Kryti& k, PravidloVolby pravidlo, std::span<const int32_t> start, int hloubka,
                                   int64_t& uzlu, int celo) {
  std::vector<Kus> kusy;
  Resitel r(k, pravidlo);
  r.celo(celo);
  std::string proc;  // the start was checked where it was read
  if (static_cast<int>(start.size()) >= hloubka) {
    kusy.push_back({{start.begin(), start.end()}, false, 0, hloubka});
    // With hloubka 2 and a start of 5 options, the unit above keeps all 5; the splitter stands at
    // the first 2 and skips that subtree, lest it be listed twice.
    r.nastav(start.first(hloubka), proc);
    r.preskoc();
  } else {
    r.nastav(start, proc);
  }
  Delic d(r, kusy);
  r.hledej(d, 0, hloubka);
  uzlu = r.citace().uzlu;
  return kusy;
}

int hloubka_pro_jednotek(const Kryti& k, PravidloVolby pravidlo, std::span<const int32_t> start, int hloubka,
                         std::size_t jednotek, int celo) {
  if (hloubka > 0) return hloubka;
  int64_t uzlu = 0;
  for (int d = 1; d < 6; ++d)
    if (rozdel_kryti(k, pravidlo, start, d, uzlu, celo).size() >= jednotek) return d;
  // Depth 6 is returned untried.
  return 6;
}

}  // namespace tilesmith
