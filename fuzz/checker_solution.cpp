// The checker's solution file check, on the demo's pieces and the region the
// demo fills.
#include <cstddef>
#include <cstdint>

#include "fuzz/support/input_files.h"
#include "tools/checker/checker.h"

namespace {

const tilesmith::Stav& demo_pieces() {
  static const tilesmith::checker::PieceReport report =
      tilesmith::checker::check_piece_file(TILESMITH_DEMO_DIR "/zdroj.txt");
  return *report.pieces;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  demo_pieces();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = tilesmith::fuzz::write_input("reseni.txt", tilesmith::fuzz::as_text(data, size));
  (void)tilesmith::checker::check_solution_file(demo_pieces(), path, {.top = 0, .left = 0, .bottom = 17, .right = 35});
  return 0;
}
