#include "bench/cover/hadanky.h"

#include <chrono>
#include <cstring>

#include "solver/board/matice.h"
#include "solver/cover/kryti.h"
#include "solver/pieces/indexy.h"
#include "solver/pieces/prvky.h"
#include "tools/maker/maker.h"

namespace tilesmith::lavice {
namespace {

using Hodiny = std::chrono::steady_clock;

double od(Hodiny::time_point t) { return std::chrono::duration<double>(Hodiny::now() - t).count(); }

// Ends the search at its first region filling or at the time cap.
class Host : public SearchHost {
 public:
  Host(Stav& s, const Vstupy& v, double nejvic) : s_(s), v_(v), nejvic_(nejvic) {}
  Vstupy read_inputs() override { return v_; }
  void show_status(const char*) override {}
  void show_degree(const char*) override {}
  void process_messages() override {
    if (nalezeno || ((s_.pocet_kroku & 1023) == 0 && od(start) > nejvic_)) s_.bezi = 0;
  }
  void file_saved(const char* name, bool) override {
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
  bool pokracovat() override { return od(start) < nejvic_; }
  Hodiny::time_point start = Hodiny::now();

 private:
  double nejvic_;
};

}  // namespace

Hadanka udelej(const Obdelnik& o, uint64_t seed, std::string* proc) {
  maker::MakerOptions m;
  m.region = maker::Rect{o.zx, o.zy, o.kx, o.ky};
  m.seed = seed;
  const auto p = maker::make_puzzle(m, proc);
  Hadanka h;
  if (!p || !maker::write_piece_file(*p, "zdroj.txt", proc)) return h;
  h.s = std::make_unique<Stav>();
  napln_matici(*h.s);
  if (nacti_prvky(*h.s) != 0) {
    h.s.reset();
    return h;
  }
  nacti_hroty(*h.s);
  nacti_diry(*h.s);
  vynuluj_pri_vytvoreni(*h.s);
  Vstupy& v = h.vstupy;
  v.omezeni = 1;
  v.zacatek_x = o.zx, v.zacatek_y = o.zy, v.konec_x = o.kx, v.konec_y = o.ky;
  v.mezera_zacatek_x = v.mezera_zacatek_y = v.mezera_konec_x = v.mezera_konec_y = 0;
  v.prvni_bod_x = o.zx + 1, v.prvni_bod_y = o.zy + 1;
  return h;
}

Beh hledej_pravidly(const Hadanka& h, double nejvic_sekund) {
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

Beh hledej_krytim(const Hadanka& h, PravidloVolby pravidlo, double nejvic_sekund) {
  Prvni p(nejvic_sekund);
  const Kryti k = zakoduj(*h.s, plocha_ze_vstupu(h.vstupy));
  Resitel r(k, pravidlo);
  const KonecKryti konec = r.hledej(p);
  Beh b;
  b.nalezeno = konec == KonecKryti::DostReseni;
  b.vycerpano = konec == KonecKryti::Vycerpano;
  b.sekund = od(p.start);
  b.kroku = r.citace().uzlu;
  return b;
}

}  // namespace tilesmith::lavice
