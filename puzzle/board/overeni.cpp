/*
 * Checks a filling by laying its placements on a separate board that starts from the empty
 * outline. Each placement adds its codes to the cells, and only finish, called after the last one,
 * judges what the cells hold together. Problems make the filling invalid, while gaps only make it
 * incomplete. The same check serves a stack in memory and a solution file read back from disk.
 */
#include "puzzle/board/overeni.h"

#include <cstdint>
#include <filesystem>
#include <sstream>

#include "puzzle/board/matice.h"
#include "puzzle/files/radkovy_vstup.h"
#include "puzzle/pieces/natoceni.h"

namespace tilesmith {
namespace {

// Codes that make 100 together, such as 15 and 85, are on the same list, because both halves of a
// cut lie in one triangle.
bool up_half(int c) { return c == 5 || c == 15 || c == 25 || c == 75 || c == 85 || c == 95; }
bool down_half(int c) { return c == 10 || c == 20 || c == 30 || c == 70 || c == 80 || c == 90; }

std::string cell_name(int64_t x, int64_t y) { return "(" + std::to_string(x) + ", " + std::to_string(y) + ")"; }

}  // namespace

OblastKontroly oblast_vstupu(const Vstupy& v) {
  if (v.omezeni != 1) return {};
  return {v.zacatek_x,        v.zacatek_y,        v.konec_x,        v.konec_y,
          v.mezera_zacatek_x, v.mezera_zacatek_y, v.mezera_konec_x, v.mezera_konec_y};
}

VlastniDeska::VlastniDeska(const Stav& pieces, KontrolaVyplne& r)
    : pieces_(pieces), r_(r), cells_(kRadkuMatice * kSloupcuMatice) {
  for (int x = 0; x < kRadkuMatice; ++x)
    for (int y = 0; y < kSloupcuMatice; ++y) cell(x, y).board = hodnota_prazdne_desky(x, y);
}

void VlastniDeska::lay(const std::string& where, int p, int ax, int ay, int o) {
  const std::string piece = "piece " + std::to_string(p);
  ++r_.placements;
  if (p < 1 || p > kPocetPrvku || o < 1 || o > kPocetNatoceni)
    return problem(where + piece + " orientation " + std::to_string(o) + " does not exist");
  // A repeated piece is reported but still laid, so the cells it overlaps are reported by finish
  // as well.
  if (seen_[p]) problem(where + piece + " placed twice");
  seen_[p] = 1;
  if (!na_matici(ax, ay)) return problem(where + piece + " has its anchor off the board at " + cell_name(ax, ay));
  const Prvek& rec = pieces_.prvky[p][o];
  if (rec.kotva_x == 0) return problem(where + piece + " has no cells");
  // A turned piece keeps every triangle on its own kind; on the other kind
  // it would be the piece's mirror image, whole triangles and halves alike.
  if (!kotva_na_svem_druhu(rec, ax, ay))
    return problem(where + piece + " orientation " + std::to_string(o) +
                   " puts its triangles on the other kind of triangle (anchor at " + cell_name(ax, ay) +
                   "): a mirror image");
  for (int i = 1; i <= 6; ++i)
    for (int j = 1; j <= 10; ++j) {
      const int c = rec.bunky[i][j];
      if (c == 0) continue;
      // The anchor's grid cell lands on (ax, ay): with the anchor at grid (2, 3) laid on (10, 20),
      // grid cell (3, 5) lands on (11, 22).
      const int X = ax + i - rec.kotva_x, Y = ay + j - rec.kotva_y;  // small: the anchor is on the board
      if (!uvnitr_ramu(X, Y)) {
        problem(where + piece + " lies off the board at " + cell_name(X, Y));
        continue;
      }
      const bool up = (X + Y) % 2 == 1;
      if ((up_half(c) && !up) || (down_half(c) && up))
        problem(where + piece + " puts half " + std::to_string(c) + " on the other kind of triangle at " +
                cell_name(X, Y));
      cell(X, Y).laid.push_back(c);
    }
}

void VlastniDeska::finish(const OblastKontroly& region) {
  // The start bounds are exclusive: top 4 with gap 2 gives 6, so row 7 is the first that must be
  // full. Widening to 64 bits before the sum keeps extreme inputs from overflowing.
  const int64_t first_row = int64_t{region.top} + region.gap_top, last_row = int64_t{region.bottom} - region.gap_bottom;
  const int64_t first_col = int64_t{region.left} + region.gap_left, last_col = int64_t{region.right} - region.gap_right;
  for (int X = 0; X < kRadkuMatice; ++X)
    for (int Y = 0; Y < kSloupcuMatice; ++Y) {
      // A copy, so that adding the outline's code leaves the laid list alone.
      std::vector<int> items = cell(X, Y).laid;
      if (cell(X, Y).board != 0) items.push_back(cell(X, Y).board);
      int64_t sum = 0;
      for (int c : items) sum += c;
      if (items.size() > 1) {
        // Only the two halves of one cut fill a cell together.
        const bool pair = items.size() == 2 && sum == 100 && items[0] != 100 && items[1] != 100;
        if (!pair)
          problem("cell " + cell_name(X, Y) +
                  (sum > 100 || items.size() > 2 ? " is over-full" : " holds halves that do not match"));
      }
      const bool inside = X > first_row && X <= last_row && Y > first_col && Y <= last_col;
      // A lone half counts as a gap, not as a problem.
      if (inside && sum < 100) r_.gaps.push_back(cell_name(X, Y));
    }
}

KontrolaVyplne zkontroluj_zasobnik(const Stav& pieces, const std::vector<Umisteni>& zasobnik,
                                   const OblastKontroly& region) {
  KontrolaVyplne r;
  VlastniDeska deska(pieces, r);
  for (std::size_t k = 0; k < zasobnik.size(); ++k) {
    const Umisteni& u = zasobnik[k];
    deska.lay("placement " + std::to_string(k + 1) + ": ", u.prvek, u.x, u.y, u.natoceni);
  }
  deska.finish(region);
  return r;
}

int zbytek_na_disku(const Stav& pieces, const Vstupy& v, const char* jmeno) {
  std::error_code chyba;
  // symlink_status does not follow links, so a dangling link still counts as an existing file.
  if (!std::filesystem::exists(std::filesystem::symlink_status(jmeno, chyba))) return kZadnyZbytek;
  RadkovyVstup in;
  if (!in.otevri(jmeno)) return -1;
  std::vector<Umisteni> z;
  for (std::string radek; in.dalsi(radek);) {
    if (radek.find_first_not_of(" \t") == std::string::npos) continue;
    std::istringstream slova(radek);
    Umisteni u;
    std::string navic;
    // A line must hold exactly four whole numbers, in the order piece, x, y, orientation. Anything
    // after them, or more lines than there are pieces, makes the file invalid.
    if (!(slova >> u.prvek >> u.x >> u.y >> u.natoceni) || (slova >> navic) || z.size() >= kPocetPrvku) return -1;
    z.push_back(u);
  }
  // The loop also ends on a read error, so this keeps a partly read file from passing as a shorter
  // filling.
  if (!in.chyba().empty()) return -1;
  // A file without placements is valid here, and every cell of the region that the outline leaves
  // unfilled counts as a gap.
  const KontrolaVyplne r = zkontroluj_zasobnik(pieces, z, oblast_vstupu(v));
  return r.valid() ? static_cast<int>(r.gaps.size()) : -1;
}

}  // namespace tilesmith
