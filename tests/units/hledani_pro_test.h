// What the tests of split searches share: a host giving fixed inputs, the
// solution files a run left, inputs written compactly, and a resume.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <map>
#include <string>

#include "solver/search/hledej.h"
#include "solver/search/reseni_soubor.h"
#include "solver/units/zapis_vysledku.h"
#include "tests/fast/stav_pro_test.h"

namespace tilesmith::testy {

// Fixed inputs; stops the search once its count reaches zastavit_po (0: never).
class HostTestu : public SearchHost {
 public:
  HostTestu(Stav& s, const Vstupy& v, int64_t zastavit_po = 0) : s_(s), v_(v), zastavit_po_(zastavit_po) {}
  Vstupy read_inputs() override { return v_; }
  void show_started() override { posledni_ = "started"; }
  void show_iterations(int64_t n) override { posledni_ = std::to_string(n); }
  void show_end(Konec k) override { posledni_ = k == Konec::Hotovo ? "done" : "exhausted"; }
  void process_messages() override {
    if (zastavit_po_ > 0 && s_.pocet_kroku >= zastavit_po_) s_.bezi = 0;
  }
  std::string posledni_;  // the status label, in plain words

 private:
  Stav& s_;
  Vstupy v_;
  int64_t zastavit_po_;
};

// Every solution file a run left in the working directory, and its count.
struct Soubory {
  std::map<std::string, std::string> obsah;
  int64_t kroku = 0;
  std::string stav;  // the status label at the end
};

inline Soubory posbirej(int64_t kroku) {
  Soubory s{{}, kroku, {}};
  for (const auto& f : std::filesystem::directory_iterator("."))
    if (f.path().filename() != "zdroj.txt" && f.path().extension() == ".txt")
      s.obsah[f.path().filename()] = precti(f.path());
  return s;
}

inline Vstupy oblast(int omezeni, std::array<int, 4> rohy, std::array<int, 4> mezery, int x, int y) {
  Vstupy v;
  v.omezeni = omezeni;
  v.zacatek_x = rohy[0], v.zacatek_y = rohy[1], v.konec_x = rohy[2], v.konec_y = rohy[3];
  v.mezera_zacatek_x = mezery[0], v.mezera_zacatek_y = mezery[1];
  v.mezera_konec_x = mezery[2], v.mezera_konec_y = mezery[3];
  v.prvni_bod_x = x, v.prvni_bod_y = y;
  return v;
}

// Resumes s from the stack z, through a solution file as a user would.
inline void obnov(Stav& s, const Zasobnik& z) {
  ASSERT_TRUE(uloz_zasobnik(z, "odkud.txt"));
  ASSERT_TRUE(nacti_reseni(s, "odkud.txt"));
  std::filesystem::remove("odkud.txt");
}

}  // namespace tilesmith::testy
