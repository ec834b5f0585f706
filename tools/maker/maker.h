// Making puzzles with a known solution: a piece file and the solution file of
// the cut it was made from.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "puzzle/state/stav.h"
#include "tools/maker/shape.h"

namespace tilesmith::maker {

// Corners as the solver takes them: rows zx + 1 .. kx, columns zy + 1 .. ky.
struct Rect {
  int zx = 0, zy = 0, kx = 0, ky = 0;
  bool contains(int r, int c) const { return zx < r && r <= kx && zy < c && c <= ky; }
};

// The largest share of halves: above it the cut's spike and open-point
// limits leave too few shapes, and a cut ran for minutes without a result.
constexpr double kMostHalves = 0.5;
// How long each mode tries before it gives up, in seconds: a cut takes
// under a second, growing the whole board minutes.
constexpr int kCutSeconds = 60;
constexpr int kGrowSeconds = 1200;

// The search's region and first point as the window shows them at start.
constexpr Rect kWindowRegion{0, 0, 20, 40};

struct MakerOptions {
  uint64_t seed = 1;
  double half_share = 0.2;  // share of growth steps that add a half triangle
  // Cutting at random (the default): the rectangle to cut, or the whole board.
  // Growing in the search's order: the region corners the search is given.
  std::optional<Rect> region;
  bool grown = false;
  // Growing only: fill the inner part of the region, as the search does with
  // its restriction switch on, and the search's gaps and first point.
  bool restricted = false;
  std::array<int, 4> gaps{0, 0, 3, 5};
  int first_x = 1, first_y = 18;
  // Give up after this many restarts of the whole construction, or once the
  // deadline has passed (make_puzzle sets it from the mode's bound below).
  int max_restarts = 40;
  std::chrono::steady_clock::time_point deadline = std::chrono::steady_clock::time_point::max();
  // Told, as the work goes on, how many pieces are laid and how many dead
  // ends made the maker take pieces back so far.
  std::function<void(int laid, long long dead_ends)> on_progress;

  Rect corners() const { return region.value_or(kWindowRegion); }
};

struct Puzzle {
  std::vector<std::vector<FileCell>> pieces;  // piece 1 first
  std::vector<Umisteni> solution;             // the cut, in placement order
  std::vector<Shape> shapes;                  // each placement's board cells
  // Figures the solver limits are about.
  int listed_points = 0;   // open points a replay of the solution lists
  int largest_list = 0;    // longest spike list of one connection type
  int most_holes = 0;      // most holes of a piece in one orientation
  int half_cells = 0;      // half triangles over all pieces
  int restarts = 0;        // constructions begun again from scratch
  long long attempts = 0;  // shapes tried
};

// Makes the puzzle the options ask for, or returns nothing with the reason.
std::optional<Puzzle> make_puzzle(const MakerOptions& o, std::string* why);

// "%i %i %i %i\n" lines: piece, row, column, code. Each file is written to an
// exclusive temporary and renamed into place; false, with the reason, leaves
// the earlier file as it was.
bool write_piece_file(const Puzzle& p, const std::string& path, std::string* why = nullptr);
// "%i %i %i %i\n" lines: piece, anchor row, anchor column, orientation.
bool write_solution_file(const Puzzle& p, const std::string& path, std::string* why = nullptr);

// False, with why, when either name is a folder, a FIFO, a device or a
// socket: checked before a puzzle is made, and again when it is written.
bool writable_names(const std::string& piece_path, const std::string& solution_path, std::string* why);

// Writes both files as a pair: both in full to temporaries first, then the
// earlier solution file removed, the piece file renamed in and the solution
// renamed in. Whatever fails or ends the run on the way, a piece file never
// lies beside the solution of another puzzle. False, with the reason.
bool write_puzzle(const Puzzle& p, const std::string& piece_path, const std::string& solution_path, std::string* why);

// Loads the piece file with the solver's own loader and checks that every
// placement of the solution lays exactly the cells of its cut shape.
bool verify_with_solver(const Puzzle& p, const std::string& piece_file, std::string* why);

}  // namespace tilesmith::maker
