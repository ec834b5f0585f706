// Shared helpers of the search tests: a private working directory, states
// built from inline piece files or by hand, stack fingerprints, and a search
// host that records what the search shows.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "puzzle/state/stav.h"
#include "solver/search/hledej.h"

namespace tilesmith::search_test {

// Makes a fresh temporary directory the working directory for the lifetime of
// the object: the solver writes its solution files to relative names.
class WorkDir {
 public:
  WorkDir();
  ~WorkDir();
  WorkDir(const WorkDir&) = delete;
  WorkDir& operator=(const WorkDir&) = delete;
  const std::filesystem::path& path() const { return dir_; }

 private:
  std::filesystem::path previous_;
  std::filesystem::path dir_;
};

void write_file(const std::string& name, const std::string& text);
std::string read_file(const std::string& name);
bool file_exists(const std::string& name);
// Names of the regular files in the working directory, sorted.
std::vector<std::string> files_here();

// A built board after the creation reset; no pieces.
std::unique_ptr<Stav> empty_state();
// Writes text as "zdroj.txt" in the working directory and loads it the way
// the window's creation does.
std::unique_ptr<Stav> load_pieces(const std::string& text);
// A byte-for-byte copy (the state is a plain record).
std::unique_ptr<Stav> copy_of(const Stav& s);
bool same_bytes(const Stav& a, const Stav& b);
// The window's fields: the switch, the region corners, the gaps and the
// first point, in the order the terminal runner takes them.
inline Vstupy vstupy(int omezeni, int zx, int zy, int kx, int ky, int mzx, int mzy, int mkx, int mky, int x, int y) {
  Vstupy v;
  v.omezeni = omezeni;
  v.zacatek_x = zx, v.zacatek_y = zy, v.konec_x = kx, v.konec_y = ky;
  v.mezera_zacatek_x = mzx, v.mezera_zacatek_y = mzy, v.mezera_konec_x = mkx, v.mezera_konec_y = mky;
  v.prvni_bod_x = x, v.prvni_bod_y = y;
  return v;
}
// A puzzle of the source tree with the inputs it is searched with.
struct Hadanka {
  const char* jmeno;
  const char* soubor;  // under the source tree
  Vstupy vstupy;
};

// The stack in the solution file format, one "prvek x y natoceni" line per
// placement: the expected content of any file the search writes.
std::string stack_text(const Stav& s);

// A hand-made piece record: cells and holes in grid coordinates, the anchor
// found as the loader finds it.
struct Cell {
  int i, j, code;
};
struct Hole {
  int typ, i, j;
};
Prvek make_piece(std::initializer_list<Cell> cells, std::initializer_list<Hole> holes = {}, int prvek = 1,
                 int natoceni = 1);
// Puts grid cell (0, 0) of p on board cell (ox, oy): sets pozice_x/pozice_y
// so that grid cell (i, j) lands on (ox + i, oy + j).
void lay_origin(Stav& s, const Prvek& p, int ox, int oy);

// The slot of (prvek, natoceni, x, y) in the spike list of typ, or 0.
int slot_of(const Stav& s, int typ, int prvek, int natoceni, int x, int y);

// Number of cells of rows r0..r1, columns c0..c1 whose value is not 100.
int open_cells(const Stav& s, int r0, int c0, int r1, int c1);

// Three combs of three upward triangles: a small set whose search backtracks
// often and is exhausted after a few hundred iterations from (10, 21).
extern const char* const kCombs;
// Six pieces with whole and half triangles, a few thousand iterations.
extern const char* const kMixed;
// Pieces 1..209, each the lower half (15) of one upward triangle: one spike
// per orientation, so every spike list holds all of them.
std::string single_halves();

struct Label {
  int64_t krok;  // pocet_kroku when the label was set
  bool status;   // the status label, else the pieces-placed label
  std::string text;
  int stupen;  // stupen at that moment
};

// Records every label and, after every iteration, the stack; stops the search
// after a number of iterations or when a condition holds.
class RecordingHost : public SearchHost {
 public:
  explicit RecordingHost(Stav& s, Vstupy v = {}) : inputs(v), s_(s) {}

  Vstupy read_inputs() override { return inputs; }
  // The labels' numbers, and the start and end in plain words.
  void show_started() override;
  void show_iterations(int64_t pocet_kroku) override;
  void show_degree(int stupen) override;
  void show_end(Konec konec) override;
  void process_messages() override;

  std::vector<std::string> status_texts() const;
  std::string last_status() const;

  Vstupy inputs;
  int64_t stop_after = -1;                     // clear bezi after this many iterations
  std::function<bool(const Stav&)> stop_when;  // clear bezi when this holds
  std::function<void(const Stav&)> each;       // called after every iteration
  std::vector<Label> labels;
  std::vector<std::string> trace;  // stack_text after every iteration
  int64_t calls = 0;

 private:
  Stav& s_;
};

// Sets bezi and runs the search the programs run.
void run(Stav& s, RecordingHost& host, const SearchOptions& options = {});

}  // namespace tilesmith::search_test
