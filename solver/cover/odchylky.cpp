/*
 * Repeats one search under a departure limit that grows by one per round, until a solution turns
 * up, a round cuts nothing, or the node limit or the caller stops it. A single Resitel serves all
 * rounds, so its counters run on and a round's share is a difference from its start. A checkpoint,
 * when given, is replayed into the solver before its round goes on.
 */
#include "solver/cover/odchylky.h"

namespace tilesmith {
namespace {

// Refusing the first solution makes hledej end with DostReseni. mez_ refers to the loop's own
// jak.mez, so one object reports the right limit in each round.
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

// Puts r where odkud stopped; false, with why in chyba.
bool na_pozici(Resitel& r, const PoziceOdchylek& odkud, const MezOdchylek& jak, std::string& chyba) {
  std::string proc;
  // The path comes first: the departures are checked against its length and option places, and
  // nastav_odchylky refuses while no limit is set.
  if (!r.nastav(odkud.cesta, proc) || (r.mez_odchylek(jak), !r.nastav_odchylky(odkud.urovne, proc)))
    return chyba = "the checkpoint's path does not fit: " + proc, false;
  r.nastav_citace(odkud.citace);
  return true;
}

}  // namespace

VysledekOdchylek s_odchylkami(const Kryti& k, const VolbyOdchylek& volby, const PokracovatOdchylky& pokracovat) {
  Resitel r(k, volby.pravidlo, PravidloPlochy::Zapnuto, volby.semeno);
  r.celo(volby.celo);
  r.zpetne_skoky(volby.skoky);
  r.kontrola_kazdych(256);
  VysledekOdchylek v;
  MezOdchylek jak = volby.jak;
  const PoziceOdchylek* odkud = volby.odkud;
  if (odkud) {
    jak.mez = odkud->mez;
    if (odkud->uzlu_kol.empty()) return v.chyba = "the checkpoint names no round", v;
    if (!na_pozici(r, *odkud, jak, v.chyba)) return v;
    v.uzlu_kol.assign(odkud->uzlu_kol.begin(), odkud->uzlu_kol.end() - 1);
  }
  const int64_t zacatek = r.citace().uzlu;
  if (volby.strop > 0) r.strop_uzlu(zacatek > INT64_MAX - volby.strop ? INT64_MAX : zacatek + volby.strop);
  Kolo kolo(pokracovat, r, jak.mez);
  for (;; ++jak.mez) {
    // The round's nodes and whether it left anything out, counted from its start.
    int64_t pred = r.citace().uzlu;
    bool orezano = false;
    if (odkud) {
      // With 1000 nodes in all and 300 of them in the stopped round, pred is 700, so 50 more nodes
      // record 350.
      pred -= odkud->uzlu_kol.back(), orezano = odkud->orezano;
      odkud = nullptr;
    } else {
      std::string proc;
      r.nastav({}, proc);  // back to the root: the empty path always fits
      r.mez_odchylek(jak);
    }
    const int64_t orezanych = r.citace().orezanych;
    const KonecKryti konec = r.hledej(kolo);
    orezano = orezano || r.citace().orezanych != orezanych;
    v.uzlu_kol.push_back(r.citace().uzlu - pred);
    v.uzlu = r.citace().uzlu;
    v.mez = jak.mez;
    if (konec == KonecKryti::Zastaveno) {
      v.pozice = {jak.mez, v.uzlu_kol, {r.pozice().begin(), r.pozice().end()}, r.odchylky_cesty(), orezano,
                  r.citace()};
      return v;
    }
    if (konec == KonecKryti::DostReseni) {
      v.nalezeno = true;
      v.reseni.assign(r.pozice().begin(), r.pozice().end());
      return v;
    }
    if (!orezano) {
      v.vycerpano = true;
      return v;
    }
  }
}

}  // namespace tilesmith
