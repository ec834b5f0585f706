// The cover engine on bit masks: the free items as one bit set, each option
// as the masks of the few words its items lie in, so that whether an
// option is live (its items all free) is a few word ANDs and laying it a
// few word writes; no option lists are kept up to date. The price is that
// an item's live options are counted by testing its candidates (the options
// that hold it, from the encoding) at every node, so only a front is
// counted in full: the first K free primary items in item order (the cells
// row by row, lowest first, then the pieces), and of those the one with the
// fewest live options is branched on (ties to the lower item); past the
// front an item is counted only up to dohled options, so that one with none
// (a dead end) or one (a forced move) is seen anywhere. The chosen item's
// live options are tried in the order of poradi_moznosti, each once: the
// branches of one item hold every solution once, so counts are exact. With
// K at least the items, the choice is the links' own: the same tree.
#pragma once

#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

#include "solver/cover/resitel.h"
#include "solver/cover/volna_plocha.h"

namespace tilesmith {

class BitovyResitel {
 public:
  // celo: K, the free primary items whose live options are counted at a node (at least 1).
  explicit BitovyResitel(const Kryti& k, int32_t celo = 16, PravidloVolby pravidlo = PravidloVolby::Pritulne,
                         PravidloPlochy plocha = PravidloPlochy::Zapnuto, uint64_t semeno = 0);
  bool plocha() const { return plocha_; }
  int32_t celo() const { return celo_; }

  // Searches from the root, or after a solution told (DostReseni) on from it.
  KonecKryti hledej(PozorovatelKryti& pozorovatel);

  // The options laid on the current path (a solution when one was just told).
  std::span<const int32_t> pozice() const { return {cesta_.data(), static_cast<std::size_t>(uroven_)}; }
  // The deepest path it has held (its best partial filling), as Resitel::nejhlubsi.
  std::span<const int32_t> nejhlubsi() const { return nejhlubsi_; }
  // aktualizaci counts the candidates tested (the state's work, as the links' count their links).
  const CitaceKryti& citace() const { return citace_; }
  const Kryti& kryti() const { return k_; }
  void kontrola_kazdych(int uzlu) { kontrola_kazdych_ = uzlu; }
  void strop_uzlu(int64_t strop) { strop_uzlu_ = strop; }
  // Past the front, every free primary item is counted up to this many
  // live options (0: none looked at; 1: one without any is a dead end; 2:
  // one with a single option is also taken at once).
  void dohled(int32_t kolik) { dohled_ = std::max(kolik, 0); }

 private:
  // One word of an option's mask: the bits of its items in word `slovo`.
  struct Slovo {
    uint64_t maska;
    uint32_t slovo;
  };

  // A candidate of an item: the masks of its option's first words but for
  // its stretch's shared item (unused ones 0), and its option (-1 - m when
  // it has more words, tested from slova_ once these pass).
  static constexpr int kVlozenych = 4;
  struct Kandidat {
    uint64_t maska[kVlozenych];
    uint16_t slovo[kVlozenych];
    int32_t moznost;
  };
  // A stretch of an item's candidates that share their last item (in zakoduj's items, their piece).
  struct Usek {
    int32_t spolecna, od, konec;
  };

  void zapis_slova();
  void rozdel_kandidaty(const std::vector<int32_t>& poradi);
  Kandidat kandidat(int32_t moznost, int32_t spolecna) const;
  bool zije(const Kandidat& c) const;
  bool cela_zije(int32_t moznost) const;
  void poloz(int32_t moznost);
  void zvedni(int32_t moznost);
  int32_t zivych(int32_t polozka, int32_t nejvic);
  int32_t vyber_polozku(int32_t& zivych_nejvic);
  bool rozvetvi(int32_t polozka);
  bool zpet();

  const Kryti& k_;
  int32_t celo_;
  int32_t dohled_ = 2;
  std::vector<uint64_t> volne_;     // per item a bit: not covered yet
  std::vector<uint64_t> primarni_;  // per item a bit: must be covered
  std::vector<int32_t> slova_od_;   // per option: its words from slova_[slova_od_[m]] to a word of no bits
  std::vector<Slovo> slova_;
  std::vector<int32_t> useky_od_;  // per item: its stretches, useky_[useky_od_[p] .. useky_od_[p + 1] - 1]
  std::vector<Usek> useky_;
  std::vector<Kandidat> kandidati_;
  std::vector<int32_t> naposled_;  // per item: its stretch where a candidate was found live last (zivych)
  std::vector<int32_t> poradi_;    // per option: its place in the order they are tried
  int32_t nejdelsi_ = 0;           // the most candidates of an item
  // The path: per level the item branched on, the place of its option in
  // rada_ (the level's live options, up to rada_od_[level]), the option,
  // and the first word with a free primary item (a level below never has
  // one lower).
  std::vector<int32_t> polozka_, misto_, cesta_, prvni_slovo_, rada_od_;
  std::vector<int32_t> druhy_;  // per level: the item that was best before the one chosen, or -1
  std::vector<int32_t> rada_;
  std::vector<int32_t> nejhlubsi_;  // its room is allocated with the solver
  int32_t uroven_ = 0;
  bool po_reseni_ = false;
  int kontrola_kazdych_ = 1024;
  int64_t strop_uzlu_ = INT64_MAX;
  CitaceKryti citace_;
  bool plocha_ = false;
  VolnaPlocha volna_;
};

}  // namespace tilesmith
