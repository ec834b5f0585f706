/*
 * Gives each window test a fresh temporary directory holding a piece file, and the means to fill
 * in the form, click it and act while its search runs. SetUp enters the directory and writes the
 * pieces before a test calls vytvor. A test then usually registers a callback with pri_pumpe and
 * calls klikni, whose click starts the search. TearDown undoes these steps in reverse.
 */
#include "tests/window/okno_fixture.h"

#include <unistd.h>
#include <QTest>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace tilesmith::test {

// A function-local static is built on first use, so main's error handler and the tests share one
// list whatever the order of initialisation.
std::vector<QString>& zobrazene_chyby() {
  static std::vector<QString> chyby;
  return chyby;
}

const std::vector<std::string> kSada = {
    "11 12 13 21 22",          "15 16 24 25 26 27",    "13 14 23 24",          "11 12 13 14 21",
    "17 27 28 36 37 38 47",    "31 41 42 43",          "24 31 32 33 34 41 42", "12 13 14 15",
    "25 26 27 34 35 36 37 47", "23 24 25 26 33 34 43", "17 18 27 28 38",       "35 37 45 46 47 48",
};

void zapis_sadu(const std::string& soubor) {
  std::ofstream out(soubor);
  // Each cell takes three characters, row digit, column digit and a blank, hence the step of 3.
  // The first piece, "11 12 ...", gives the lines "1 1 1 100" and "1 1 2 100" first.
  for (std::size_t p = 0; p < kSada.size(); ++p)
    for (std::size_t i = 0; i + 1 < kSada[p].size(); i += 3)
      out << p + 1 << ' ' << kSada[p][i] << ' ' << kSada[p][i + 1] << " 100\n";
}

std::vector<std::string> radky(const std::string& soubor) {
  std::vector<std::string> vysledek;
  std::ifstream in(soubor);
  for (std::string r; std::getline(in, r);) vysledek.push_back(r);
  return vysledek;
}

std::vector<std::string> zasobnik(const Stav& s) {
  std::vector<std::string> vysledek;
  // The stack is read from index 1 up to and including stupen; with stupen 0 the result is empty.
  for (int i = 1; i <= s.stupen; ++i) {
    const Umisteni& u = s.reseni[i];
    vysledek.push_back(std::to_string(u.prvek) + ' ' + std::to_string(u.x) + ' ' + std::to_string(u.y) + ' ' +
                       std::to_string(u.natoceni));
  }
  return vysledek;
}

void VlastniAdresar::SetUp() {
  puvodni_ = std::filesystem::current_path().string();
  // mkdtemp replaces the six X characters in place, so it needs this writable string, which
  // afterwards holds the real path.
  std::string vzor = (std::filesystem::temp_directory_path() / "window_test_XXXXXX").string();
  ASSERT_NE(mkdtemp(vzor.data()), nullptr);
  adresar_ = vzor;
  std::filesystem::current_path(adresar_);
}

void VlastniAdresar::TearDown() {
  // Leave the directory before deleting it, or the process would stand in a directory that is
  // gone.
  std::filesystem::current_path(puvodni_);
  std::filesystem::remove_all(adresar_);
}

void Okno::SetUp() {
  VlastniAdresar::SetUp();
  zobrazene_chyby().clear();
  zapis_sadu();
}

void Okno::TearDown() {
  // The timer goes first because its callback may use the window, and the directory last.
  casovac.reset();
  okno.reset();
  VlastniAdresar::TearDown();
}

void Okno::vytvor(bool prvni_bod_sady) {
  okno = TForm::Create<TForm1>();
  okno->nastav_pumpu(1, 0, 0);
  if (prvni_bod_sady) {
    okno->Edit10.SetText(QString::number(kPrvniBodX));
    okno->Edit11.SetText(QString::number(kPrvniBodY));
  }
  okno->Show();
}

void Okno::omez_na(int zx, int zy, int kx, int ky, int mzx, int mzy, int mkx, int mky) {
  // The pairs follow the parameters, not the field numbers: the first corner goes to Edit4 and
  // Edit5, the second to Edit2 and Edit3.
  const std::vector<std::pair<TEdit*, int>> pole = {{&okno->Edit4, zx},  {&okno->Edit5, zy},  {&okno->Edit2, kx},
                                                    {&okno->Edit3, ky},  {&okno->Edit8, mzx}, {&okno->Edit9, mzy},
                                                    {&okno->Edit6, mkx}, {&okno->Edit7, mky}};
  for (const auto& [e, hodnota] : pole) e->SetText(QString::number(hodnota));
  okno->CheckBox1.SetChecked(true);
}

void Okno::klikni() { QTest::mouseClick(okno->Button1.Widget(), Qt::LeftButton); }

void Okno::pri_pumpe(std::function<bool()> co) {
  casovac = std::make_unique<QTimer>();
  // With interval 0 the timer fires whenever events are processed, which the running search does
  // through its pump. The callback is kept by copy, but locals it captures by reference must
  // outlive the timer's use.
  casovac->setInterval(0);
  QObject::connect(casovac.get(), &QTimer::timeout, [this, co] {
    if (!co()) casovac->stop();
  });
  casovac->start();
}

}  // namespace tilesmith::test
