// Loading a puzzle into a state inside a temporary working directory.
#pragma once

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "puzzle/board/matice.h"
#include "puzzle/pieces/indexy.h"
#include "puzzle/pieces/prvky.h"

namespace tilesmith::testy {

// A fresh directory that becomes the working directory for the test's life.
class DocasnyAdresar {
 public:
  explicit DocasnyAdresar(const std::string& jmeno)
      : puvodni_(std::filesystem::current_path()),
        cesta_(std::filesystem::temp_directory_path() / ("tilesmith-" + jmeno + "-" + std::to_string(::getpid()))) {
    // A directory of this name left by an earlier user with the same process id is deleted first,
    // so its files cannot mix with the new ones.
    std::filesystem::remove_all(cesta_);
    std::filesystem::create_directories(cesta_);
    std::filesystem::current_path(cesta_);
  }
  ~DocasnyAdresar() {
    // The old working directory comes back first, so the process does not stand in a directory
    // being deleted.
    std::filesystem::current_path(puvodni_);
    std::filesystem::remove_all(cesta_);
  }
  const std::filesystem::path& cesta() const { return cesta_; }

 private:
  std::filesystem::path puvodni_, cesta_;
};

inline std::unique_ptr<Stav> nacti_hadanku(const std::string& text_prvku) {
  // The temporary stream closes at the end of this statement, so the text is fully written before
  // the loaders run.
  std::ofstream("zdroj.txt") << text_prvku;
  auto s = std::make_unique<Stav>();
  napln_matici(*s);
  nacti_prvky(*s);
  nacti_hroty(*s);
  nacti_diry(*s);
  vynuluj_pri_vytvoreni(*s);
  return s;
}

// A file that cannot be opened gives an empty string, just as an empty file does.
inline std::string precti(const std::filesystem::path& p) {
  std::ifstream in(p);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace tilesmith::testy
