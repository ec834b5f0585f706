// The area rule's state: the free sixths of the area's cells, kept as
// options are laid and taken back, and the check of the free parts next to
// the option just laid. Every piece's cells are connected and every piece
// weighs a multiple of the same number of sixths, so each connected free
// part that must be full weighs a multiple of it, and at least the lightest
// piece; a node that leaves a part against this has no solution below it.
#pragma once

#include <cstdint>
#include <vector>

#include "solver/cover/kryti.h"

namespace tilesmith {

class VolnaPlocha {
 public:
  // False when the rule cannot hold on this problem: no cover of cells
  // (zakoduj's), an option without cells or a piece that is not connected.
  bool priprav(const Kryti& k);

  // Takes the option's cells off the free area (znamenko -1) or gives them back (+1).
  void poloz(const Kryti& k, int32_t moznost, int32_t znamenko);

  // Whether the free parts next to the option just laid pass the rule.
  bool projde(const Kryti& k, int32_t moznost);

  // After projde said no: marks the part it refused and the cells next to
  // it; then dotyka tells whether an option takes a sixth of a marked cell.
  // The options laid that do fix the part's cells and weight.
  void oznac_okoli();
  bool dotyka(const Kryti& k, int32_t moznost) const;

 private:
  std::vector<int32_t> bunka_polozky_;  // per item: its cell's index, -1 for a piece
  std::vector<int32_t> volno_;
  std::vector<uint8_t> sekundarni_;  // per cell: a part of it need not be covered
  std::vector<int32_t> sousede_od_, sousede_;
  std::vector<uint32_t> znacka_;
  std::vector<int32_t> fronta_;
  uint32_t razitko_ = 0;
  int32_t odmitnuta_ = 0;  // the refused part: fronta_[0 .. odmitnuta_ - 1]
  int32_t volnych_bunek_ = 0, delitel_ = 0, nejlehci_ = 0;
};

}  // namespace tilesmith
