/*
 * Makes cut puzzles and times solvers on them up to a first solution or a time cap. A puzzle comes
 * from udelej, which leaves zdroj.txt in the current folder; the runs then take the loaded state,
 * either through the rule-based search or through the cover solvers after encoding and optional
 * pruning. Fillings found by the cover solvers go back through zkontroluj, which reads that same
 * zdroj.txt, so the current folder must not change between making a puzzle and running it.
 */
#include "bench/cover/hadanky.h"

#include <chrono>
#include <cstring>
#include <ctime>
#include <fstream>

#include "puzzle/board/matice.h"
#include "puzzle/pieces/hadanka.h"
#include "puzzle/pieces/indexy.h"
#include "puzzle/pieces/prvky.h"
#include "solver/cover/kryti.h"
#include "solver/cover/prorezani.h"
#include "tools/checker/checker.h"
#include "tools/maker/maker.h"

namespace tilesmith::lavice {
namespace {

using Hodiny = std::chrono::steady_clock;

double od(Hodiny::time_point t) { return std::chrono::duration<double>(Hodiny::now() - t).count(); }

// The calling thread's CPU time: the machine is shared, so wall time says little.
double cpu() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + t.tv_nsec * 1e-9;
}

// Sums all threads' CPU time, so four busy threads use up a 20 s cap in about 5 s of wall time.
double cpu_procesu() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + t.tv_nsec * 1e-9;
}

// Ends the search at its first region filling or at the time cap.
class Host : public SearchHost {
 public:
  Host(Stav& s, const Vstupy& v, double nejvic) : s_(s), v_(v), nejvic_(nejvic) {}
  Vstupy read_inputs() override { return v_; }
  void process_messages() override {
    // The clock is read only at step counts divisible by 1024, to keep its cost out of the search;
    // a run can therefore overshoot the cap slightly.
    if (nalezeno || ((s_.pocet_kroku & 1023) == 0 && od(start) > nejvic_)) s_.bezi = 0;
  }
  void file_saved(const char* name, bool) override {
    // Only a name starting with var_ counts as a filling; the time is taken here, before the
    // search has wound down.
    if (std::strncmp(name, "var_", 4) == 0) nalezeno = true, sekund = od(start);
  }
  bool nalezeno = false;
  double sekund = 0;
  Hodiny::time_point start = Hodiny::now();

 private:
  Stav& s_;
  Vstupy v_;
  double nejvic_;
};

class Prvni : public PozorovatelKryti {
 public:
  explicit Prvni(double nejvic) : nejvic_(nejvic) {}
  bool reseni(std::span<const int32_t>) override { return false; }
  // cpu() is per thread, so this object must be created and polled on the thread that searches.
  bool pokracovat() override { return cpu() - start < nejvic_; }
  double start = cpu();

 private:
  double nejvic_;
};

}  // namespace

std::string zkontroluj(const Hadanka& h, const Kryti& k, std::span<const int32_t> moznosti) {
  const checker::PieceReport kusy = checker::check_piece_file("zdroj.txt");
  if (!kusy.pieces) return "the piece file is unreadable";
  {
    // The inner block closes the stream, so the file is complete on disk before the checker opens
    // it.
    std::ofstream out("cover-solution.txt");
    for (const int32_t m : moznosti) {
      // The numbers index k.moznosti, so k must be the very problem that was solved, pruned or
      // not.
      const Umisteni& u = k.moznosti[m].umisteni;
      out << u.prvek << ' ' << u.x << ' ' << u.y << ' ' << u.natoceni << '\n';
    }
  }
  const Vstupy& v = h.vstupy;
  checker::Region oblast;
  if (v.omezeni == 1)
    oblast = {v.zacatek_x,        v.zacatek_y,        v.konec_x,        v.konec_y,
              v.mezera_zacatek_x, v.mezera_zacatek_y, v.mezera_konec_x, v.mezera_konec_y};
  const checker::SolutionReport r = checker::check_solution_file(*kusy.pieces, "cover-solution.txt", oblast);
  if (!r.problems.empty()) return r.problems.front();
  if (!r.gaps.empty()) return "not full: " + r.gaps.front();
  return {};
}

Hadanka udelej(const Obdelnik& o, uint64_t seed, std::string* proc) {
  maker::MakerOptions m;
  m.region = maker::Rect{o.zx, o.zy, o.kx, o.ky};
  m.seed = seed;
  const auto p = maker::make_puzzle(m, proc);
  Hadanka h;
  // Either failure returns with h.s null, which callers test before running anything.
  if (!p || !maker::write_piece_file(*p, "zdroj.txt", proc)) return h;
  h.s = std::make_unique<Stav>();
  if (nacti_hadanku(*h.s) != 0) {
    h.s.reset();
    return h;
  }
  Vstupy& v = h.vstupy;
  v.omezeni = 1;
  v.zacatek_x = o.zx, v.zacatek_y = o.zy, v.konec_x = o.kx, v.konec_y = o.ky;
  v.mezera_zacatek_x = v.mezera_zacatek_y = v.mezera_konec_x = v.mezera_konec_y = 0;
  // The lower bounds are exclusive: for {6, 8, 20, 11, 32} the rows are 9 to 11, the columns 21 to
  // 32, and the first point is (9, 21).
  v.prvni_bod_x = o.zx + 1, v.prvni_bod_y = o.zy + 1;
  return h;
}

Beh hledej_pravidly(const Hadanka& h, double nejvic_sekund) {
  // The search changes its state, so it works on a copy and h can be run again.
  auto s = std::make_unique<Stav>(*h.s);
  Host host(*s, h.vstupy, nejvic_sekund);
  s->bezi = 1;
  hledej(*s, host);
  Beh b;
  b.nalezeno = host.nalezeno;
  b.vycerpano = !host.nalezeno && jak_skoncilo(*s) == Konec::Vycerpano;
  b.sekund = host.nalezeno ? host.sekund : od(host.start);
  b.kroku = s->pocet_kroku;
  return b;
}

namespace {

// The puzzle's problem, pruned when it asks for it; *sekund: the CPU time of the pruning.
Kryti kryti(const Hadanka& h, double* sekund) {
  Kryti k = zakoduj(*h.s, plocha_ze_vstupu(h.vstupy));
  const double start = cpu();
  // Replacing k here means that solving and checking both use the pruned problem.
  if (h.prorezat) k = jen_ziva(k, prorez(k));
  *sekund = cpu() - start;
  return k;
}

// Shared by the three solver types; a counter that a solver's citace() lacks is skipped at compile
// time and keeps its default in Beh.
template <typename R>
Beh hledej_stavem(const Hadanka& h, const Kryti& k, R& r, double nejvic_sekund) {
  Prvni p(nejvic_sekund);
  const KonecKryti konec = r.hledej(p);
  Beh b;
  b.nalezeno = konec == KonecKryti::DostReseni;
  b.vycerpano = konec == KonecKryti::Vycerpano;
  b.sekund = cpu() - p.start;
  b.kroku = r.citace().uzlu;
  b.uzavrenych = r.plocha() ? r.citace().uzavrenych : -1;
  if constexpr (requires { r.citace().preskocenych; }) b.preskocenych = r.citace().preskocenych;
  if constexpr (requires { r.citace().marnych; }) b.marnych = r.citace().marnych;
  if (b.nalezeno) b.kontrola = zkontroluj(h, k, r.pozice());
  return b;
}

}  // namespace

Beh hledej_krytim(const Hadanka& h, PravidloVolby pravidlo, double nejvic_sekund, PravidloPlochy plocha, StavKryti stav,
                  bool vahy, bool skoky, int nahled, int celo_odkazu, int32_t celo, int32_t dohled) {
  double prorezani = 0;
  const Kryti k = kryti(h, &prorezani);
  Beh b;
  if (stav == StavKryti::Bity) {
    BitovyResitel r(k, celo, pravidlo, plocha);
    r.dohled(dohled);
    // Pruning counts against the cap: with 20 s allowed and 3 s spent, 17 s remain, and the 3 s
    // are added back to the result below.
    b = hledej_stavem(h, k, r, nejvic_sekund - prorezani);
  } else if (stav == StavKryti::Mnoziny) {
    RidkyResitel r(k, pravidlo, plocha);
    r.vahy(vahy);
    b = hledej_stavem(h, k, r, nejvic_sekund - prorezani);
  } else {
    Resitel r(k, pravidlo, plocha);
    r.zpetne_skoky(skoky);
    r.hloubka_nahledu(nahled);
    r.celo(celo_odkazu);
    b = hledej_stavem(h, k, r, nejvic_sekund - prorezani);
  }
  b.sekund += prorezani;
  return b;
}

Beh hledej_s_restarty(const Hadanka& h, const VolbyRestartu& volby, double nejvic_sekund, uint64_t* semeno) {
  double prorezani = 0;
  const Kryti k = kryti(h, &prorezani);
  // Moving the start back by the pruning time makes both the cap and the reported seconds include
  // it.
  const double start = cpu_procesu() - prorezani;
  const VysledekRestartu v = prvni_reseni(k, volby, [&] { return cpu_procesu() - start < nejvic_sekund; });
  Beh b;
  b.nalezeno = v.nalezeno;
  b.vycerpano = v.vycerpano;
  b.sekund = cpu_procesu() - start;
  b.kroku = v.uzlu;
  if (semeno) *semeno = v.semeno;
  if (b.nalezeno) b.kontrola = zkontroluj(h, k, v.reseni);
  return b;
}

Beh hledej_s_odchylkami(const Hadanka& h, const VolbyOdchylek& volby, double nejvic_sekund, int32_t* mez) {
  double prorezani = 0;
  const Kryti k = kryti(h, &prorezani);
  const double start = cpu() - prorezani;
  const VysledekOdchylek v =
      s_odchylkami(k, volby, [&](int32_t, const Resitel&) { return cpu() - start < nejvic_sekund; });
  Beh b;
  b.nalezeno = v.nalezeno;
  b.vycerpano = v.vycerpano;
  b.sekund = cpu() - start;
  b.kroku = v.uzlu;
  // With no round recorded, back() would be undefined, so 0 is reported.
  b.uzlu_kola = v.uzlu_kol.empty() ? 0 : v.uzlu_kol.back();
  if (mez) *mez = v.mez;
  if (b.nalezeno) b.kontrola = zkontroluj(h, k, v.reseni);
  return b;
}

}  // namespace tilesmith::lavice
