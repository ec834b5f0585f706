/*
 * Builds puzzle states from text or by hand, runs the search on them and turns what happens into
 * strings and vectors a test can compare. A state comes from empty_state, load_pieces or copy_of,
 * and run passes it with a RecordingHost to hledej. The host refers to that same state, so its
 * callbacks read the stack as it stands at that moment and ask for a stop by clearing bezi. File
 * helpers use relative names, so a WorkDir must exist first if their files are to land in a
 * private folder.
 */
#include "tests/search/support.h"

#include <stdlib.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

#include "puzzle/board/matice.h"
#include "puzzle/pieces/hadanka.h"
#include "puzzle/pieces/indexy.h"
#include "puzzle/pieces/natoceni.h"
#include "puzzle/pieces/prvky.h"

namespace tilesmith::search_test {

namespace fs = std::filesystem;

WorkDir::WorkDir() : previous_(fs::current_path()) {
  // mkdtemp replaces the six X characters in place, so the path has to be a writable string.
  std::string templ = (fs::temp_directory_path() / "tilesmith_search_XXXXXX").string();
  if (!mkdtemp(templ.data())) throw std::runtime_error("mkdtemp failed");
  dir_ = templ;
  fs::current_path(dir_);
}

WorkDir::~WorkDir() {
  std::error_code ec;
  // Leaves the folder before deleting it; the error_code overloads keep a failure from throwing
  // out of the destructor.
  fs::current_path(previous_, ec);
  fs::remove_all(dir_, ec);
}

void write_file(const std::string& name, const std::string& text) {
  std::ofstream out(name, std::ios::binary);
  out << text;
}

std::string read_file(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  // A file that cannot be opened also gives an empty string; file_exists tells the two cases
  // apart.
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool file_exists(const std::string& name) { return fs::exists(name); }

std::vector<std::string> files_here() {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(fs::current_path()))
    if (e.is_regular_file()) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

std::unique_ptr<Stav> empty_state() {
  auto s = std::make_unique<Stav>();
  napln_matici(*s);
  vynuluj_pri_vytvoreni(*s);
  return s;
}

std::unique_ptr<Stav> load_pieces(const std::string& text) {
  write_file("zdroj.txt", text);
  auto s = std::make_unique<Stav>();
  nacti_hadanku(*s, "zdroj.txt");
  return s;
}

std::unique_ptr<Stav> copy_of(const Stav& s) {
  auto c = std::make_unique<Stav>();
  // Copies padding bytes too, which same_bytes compares, so a fresh copy equals its source.
  std::memcpy(static_cast<void*>(c.get()), &s, sizeof(Stav));
  return c;
}

bool same_bytes(const Stav& a, const Stav& b) { return std::memcmp(&a, &b, sizeof(Stav)) == 0; }

std::string stack_text(const Stav& s) {
  std::ostringstream out;
  // Placements start at index 1 and stupen is the top one; stupen 0 gives an empty text.
  for (int i = 1; i <= s.stupen; ++i) {
    const Umisteni& u = s.reseni[i];
    out << u.prvek << ' ' << u.x << ' ' << u.y << ' ' << u.natoceni << '\n';
  }
  return out.str();
}

Prvek make_piece(std::initializer_list<Cell> cells, std::initializer_list<Hole> holes, int prvek, int natoceni) {
  Prvek p{};
  p.prvek = prvek;
  p.natoceni = natoceni;
  for (const Cell& c : cells) p.bunky[c.i][c.j] = c.code;
  // Holes fill diry from index 1; entry 0 stays zeroed.
  int k = 1;
  for (const Hole& h : holes) p.diry[k++] = Dira{prvek, h.typ, h.i, h.j, 0, 0};
  najdi_kotvu(p);
  return p;
}

// With the anchor at grid (1, 3), origin (10, 20) gives position (11, 23). The anchor must already
// be found.
void lay_origin(Stav& s, const Prvek& p, int ox, int oy) {
  s.pozice_x = ox + p.kotva_x;
  s.pozice_y = oy + p.kotva_y;
}

int slot_of(const Stav& s, int typ, int prvek, int natoceni, int x, int y) {
  // The first slot with prvek 0 ends the list; slots start at 1, which leaves 0 free to mean not
  // found.
  for (int c = 1; c < kSlotuHrotu && s.hroty[typ][c].prvek != 0; ++c) {
    const Hrot& h = s.hroty[typ][c];
    if (h.prvek == prvek && h.natoceni == natoceni && h.x == x && h.y == y) return c;
  }
  return 0;
}

// Both corners are inclusive, and a partly filled cell counts as open.
int open_cells(const Stav& s, int r0, int c0, int r1, int c1) {
  int n = 0;
  for (int r = r0; r <= r1; ++r)
    for (int c = c0; c <= c1; ++c) n += s.matice[r][c] != 100;
  return n;
}

const char* const kCombs =
    "1 1 1 100\n1 1 3 100\n1 1 5 100\n"
    "2 1 1 100\n2 1 3 100\n2 1 5 100\n"
    "3 1 1 100\n3 1 3 100\n3 1 5 100\n";

const char* const kMixed =
    "1 1 1 100\n1 1 2 100\n1 1 3 100\n1 1 5 100\n"
    "2 1 1 95\n2 2 1 100\n2 2 2 100\n"
    "3 1 1 100\n3 1 3 100\n3 2 2 100\n"
    "4 1 1 100\n4 1 2 100\n4 1 3 100\n4 2 3 100\n4 2 4 85\n"
    "5 1 1 5\n5 1 2 100\n5 1 3 100\n5 1 5 100\n"
    "6 1 1 100\n6 1 3 100\n6 2 2 100\n6 2 3 100\n";

std::string single_halves() {
  std::string text;
  for (int p = 1; p <= kPocetPrvku; ++p) text += std::to_string(p) + " 1 1 15\n";
  return text;
}

void RecordingHost::show_started() { labels.push_back({s_.pocet_kroku, true, "started", s_.stupen}); }

void RecordingHost::show_iterations(int64_t pocet_kroku) {
  labels.push_back({s_.pocet_kroku, true, std::to_string(pocet_kroku), s_.stupen});
}

void RecordingHost::show_degree(int stupen) {
  labels.push_back({s_.pocet_kroku, false, std::to_string(stupen), s_.stupen});
}

void RecordingHost::show_end(Konec konec) {
  labels.push_back({s_.pocet_kroku, true, konec == Konec::Hotovo ? "done" : "exhausted", s_.stupen});
}

// The stack is recorded before each runs, so a change made there misses this trace entry but is
// seen by stop_when. With stop_after 3 the third call clears bezi; 0 stops at the first call, and
// a negative value sets no limit.
void RecordingHost::process_messages() {
  ++calls;
  trace.push_back(stack_text(s_));
  if (each) each(s_);
  if (stop_after >= 0 && calls >= stop_after) s_.bezi = 0;
  if (stop_when && stop_when(s_)) s_.bezi = 0;
}

std::vector<std::string> RecordingHost::status_texts() const {
  std::vector<std::string> texts;
  for (const Label& l : labels)
    if (l.status) texts.push_back(l.text);
  return texts;
}

std::string RecordingHost::last_status() const {
  const auto texts = status_texts();
  return texts.empty() ? std::string() : texts.back();
}

void run(Stav& s, RecordingHost& host, const SearchOptions& options) {
  s.bezi = 1;
  hledej(s, host, options);
}

}  // namespace tilesmith::search_test
