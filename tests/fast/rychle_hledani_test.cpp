// The fast search against the plain reading of the rules: the same answer of
// the fit test for every candidate, and the same whole search, iteration for
// iteration, with the same files and the same label texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "puzzle/board/kontrola.h"
#include "solver/search/hledej.h"
#include "solver/search/reseni_soubor.h"
#include "solver/search/rychla_kontrola.h"
#include "tests/fast/nahodne_prvky.h"
#include "tests/fast/rodiny.h"
#include "tests/fast/stav_pro_test.h"

namespace tilesmith {
namespace {

#if defined(TILESMITH_SANITIZED)
constexpr int64_t kKroku = 20'000;  // the sanitizer build runs the same paths, shorter
constexpr int64_t kKrokuRodiny = 5'000;
#else
constexpr int64_t kKroku = 1'000'000;
constexpr int64_t kKrokuRodiny = 150'000;
#endif

// Records a fingerprint of the stack after every iteration and every label text.
class ZapisovaciHost : public SearchHost {
 public:
  ZapisovaciHost(Stav& s, Vstupy v, int64_t max_kroku) : s_(s), v_(v), max_(max_kroku) {}
  Vstupy read_inputs() override { return v_; }
  void show_started() override { popisky.push_back("3:started"); }
  void show_iterations(int64_t n) override { popisky.push_back("3:" + std::to_string(n)); }
  void show_degree(int d) override { popisky.push_back("5:" + std::to_string(d)); }
  void show_end(Konec k) override { popisky.push_back(k == Konec::Hotovo ? "3:done" : "3:exhausted"); }
  void process_messages() override {
    uint64_t h = 1469598103934665603ull;
    auto mix = [&](int64_t v) { h = (h ^ static_cast<uint64_t>(v)) * 1099511628211ull; };
    mix(s_.stupen);
    mix(s_.pocet_volnych);
    mix(s_.dalsi_kandidat);
    for (int i = 1; i <= s_.stupen; ++i) {
      mix(s_.reseni[i].prvek), mix(s_.reseni[i].x), mix(s_.reseni[i].y), mix(s_.reseni[i].natoceni);
    }
    stopa.push_back(h);
    if (s_.pocet_kroku >= max_) s_.bezi = 0;
  }
  std::vector<uint64_t> stopa;
  std::vector<std::string> popisky;

 private:
  Stav& s_;
  Vstupy v_;
  int64_t max_;
};

struct Beh {
  std::vector<uint64_t> stopa;
  std::vector<std::string> popisky;
  std::map<std::string, std::string> soubory;
};

using Hledani = int (*)(Stav&, SearchHost&, const SearchOptions&);

Beh dobeh(Hledani hledani, Stav& s, const Vstupy& v, int64_t kroku, const std::filesystem::path& adresar);

Beh spust(Hledani hledani, const std::string& prvky, const Vstupy& v, int64_t kroku, const std::string& obnovit = {}) {
  testy::DocasnyAdresar adresar("rychle");
  auto s = testy::nacti_hadanku(prvky);
  if (!obnovit.empty()) {
    std::ofstream("start.txt") << obnovit;
    nacti_reseni(*s, "start.txt");
  }
  return dobeh(hledani, *s, v, kroku, adresar.cesta());
}

// Runs the search on s and collects its trace, labels and files.
Beh dobeh(Hledani hledani, Stav& s, const Vstupy& v, int64_t kroku, const std::filesystem::path& adresar) {
  ZapisovaciHost host(s, v, kroku);
  s.bezi = 1;
  SearchOptions volby;
  volby.snapshot_period = std::max<int64_t>(kroku / 4, 1);
  hledani(s, host, volby);
  Beh beh{std::move(host.stopa), std::move(host.popisky), {}};
  for (const auto& f : std::filesystem::directory_iterator(adresar))
    if (f.path().filename() != "zdroj.txt") beh.soubory[f.path().filename().string()] = testy::precti(f.path());
  return beh;
}

void porovnej(const Beh& pravidla, const Beh& rychle) {
  ASSERT_EQ(pravidla.stopa.size(), rychle.stopa.size());
  for (size_t i = 0; i < pravidla.stopa.size(); ++i)
    ASSERT_EQ(pravidla.stopa[i], rychle.stopa[i]) << "first difference after iteration " << i + 1;
  EXPECT_EQ(pravidla.popisky, rychle.popisky);
  EXPECT_EQ(pravidla.soubory, rychle.soubory);
}

TEST(RychleHledani, StejnaStopaNaPrazdneDesce) {
  const std::string prvky = testy::nahodny_soubor_prvku(7);
  const Beh a = spust(&hledej_podle_pravidel, prvky, {}, kKroku);
  const Beh b = spust(&hledej, prvky, {}, kKroku);
  EXPECT_EQ(a.stopa.size(), size_t(kKroku));
  porovnej(a, b);
}

TEST(RychleHledani, StejnaStopaSOmezenim) {
  const std::string prvky = testy::nahodny_soubor_prvku(11, 5, 55);
  Vstupy v;
  v.omezeni = 1;
  v.konec_x = 6, v.konec_y = 26, v.mezera_konec_x = 1, v.mezera_konec_y = 3;
  const Beh a = spust(&hledej_podle_pravidel, prvky, v, kKroku);
  const Beh b = spust(&hledej, prvky, v, kKroku);
  porovnej(a, b);
  EXPECT_TRUE(a.soubory.count("big.txt"));
}

TEST(RychleHledani, StejnaStopaPoObnoveni) {
  const std::string prvky = testy::nahodny_soubor_prvku(23);
  // A mid-search stack of the plain search, then both searches resume from it.
  const Beh zacatek = spust(&hledej_podle_pravidel, prvky, {}, 5000);
  const std::string stack = zacatek.soubory.at("tuton.txt");
  ASSERT_FALSE(stack.empty());
  const Beh a = spust(&hledej_podle_pravidel, prvky, {}, kKroku, stack);
  const Beh b = spust(&hledej, prvky, {}, kKroku, stack);
  porovnej(a, b);
}

// Every puzzle family of the speed benchmark, from an empty board and from
// its deep start: the same search, iteration for iteration.
class Rodiny : public testing::TestWithParam<std::tuple<testy::Rodina, bool>> {};

const std::string kDataRodin = std::string(TILESMITH_SOURCE_DIR) + "/bench/data/families";

Beh spust_rodinu(Hledani hledani, const testy::Rodina& r, bool hluboko) {
  testy::DocasnyAdresar adresar(std::string("rodina-") + r.jmeno);
  auto s = testy::nacti_rodinu(kDataRodin, r, hluboko);
  if (!s) {
    ADD_FAILURE() << r.jmeno << " cannot be loaded";
    return {};
  }
  return dobeh(hledani, *s, testy::vstupy_rodiny(r), kKrokuRodiny, adresar.cesta());
}

TEST_P(Rodiny, StejnaStopa) {
  const auto& [rodina, hluboko] = GetParam();
  const Beh a = spust_rodinu(&hledej_podle_pravidel, rodina, hluboko);
  const Beh b = spust_rodinu(&hledej, rodina, hluboko);
  EXPECT_EQ(a.stopa.size(), size_t(kKrokuRodiny)) << "the search should not end this early";
  porovnej(a, b);
}

INSTANTIATE_TEST_SUITE_P(Vsechny, Rodiny, testing::Combine(testing::ValuesIn(testy::kRodiny), testing::Bool()),
                         [](const auto& info) {
                           std::string jmeno = std::string(std::get<0>(info.param).jmeno) +
                                               (std::get<1>(info.param) ? "_deep" : "_empty");
                           for (char& c : jmeno)
                             if (c == '-') c = '_';
                           return jmeno;
                         });

// Tables whose open points remember the refusals of another puzzle's
// search: a refusal is read again, never trusted, so the search is the same.
RychlaKontrola* g_tabulky_s_pameti = nullptr;

int hledej_s_pameti(Stav& s, SearchHost& host, const SearchOptions& volby) {
  SearchOptions v = volby;
  v.tabulky = g_tabulky_s_pameti;
  return hledej(s, host, v);
}

TEST(RychleHledani, StejnaStopaSOdmitnutimiJineHadanky) {
  auto tabulky = std::make_unique<RychlaKontrola>();
  g_tabulky_s_pameti = tabulky.get();
  spust_rodinu(&hledej_s_pameti, testy::kRodiny[2], true);  // cut-many-halves fills the memory
  const testy::Rodina& r = testy::kRodiny[0];               // cut-few-halves reads it
  const Beh a = spust_rodinu(&hledej_podle_pravidel, r, false);
  const Beh b = spust_rodinu(&hledej_s_pameti, r, false);
  g_tabulky_s_pameti = nullptr;
  porovnej(a, b);
}

// The committed deep starts are the stacks the search reaches.
TEST(RodinyData, HlubokeStartyOdpovidajiHledani) {
  for (const testy::Rodina& r : testy::kRodiny) {
    testy::DocasnyAdresar adresar(std::string("hloubka-") + r.jmeno);
    EXPECT_EQ(testy::dosazeny_zasobnik(kDataRodin, r), testy::precti(testy::cesta_hloubky(kDataRodin, r))) << r.jmeno;
  }
}

// Every candidate of the current point, and positions around it, at many states
// of a plain search: both fit tests answer alike.
class KontrolaHost : public SearchHost {
 public:
  KontrolaHost(Stav& s, int64_t max_kroku) : s_(s), max_(max_kroku) {}
  Vstupy read_inputs() override {
    Vstupy v;
    v.konec_x = 25;  // the closing check sees a region the board fills only in part
    return v;
  }
  void process_messages() override {
    if (s_.pocet_kroku >= max_) s_.bezi = 0;
    if (s_.pocet_kroku % 7 != 0) return;
    rychla_->priprav(s_);
    rychla_->srovnej_desku(s_);
    const int px = s_.pozice_x, py = s_.pozice_y;
    for (int k = 0; k < 60; ++k) {
      const int p = 1 + int(rng_() % kPocetPrvku), o = 1 + int(rng_() % kPocetNatoceni);
      s_.pozice_x = px + int(rng_() % 9) - 4;
      s_.pozice_y = py + int(rng_() % 13) - 6;
      if (k % 10 == 0) s_.pozice_x = int(rng_() % 40) - 4, s_.pozice_y = int(rng_() % 64) - 4;
      const Prvek& kus = s_.prvky[p][o];
      ++porovnano;
      if (kontrola(s_, kus)) ++prijato;
      ASSERT_EQ(kontrola(s_, kus), rychla_->kontrola(s_, kus))
          << "piece " << p << " orientation " << o << " at " << s_.pozice_x << "," << s_.pozice_y;
    }
    s_.pozice_x = px, s_.pozice_y = py;
  }
  int64_t porovnano = 0, prijato = 0;

 private:
  Stav& s_;
  int64_t max_;
  std::mt19937 rng_{5};
  std::unique_ptr<RychlaKontrola> rychla_ = std::make_unique<RychlaKontrola>();
};

TEST(RychlaKontrolaTest, OdpovidaJakoPravidla) {
  int64_t porovnano = 0, prijato = 0;
  for (uint32_t seed : {3u, 17u, 29u, 41u}) {
    testy::DocasnyAdresar adresar("kontrola");
    auto s = testy::nacti_hadanku(testy::nahodny_soubor_prvku(seed, 4 + seed % 2, 60));
    KontrolaHost host(*s, 3000);
    s->bezi = 1;
    hledej_podle_pravidel(*s, host, {});
    porovnano += host.porovnano, prijato += host.prijato;
  }
  EXPECT_GT(prijato, 0) << "the sample should hold accepted candidates too";
  EXPECT_GT(porovnano, prijato);
}

// The seal test reads the window's cells away from the piece as bit rows
// and passes a full cell, or an empty one with an empty neighbour across an
// edge, without its rule. On a full board with one piece of whole cells laid
// on empty cells, a pocket of empty cells away from it decides the answer.
struct Kapsa {
  const char* jmeno;
  std::vector<std::pair<int, int>> bunky;  // from the pocket's corner, an up cell
  int ocekavano;
};

TEST(RychlaKontrolaTest, KapsaDalekoOdKusuRozhoduje) {
  const Kapsa kapsy[] = {
      {"a lone empty cell", {{0, 0}}, 0},
      {"two cells side by side", {{0, 0}, {0, 1}}, 1},
      {"an up cell and the cell below, across its edge", {{0, 0}, {1, 0}}, 1},
      {"an up cell and the cell above, not across an edge", {{0, 0}, {-1, 0}}, 0},
      {"the same two beside an empty pair", {{0, 0}, {-1, 0}, {-1, 1}}, 0},
  };
  testy::DocasnyAdresar adresar("kapsa");
  auto s = testy::nacti_hadanku(testy::nahodny_soubor_prvku(9, 4, 0));  // whole cells only
  auto rychla = std::make_unique<RychlaKontrola>();
  rychla->priprav(*s);
  const Prvek& kus = s->prvky[1][1];
  s->pozice_x = 10, s->pozice_y = 20;
  const int bx = s->pozice_x - kus.kotva_x, by = s->pozice_y - kus.kotva_y;
  auto kusu_blizko = [&](int i, int j) {  // a piece cell within two columns and a row
    for (int di = -1; di <= 1; ++di)
      for (int dj = -2; dj <= 2; ++dj) {
        const int a = i + di, b = j + dj;
        if (a >= 0 && a < kRadkuMrizky && b >= 0 && b < kSloupcuMrizky && kus.bunky[a][b] != 0) return true;
      }
    return false;
  };
  int mist = 0;
  for (int i = 2; i <= 5; ++i)
    for (int j = 1; j <= 9; ++j) {
      if ((i + j) % 2 != 0 || kusu_blizko(i, j) || kusu_blizko(i, j + 1) || kusu_blizko(i - 1, j) ||
          kusu_blizko(i + 1, j) || kusu_blizko(i - 1, j + 1))
        continue;
      ++mist;
      for (const Kapsa& k : kapsy) {
        for (auto& radek : s->matice)
          for (int32_t& m : radek) m = 100;
        for (int a = 0; a < kRadkuMrizky; ++a)
          for (int b = 0; b < kSloupcuMrizky; ++b)
            if (kus.bunky[a][b] != 0) s->matice[bx + a][by + b] = 0;
        for (auto [di, dj] : k.bunky) s->matice[bx + i + di][by + j + dj] = 0;
        // One open point the piece leaves uncovered, so that the seal test answers.
        s->pocet_volnych = 1;
        s->volny[1] = Bod{1, 1, 28, 50, 0, 0};
        rychla->srovnej_desku(*s);
        SCOPED_TRACE(std::string(k.jmeno) + " at window cell " + std::to_string(i) + "," + std::to_string(j));
        EXPECT_EQ(kontrola(*s, kus), k.ocekavano);
        EXPECT_EQ(rychla->kontrola(*s, kus), k.ocekavano);
      }
    }
  EXPECT_GT(mist, 0) << "the piece should leave room for a pocket in its window";
}

// The fast board keeps a code a byte a cell, values off 0..100 as one value.
// A board holding such values beside empty cells and halves (as no search
// makes, but a state may hold) gets the same answers.
TEST(RychlaKontrolaTest, KodyMimoRozsahOdpovidajiJakoPravidla) {
  // Halves and full cells, and values off 0..100, some of which a byte taken
  // modulo 256 would read as 0, 44 or 100.
  const int hodnoty[] = {100, 25, 75, 10, 90, -1, -30, -128, -129, -156, -256, 127, 128, 200, 256, 300, 356};
  testy::DocasnyAdresar adresar("mimo-rozsah");
  auto s = testy::nacti_hadanku(testy::nahodny_soubor_prvku(11, 4, 60));
  auto rychla = std::make_unique<RychlaKontrola>();
  rychla->priprav(*s);
  std::mt19937 rng(23);
  int porovnano = 0, prijato = 0;
  for (int deska = 0; deska < 40; ++deska) {
    // The matrix's edge rows and columns lie off the board, full as on every board.
    for (int x = 0; x < kRadkuMatice; ++x)
      for (int y = 0; y < kSloupcuMatice; ++y)
        s->matice[x][y] = x == 0 || x == kRadkuMatice - 1 || y == 0 || y == kSloupcuMatice - 1 ? 100
                          : rng() % 10 == 0 ? hodnoty[rng() % std::size(hodnoty)]
                                            : 0;
    // One open point the pieces leave uncovered, so that the seal test answers.
    s->pocet_volnych = 1;
    s->volny[1] = Bod{1, 1, 28, 50, 0, 0};
    rychla->srovnej_desku(*s);
    for (int k = 0; k < 400; ++k) {
      const Prvek& kus = s->prvky[1 + rng() % kPocetPrvku][1 + rng() % kPocetNatoceni];
      s->pozice_x = 2 + int(rng() % 22), s->pozice_y = 2 + int(rng() % 40);
      const int pravidla = kontrola(*s, kus);
      ++porovnano, prijato += pravidla;
      ASSERT_EQ(pravidla, rychla->kontrola(*s, kus)) << "board " << deska << ", candidate " << k;
    }
  }
  EXPECT_GT(prijato, 0) << "the sample should hold accepted candidates too";
  EXPECT_GT(porovnano, prijato);
}

}  // namespace
}  // namespace tilesmith
