// The three resets of the search part of the state: each clears exactly its
// own fields and leaves pieces, index, counters and inputs as they were.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "puzzle/board/matice.h"
#include "tests/core/fixtures.h"

namespace tilesmith {
namespace {

using testing_core::load_pieces;
using testing_core::Loaded;
using testing_core::WorkDir;

// A byte copy keeps the padding too, so whole states compare with memcmp.
std::unique_ptr<Stav> copy_of(const Stav& s) {
  // make_unique only supplies the storage here, since memcpy overwrites every byte of it. This is
  // valid only while Stav stays trivially copyable. A member that owns memory would end up shared
  // by both copies.
  auto c = std::make_unique<Stav>();
  std::memcpy(static_cast<void*>(c.get()), &s, sizeof(Stav));
  return c;
}

// Stringizes the member name and pairs it with its byte range, so a failure can name the field
// instead of an offset.
#define TS_FIELD(f) \
  { #f, offsetof(Stav, f), sizeof(Stav::f) }
struct Field {
  const char* name;
  size_t offset, size;
};
// A new member of Stav belongs here too. If it is left out, a change in it is still caught, but
// reported as "(padding)".
const Field kFields[] = {
    TS_FIELD(prvky),
    TS_FIELD(reseni),
    TS_FIELD(volny),
    TS_FIELD(hroty),
    TS_FIELD(prazdne_reseni),
    TS_FIELD(prazdny_bod),
    TS_FIELD(pouzity),
    TS_FIELD(stupen),
    TS_FIELD(nejmensi_zbytek),
    TS_FIELD(pocet_volnych),
    TS_FIELD(bezi),
    TS_FIELD(dalsi_kandidat),
    TS_FIELD(prvni_prvek),
    TS_FIELD(pozice_x),
    TS_FIELD(pozice_y),
    TS_FIELD(typ_bodu),
    TS_FIELD(matice),
    TS_FIELD(pocet_kroku),
    TS_FIELD(omezeni),
    TS_FIELD(zacatek_x),
    TS_FIELD(zacatek_y),
    TS_FIELD(konec_x),
    TS_FIELD(konec_y),
    TS_FIELD(mezera_zacatek_x),
    TS_FIELD(mezera_zacatek_y),
    TS_FIELD(mezera_konec_x),
    TS_FIELD(mezera_konec_y),
    TS_FIELD(prvni_bod_x),
    TS_FIELD(prvni_bod_y),
};
#undef TS_FIELD

// Names of the fields in which two states differ; empty when they are equal
// byte for byte.
std::vector<std::string> differing_fields(const Stav& a, const Stav& b) {
  std::vector<std::string> out;
  const auto* pa = reinterpret_cast<const unsigned char*>(&a);
  const auto* pb = reinterpret_cast<const unsigned char*>(&b);
  for (const Field& f : kFields)
    if (std::memcmp(pa + f.offset, pb + f.offset, f.size) != 0) out.push_back(f.name);
  // Looks at the whole object only when no listed field differs, so this entry means that the
  // differing bytes lie outside every range in kFields.
  if (out.empty() && std::memcmp(&a, &b, sizeof(Stav)) != 0) out.push_back("(padding)");
  return out;
}

// Each name is followed by a space, and an empty list gives "", which is the value the tests
// expect.
std::string joined(const std::vector<std::string>& v) {
  std::string s;
  for (const auto& x : v) s += x + " ";
  return s;
}

// A loaded state in the middle of a run: stack, open points, used flags,
// laid codes, counters and inputs all non-zero.
class StateResets : public ::testing::Test {
 protected:
  void SetUp() override {
    loaded_ = load_pieces("1 1 1 100\n1 1 3 100\n2 1 1 95\n2 2 1 100\n3 1 1 15\n");
    Stav& s = state();
    // The loop includes index 0, and the offsets keep it non-zero: i = 0 gives {1, 10, 20, 1}. A
    // reset that skips any entry therefore leaves something to detect.
    for (int i = 0; i <= kPocetPrvku; ++i) {
      s.reseni[i] = Umisteni{i + 1, 10 + i % 20, 20 + i % 30, 1 + i % 6};
      s.pouzity[i] = 1;
    }
    for (int i = 0; i <= kMaxVolnych; ++i) s.volny[i] = Bod{i + 1, 1 + i % 36, 5 + i % 25, 5 + i % 45, 1, i + 2};
    // Adding rather than assigning changes each cell whatever it held, so a cell that a reset
    // fails to rewrite cannot match by chance.
    for (auto& row : s.matice)
      for (auto& v : row) v += 5;
    s.stupen = 150;
    s.pocet_volnych = 280;
    s.bezi = 1;
    s.dalsi_kandidat = 17;
    s.prvni_prvek = 42;
    // Needs more than 32 bits, so the check also covers the upper part of the counter.
    s.pocet_kroku = 5'000'000'123;
    s.nejmensi_zbytek = 9;
    s.pozice_x = 14;
    s.pozice_y = 27;
    s.typ_bodu = 33;
    s.omezeni = 1;
    s.zacatek_x = 3, s.zacatek_y = 4, s.konec_x = 20, s.konec_y = 40;
    s.mezera_zacatek_x = 1, s.mezera_zacatek_y = 2, s.mezera_konec_x = 3, s.mezera_konec_y = 4;
    s.prvni_bod_x = 12, s.prvni_bod_y = 25;
  }

  Stav& state() { return *loaded_.s; }

  // The start index is 1 for the creation reset, which keeps placement 0, and 0 for the later
  // resets. The run flag is not checked here because only creation clears it.
  void expect_search_part_cleared(const Stav& s, int first_cleared_placement) {
    for (int i = first_cleared_placement; i <= kPocetPrvku; ++i) {
      const Umisteni& u = s.reseni[i];
      EXPECT_TRUE(u.prvek == 0 && u.x == 0 && u.y == 0 && u.natoceni == 0) << "placement " << i;
    }
    for (int i = 0; i <= kMaxVolnych; ++i) {
      const Bod& b = s.volny[i];
      EXPECT_TRUE(b.prvek == 0 && b.typ == 0 && b.x == 0 && b.y == 0 && b.zaplneno == 0 && b.zaplnil == 0)
          << "open point " << i;
    }
    for (int i = 0; i <= kPocetPrvku; ++i) EXPECT_EQ(s.pouzity[i], 0) << "piece " << i;
    EXPECT_EQ(s.stupen, 0);
    EXPECT_EQ(s.pocet_volnych, 0);
  }

  WorkDir dir_;
  Loaded loaded_;
};

TEST_F(StateResets, CreationClearsTheSearchPartAndTheTemplates) {
  Stav& s = state();
  // Stale templates must not leak into the entries they clear.
  s.prazdne_reseni = Umisteni{7, 7, 7, 7};
  s.prazdny_bod = Bod{7, 7, 7, 7, 7, 7};
  // Taken after the templates are made stale and before the reset, so any later difference comes
  // from the reset alone.
  const auto before = copy_of(s);

  vynuluj_pri_vytvoreni(s);

  expect_search_part_cleared(s, 1);
  EXPECT_EQ(s.bezi, 0);
  EXPECT_EQ(s.prazdne_reseni.prvek, 0);
  EXPECT_EQ(s.prazdny_bod.prvek, 0);

  // Nothing else moved, the board and placement 0 included.
  auto expected = copy_of(*before);
  // Starts at element 1 and copies kPocetPrvku elements, so placement 0 keeps its old value and a
  // write to it shows up as "reseni". Copying results from s proves nothing about their values;
  // the checks above do that.
  std::memcpy(expected->reseni + 1, s.reseni + 1, sizeof(Umisteni) * kPocetPrvku);
  std::memcpy(expected->volny, s.volny, sizeof s.volny);
  std::memcpy(expected->pouzity, s.pouzity, sizeof s.pouzity);
  expected->stupen = s.stupen;
  expected->pocet_volnych = s.pocet_volnych;
  expected->bezi = s.bezi;
  expected->prazdne_reseni = s.prazdne_reseni;
  expected->prazdny_bod = s.prazdny_bod;
  EXPECT_EQ(joined(differing_fields(s, *expected)), "");
}

struct LaterReset {
  const char* name;
  void (*reset)(Stav&);
};

// GoogleTest finds this by argument-dependent lookup and prints the name instead of the raw bytes
// of the parameter.
void PrintTo(const LaterReset& r, std::ostream* os) { *os << r.name; }

// StateResets already derives from Test, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class LaterResets : public StateResets, public ::testing::WithParamInterface<LaterReset> {};

// A region restart runs mid-search and a resume runs before a file is
// replayed: both leave the run flag and every counter and input alone.
TEST_P(LaterResets, ClearStackOpenPointsAndBoardOnly) {
  Stav& s = state();
  const auto before = copy_of(s);

  GetParam().reset(s);

  expect_search_part_cleared(s, 0);
  // The reference board is built in a separate state, independent of the one under test.
  auto empty = std::make_unique<Stav>();
  napln_matici(*empty);
  EXPECT_EQ(std::memcmp(s.matice, empty->matice, sizeof s.matice), 0) << "the board is not the empty board";

  // Unlike creation, all placements and the board may change here. The run flag and both templates
  // are not copied, so they must still equal the snapshot.
  auto expected = copy_of(*before);
  std::memcpy(expected->reseni, s.reseni, sizeof s.reseni);
  std::memcpy(expected->volny, s.volny, sizeof s.volny);
  std::memcpy(expected->pouzity, s.pouzity, sizeof s.pouzity);
  std::memcpy(expected->matice, s.matice, sizeof s.matice);
  expected->stupen = s.stupen;
  expected->pocet_volnych = s.pocet_volnych;
  EXPECT_EQ(joined(differing_fields(s, *expected)), "");
}

INSTANTIATE_TEST_SUITE_P(Core, LaterResets,
                         ::testing::Values(LaterReset{"RegionRestart", vynuluj_pro_novou_oblast},
                                           LaterReset{"Resume", vynuluj_pro_obnoveni}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(StateCreation, FreshlyLoadedStateHasAnEmptySearchPart) {
  WorkDir dir;
  const Loaded l = load_pieces("1 1 1 100\n");
  const Stav& s = *l.s;
  EXPECT_EQ(s.stupen, 0);
  EXPECT_EQ(s.pocet_volnych, 0);
  EXPECT_EQ(s.bezi, 0);
  for (int i = 0; i <= kPocetPrvku; ++i) {
    EXPECT_EQ(s.pouzity[i], 0);
    // The creation reset does not touch placement 0, so its zero has to come from another step of
    // setting up the state.
    EXPECT_EQ(s.reseni[i].prvek, 0);
  }
  for (int i = 0; i <= kMaxVolnych; ++i) EXPECT_EQ(s.volny[i].prvek, 0);
}

}  // namespace
}  // namespace tilesmith
