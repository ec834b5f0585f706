// The solver's solution file read onto the demo puzzle, then a short search
// from the state it built, as "--resume" runs it.
#include <cstddef>
#include <cstdint>
#include <filesystem>

#include "fuzz/support/input_files.h"
#include "fuzz/support/solver_state.h"
#include "solver/search/hledej.h"
#include "solver/search/reseni_soubor.h"

using namespace tilesmith;

namespace {

constexpr int kIterations = 300;

// Runs the search in restricted mode over the demo's region (the window's
// defaults) and stops it after a fixed number of iterations.
class ShortRun : public SearchHost {
 public:
  explicit ShortRun(Stav& s) : s_(s) {}
  Vstupy read_inputs() override {
    Vstupy v;
    v.omezeni = 1;
    return v;
  }
  void process_messages() override {
    if (++iterations_ >= kIterations) s_.bezi = 0;
  }

 private:
  Stav& s_;
  int iterations_ = 0;
};

const Stav& demo_puzzle() {
  static const Stav* const loaded = [] {
    auto* s = new Stav();
    fuzz::load_puzzle(*s, TILESMITH_DEMO_DIR "/zdroj.txt");
    return s;
  }();
  return *loaded;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  demo_puzzle();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The search writes its files into the working folder. Moved there only
  // now: libFuzzer's parent process of -jobs writes its logs where it started.
  [[maybe_unused]] static const bool moved = (std::filesystem::current_path(fuzz::private_folder()), true);
  static Stav* const s = new Stav();
  const std::string path = fuzz::write_input("vstup.txt", fuzz::as_text(data, size));
  *s = demo_puzzle();
  (void)nacti_reseni(*s, path.c_str());
  ShortRun host(*s);
  s->bezi = 1;
  hledej(*s, host, SearchOptions{.snapshot_period = 100});
  return 0;
}
