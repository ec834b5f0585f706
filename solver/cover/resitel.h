// Dancing links: Algorithm X over an exact-cover problem, the item with the
// fewest remaining options first. Every node is allocated when the solver is
// built; the search itself allocates nothing. The search is iterative and
// its position is the list of options on the path, so that it can stop at
// any node and go on later from that list (a checkpoint, a work unit).
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "solver/cover/kryti.h"
#include "solver/cover/volna_plocha.h"

namespace tilesmith {

// How ties between items of equally few options are broken, and the order of
// an item's options. Measured on the cut puzzles (bench/cover), Pritulne took
// the fewest nodes to the first solution on the 24-piece ones (half as many
// as the others on the hardest): it is the default. Setrne, a dynamic order,
// took a quarter to a third of its nodes on the hardest; it finds the
// solutions in another order, so it is asked for. Predvidave walks Setrne's
// tree without the options that a look one level ahead shows to be dead
// ends: the same solutions in the same order at fewer nodes.
enum class PravidloVolby {
  Prvni,       // the first in item order: the lowest cell, row by row
  Okraj,       // the cell with the most neighbours outside the free area, then the first
  Pritulne,    // as Prvni, but each item's options tried hugging the area's edge first:
               // the most neighbours of their cells outside the free area and the option
  Setrne,      // as Pritulne, but at each node the item's live options are tried least
               // constraining first: the fewest live options of their other items
  Predvidave,  // as Setrne, but each live option is laid tentatively first and those
               // that leave a primary item bare or that the area rule refuses are left out
};

// What the solver tells its caller as it runs.
class PozorovatelKryti {
 public:
  virtual ~PozorovatelKryti() = default;
  // A solution: the options on the path. False stops the search after it.
  virtual bool reseni(std::span<const int32_t> moznosti) = 0;
  // Called every few thousand nodes; false stops the search at once, at a
  // point from which pozice() continues.
  virtual bool pokracovat() { return true; }
  // The split: a node at the cut depth; its subtree is somebody else's work.
  virtual void podstrom(std::span<const int32_t> cesta) { (void)cesta; }
};

enum class KonecKryti { Vycerpano, Zastaveno, DostReseni };

struct CitaceKryti {
  int64_t uzlu = 0;         // options tried
  int64_t aktualizaci = 0;  // links removed from the lists
  int64_t reseni = 0;
  int64_t uzavrenych = 0;    // nodes cut by the area rule (not kept in checkpoints)
  int64_t preskocenych = 0;  // levels backjumping went back past (not kept in checkpoints)
  int64_t orezanych = 0;     // levels left early by the limit of departures (not kept in checkpoints)
  int64_t marnych = 0;       // options the look-ahead left out as dead ends (not kept in checkpoints)
};

// The area rule: every piece's cells are connected and every piece weighs a
// multiple of the same number of sixths, so each connected free part of the
// area that must be full weighs a multiple of it, and at least the lightest
// piece. A node that leaves a part against this has no solution below it
// and is cut at once. The rule needs a cover of cells (zakoduj's); it is off
// on other problems or when a piece is not connected.
enum class PravidloPlochy { Vypnuto, Zapnuto };

// Limited discrepancy search, for the first solution: a departure is an
// option other than the first its level tries, and a branch whose path
// would depart more than the limit allows is not entered. How a departure
// counts: Kazda 1 for each option after the first, Poradi i - 1 for the
// i-th. An option whose subtree ended within `zdarma` levels below it (1:
// its node died at once, cut or left without a child) is not counted as
// advice passed over: the option after it costs what it would have cost in
// its place. Levels from hloubka down cost nothing: the search is full there.
enum class PocitaniOdchylek { Kazda, Poradi };
struct MezOdchylek {
  PocitaniOdchylek pocitani = PocitaniOdchylek::Kazda;
  int32_t mez = 0;
  int32_t zdarma = 0;
  int32_t hloubka = INT32_MAX;
};

// A level of the path under a limit of departures (Resitel::odchylky_cesty).
struct OdchylkaUrovne {
  int32_t odchylka = 0;  // the departures its option counts as
  int32_t dosah = 0;     // the deepest level its option's subtree reached
  bool operator==(const OdchylkaUrovne&) const = default;
};

// The options in the order an item's options are tried: as read, or
// (Pritulne, and Setrne's ties) those whose cells have the most neighbours
// outside the free area first; a seed other than 0 breaks the ties at random.
std::vector<int32_t> poradi_moznosti(const Kryti& k, PravidloVolby pravidlo, uint64_t semeno);

// The widest front (Resitel::celo) the command line and checkpoints take:
// wider than any area has cell parts, so the fewest anywhere again.
inline constexpr int kNejsirsiCelo = 1 << 20;

class Resitel {
 public:
  // A seed other than 0 breaks the rule's ties between items and between
  // options at random, by that seed: another order of the same tree's
  // branches, so the same solutions, found in another order.
  explicit Resitel(const Kryti& k, PravidloVolby pravidlo = PravidloVolby::Pritulne,
                   PravidloPlochy plocha = PravidloPlochy::Zapnuto, uint64_t semeno = 0);
  // Whether the area rule is in force (asked for and the problem allows it).
  bool plocha() const { return plocha_; }

  // Puts the search at the node the path of options leads to, as the search
  // itself would reach it; false, with why the path does not fit in proc
  // (the solver is then back at the root).
  bool nastav(std::span<const int32_t> cesta, std::string& proc);

  // Searches the subtree under the current position, then the rest of the
  // tree but never above level dno (0: the whole tree). Nodes at level rez
  // go to the observer's podstrom instead of being searched.
  KonecKryti hledej(PozorovatelKryti& pozorovatel, int dno = 0, int rez = 1 << 30);

  // Marks the subtree under the current position as searched: the next
  // hledej goes on after it.
  void preskoc() { po_reseni_ = true; }

  // The options on the path to the current position, for a checkpoint.
  std::span<const int32_t> pozice() const;
  // The deepest path this solver has held (its best partial filling), kept
  // as each level is entered.
  std::span<const int32_t> nejhlubsi() const { return nejhlubsi_; }
  const CitaceKryti& citace() const { return citace_; }
  void nastav_citace(const CitaceKryti& c) { citace_ = c; }
  // The explored share of the tree, level by level from each level's place
  // among the options of its item (0..1).
  double prozkoumano() const;
  const Kryti& kryti() const { return k_; }
  // How many nodes pass between two calls of pokracovat (1024).
  void kontrola_kazdych(int uzlu) { kontrola_kazdych_ = uzlu; }
  // hledej stops (Zastaveno) once the node count reaches strop, exactly
  // there and not at the next call of pokracovat.
  void strop_uzlu(int64_t strop) { strop_uzlu_ = strop; }
  // Conflict-directed backjumping: a dead end knows the levels whose options
  // caused it (its conflict), and the search goes back straight to the
  // deepest of them, past levels that had no part in it. Only subtrees
  // without a solution are skipped, so the same solutions come in the same
  // order; the node count is another. Set before the search (off by default).
  void zpetne_skoky(bool ano);
  bool zpetne_skoky() const { return skoky_; }
  // Limited discrepancy search (MezOdchylek): set at any point, the path
  // above counts at once; nullopt switches it off (the default).
  void mez_odchylek(std::optional<MezOdchylek> mez);
  // The departures the path to the current position counts.
  int32_t odchylek() const { return odchylek_; }
  // Per level of the path, what the limit knows of it beyond its option's
  // place (for a checkpoint): the departures it counts, and how deep its
  // option's subtree has gone.
  std::vector<OdchylkaUrovne> odchylky_cesty() const;
  // After nastav and mez_odchylek, the path's levels take back what
  // odchylky_cesty told, so that the round goes on as if never stopped;
  // false, with why in proc, when they cannot be this path's.
  bool nastav_odchylky(std::span<const OdchylkaUrovne> urovne, std::string& proc);
  // Predvidave: the levels above this one look ahead, the deeper ones enter
  // the dead ends as Setrne does (every level looks ahead by default). Set
  // before the search.
  void hloubka_nahledu(int urovni);
  // A front: the item chosen is the one with the fewest options among the
  // first `polozek` uncovered cell items in item order (row by row from the
  // area's first row), so that the filled part grows from one side and the
  // free area stays in one piece; but an item anywhere with 0 options ends
  // the node and one with 1 is taken first. 0 (the default): the fewest
  // anywhere. Any item choice keeps every solution under exactly one option,
  // so the counts stay. Set before the search and before nastav.
  void celo(int polozek) { celo_ = polozek; }
  int celo() const { return celo_; }

 private:
  int vyber_polozku() const;
  int vyber_u_cela() const;
  int seradit(int polozka);
  bool vede_dal(int uzel);
  int32_t skore(int uzel) const;
  void zakryj(int polozka);
  void odkryj(int polozka);
  void zakryj_ostatni(int uzel);
  void odkryj_ostatni(int uzel);
  void odpoj(int q);
  void pripoj(int q);
  void hide(int uzel);
  void unhide(int uzel);
  void vstup(int uzel);
  bool dalsi_na_urovni();
  int32_t cena(int uroven, int32_t odchylka) const;
  bool v_mezi();
  void opust_uroven();
  void spocti_odchylky();
  bool dalsi_po_konfliktu();
  void zpet_na_koren();
  void konflikt_vsech(uint64_t* konflikt, int pod) const;
  void pridej_pricinu(int polozka, int pod, uint64_t* konflikt);
  void konflikt_plochy();
  const Kryti& k_;
  int polozek_;
  // Nodes 1..polozek_ are the item headers (0 is the root of the primary
  // list); option nodes follow, each option's nodes consecutive.
  // A node's four fields side by side: unlinking one touches one cache line.
  struct Uzel {
    int32_t nahoru, dolu, polozka, moznost;
  };
  std::vector<Uzel> uzly_;
  std::vector<int32_t> vlevo_, vpravo_, delka_, priorita_;
  std::vector<int32_t> zacatek_, konec_;  // an option's first and last node
  // The path: per level the item chosen, the node tried, its place and how many it has to try.
  std::vector<int32_t> polozka_, uzel_, poradi_, delka_urovne_, cesta_;
  std::vector<int32_t> nejhlubsi_;  // its room is allocated with the solver
  // Setrne, Predvidave: per level the item's option nodes in the order they
  // are tried (nejdelsi_ of them a level room, delka_urovne_ of them kept),
  // built when the item is chosen, so that a path rebuilds it; klice_ is
  // seradit's room.
  int32_t nejdelsi_ = 0;
  std::vector<int32_t> razeni_;
  std::vector<int64_t> klice_;
  // Predvidave: the levels that look ahead; per item what a counted cover
  // leaves it (INT32_MAX: the option's own items), valid where videna_ holds
  // the count's stamp, and per option whether the count took it away.
  int hloubka_nahledu_ = 1 << 30;
  int celo_ = 0;  // the front's width in cell items; 0: none
  std::vector<int32_t> zbyva_;
  std::vector<uint32_t> videna_, vzata_;
  uint32_t pruchod_ = 0;
  int uroven_ = 0;
  bool po_reseni_ = false;
  int kontrola_kazdych_ = 1024;  // the position is a solution already told
  int64_t strop_uzlu_ = INT64_MAX;
  CitaceKryti citace_;
  bool plocha_ = false;  // the area rule in force
  VolnaPlocha volna_;
  // Backjumping: per item the level that covered it (INT32_MAX while it is
  // not), per item its options in the encoding, the conflict of the dead
  // end being backed out of, and per level the union of its children's
  // conflicts; a set of levels is slov_ 64-bit words. nevysvetlene_ is
  // pridej_pricinu's room: the options it has not explained yet.
  bool skoky_ = false;
  int slov_ = 0;
  std::vector<int32_t> pokryta_;
  std::vector<int32_t> moznosti_od_, moznosti_polozky_;
  std::vector<int32_t> nevysvetlene_;
  std::vector<uint64_t> konflikt_, konflikty_;
  // The discrepancy limit (mez_ below 0: off), per level the departures its
  // option counts as (its place among the options, less those passed over
  // for free), the deepest level its option's subtree reached, and the
  // path's cost.
  int32_t mez_ = -1;
  MezOdchylek jak_odchylky_;
  std::vector<int32_t> odchylka_, dosah_;
  int32_t odchylek_ = 0;
};

}  // namespace tilesmith
