#include "solver/cover/odchylky.h"

namespace tilesmith {
namespace {

class Kolo : public PozorovatelKryti {
 public:
  Kolo(const PokracovatOdchylky& pokracovat, const Resitel& r, const int32_t& mez)
      : pokracovat_(pokracovat), r_(r), mez_(mez) {}
  bool reseni(std::span<const int32_t>) override { return false; }
  bool pokracovat() override { return pokracovat_(mez_, r_); }

 private:
  const PokracovatOdchylky& pokracovat_;
  const Resitel& r_;
  const int32_t& mez_;
};

}  // namespace

VysledekOdchylek s_odchylkami(const Kryti& k, const VolbyOdchylek& volby, const PokracovatOdchylky& pokracovat) {
  Resitel r(k, volby.pravidlo, PravidloPlochy::Zapnuto, volby.semeno);
  r.okno(volby.okno);
  r.zpetne_skoky(volby.skoky);
  r.kontrola_kazdych(256);
  if (volby.strop > 0) r.strop_uzlu(volby.strop);
  VysledekOdchylek v;
  MezOdchylek jak = volby.jak;
  Kolo kolo(pokracovat, r, jak.mez);
  for (;; ++jak.mez) {
    std::string proc;
    r.nastav({}, proc);  // back to the root: the empty path always fits
    r.mez_odchylek(jak);
    const int64_t pred = r.citace().uzlu, orezanych = r.citace().orezanych;
    const KonecKryti konec = r.hledej(kolo);
    v.uzlu_kol.push_back(r.citace().uzlu - pred);
    v.uzlu = r.citace().uzlu;
    v.mez = jak.mez;
    if (konec == KonecKryti::Zastaveno) return v;
    if (konec == KonecKryti::DostReseni) {
      v.nalezeno = true;
      v.reseni.assign(r.pozice().begin(), r.pozice().end());
      return v;
    }
    if (r.citace().orezanych == orezanych) {
      v.vycerpano = true;
      return v;
    }
  }
}

}  // namespace tilesmith
