// Growing a puzzle in the order the search lays it. The maker plays the
// search itself: the first piece goes on the first point in the first
// orientation that fits there, and every later piece is made for the lowest
// open point: a random shape that has a spike of that point's type on it.
// The new piece is then offered to the search's own step, which tries its
// spike-list entries of that type in list order and lays the first that the
// fit test accepts. Pieces are numbered in the order they are made, so every
// entry listed before the new piece's belongs to a piece already laid: the
// search, started on the finished set, lays exactly this filling, one piece
// per iteration.
//
// A piece is kept only when the free space it leaves can still be filled:
// every part of it that must be filled holds an open point and room for whole
// pieces, a pocket of exactly one piece is a piece the search would lay there,
// and at every open point some piece could still be laid. When no shape can
// be made for a point, the last pieces are taken back.
#include <algorithm>
#include <array>
#include <cstring>
#include <memory>

#include "puzzle/board/kontrola.h"
#include "puzzle/board/matice.h"
#include "puzzle/pieces/pravidla.h"
#include "solver/search/prvni_kus.h"
#include "solver/search/umisteni.h"
#include "tools/maker/builders.h"
#include "tools/maker/geometry.h"
#include "tools/maker/piece_build.h"
#include "tools/maker/workshop.h"

namespace tilesmith::maker {
namespace {

// What laying a piece changes in the state, kept to undo it.
struct Snapshot {
  int32_t matice[kRadkuMatice][kSloupcuMatice];
  Bod volny[kMaxVolnych + 1];
  int32_t pocet_volnych = 0, stupen = 0;
};

void save(const Stav& s, Snapshot& z) {
  std::memcpy(z.matice, s.matice, sizeof z.matice);
  std::memcpy(z.volny, s.volny, sizeof z.volny);
  z.pocet_volnych = s.pocet_volnych;
  z.stupen = s.stupen;
}

void restore(Stav& s, const Snapshot& z) {
  std::memcpy(s.matice, z.matice, sizeof z.matice);
  std::memcpy(s.volny, z.volny, sizeof z.volny);
  s.pocet_volnych = z.pocet_volnych;
  for (int i = z.stupen + 1; i <= s.stupen; ++i) {
    s.pouzity[s.reseni[i].prvek] = 0;
    s.reseni[i] = Umisteni{};
  }
  s.stupen = z.stupen;
}

// The spike rule of a connection type, and the kind of cell it is for.
const Pravidlo* rule_of(int typ, bool* up) {
  for (bool u : {true, false}) {
    const SadaPravidel sada = pravidla_pro(u);
    for (int i = 0; i < sada.pocet; ++i)
      if (sada.pravidla[i].typ == typ) {
        *up = u;
        return &sada.pravidla[i];
      }
  }
  return nullptr;
}

struct Made {
  std::vector<FileCell> file;
  std::array<int, kPocetTypu + 1> spikes{};  // entries the piece adds to each spike list
  std::unique_ptr<Snapshot> before;
};

class Grower {
 public:
  Grower(const MakerOptions& o, Stav& s, Rng& rng) : o_(o), corners_(o.corners()), s_(s), rng_(rng) {}

  // Sets the board and the search's inputs up; false when the area to fill
  // cannot be cut into whole pieces.
  bool setup(std::string* why) {
    napln_matici(s_);
    s_.omezeni = o_.restricted ? 1 : 0;
    s_.zacatek_x = corners_.zx, s_.zacatek_y = corners_.zy;
    s_.konec_x = corners_.kx, s_.konec_y = corners_.ky;
    s_.mezera_zacatek_x = o_.gaps[0], s_.mezera_zacatek_y = o_.gaps[1];
    s_.mezera_konec_x = o_.gaps[2], s_.mezera_konec_y = o_.gaps[3];
    s_.prvni_bod_x = o_.first_x, s_.prvni_bod_y = o_.first_y;
    int to_fill = 0;
    for (int r = 1; r <= kRadkuMatice - 2; ++r)
      for (int c = 1; c <= kSloupcuMatice - 2; ++c)
        if (must_fill(r, c)) to_fill += units(free_code(s_, r, c));
    if (to_fill == 0) return fail(why, "the part to fill has no free cell");
    if (!o_.restricted && to_fill != 12 * kPocetPrvku)
      return fail(why, "the whole board holds " + std::to_string(to_fill) + " units, not 209 pieces of twelve");
    expected_pieces_ = std::max(1, std::min(kPocetPrvku, (to_fill + 11) / 12));
    const bool exact = !o_.restricted || band_is_empty();
    if (exact && to_fill % 12 != 0)
      return fail(why, "the part to fill holds " + std::to_string(to_fill) +
                           " half-triangle units, not a multiple of twelve; widen the gaps or the region");
    if (!uvnitr_ramu(o_.first_x, o_.first_y) || !allowed(o_.first_x, o_.first_y) ||
        free_code(s_, o_.first_x, o_.first_y) == 0)
      return fail(why, "the first point is not a free cell of the area");
    return true;
  }

  bool run(std::string* why) {
    std::vector<int> fails(kPocetPrvku + 2, 0);
    long long total_fails = 0;
    while (!done()) {
      if (s_.stupen >= kPocetPrvku) return fail(why, "the area needs more than 209 pieces");
      if (s_.stupen == 0 ? lay_first() : lay_next()) {
        if (o_.on_progress) o_.on_progress(s_.stupen, total_fails);
        continue;
      }
      if (s_.stupen == 0 && ++first_fails_ > 20) return fail(why, "no first piece with holes fits at the first point");
      if (++total_fails > kFailsPerPiece * expected_pieces_) return fail(why, "growing kept running into dead ends");
      if (std::chrono::steady_clock::now() > o_.deadline)
        return fail(why, "gave up after " + std::to_string(kGrowSeconds) + " s of dead ends; try another seed");
      // Take back the pieces laid since the one that shaped the space at the
      // stuck point, and more when the same depth keeps failing.
      const int depth = s_.stupen;
      const int culprit = last_piece_near_point();
      const int keep = std::max(0, std::min(depth - 1, culprit - 1) - fails[depth]++ / 3);
      while (s_.stupen > keep) take_back();
    }
    return true;
  }

  void finish(Puzzle& out) const {
    std::array<int, kPocetTypu + 1> spikes{};
    for (int k = 1; k <= s_.stupen; ++k) {
      out.pieces.push_back(made_[k - 1].file);
      out.solution.push_back(s_.reseni[k]);
      const Umisteni& u = s_.reseni[k];
      Shape laid = placed_cells(s_.prvky[u.prvek][u.natoceni], u.x, u.y);
      sort_cells(laid);
      out.shapes.push_back(laid);
      for (int t = 1; t <= kPocetTypu; ++t) spikes[t] += made_[k - 1].spikes[t];
    }
    out.listed_points = s_.pocet_volnych;
    out.largest_list = *std::max_element(spikes.begin(), spikes.end());
    out.attempts = attempts_;
  }

 private:
  static constexpr int kAttempts = 300;      // shapes tried for one point
  static constexpr int kFailsPerPiece = 60;  // dead ends allowed per piece before giving up
  static constexpr int kChoices = 6;         // good shapes compared before one is laid
  static constexpr int kRoomTries = 8;       // shapes grown to see that an open point has room

  static bool fail(std::string* why, const std::string& text) {
    if (why) *why = text;
    return false;
  }

  // Pieces are made inside the region corners (the whole board without the
  // switch); what must end up full is the inner part, or the whole board.
  bool allowed(int r, int c) const {
    if (!uvnitr_ramu(r, c)) return false;
    return !o_.restricted || corners_.contains(r, c);
  }
  bool must_fill(int r, int c) const {
    if (!o_.restricted) return uvnitr_ramu(r, c);
    return corners_.zx + o_.gaps[0] < r && r <= corners_.kx - o_.gaps[2] && corners_.zy + o_.gaps[1] < c &&
           c <= corners_.ky - o_.gaps[3] && allowed(r, c);
  }
  bool band_is_empty() const {
    for (int r = 1; r <= kRadkuMatice - 2; ++r)
      for (int c = 1; c <= kSloupcuMatice - 2; ++c)
        if (allowed(r, c) && !must_fill(r, c) && free_code(s_, r, c) != 0) return false;
    return true;
  }

  bool done() const {
    if (!o_.restricted) return s_.stupen == kPocetPrvku;
    for (int r = 1; r <= kRadkuMatice - 2; ++r)
      for (int c = 1; c <= kSloupcuMatice - 2; ++c)
        if (must_fill(r, c) && s_.matice[r][c] != 100) return false;
    return s_.stupen > 0;
  }

  int lowest_open() const {
    for (int a = 1; a <= s_.pocet_volnych; ++a)
      if (s_.volny[a].zaplneno == 0) return a;
    return 0;
  }

  int number() const { return s_.stupen + 1; }

  // The latest placement with a cell next to the lowest open point: the one
  // that shaped the space there.
  int last_piece_near_point() const {
    const int a = lowest_open();
    if (a == 0) return s_.stupen;
    const Bod& b = s_.volny[a];
    for (int k = s_.stupen; k >= 1; --k) {
      const Umisteni& u = s_.reseni[k];
      for (const Cell& c : placed_cells(s_.prvky[u.prvek][u.natoceni], u.x, u.y))
        if (std::abs(c.r - b.x) <= 1 && std::abs(c.c - b.y) <= 2 && k != b.prvek) return k;
    }
    return s_.stupen;
  }

  // A random orientation in which the shape fits the piece file's window,
  // built as the solver loads it; false when there is none or the solver
  // would refuse the piece.
  bool build(const Shape& shape, std::vector<FileCell>& file) {
    std::array<int, kPocetNatoceni> order{1, 2, 3, 4, 5, 6};
    for (int i = kPocetNatoceni - 1; i > 0; --i) std::swap(order[i], order[rng_.below(i + 1)]);
    for (int o : order)
      if (auto cells = file_cells_for(shape, o)) {
        file = std::move(*cells);
        return build_piece(s_, number(), file);
      }
    return false;
  }

  bool inside(const Prvek& p, int X, int Y) const {
    for (const Cell& c : placed_cells(p, X, Y))
      if (!allowed(c.r, c.c)) return false;
    return true;
  }

  GrowRules rules() const {
    GrowRules g;
    g.cell_ok = [this](int r, int c) { return allowed(r, c); };
    g.code_ok = [](int, int, int) { return true; };
    g.half_share = o_.half_share;
    return g;
  }

  // The first piece: a shape whose first cell in reading order is the first
  // point, laid as the search lays it.
  bool lay_first() {
    const int fx = o_.first_x, fy = o_.first_y;
    GrowRules g = rules();
    g.cell_ok = [this, fx, fy](int r, int c) { return allowed(r, c) && (r > fx || (r == fx && c > fy)); };
    const std::vector<int> codes = codes_for(s_, fx, fy);
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
      ++attempts_;
      const int code = codes[rng_.below(static_cast<int>(codes.size()))];
      auto shape = grow_shape(s_, Shape{{fx, fy, code}}, g, rng_);
      Made m;
      if (!shape || !build(*shape, m.file)) continue;
      s_.pozice_x = fx, s_.pozice_y = fy;
      const Prvek* fits = nullptr;
      // As the search: an orientation whose anchor would lie on the other kind
      // of triangle does not fit, whatever the fit test says.
      for (int o = 1; o <= kPocetNatoceni && !fits; ++o) {
        const Prvek& p = s_.prvky[number()][o];
        if (kotva_na_svem_druhu(p, fx, fy) && kontrola(s_, p)) fits = &p;
      }
      if (!fits || fits->diry[1].typ == 0 || !inside(*fits, fx, fy)) continue;
      m.before = std::make_unique<Snapshot>();
      save(s_, *m.before);
      poloz_prvni_prvek(s_, *fits);
      if (acceptable(spike_counts())) {
        commit(m);
        return true;
      }
      restore(s_, *m.before);
    }
    clear_piece(s_, number());
    return false;
  }

  // How a piece for an open point must start: the spike's own cell and the
  // neighbours its rule asks to be filled as seeds; the neighbours it asks
  // to be empty or a given half limited to those codes.
  struct Start {
    Shape seeds;
    std::vector<Podminka> limited;
    int x = 0, y = 0;
  };
  bool start_for(const Bod& point, Start& st) const {
    bool up = false;
    const Pravidlo* rule = rule_of(point.typ, &up);
    if (!rule || up != board_up(point.x, point.y)) return false;
    st.x = point.x, st.y = point.y;
    if (!seed(point.x, point.y, {rule->kod, rule->kod}, st.seeds)) return false;
    for (const Podminka& p : {rule->p1, rule->p2}) {
      if (p.dx == 0 && p.dy == 0) continue;
      if (p.a != 0 && p.b != 0) {
        if (!seed(point.x + p.dx, point.y + p.dy, {p.a, p.b}, st.seeds)) return false;
      } else {
        st.limited.push_back(p);
      }
    }
    return true;
  }
  GrowRules rules_for(const Start& st) const {
    GrowRules g = rules();
    g.code_ok = [&st](int r, int c, int code) {
      for (const Podminka& p : st.limited)
        if (r == st.x + p.dx && c == st.y + p.dy) return code == p.a || code == p.b;
      return true;
    };
    return g;
  }

  // A piece for the lowest open point: of the first few shapes the search
  // would lay there and that leave fillable space, the one that hugs the
  // filled board most, so that the edge of the free space stays smooth.
  bool lay_next() {
    const int a = lowest_open();
    if (a == 0) return false;
    const Bod point = s_.volny[a];
    Start st;
    if (!start_for(point, st)) return false;
    const GrowRules g = rules_for(st);
    struct Choice {
      std::vector<FileCell> file;
      int orientation, x, y;
      double score;
    };
    std::vector<Choice> choices;
    Snapshot before;
    save(s_, before);
    int grown = 0;
    for (int attempt = 0; attempt < kAttempts && static_cast<int>(choices.size()) < kChoices; ++attempt) {
      ++attempts_;
      auto shape = grow_shape(s_, st.seeds, g, rng_);
      if (!shape) {
        if (attempt >= 20 && grown == 0) break;  // no room for a piece here at all
        continue;
      }
      ++grown;
      std::vector<FileCell> file;
      if (!build(*shape, file)) continue;
      const Prvek* chosen = search_step(point);
      if (!chosen) continue;
      const Choice c{file, chosen->natoceni, s_.pozice_x, s_.pozice_y,
                     hug(s_, placed_cells(*chosen, s_.pozice_x, s_.pozice_y)) + rng_.unit()};
      pridej_prvek(s_, *chosen);
      const bool ok = acceptable(spike_counts());
      restore(s_, before);
      if (ok) choices.push_back(c);
    }
    clear_piece(s_, number());
    if (choices.empty()) return false;
    const Choice& best = *std::max_element(choices.begin(), choices.end(),
                                           [](const Choice& l, const Choice& r) { return l.score < r.score; });
    build_piece(s_, number(), best.file);
    Made m;
    m.file = best.file;
    m.before = std::make_unique<Snapshot>(before);
    s_.pozice_x = best.x, s_.pozice_y = best.y;
    pridej_prvek(s_, s_.prvky[number()][best.orientation]);
    commit(m);
    return true;
  }

  // True when, at every open point waiting, the search could still lay a
  // piece that might be made for it.
  bool points_have_room() {
    if (s_.stupen >= kPocetPrvku) return true;  // no piece is left to make
    bool all = true;
    for (int a = 1; a <= s_.pocet_volnych && all; ++a) {
      const Bod b = s_.volny[a];
      if (b.zaplneno != 0) continue;
      Start st;
      if (!start_for(b, st)) return false;
      const GrowRules g = rules_for(st);
      bool room = false;
      for (int i = 0; i < kRoomTries && !room; ++i) {
        auto shape = grow_shape(s_, st.seeds, g, rng_);
        std::vector<FileCell> file;
        room = shape && build(*shape, file) && search_step(b);
      }
      all = room;
    }
    clear_piece(s_, number());
    return all;
  }

  // Adds a cell with one of two codes to the seeds; false when the board
  // leaves room for neither.
  bool seed(int r, int c, std::array<int, 2> wanted, Shape& seeds) const {
    if (!allowed(r, c)) return false;
    const std::vector<int> codes = codes_for(s_, r, c);
    for (int w : wanted)
      if (std::find(codes.begin(), codes.end(), w) != codes.end()) {
        seeds.push_back({r, c, w});
        return true;
      }
    return false;
  }

  // The search's step at the point, with the new piece as the only candidate
  // not yet laid: its entries of the point's type in list order, the first
  // that fits. Sets pozice as the search does.
  const Prvek* search_step(const Bod& point) {
    for (const Spike& sp : spikes_of(s_, number())) {
      if (sp.typ != point.typ) continue;
      const Prvek& p = s_.prvky[number()][sp.orientation];
      s_.pozice_x = point.x + p.kotva_x - sp.x;
      s_.pozice_y = point.y + p.kotva_y - sp.y;
      if (!kontrola(s_, p) || s_.pocet_volnych + pocet_novych_bodu(s_, p) > kMaxVolnych) continue;
      return inside(p, s_.pozice_x, s_.pozice_y) ? &p : nullptr;
    }
    return nullptr;
  }

  // Spike-list entries per type of the piece just laid.
  std::array<int, kPocetTypu + 1> spike_counts() const {
    std::array<int, kPocetTypu + 1> n{};
    for (const Spike& sp : spikes_of(s_, s_.stupen)) ++n[sp.typ];
    return n;
  }

  // True when, with the piece just laid, the set stays within the solver's
  // limits and the free space left can still be filled.
  bool acceptable(const std::array<int, kPocetTypu + 1>& spikes) {
    if (s_.pocet_volnych > open_budget()) return false;
    for (int t = 1; t <= kPocetTypu; ++t)
      if (spikes_[t] + spikes[t] > spike_budget(s_.stupen, expected_pieces_)) return false;
    if (!open_points_reachable()) return false;
    if (!space_fillable()) return false;
    if (!points_have_room()) return false;
    return true;
  }

  void commit(Made& m) {
    m.spikes = spike_counts();
    for (int t = 1; t <= kPocetTypu; ++t) spikes_[t] += m.spikes[t];
    made_.push_back(std::move(m));
  }

  void take_back() {
    Made& m = made_.back();
    for (int t = 1; t <= kPocetTypu; ++t) spikes_[t] -= m.spikes[t];
    restore(s_, *m.before);
    clear_piece(s_, number());
    made_.pop_back();
  }

  // Limits shared out over the pieces still to come, so that the early ones
  // leave room for the rest.
  int open_budget() const { return std::min(kMaxVolnych, kMaxVolnych * s_.stupen / expected_pieces_ + 12); }

  // Every open point still waiting must lie on free space the maker may use:
  // the search works on the lowest one until it is filled.
  bool open_points_reachable() const {
    for (int a = 1; a <= s_.pocet_volnych; ++a) {
      const Bod& b = s_.volny[a];
      if (b.zaplneno == 0 && (!allowed(b.x, b.y) || free_code(s_, b.x, b.y) == 0)) return false;
    }
    return true;
  }

  // Each connected part of the free space that has cells to fill needs an
  // open point, from which the search reaches it, and room for whole pieces.
  bool space_fillable() {
    const FreeRegions fr = free_regions(s_, [this](int r, int c) { return allowed(r, c); });
    const std::size_t n = fr.units.size();
    std::vector<char> has_point(n, 0), needs(n, 0), all_needed(n, 1);
    for (int a = 1; a <= s_.pocet_volnych; ++a) {
      const Bod& b = s_.volny[a];
      if (b.zaplneno != 0 || !na_matici(b.x, b.y)) continue;
      if (const int id = fr.label[b.x * kSloupcuMatice + b.y]; id >= 0) has_point[id] = 1;
    }
    for (int r = 1; r <= kRadkuMatice - 2; ++r)
      for (int c = 1; c <= kSloupcuMatice - 2; ++c) {
        const int id = fr.label[r * kSloupcuMatice + c];
        if (id < 0) continue;
        if (must_fill(r, c))
          needs[id] = 1;
        else
          all_needed[id] = 0;
      }
    for (std::size_t id = 0; id < n; ++id) {
      if (!needs[id]) continue;
      if (!has_point[id] || fr.units[id] < 12) return false;
      if (all_needed[id] && fr.units[id] % 12 != 0) return false;
    }
    // A pocket of exactly one piece must be that piece, laid at one of its
    // open points.
    for (std::size_t id = 0; id < n; ++id)
      if (needs[id] && all_needed[id] && fr.units[id] == 12 && !one_piece_fits(fr, static_cast<int>(id))) return false;
    return true;
  }

  bool one_piece_fits(const FreeRegions& fr, int id) {
    Shape pocket;
    for (int r = 1; r <= kRadkuMatice - 2; ++r)
      for (int c = 1; c <= kSloupcuMatice - 2; ++c)
        if (fr.label[r * kSloupcuMatice + c] == id) pocket.push_back({r, c, free_code(s_, r, c)});
    std::vector<FileCell> file;
    bool fits = build(pocket, file);
    if (fits) {
      fits = false;
      for (int a = 1; a <= s_.pocet_volnych && !fits; ++a) {
        const Bod b = s_.volny[a];
        if (b.zaplneno == 0 && na_matici(b.x, b.y) && fr.label[b.x * kSloupcuMatice + b.y] == id)
          fits = search_step(b) != nullptr;
      }
    }
    clear_piece(s_, number());
    return fits;
  }

  const MakerOptions& o_;
  const Rect corners_;
  Stav& s_;
  Rng& rng_;
  std::vector<Made> made_;
  std::array<int, kPocetTypu + 1> spikes_{};
  int expected_pieces_ = kPocetPrvku;
  int first_fails_ = 0;
  long long attempts_ = 0;
};

}  // namespace

std::optional<Puzzle> grow_in_search_order(const MakerOptions& o, std::string* why) {
  Rng rng(o.seed);
  for (int restart = 0; restart <= o.max_restarts && std::chrono::steady_clock::now() <= o.deadline; ++restart) {
    auto s = std::make_unique<Stav>();
    Grower g(o, *s, rng);
    if (!g.setup(why)) return std::nullopt;
    if (!g.run(why)) continue;
    Puzzle out;
    g.finish(out);
    out.restarts = restart;
    return out;
  }
  return std::nullopt;
}

}  // namespace tilesmith::maker
