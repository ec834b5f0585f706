// The viewer's piece and solution readers and the orientations it rebuilds
// for every placement it draws. One input holds both files (see
// split_pieces_and_solution).
#include <cstddef>
#include <cstdint>
#include <vector>

#include "fuzz/support/input_files.h"
#include "puzzle/files/cteni.h"
#include "puzzle/pieces/natoceni_zaznamu.h"

namespace {

void ignore(const std::string&) {}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto [pieces, solution] = tilesmith::fuzz::split_pieces_and_solution(tilesmith::fuzz::as_text(data, size));
  const std::string piece_path = tilesmith::fuzz::write_input("zdroj.txt", pieces);
  const std::string solution_path = tilesmith::fuzz::write_input("reseni.txt", solution);

  std::vector<tilesmith::Bunka> cells;
  std::vector<tilesmith::Umisteni> placements;
  // A refused file is an answer; the records read before it are still drawn.
  std::string why;
  if (tilesmith::Nacti_bunky(piece_path, cells, why, ignore))
    (void)tilesmith::Nacti_umisteni(solution_path, placements, why, ignore);
  for (const tilesmith::Umisteni& u : placements) (void)tilesmith::Napln_prvek(cells, u.prvek, u.natoceni);
  return 0;
}
