// The cover engine on sparse sets: each item keeps its live options as the
// front of its own array, an option taken out is swapped behind that front
// and comes back by the item's size alone (no links to mend). The search
// branches on one option at a time: the item with the fewest options left
// (ties to the lower item), its first option in the order of
// poradi_moznosti; then, below, the same position without that option, where
// the item is chosen again. An item left with one option takes it (a forced
// move); an option ruled out that leaves a primary item bare ends the branch
// at once. Every solution lies in exactly one branch, so counts are exact.
// Every array is allocated when the solver is built.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "solver/cover/resitel.h"
#include "solver/cover/volna_plocha.h"

namespace tilesmith {

// The state the cover engine searches with: dancing links (Resitel), sparse
// sets (RidkyResitel), or bit masks (BitovyResitel).
enum class StavKryti { Odkazy, Mnoziny, Bity };

class RidkyResitel {
 public:
  explicit RidkyResitel(const Kryti& k, PravidloVolby pravidlo = PravidloVolby::Pritulne,
                        PravidloPlochy plocha = PravidloPlochy::Zapnuto, uint64_t semeno = 0);
  bool plocha() const { return plocha_; }

  // Searches from the root, or after a solution told (DostReseni) on from it.
  KonecKryti hledej(PozorovatelKryti& pozorovatel);

  // The options laid on the current path (a solution when one was just told).
  std::span<const int32_t> pozice() const { return {cesta_.data(), static_cast<std::size_t>(hloubka_)}; }
  // The deepest path it has held (its best partial filling), as Resitel::nejhlubsi.
  std::span<const int32_t> nejhlubsi() const { return nejhlubsi_; }
  const CitaceKryti& citace() const { return citace_; }
  const Kryti& kryti() const { return k_; }
  void kontrola_kazdych(int uzlu) { kontrola_kazdych_ = uzlu; }
  void strop_uzlu(int64_t strop) { strop_uzlu_ = strop; }
  // Failure weights: an item left bare (or whose option the area rule cut)
  // weighs one more, and the item with the fewest options per weight is
  // chosen. Only the choice changes, never what is found.
  void vahy(bool ano) { vahy_ = ano; }

 private:
  // One step of the path: an option tried (laid), or ruled out below the try that failed.
  struct Zaznam {
    int32_t moznost;
    bool zkouska;
  };

  void vyrad_uzel(int32_t uzel, int32_t polozka);
  void zakryj(int32_t polozka, int32_t moznost);
  void odkryj(int32_t polozka, int32_t moznost);
  void poloz(int32_t moznost);
  void zvedni(int32_t moznost);
  bool vyrad(int32_t moznost);
  void vrat(int32_t moznost);
  int32_t vyber_polozku() const;
  void selhala(int32_t polozka);
  int32_t prvni_moznost(int32_t polozka) const;
  bool zpet();

  const Kryti& k_;
  std::vector<int32_t> clen_;   // per item, from zacatek_: its options' nodes, the live ones before konec_
  std::vector<int32_t> misto_;  // per node (an index into k.polozky_moznosti): its place in clen_
  // The option of a node: the option of its block of 64 nodes' first, then
  // onwards (an option has a few nodes at least); a table per node would
  // weigh as much as misto_.
  static constexpr int kBlok = 6;
  std::vector<int32_t> moznost_bloku_;
  int32_t moznost_uzlu(int32_t uzel) const {
    int32_t m = moznost_bloku_[uzel >> kBlok];
    while (prvni_uzel_[m + 1] <= uzel) ++m;
    return m;
  }
  std::vector<int32_t> zacatek_, konec_;
  int32_t velikost(int32_t polozka) const { return konec_[polozka] - zacatek_[polozka]; }
  std::vector<int32_t> prvni_uzel_;                 // per option: its first node; the next option's first ends it
  std::vector<int32_t> primarni_, misto_primarni_;  // the live primary items first
  int32_t zivych_primarnich_ = 0;
  std::vector<int32_t> vaha_;  // per item: its failures and 1
  bool vahy_ = false;
  std::vector<int32_t> poradi_;  // per option: its place in the order they are tried
  std::vector<Zaznam> zaznamy_;
  int32_t zaznamu_ = 0;
  std::vector<int32_t> cesta_;
  std::vector<int32_t> nejhlubsi_;  // its room is allocated with the solver
  int32_t hloubka_ = 0;
  bool po_reseni_ = false;
  int kontrola_kazdych_ = 1024;
  int64_t strop_uzlu_ = INT64_MAX;
  CitaceKryti citace_;
  bool plocha_ = false;
  VolnaPlocha volna_;
};

}  // namespace tilesmith
