// The cover engine's checkpoint, and the check that it belongs to a start.
#include <cstddef>
#include <cstdint>

#include "fuzz/support/input_files.h"
#include "solver/cover/zaloha_kryti.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = tilesmith::fuzz::write_input("tilesmith-cover-checkpoint.txt",
                                                        tilesmith::fuzz::sealed(tilesmith::fuzz::as_text(data, size)));
  tilesmith::ZalohaKryti z;
  std::string why;
  (void)tilesmith::je_zaloha_kryti(path);
  // z is filled by the load, so the match runs only after that succeeds. The start it is matched
  // against is made of z's own fields, so both sides hold the same values whatever the input says.
  if (tilesmith::nacti_zalohu_kryti(path, z, why))
    (void)tilesmith::zaloha_patri(z, z.otisk_prvku, z.vstupy, z.nejvic_reseni, z.ocislovat, z.pravidlo, z.semeno, z.celo, why);
  return 0;
}
