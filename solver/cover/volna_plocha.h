// The area rule's state: the free sixths of the area's cells, kept as
// options are laid and taken back, and the check of the free parts next to
// the option just laid. Every piece's cells are connected and every piece
// weighs a multiple of the same number of sixths, so each connected free
// part that must be full weighs a multiple of it, and at least the lightest
// piece; a node that leaves a part against this has no solution below it.
// A part of two or three pieces' weight must also be fillable by options that
// lie wholly inside it, of pieces not yet laid: a small exact search decides.
#pragma once

#include <cstdint>
#include <vector>

#include "solver/cover/kryti.h"

namespace tilesmith {

// The live options of an item, as the solver's state holds them.
class ZiveMoznosti {
 public:
  virtual ~ZiveMoznosti() = default;
  // Writes them to `moznosti` (room for as many as the item has in all) and returns how many.
  virtual int32_t zive(int32_t polozka, int32_t* moznosti) const = 0;
};

class VolnaPlocha {
 public:
  // False when the rule cannot hold on this problem: no cover of cells
  // (zakoduj's), an option without cells or a piece that is not connected.
  // With casti, small parts are also searched for a filling.
  bool priprav(const Kryti& k, bool casti = true);

  // Takes the option's cells off the free area (znamenko -1) or gives them back (+1).
  void poloz(const Kryti& k, int32_t moznost, int32_t znamenko);

  // Whether the free parts next to the option just laid pass the rule;
  // small parts are searched over the live options `zive` gives.
  bool projde(const Kryti& k, int32_t moznost, const ZiveMoznosti& zive);

  // Parts of the right weight that no options could fill (counted by projde).
  int64_t nevyplnenych() const { return nevyplnenych_; }

 private:
  void priprav_casti(const Kryti& k, std::size_t bunek);
  bool vyplni(const Kryti& k, int32_t bunek, const ZiveMoznosti& zive, int hloubka);
  void oznac(const Kryti& k, int32_t moznost, uint8_t zakryto);
  std::vector<int32_t> bunka_polozky_;  // per item: its cell's index, -1 for a piece
  std::vector<int32_t> volno_;
  std::vector<uint8_t> sekundarni_;  // per cell: a part of it need not be covered
  std::vector<int32_t> sousede_od_, sousede_;
  std::vector<uint32_t> znacka_;
  std::vector<int32_t> fronta_;
  uint32_t razitko_ = 0;
  int32_t volnych_bunek_ = 0, delitel_ = 0, nejlehci_ = 0;
  // The small parts' search: per item whether it is covered (a piece item:
  // the piece laid), per cell its items, and per level of the search room
  // for the live options of one item.
  bool casti_ = false;
  std::vector<uint8_t> zakryta_;
  std::vector<int32_t> polozky_bunky_od_, polozky_bunky_;
  std::vector<int32_t> zive_;
  int32_t nejvic_moznosti_ = 0;
  int64_t nevyplnenych_ = 0;
};

}  // namespace tilesmith
