// Dancing links: Algorithm X over an exact-cover problem, the item with the
// fewest remaining options first. Every node is allocated when the solver is
// built; the search itself allocates nothing. The search is iterative and
// its position is the list of options on the path, so that it can stop at
// any node and go on later from that list (a checkpoint, a work unit).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "solver/cover/kryti.h"

namespace tilesmith {

// How ties between items of equally few options are broken, and the order of
// an item's options. Measured on the cut puzzles (bench/cover), Pritulne took
// the fewest nodes to the first solution on the 24-piece ones (half as many
// as the others on the hardest): it is the default.
enum class PravidloVolby {
  Prvni,    // the first in item order: the lowest cell, row by row
  Okraj,    // the cell with the most neighbours outside the free area, then the first
  Pritulne, // as Prvni, but each item's options tried hugging the area's edge first:
            // the most neighbours of their cells outside the free area and the option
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
  int64_t uzlu = 0;        // options tried
  int64_t aktualizaci = 0; // links removed from the lists
  int64_t reseni = 0;
};

class Resitel {
 public:
  explicit Resitel(const Kryti& k, PravidloVolby pravidlo = PravidloVolby::Pritulne);

  // Puts the search at the node the path of options leads to, as the search
  // itself would reach it; the empty text, else why the path does not fit
  // (the solver is then back at the root).
  std::string nastav(std::span<const int32_t> cesta);

  // Searches the subtree under the current position, then the rest of the
  // tree but never above level dno (0: the whole tree). Nodes at level rez
  // go to the observer's podstrom instead of being searched.
  KonecKryti hledej(PozorovatelKryti& pozorovatel, int dno = 0, int rez = 1 << 30);

  // Marks the subtree under the current position as searched: the next
  // hledej goes on after it.
  void preskoc() { po_reseni_ = true; }

  // The options on the path to the current position, for a checkpoint.
  std::span<const int32_t> pozice() const;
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

 private:
  int vyber_polozku() const;
  void zakryj(int polozka);
  void odkryj(int polozka);
  void zakryj_ostatni(int uzel);
  void odkryj_ostatni(int uzel);
  void hide(int uzel);
  void unhide(int uzel);
  void vstup(int uzel);
  bool dalsi_na_urovni();
  void zpet_na_koren();

  const Kryti& k_;
  int polozek_;
  // Nodes 1..polozek_ are the item headers (0 is the root of the primary
  // list); option nodes follow, each option's nodes consecutive.
  std::vector<int32_t> nahoru_, dolu_, polozka_uzlu_, moznost_uzlu_;
  std::vector<int32_t> vlevo_, vpravo_, delka_, priorita_;
  std::vector<int32_t> zacatek_, konec_;  // an option's first and last node
  // The path: per level the item chosen, the node tried, its place and the item's length.
  std::vector<int32_t> polozka_, uzel_, poradi_, delka_urovne_, cesta_;
  int uroven_ = 0;
  bool po_reseni_ = false;
  int kontrola_kazdych_ = 1024;  // the position is a solution already told
  int64_t strop_uzlu_ = INT64_MAX;
  CitaceKryti citace_;
};

}  // namespace tilesmith
