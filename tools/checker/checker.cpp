#include "tools/checker/checker.h"

#include <charconv>
#include <fstream>
#include <sstream>

#include "solver/board/matice.h"
#include "solver/pieces/indexy.h"
#include "solver/pieces/pravidla.h"
#include "solver/pieces/prvky.h"

namespace tilesmith::checker {
namespace {

bool parse_int(const std::string& t, int& out) {
  auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), out);
  return ec == std::errc() && p == t.data() + t.size();
}

// The four integers of a line, or a message why it holds none.
bool parse_line(const std::string& line, int (&v)[4], std::string& why) {
  std::istringstream in(line);
  std::string t;
  int n = 0;
  while (in >> t) {
    if (n == 4) return why = "more than four numbers", false;
    if (!parse_int(t, v[n])) return why = "'" + t + "' is not an integer", false;
    ++n;
  }
  if (n < 4) return why = "fewer than four numbers", false;
  return true;
}

bool up_half(int c) { return c == 5 || c == 15 || c == 25 || c == 75 || c == 85 || c == 95; }
bool down_half(int c) { return c == 10 || c == 20 || c == 30 || c == 70 || c == 80 || c == 90; }

std::string at(const std::string& path, int line) { return path + ":" + std::to_string(line) + ": "; }

void check_lines(const std::string& path, std::istream& in, PieceReport& r) {
  std::string line;
  for (int n = 1; std::getline(in, line); ++n) {
    int v[4];
    std::string why;
    if (!parse_line(line, v, why)) {
      r.problems.push_back(at(path, n) + why);
      continue;
    }
    const auto [p, x, y, c] = v;
    if (p < 1 || p > kPocetPrvku) r.problems.push_back(at(path, n) + "piece " + std::to_string(p) + " outside 1..209");
    if (x < 1 || x > 4) r.problems.push_back(at(path, n) + "row " + std::to_string(x) + " outside 1..4");
    if (y < 1 || y > 8) r.problems.push_back(at(path, n) + "column " + std::to_string(y) + " outside 1..8");
    const bool up = (x + y) % 2 == 0;
    if (c != 100 && !up_half(c) && !down_half(c))
      r.problems.push_back(at(path, n) + "code " + std::to_string(c) + " is no cell code");
    else if ((up_half(c) && !up) || (down_half(c) && up))
      r.problems.push_back(at(path, n) + "code " + std::to_string(c) + " on the wrong kind of triangle");
  }
}

// What the solver's loader refused, and the limits it does not enforce on the
// hole count it keeps, checked again on the built records.
void check_built(PieceReport& r) {
  const Stav& s = *r.pieces;
  int per_type[kPocetTypu + 1] = {};
  for (int p = 1; p <= kPocetPrvku; ++p)
    for (int o = 1; o <= kPocetNatoceni; ++o) {
      const Prvek& rec = s.prvky[p][o];
      const int holes = spocitej_diry(rec);
      if (holes > kMaxDer)
        r.problems.push_back("piece " + std::to_string(p) + " orientation " + std::to_string(o) + " has " +
                             std::to_string(holes) + " holes, more than 4");
      for (int x = 1; x <= 6; ++x)
        for (int y = 1; y <= 10; ++y)
          if (rec.bunky[x][y] != 0) projdi_pravidla(rec.bunky, x, y, false, [&](int t) { ++per_type[t]; });
    }
  for (int t = 1; t <= kPocetTypu; ++t)
    if (per_type[t] > kSlotuHrotu - 1)
      r.problems.push_back("connection type " + std::to_string(t) + " has " + std::to_string(per_type[t]) +
                           " candidates, more than 299");
}

}  // namespace

PieceReport check_piece_file(const std::string& path) {
  PieceReport r;
  std::ifstream in(path);
  if (!in) {
    r.problems.push_back(path + ": cannot be opened");
    return r;
  }
  check_lines(path, in, r);
  r.pieces = std::make_unique<Stav>();
  Hlaseni loader;
  napln_matici(*r.pieces);
  nacti_prvky(*r.pieces, path.c_str(), &loader);
  nacti_hroty(*r.pieces, &loader);
  nacti_diry(*r.pieces);
  for (const std::string& m : loader.zpravy)
    if (m.find("refused") != std::string::npos) r.problems.push_back(m);
  check_built(r);
  return r;
}

SolutionReport check_solution_file(const Stav& pieces, const std::string& path, const Region& region) {
  SolutionReport r;
  std::ifstream in(path);
  if (!in) {
    r.problems.push_back(path + ": cannot be opened");
    return r;
  }
  // Our own board: what the outline leaves, and every code laid on each cell.
  struct Cell {
    int board;
    std::vector<int> laid;
  };
  std::vector<Cell> board(kRadkuMatice * kSloupcuMatice);
  for (int x = 0; x < kRadkuMatice; ++x)
    for (int y = 0; y < kSloupcuMatice; ++y) board[x * kSloupcuMatice + y].board = hodnota_prazdne_desky(x, y);

  std::vector<int> seen(kPocetPrvku + 1, 0);
  std::string line;
  for (int n = 1; std::getline(in, line); ++n) {
    if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
    int v[4];
    std::string why;
    if (!parse_line(line, v, why)) {
      r.problems.push_back(at(path, n) + why);
      continue;
    }
    const auto [p, ax, ay, o] = v;
    ++r.placements;
    if (p < 1 || p > kPocetPrvku || o < 1 || o > kPocetNatoceni) {
      r.problems.push_back(at(path, n) + "piece " + std::to_string(p) + " orientation " + std::to_string(o) +
                           " does not exist");
      continue;
    }
    if (seen[p]) r.problems.push_back(at(path, n) + "piece " + std::to_string(p) + " placed twice");
    seen[p] = 1;
    const Prvek& rec = pieces.prvky[p][o];
    if (rec.kotva_x == 0) r.problems.push_back(at(path, n) + "piece " + std::to_string(p) + " has no cells");
    for (int i = 1; i <= 6; ++i)
      for (int j = 1; j <= 10; ++j) {
        const int c = rec.bunky[i][j];
        if (c == 0) continue;
        const int X = ax + i - rec.kotva_x, Y = ay + j - rec.kotva_y;
        if (X < 1 || X > kRadkuMatice - 2 || Y < 1 || Y > kSloupcuMatice - 2) {
          r.problems.push_back(at(path, n) + "piece " + std::to_string(p) + " lies off the board at (" +
                               std::to_string(X) + ", " + std::to_string(Y) + ")");
          continue;
        }
        const bool up = (X + Y) % 2 == 1;
        if ((up_half(c) && !up) || (down_half(c) && up))
          r.problems.push_back(at(path, n) + "piece " + std::to_string(p) + " puts half " + std::to_string(c) +
                               " on the other kind of triangle at (" + std::to_string(X) + ", " +
                               std::to_string(Y) + ")");
        board[X * kSloupcuMatice + Y].laid.push_back(c);
      }
  }
  for (int X = 0; X < kRadkuMatice; ++X)
    for (int Y = 0; Y < kSloupcuMatice; ++Y) {
      const Cell& cell = board[X * kSloupcuMatice + Y];
      std::vector<int> items = cell.laid;
      if (cell.board != 0) items.push_back(cell.board);
      int sum = 0;
      for (int c : items) sum += c;
      const std::string where = "(" + std::to_string(X) + ", " + std::to_string(Y) + ")";
      if (items.size() > 1) {
        // Only the two halves of one cut fill a cell together.
        const bool pair = items.size() == 2 && sum == 100 && items[0] != 100 && items[1] != 100;
        if (!pair)
          r.problems.push_back("cell " + where + (sum > 100 || items.size() > 2 ? " is over-full"
                                                                                  : " holds halves that do not match"));
      }
      const bool inside = X > region.top && X <= region.bottom && Y > region.left && Y <= region.right;
      if (inside && sum < 100) r.gaps.push_back(where);
    }
  return r;
}

}  // namespace tilesmith::checker
