/*
 * Judges a piece file, and then a solution file against its pieces, gathering problems as text
 * instead of stopping at the first. Accepted lines fill orientation 1 of each piece; the other
 * orientations, the lookup lists and the limit counts follow in that order, since each step reads
 * what the one before stored. The resulting state goes back to the caller, who hands it to the
 * solution check, where every line is laid on a separate board and the region is judged last.
 */
#include "tools/checker/checker.h"

#include <cstdint>

#include "puzzle/board/matice.h"
#include "puzzle/board/overeni.h"
#include "puzzle/files/radkovy_vstup.h"
#include "puzzle/pieces/indexy.h"
#include "puzzle/pieces/natoceni.h"
#include "puzzle/pieces/pravidla.h"
#include "puzzle/pieces/prvky.h"
#include "solver/search/prvni_kus.h"
#include "tools/checker/input.h"

namespace tilesmith::checker {
namespace {

// Code 100 is in neither of these two lists, as it is accepted on both kinds of triangle.
bool up_half(int c) { return c == 5 || c == 15 || c == 25 || c == 75 || c == 85 || c == 95; }
bool down_half(int c) { return c == 10 || c == 20 || c == 30 || c == 70 || c == 80 || c == 90; }

// Checks one line of a piece file; true when it may be stored.
bool check_piece_line(const std::string& where, const std::string& line, int (&v)[4],
                      std::vector<std::string>& problems) {
  std::string why;
  if (!parse_four(line, v, why)) {
    problems.push_back(where + why);
    return false;
  }
  const auto [p, x, y, c] = v;
  // The list also holds problems of earlier lines, so only growth past this size shows that the
  // present line is bad.
  const std::size_t before = problems.size();
  if (p < 1 || p > kPocetPrvku) problems.push_back(where + "piece " + std::to_string(p) + " outside 1..209");
  if (x < 1 || x > 4) problems.push_back(where + "row " + std::to_string(x) + " outside 1..4");
  if (y < 1 || y > 8) problems.push_back(where + "column " + std::to_string(y) + " outside 1..8");
  if (c != 100 && !up_half(c) && !down_half(c)) {
    problems.push_back(where + "code " + std::to_string(c) + " is no cell code");
  } else if (problems.size() == before) {
    // Row 1, column 2 sums to 3, so that triangle points down: code 10 passes there and code 5 is
    // reported.
    const bool up = (x + y) % 2 == 0;  // x and y are small here
    if ((up_half(c) && !up) || (down_half(c) && up))
      problems.push_back(where + "code " + std::to_string(c) + " on the wrong kind of triangle");
  }
  return problems.size() == before;
}

// Builds the six orientations of every piece from the file's cells, as the
// solver's loader does, and reports what the loader would refuse.
void build_pieces(const std::string& path, Stav& s, std::vector<std::string>& problems) {
  for (int p = 1; p <= kPocetPrvku; ++p) {
    // The orientations wait here until all are built, so that a refusal in one can still void the
    // whole piece.
    Prvek built[kPocetNatoceni + 1];
    bool refused = false;
    for (int o = kPocetNatoceni; o >= 1 && !refused; --o) {
      if (!postav_natoceni(s, p, o, built[o])) {
        problems.push_back(citelne(path, 4096) + ": piece " + std::to_string(p) + " in orientation " +
                           std::to_string(o) + " reaches beyond row 6 or column 10");
        refused = true;
      }
    }
    // Orientation 1 last: the others are built from the file's cells it holds.
    for (int o = kPocetNatoceni; o >= 1; --o) {
      // A refused piece keeps its numbers but no cells in any orientation, so one message covers
      // it and the steps below find nothing of it to count.
      if (refused) {
        built[o] = Prvek{};
        built[o].prvek = p, built[o].natoceni = o;
      }
      s.prvky[p][o] = built[o];
    }
  }
  // The lists are filled from the stored records, so this must follow the loop over all pieces.
  Hlaseni index;
  nacti_hroty(s, &index);
  nacti_diry(s);
  problems.insert(problems.end(), index.zpravy.begin(), index.zpravy.end());
}

// The limits the solver does not enforce on its own records, checked again.
void check_built(const Stav& s, std::vector<std::string>& problems) {
  // Counted over all pieces and orientations together, since the limit belongs to the type and not
  // to a piece.
  int per_type[kPocetTypu + 1] = {};
  for (int p = 1; p <= kPocetPrvku; ++p)
    for (int o = 1; o <= kPocetNatoceni; ++o) {
      const Prvek& rec = s.prvky[p][o];
      const int holes = spocitej_diry(rec);
      if (holes > kMaxDer)
        problems.push_back("piece " + std::to_string(p) + " orientation " + std::to_string(o) + " has " +
                           std::to_string(holes) + " holes, more than 4");
      for (int x = 1; x <= 6; ++x)
        for (int y = 1; y <= 10; ++y)
          if (rec.bunky[x][y] != 0) projdi_pravidla(rec.bunky, x, y, false, [&](int t) { ++per_type[t]; });
    }
  // The limit is one below the slot count: 299 candidates pass, 300 are reported.
  for (int t = 1; t <= kPocetTypu; ++t)
    if (per_type[t] > kSlotuHrotu - 1)
      problems.push_back("connection type " + std::to_string(t) + " has " + std::to_string(per_type[t]) +
                         " candidates, more than 299");
}

}  // namespace

PieceReport check_piece_file(const std::string& path) {
  PieceReport r;
  r.pieces = std::make_unique<Stav>();
  Stav& s = *r.pieces;
  napln_matici(s);
  std::string error;
  const bool read = read_input(
      path,
      [&](long n, const std::string& line) {
        int v[4];
        if (!check_piece_line(at(path, n), line, v, r.problems)) return;
        // A cell named twice keeps the code of its last line, with no message.
        s.prvky[v[0]][1].bunky[v[1]][v[2]] = v[3];
        s.prvky[v[0]][1].prvek = v[0];
      },
      error);
  // Reading can fail halfway. The partly filled pieces are dropped, which also ends the life of s,
  // while problems of lines already read stay in front of the error. Callers must test pieces for
  // null before checking a solution.
  if (!read) {
    r.problems.push_back(error);
    r.pieces.reset();
    return r;
  }
  // Goes on even when lines were refused: these were not stored, so one run reports the remaining
  // problems too.
  build_pieces(path, s, r.problems);
  check_built(s, r.problems);
  return r;
}

bool region_valid(const Region& r, std::string& why) {
  struct Field {
    const char* name;
    int value, most;
  };
  // Corners and gaps may be 0, because filling starts one past corner plus gap.
  const int rows = kRadkuMatice - 1, columns = kSloupcuMatice - 1;
  const Field fields[] = {
      {"region ZX", r.top, rows},      {"region ZY", r.left, columns},    {"region KX", r.bottom, rows},
      {"region KY", r.right, columns}, {"gap MZX", r.gap_top, rows},      {"gap MZY", r.gap_left, columns},
      {"gap MKX", r.gap_bottom, rows}, {"gap MKY", r.gap_right, columns},
  };
  for (const Field& f : fields)
    if (f.value < 0 || f.value > f.most)
      return why = std::string(f.name) + " " + std::to_string(f.value) + " is outside 0.." + std::to_string(f.most),
             false;
  // Every value is small now: the sums cannot overflow.
  const int first_row = r.top + r.gap_top + 1, last_row = r.bottom - r.gap_bottom;
  // Corners 0 0 20 40 with gaps 0 0 3 5 give rows 1..17 and columns 1..35. Equal ends pass, as one
  // row or column is still left.
  const int first_column = r.left + r.gap_left + 1, last_column = r.right - r.gap_right;
  if (first_row > last_row)
    return why = "no row to fill: rows " + std::to_string(first_row) + ".." + std::to_string(last_row), false;
  if (first_column > last_column)
    return why = "no column to fill: columns " + std::to_string(first_column) + ".." + std::to_string(last_column),
           false;
  return true;
}

namespace {

// Hands each non-blank line of a solution file to the shared board.
void lay_line(VlastniDeska& board, KontrolaVyplne& r, const std::string& where, const std::string& line) {
  // The \r makes empty lines with CRLF endings count as blank. Piece files have no such exception:
  // a blank line there is reported as having fewer than four numbers.
  if (line.find_first_not_of(" \t\r") == std::string::npos) return;
  int v[4];
  std::string why;
  if (!parse_four(line, v, why)) return r.problems.push_back(where + why);
  board.lay(where, v[0], v[1], v[2], v[3]);
}

}  // namespace

// The region is used as given, so it must have passed region_valid first, as parse_check_command
// ensures.
SolutionReport check_solution_file(const Stav& pieces, const std::string& path, const Region& region) {
  SolutionReport r;
  VlastniDeska board(pieces, r);
  std::string error;
  if (!read_input(
          path, [&](long n, const std::string& line) { lay_line(board, r, at(path, n), line); }, error)) {
    // Findings from lines laid before the failure are thrown away, so a refused file reports its
    // reason alone.
    r = SolutionReport{};
    r.problems.push_back(error);
    r.unreadable = true;
    return r;
  }
  // Coverage can be judged only once every placement has been laid.
  board.finish(region);
  return r;
}

}  // namespace tilesmith::checker
