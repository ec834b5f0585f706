// The checker's piece file check, the solver's loader included.
#include <cstddef>
#include <cstdint>

#include "fuzz/support/input_files.h"
#include "tools/checker/checker.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = tilesmith::fuzz::write_input("zdroj.txt", tilesmith::fuzz::as_text(data, size));
  (void)tilesmith::checker::check_piece_file(path);
  return 0;
}
