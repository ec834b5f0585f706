/*
 * Takes out options that cannot lie in a solution and copies the problem without them. One pass
 * tries each option alone on the empty area; then a queue of required items is worked off, each
 * removing the options that conflict with all of its live ones. A removal shortens the lists of
 * the items it covered and queues the required ones again, so the work ends when nothing more
 * falls or a required item has no option left.
 */
#include "solver/cover/prorezani.h"

#include <cstdint>
#include <deque>
#include <span>

#include "solver/cover/volna_plocha.h"

namespace tilesmith {
namespace {

// Every piece weighs 36 sixths; when the cells that must be covered weigh
// all the pieces together and nothing may stay bare, every piece is used, so
// a piece's item must be covered as if it were primary.
std::vector<uint8_t> povinne_polozky(const Kryti& k) {
  std::vector<uint8_t> povinna(k.primarni.begin(), k.primarni.end());
  int64_t sestin = 0;
  bool vse_povinne = true;
  for (int32_t i = 0; i < k.pocet_polozek; ++i) {
    if (k.bunka_polozky[i] < 0) continue;
    vse_povinne = vse_povinne && k.primarni[i];
    sestin += k.sestin_polozky[i];
  }
  // With 10 pieces the cells must weigh exactly 360 sixths; an optional cell or another sum leaves
  // the piece items as k marks them.
  if (vse_povinne && sestin == int64_t{36} * k.pocet_prvku)
    for (int32_t i = 0; i < k.pocet_polozek; ++i)
      if (k.bunka_polozky[i] < 0) povinna[i] = 1;
  return povinna;
}

class Prorezavac {
 public:
  explicit Prorezavac(const Kryti& k) : k_(k), povinna_(povinne_polozky(k)) {
    const int32_t n = k.pocet_polozek;
    // A counting sort: lengths 2, 0 and 3 give od_ = 0, 2, 2, 5, and kam then moves each item's
    // write position through its own stretch.
    od_.assign(n + 1, 0);
    for (const int32_t i : k.polozky_moznosti) ++od_[i + 1];
    for (int32_t i = 0; i < n; ++i) od_[i + 1] += od_[i];
    moznosti_.resize(k.polozky_moznosti.size());
    std::vector<int32_t> kam(od_.begin(), od_.end() - 1);
    for (int32_t m = 0; m < static_cast<int32_t>(k.moznosti.size()); ++m)
      for (const int32_t i : polozky(m)) moznosti_[kam[i]++] = m;
    delka_.resize(n);
    for (int32_t i = 0; i < n; ++i) delka_[i] = od_[i + 1] - od_[i];
    p_.ziva.assign(k.moznosti.size(), 1);
    razitko_moznosti_.assign(k.moznosti.size(), 0);
    razitko_polozky_.assign(n, 0);
    ve_fronte_.assign(n, 0);
  }

  Prorezani spust() {
    // An item without options from the start never falls to zero in vyrad, so it is caught here.
    for (int32_t i = 0; i < k_.pocet_polozek; ++i) p_.bez_reseni = p_.bez_reseni || (povinna_[i] && delka_[i] == 0);
    podle_plochy();
    for (int32_t i = 0; i < k_.pocet_polozek; ++i) zarad(i);
    while (!fronta_.empty() && !p_.bez_reseni) {
      const int32_t i = fronta_.front();
      fronta_.pop_front();
      ve_fronte_[i] = 0;
      over(i);
    }
    return std::move(p_);
  }

 private:
  std::span<const int32_t> polozky(int32_t m) const {
    return {k_.polozky_moznosti.data() + k_.moznosti[m].prvni, static_cast<std::size_t>(k_.moznosti[m].pocet)};
  }

  void podle_plochy() {
    VolnaPlocha plocha;
    if (!plocha.priprav(k_)) return;
    for (int32_t m = 0; m < static_cast<int32_t>(k_.moznosti.size()); ++m) {
      plocha.poloz(k_, m, -1);
      const bool projde = plocha.projde(k_, m);
      plocha.poloz(k_, m, 1);
      if (!projde) vyrad(m);
    }
  }

  void zarad(int32_t i) {
    if (!povinna_[i] || ve_fronte_[i]) return;
    ve_fronte_[i] = 1;
    fronta_.push_back(i);
  }

  // m must still be live, or its items' lengths would fall twice. moznosti_ keeps dead options, so
  // loops that want live ones test ziva.
  void vyrad(int32_t m) {
    p_.ziva[m] = 0;
    ++p_.mrtvych;
    for (const int32_t i : polozky(m)) {
      if (--delka_[i] == 0 && povinna_[i]) p_.bez_reseni = true;
      zarad(i);
    }
  }

  // The live options that share an item with every live option of item i
  // and do not cover it themselves: each of them leaves i bare.
  void over(int32_t i) {
    // Without a live option zaklad would stay -1 and sousede would index with it.
    if (delka_[i] == 0) return;
    // The candidates come from the option with the fewest neighbours, the
    // others only filter them.
    int32_t zaklad = -1;
    int64_t nejmene = INT64_MAX;
    for (int32_t a = od_[i]; a < od_[i + 1]; ++a) {
      const int32_t o = moznosti_[a];
      if (!p_.ziva[o]) continue;
      int64_t sousedu = 0;
      // An upper bound, since an option sharing two items with o counts twice: lengths 4, 7 and 3
      // give 14.
      for (const int32_t j : polozky(o)) sousedu += delka_[j];
      if (sousedu < nejmene) nejmene = sousedu, zaklad = o;
    }
    kandidati_.clear();
    sousede(zaklad, i);
    for (int32_t a = od_[i]; a < od_[i + 1] && !kandidati_.empty(); ++a) {
      const int32_t o = moznosti_[a];
      if (p_.ziva[o] && o != zaklad) jen_v_konfliktu_s(o);
    }
    // A candidate does not cover i, so its removal leaves i's live options, and the verdict on the
    // other candidates, unchanged.
    for (const int32_t q : kandidati_)
      if (p_.ziva[q]) vyrad(q);
  }

  // The candidates: the live options sharing an item with o, less those covering i.
  void sousede(int32_t o, int32_t i) {
    // A new stamp voids the older marks without clearing the array. The first stamp keeps
    // duplicates out of kandidati_; the second marks i's options, o among them, for dropping.
    ++razitko_;
    for (const int32_t j : polozky(o))
      for (int32_t a = od_[j]; a < od_[j + 1]; ++a) {
        const int32_t q = moznosti_[a];
        if (!p_.ziva[q] || razitko_moznosti_[q] == razitko_) continue;
        razitko_moznosti_[q] = razitko_;
        kandidati_.push_back(q);
      }
    ++razitko_;
    for (int32_t a = od_[i]; a < od_[i + 1]; ++a) razitko_moznosti_[moznosti_[a]] = razitko_;
    std::erase_if(kandidati_, [&](int32_t q) { return razitko_moznosti_[q] == razitko_; });
  }

  // Keeps the candidates that share an item with o; repeated over i's live options, this leaves
  // those in conflict with all of them.
  void jen_v_konfliktu_s(int32_t o) {
    ++razitko_;
    for (const int32_t j : polozky(o)) razitko_polozky_[j] = razitko_;
    std::erase_if(kandidati_, [&](int32_t q) {
      for (const int32_t j : polozky(q))
        if (razitko_polozky_[j] == razitko_) return false;
      return true;
    });
  }

  const Kryti& k_;
  const std::vector<uint8_t> povinna_;
  std::vector<int32_t> od_, moznosti_, delka_;  // per item its options: moznosti_[od_[i] .. od_[i + 1] - 1]
  Prorezani p_;
  std::deque<int32_t> fronta_;
  std::vector<uint8_t> ve_fronte_;
  std::vector<int32_t> kandidati_;
  std::vector<uint32_t> razitko_moznosti_, razitko_polozky_;
  uint32_t razitko_ = 0;
};

}  // namespace

Prorezani prorez(const Kryti& k) { return Prorezavac(k).spust(); }

Kryti jen_ziva(const Kryti& k, const Prorezani& p, std::vector<int32_t>* puvodni) {
  Kryti r = k;
  r.moznosti.clear(), r.polozky_moznosti.clear();
  if (puvodni) puvodni->clear();
  for (std::size_t m = 0; m < k.moznosti.size(); ++m) {
    if (!p.ziva[m]) continue;
    Moznost x = k.moznosti[m];
    // prvni must point into the shortened list: with three options of 3 items each and the middle
    // one gone, the last moves from 6 to 3.
    x.prvni = static_cast<int32_t>(r.polozky_moznosti.size());
    r.polozky_moznosti.insert(r.polozky_moznosti.end(), k.polozky_moznosti.begin() + k.moznosti[m].prvni,
                              k.polozky_moznosti.begin() + k.moznosti[m].prvni + k.moznosti[m].pocet);
    r.moznosti.push_back(x);
    if (puvodni) puvodni->push_back(static_cast<int32_t>(m));
  }
  return r;
}

}  // namespace tilesmith
