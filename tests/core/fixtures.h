// Shared helpers of the core tests: a private working directory, piece files
// written on the fly, and a fully loaded state.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "puzzle/board/matice.h"
#include "puzzle/pieces/hlaseni.h"
#include "puzzle/pieces/indexy.h"
#include "puzzle/pieces/prvky.h"
#include "puzzle/state/stav.h"

namespace tilesmith::testing_core {

// Makes a fresh temporary directory the working directory for the lifetime of
// the object: the loader reads, and the solver writes, relative file names.
class WorkDir {
 public:
  WorkDir() : previous_(std::filesystem::current_path()) {
    std::string templ = (std::filesystem::temp_directory_path() / "tilesmith_core_XXXXXX").string();
    if (!mkdtemp(templ.data())) throw std::runtime_error("mkdtemp failed");
    dir_ = templ;
    std::filesystem::current_path(dir_);
  }
  ~WorkDir() {
    std::error_code ec;
    std::filesystem::current_path(previous_, ec);
    std::filesystem::remove_all(dir_, ec);
  }
  WorkDir(const WorkDir&) = delete;
  WorkDir& operator=(const WorkDir&) = delete;

 private:
  std::filesystem::path previous_;
  std::filesystem::path dir_;
};

inline void write_file(const std::string& name, const std::string& text) {
  std::ofstream out(name, std::ios::binary);
  out << text;
}

inline std::unique_ptr<Stav> new_state() { return std::make_unique<Stav>(); }

// Loads text as the piece file the way the window's creation does, collecting
// the loader's messages. Without the creation reset, stray writes into the
// stack or the open points stay visible. Call inside a WorkDir.
struct Loaded {
  std::unique_ptr<Stav> s = new_state();
  Hlaseni hlaseni;
  int result = 0;
};

inline Loaded load_pieces(const std::string& text, bool creation_reset = true) {
  Loaded l;
  write_file("zdroj.txt", text);
  Stav& s = *l.s;
  napln_matici(s);
  l.result = nacti_prvky(s, "zdroj.txt", &l.hlaseni);
  nacti_hroty(s, &l.hlaseni);
  nacti_diry(s);
  if (creation_reset) vynuluj_pri_vytvoreni(s);
  return l;
}

inline int cell_count(const Prvek& p) {
  int n = 0;
  for (const auto& row : p.bunky)
    for (int v : row) n += v != 0;
  return n;
}

inline int hole_count(const Prvek& p) {
  int n = 0;
  for (int k = 1; k <= kMaxDer; ++k) n += p.diry[k].typ != 0;
  return n;
}

// Length of the spike list of one connection type.
inline int list_length(const Stav& s, int typ) {
  int k = 1;
  while (k < kSlotuHrotu && s.hroty[typ][k].prvek != 0) ++k;
  return k - 1;
}

inline bool all_messages_contain(const Hlaseni& h, const std::string& part) {
  for (const auto& m : h.zpravy)
    if (m.find(part) == std::string::npos) return false;
  return !h.zpravy.empty();
}

inline bool any_message_contains(const Hlaseni& h, const std::string& part) {
  for (const auto& m : h.zpravy)
    if (m.find(part) != std::string::npos) return true;
  return false;
}

}  // namespace tilesmith::testing_core
