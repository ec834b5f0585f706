// What the window tests share: a working directory of their own, a small
// piece set, the solver window on the offscreen platform, and a way to act
// from inside the message pump of a running search.
#pragma once

#include <gtest/gtest.h>
#include <QString>
#include <QTimer>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "gui/form.h"
#include "solver/window/Unit1.h"

namespace tilesmith::test {

// Every message the window sent to the error display, oldest first.
std::vector<QString>& zobrazene_chyby();

// Twelve pieces of whole triangles, cells written as "row column" digit
// pairs. From the first point (10, 25) the search tries every first piece and
// ends after kKrokuSady iterations, with at most a handful of pieces laid.
// The first point is a whole triangle, so only orientations whose anchor
// lands on its kind are tried there.
extern const std::vector<std::string> kSada;
constexpr int kPrvniBodX = 10, kPrvniBodY = 25;
constexpr long long kKrokuSady = 2794;

void zapis_sadu(const std::string& soubor = "zdroj.txt");

// The lines of a text file; empty when it cannot be read.
std::vector<std::string> radky(const std::string& soubor);

// The placement stack as solution file lines.
std::vector<std::string> zasobnik(const Stav& s);

// Runs the search from the first point as the terminal runner drives it, for at most kroku iterations
// (mimo_okno.cpp: the units' headers name another zasobnik).
void hledej_mimo_okno(Stav& s, int64_t kroku);

class VlastniAdresar : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

 private:
  std::string puvodni_, adresar_;
};

// The window with the piece set loaded and the first point set inside the
// board. Its pump handles events on every iteration, so that the search's
// progress is seen step by step.
class Okno : public VlastniAdresar {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Creates and shows the window; the piece file is whatever the directory
  // holds. The first point is moved to the piece set's unless told otherwise.
  void vytvor(bool prvni_bod_sady = true);
  // Types the region corners and gaps into their fields and checks the
  // restriction switch.
  void omez_na(int zx, int zy, int kx, int ky, int mzx, int mzy, int mkx, int mky);
  // Clicks Button1 with the mouse.
  void klikni();
  // Calls co at every pump of the running search, until it returns false.
  void pri_pumpe(std::function<bool()> co);

  FormPtr<TForm1> okno;
  std::unique_ptr<QTimer> casovac;
};

}  // namespace tilesmith::test
