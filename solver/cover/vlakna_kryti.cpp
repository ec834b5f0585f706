/*
 * Runs one cover search on several threads while handing its solutions on in the order a single
 * search would find them. rozdel_kryti walks the top of the tree and lists, in search order, the
 * solutions met there and the subtrees left to do. The workers in pracuj draw subtree numbers from
 * a shared counter, search each with a solver of their own and store the outcome in its Jednotka.
 * Meanwhile the calling thread walks the list through Slucovani, which waits at the first unit not
 * yet done.
 */
#include "solver/cover/vlakna_kryti.h"

#include <chrono>
#include <memory>
#include <thread>

namespace tilesmith {
namespace {

using Kus = KusKryti;

// Turns the splitter's callbacks into entries. uzlu_pred is the splitter's node count at the
// moment of the call, so the merge can tell how many nodes above the cut come before the entry. A
// unit's dno is the length of its own path.
class Delic : public PozorovatelKryti {
 public:
  Delic(const Resitel& r, std::vector<Kus>& kusy) : r_(r), kusy_(kusy) {}
  bool reseni(std::span<const int32_t> m) override {
    kusy_.push_back({{m.begin(), m.end()}, true, r_.citace().uzlu, 0});
    return true;
  }
  void podstrom(std::span<const int32_t> c) override {
    kusy_.push_back({{c.begin(), c.end()}, false, r_.citace().uzlu, static_cast<int>(c.size())});
  }

 private:
  const Resitel& r_;
  std::vector<Kus>& kusy_;
};

}  // namespace

std::vector<KusKryti> rozdel_kryti(const Kryti& k, PravidloVolby pravidlo, std::span<const int32_t> start, int hloubka,
                                   int64_t& uzlu) {
  std::vector<Kus> kusy;
  Resitel r(k, pravidlo);
  std::string proc;  // the start was checked where it was read
  if (static_cast<int>(start.size()) >= hloubka) {
    // The start already lies at or below the cut, so it becomes a unit that goes on from the full
    // path but climbs no higher than the cut: with 5 options in the start and a cut at 3, the path
    // keeps all 5 and dno is 3.
    kusy.push_back({{start.begin(), start.end()}, false, 0, hloubka});
    r.nastav(start.first(hloubka), proc);
    // The splitter stands on the first hloubka options and must pass over their subtree, or the
    // unit just pushed would be searched twice.
    r.preskoc();
  } else {
    r.nastav(start, proc);
  }
  Delic d(r, kusy);
  r.hledej(d, 0, hloubka);
  uzlu = r.citace().uzlu;
  return kusy;
}

int hloubka_pro_jednotek(const Kryti& k, PravidloVolby pravidlo, std::span<const int32_t> start, int hloubka,
                         std::size_t jednotek) {
  if (hloubka > 0) return hloubka;
  int64_t uzlu = 0;
  for (int d = 1; d < 6; ++d)
    if (rozdel_kryti(k, pravidlo, start, d, uzlu).size() >= jednotek) return d;
  return 6;
}

namespace {

enum StavJednotky { kCeka, kBezi, kHotova, kZastavena };

struct Jednotka {
  std::size_t kus = 0;  // its entry
  // The worker sets kHotova last: once the merge reads it, the fields below are complete and no
  // longer change, so they need no lock.
  std::atomic<int> stav{kCeka};
  CitaceKryti citace;
  std::vector<std::vector<int32_t>> reseni;  // the first ones, as many as may be needed
  std::vector<int64_t> uzlu_u_reseni;        // the unit's nodes at each of them
  std::vector<int32_t> pozice;
};

struct Spolecne {
  Spolecne(const Kryti& kryti, const VolbyVlakenKryti& v) : k(kryti), volby(v) {}
  const Kryti& k;
  const VolbyVlakenKryti& volby;
  std::vector<Kus> kusy;
  std::unique_ptr<Jednotka[]> jednotky;
  std::size_t pocet = 0;
  std::atomic<std::size_t> dalsi{0};
  std::atomic<std::size_t> mez{SIZE_MAX};  // units after this one are never needed
  std::atomic<bool> stop{false};
};

// Keeps a unit's first solutions; ends when it is stopped or no longer needed.
class Sberac : public PozorovatelKryti {
 public:
  Sberac(Spolecne& sp, Jednotka& j, std::size_t i, const Resitel& r) : sp_(sp), j_(j), i_(i), r_(r) {}
  bool reseni(std::span<const int32_t> m) override {
    // With no limit, one solution is kept and the others survive only as a count. With a limit of
    // 3, a unit keeps up to 3, since the units before it may supply none.
    const int64_t ponechat = sp_.volby.nejvic_reseni > 0 ? sp_.volby.nejvic_reseni : 1;
    if (static_cast<int64_t>(j_.reseni.size()) < ponechat) {
      j_.reseni.emplace_back(m.begin(), m.end());
      j_.uzlu_u_reseni.push_back(r_.citace().uzlu);
    }
    return sp_.volby.nejvic_reseni == 0 || r_.citace().reseni < sp_.volby.nejvic_reseni;
  }
  bool pokracovat() override { return !sp_.stop && i_ <= sp_.mez; }

 private:
  Spolecne& sp_;
  Jednotka& j_;
  std::size_t i_;
  const Resitel& r_;
};

void pracuj(Spolecne& sp) {
  Resitel r(sp.k, sp.volby.pravidlo);
  for (std::size_t i; (i = sp.dalsi++) < sp.pocet && !sp.stop;) {
    // Such a unit stays kCeka for good. The merge is not held up by it as long as the output
    // answers false once it has the wanted number.
    if (i > sp.mez) continue;
    Jednotka& j = sp.jednotky[i];
    j.stav = kBezi;
    const Kus& kus = sp.kusy[j.kus];
    std::string proc;  // a path the splitter made
    r.nastav(kus.cesta, proc);
    r.nastav_citace({});
    Sberac s(sp, j, i, r);
    const KonecKryti konec = r.hledej(s, kus.dno);
    j.citace = r.citace();
    if (konec == KonecKryti::Zastaveno) {
      j.pozice.assign(r.pozice().begin(), r.pozice().end());
      j.stav = kZastavena;
      continue;
    }
    // A unit with all the solutions wanted makes every later unit needless.
    if (konec == KonecKryti::DostReseni)
      for (std::size_t m = sp.mez; i < m && !sp.mez.compare_exchange_weak(m, i);) {
      }
    j.stav = kHotova;
  }
}

// Walks the entries in order as far as the results go and hands them on.
class Slucovani {
 public:
  Slucovani(Spolecne& sp, VystupVlaken& vystup, VysledekVlakenKryti& v) : sp_(sp), vystup_(vystup), v_(v) {}

  // True once the outcome is decided (every entry handed on, or enough solutions).
  bool posun() {
    for (; pos_ < sp_.kusy.size(); ++pos_) {
      const Kus& kus = sp_.kusy[pos_];
      // A solution's node count is the splitter's nodes before the entry, plus those of the units
      // merged so far, plus, inside a unit, the unit's own up to it: 10 + 500 + 30 gives 540.
      if (kus.je_reseni) {
        if (!predej(kus.cesta, kus.uzlu_pred + z_jednotek_)) return true;
        continue;
      }
      Jednotka& j = sp_.jednotky[jednotka_];
      if (j.stav != kHotova) return false;
      for (std::size_t t = 0; t < j.reseni.size(); ++t)
        if (!predej(j.reseni[t], kus.uzlu_pred + z_jednotek_ + j.uzlu_u_reseni[t])) return true;
      const int64_t nepredano = j.citace.reseni - static_cast<int64_t>(j.reseni.size());
      if (sp_.volby.nejvic_reseni == 0 && nepredano > 0) {
        vystup_.dalsi_reseni(nepredano);
        v_.citace.reseni += nepredano;
      }
      z_jednotek_ += j.citace.uzlu;
      ++jednotka_;
    }
    // The totals are added here once, so posun must not be called again after it has returned
    // true.
    v_.konec = KonecKryti::Vycerpano;
    v_.citace.uzlu += delic_ + z_jednotek_;
    return true;
  }

  // After a stop: the one search's position at the first unit not done.
  void zastav() {
    v_.konec = KonecKryti::Zastaveno;
    const Kus& kus = sp_.kusy[pos_];
    Jednotka& j = sp_.jednotky[jednotka_];
    v_.citace.uzlu += kus.uzlu_pred + z_jednotek_;
    v_.pozice = kus.cesta;
    if (j.stav != kZastavena) return;
    const int64_t pred = v_.citace.uzlu;
    // predej adds the full count to this field when the output says enough, and pred already
    // contains the old value, which would otherwise count twice.
    v_.citace.uzlu = 0;
    for (std::size_t t = 0; t < j.reseni.size(); ++t)
      if (!predej(j.reseni[t], pred + j.uzlu_u_reseni[t])) {
        v_.pozice.clear();
        ++jednotka_;
        return;
      }
    const int64_t nepredano = j.citace.reseni - static_cast<int64_t>(j.reseni.size());
    if (sp_.volby.nejvic_reseni == 0 && nepredano > 0) {
      vystup_.dalsi_reseni(nepredano);
      v_.citace.reseni += nepredano;
    }
    v_.citace.uzlu = pred + j.citace.uzlu;
    v_.pozice = j.pozice;
    ++jednotka_;
  }

  void pocitej_delice(int64_t uzlu) { delic_ = uzlu; }
  std::size_t prvni_nepouzita() const { return jednotka_; }
  int64_t spojeno() const { return delic_ + z_jednotek_; }

 private:
  bool predej(const std::vector<int32_t>& reseni, int64_t uzlu) {
    ++v_.citace.reseni;
    if (vystup_.reseni(reseni)) return true;
    v_.konec = KonecKryti::DostReseni;
    v_.citace.uzlu += uzlu;
    return false;
  }

  Spolecne& sp_;
  VystupVlaken& vystup_;
  VysledekVlakenKryti& v_;
  std::size_t pos_ = 0, jednotka_ = 0;
  int64_t z_jednotek_ = 0, delic_ = 0;
};

}  // namespace

VysledekVlakenKryti hledej_kryti_ve_vlaknech(const Kryti& k, const VolbyVlakenKryti& volby,
                                             std::span<const int32_t> start, const CitaceKryti& citace,
                                             VystupVlaken& vystup) {
  VysledekVlakenKryti v;
  v.citace = citace;
  Spolecne sp(k, volby);
  int64_t uzlu_delice = 0;
  sp.kusy = rozdel_kryti(
      k, volby.pravidlo, start,
      hloubka_pro_jednotek(k, volby.pravidlo, start, volby.hloubka, 24 * static_cast<std::size_t>(volby.vlaken)),
      uzlu_delice);
  for (const Kus& kus : sp.kusy) sp.pocet += kus.je_reseni ? 0 : 1;
  sp.jednotky = std::make_unique<Jednotka[]>(sp.pocet);
  // Units are numbered in the order of the entries, which lets the merge step through jednotky
  // while it walks kusy. Both are complete before the first thread starts.
  for (std::size_t i = 0, j = 0; i < sp.kusy.size(); ++i)
    if (!sp.kusy[i].je_reseni) sp.jednotky[j++].kus = i;
  v.jednotek = static_cast<int>(sp.pocet);

  std::vector<std::thread> vlakna;
  for (int t = 0; t < volby.vlaken; ++t) vlakna.emplace_back(pracuj, std::ref(sp));
  Slucovani s(sp, vystup, v);
  s.pocitej_delice(uzlu_delice);
  bool rozhodnuto = false;
  while (!(rozhodnuto = s.posun())) {
    int hotovych = 0;
    for (std::size_t i = 0; i < sp.pocet; ++i) hotovych += sp.jednotky[i].stav == kHotova;
    if (!vystup.pokracovat(v.citace.uzlu + s.spojeno(), hotovych, v.jednotek)) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  sp.stop = true;
  for (std::thread& t : vlakna) t.join();
  // Units may have finished between the last look and the stop, so the merge gets one more turn
  // after the join. Only if the outcome is still open is a position to go on from recorded.
  if (!rozhodnuto && !(rozhodnuto = s.posun())) s.zastav();
  for (std::size_t i = 0; i < sp.pocet; ++i) {
    v.citace.aktualizaci += sp.jednotky[i].citace.aktualizaci;
    if (i >= s.prvni_nepouzita()) v.navic += sp.jednotky[i].citace.uzlu;
  }
  return v;
}

}  // namespace tilesmith
