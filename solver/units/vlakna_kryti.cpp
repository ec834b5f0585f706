#include "solver/units/vlakna_kryti.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

#include "solver/cover/deleni_kryti.h"
#include "solver/units/motor_kryti.h"
#include "solver/units/rozvrh.h"

namespace tilesmith {
namespace {

using Kus = KusKryti;

// A unit's results: written by the thread that runs it, read once the
// scheduler says it is finished or the run is over.
struct Jednotka {
  CitaceKryti citace;
  std::vector<std::vector<int32_t>> reseni;  // the first ones, as many as may be needed
  std::vector<int64_t> uzlu_u_reseni;        // the unit's nodes at each of them
  std::vector<int32_t> pozice;
  bool zastavena = false;
  bool dost = false;   // all the solutions wanted: every later unit is needless
  bool chyba = false;  // its path did not fit: the run stops before it, counting nothing of it
};

// The scheduler's entries are the split's, an entry's id its place in it; a
// unit keeps its results at the same place.
class PraceKryti : public PraceRozvrhu {
 public:
  PraceKryti(const Kryti& k, const VolbyVlakenKryti& volby, std::vector<Kus> kusy)
      : k_(k), volby_(volby), kusy_(std::move(kusy)), jednotky_(kusy_.size()), vlakna_(std::max(0, volby.vlaken)) {}

  void priprav(int w, const std::atomic<int>& prikaz) override {
    vlakna_[w].r = std::make_unique<Resitel>(k_, volby_.pravidlo);
    vlakna_[w].r->celo(volby_.celo);
    vlakna_[w].prikaz = &prikaz;
  }
  void zacni(int w, int id) override { vlakna_[w].id = static_cast<std::size_t>(id); }
  void bez(int w) override;
  KonecUlohy skonci(int w, const Uloha& u, std::vector<NovaUloha>&) override {
    if (jednotky_[vlakna_[w].id].chyba) return KonecUlohy::Chyba;
    if (!jednotky_[vlakna_[w].id].zastavena) return KonecUlohy::Hotova;
    return u.zrusit ? KonecUlohy::Zrusena : KonecUlohy::Ceka;
  }
  bool zbytecna(int hotova, int) override { return jednotky_[static_cast<std::size_t>(hotova)].dost; }
  // The nodes the units have run so far, as they last polled.
  int64_t probehlo() const { return probehlo_.load(std::memory_order_relaxed); }

  const std::vector<Kus>& kusy() const { return kusy_; }
  std::vector<Jednotka>& jednotky() { return jednotky_; }
  const VolbyVlakenKryti& volby() const { return volby_; }

 private:
  class Rizeni;
  struct Vlakno {
    std::unique_ptr<Resitel> r;
    const std::atomic<int>* prikaz = nullptr;
    std::size_t id = 0;
  };
  const Kryti& k_;
  const VolbyVlakenKryti& volby_;
  const std::vector<Kus> kusy_;
  std::vector<Jednotka> jednotky_;
  std::vector<Vlakno> vlakna_;
  std::atomic<int64_t> probehlo_{0};
};

// The unit's command, and its nodes added to the run's as it polls.
class PraceKryti::Rizeni : public RizeniPrikazem {
 public:
  Rizeni(const std::atomic<int>& prikaz, const Resitel& r, std::atomic<int64_t>& probehlo)
      : RizeniPrikazem(prikaz), r_(r), probehlo_(probehlo) {}
  bool pokracovat(const Motor& motor) override {
    hlas();
    return RizeniPrikazem::pokracovat(motor);
  }
  void hlas() {
    const int64_t uzlu = r_.citace().uzlu;
    probehlo_.fetch_add(uzlu - nahlaseno_, std::memory_order_relaxed);
    nahlaseno_ = uzlu;
  }

 private:
  const Resitel& r_;
  std::atomic<int64_t>& probehlo_;
  int64_t nahlaseno_ = 0;  // a unit's nodes count from 0
};

// Keeps a unit's first solutions; the run ends once there are enough.
class Sberac : public NalezyKryti {
 public:
  Sberac(const VolbyVlakenKryti& volby, Jednotka& j, const Resitel& r) : volby_(volby), j_(j), r_(r) {}
  bool reseni(std::span<const int32_t> m) override {
    const int64_t ponechat = volby_.nejvic_reseni > 0 ? volby_.nejvic_reseni : 1;
    if (static_cast<int64_t>(j_.reseni.size()) < ponechat) {
      j_.reseni.emplace_back(m.begin(), m.end());
      j_.uzlu_u_reseni.push_back(r_.citace().uzlu);
    }
    return volby_.nejvic_reseni == 0 || r_.citace().reseni < volby_.nejvic_reseni;
  }
  void dalsi_reseni(int64_t) override {}  // a unit runs on one thread

 private:
  const VolbyVlakenKryti& volby_;
  Jednotka& j_;
  const Resitel& r_;
};

// Runs the unit on the thread's solver, through the engines' interface; its
// command stops it (not kBez) at the solver's next poll.
void PraceKryti::bez(int w) {
  Vlakno& v = vlakna_[w];
  Resitel& r = *v.r;
  Jednotka& j = jednotky_[v.id];
  const Kus& kus = kusy_[v.id];
  Sberac s(volby_, j, r);
  MotorKryti motor(k_, r, JednotkaKryti{kus.cesta, kus.dno}, s);
  motor.nejlepsi(volby_.nejlepsi);
  Rizeni rizeni(*v.prikaz, r, probehlo_);
  std::string proc;  // a path the splitter made fits
  const KonecMotoru konec = motor.bez(rizeni, proc);
  if (konec != KonecMotoru::Chyba) rizeni.hlas();
  if (konec == KonecMotoru::Chyba) {  // so the solver still holds the last unit's counts: take none of them
    std::fprintf(stderr, "tilesmith: a cover unit cannot be set up (%s); the run stops before it\n", proc.c_str());
    j.chyba = true;
    return;
  }
  j.citace = r.citace();
  if (konec == KonecMotoru::Zastaveno) {
    j.pozice.assign(r.pozice().begin(), r.pozice().end());
    j.zastavena = true;
    return;
  }
  j.dost = konec == KonecMotoru::DostReseni;
}

// Walks the entries in order as far as the results go and hands them on.
class Slucovani {
 public:
  Slucovani(PraceKryti& prace, Rozvrh& rozvrh, VystupVlaken& vystup, VysledekVlakenKryti& v)
      : prace_(prace), rozvrh_(rozvrh), vystup_(vystup), v_(v) {}

  // True once the outcome is decided (every entry handed on, or enough solutions).
  bool posun() {
    bool dost = false;
    const bool vse = rozvrh_.predej([&](int id) { return !(dost = !predej_kus(static_cast<std::size_t>(id))); });
    if (dost) return true;
    if (!vse) return false;
    v_.konec = KonecKryti::Vycerpano;
    v_.citace.uzlu += delic_ + z_jednotek_;
    return true;
  }

  // After a stop: the one search's position at the first unit not done.
  void zastav() {
    v_.konec = KonecKryti::Zastaveno;
    const Kus& kus = prace_.kusy()[pos_];
    Jednotka& j = prace_.jednotky()[pos_];
    v_.citace.uzlu += kus.uzlu_pred + z_jednotek_;
    v_.pozice = kus.cesta;
    if (!j.zastavena) return;
    const int64_t pred = v_.citace.uzlu;
    v_.citace.uzlu = 0;
    for (std::size_t t = 0; t < j.reseni.size(); ++t)
      if (!predej(j.reseni[t], pred + j.uzlu_u_reseni[t])) {
        v_.pozice.clear();
        ++jednotka_;
        return;
      }
    predej_nepredana(j);
    v_.citace.uzlu = pred + j.citace.uzlu;
    v_.pozice = j.pozice;
    ++jednotka_;
  }

  void pocitej_delice(int64_t uzlu) { delic_ = uzlu; }
  std::size_t prvni_nepouzita() const { return jednotka_; }
  int64_t spojeno() const { return delic_ + z_jednotek_; }

 private:
  // False: enough solutions, the run ends at this entry.
  bool predej_kus(std::size_t i) {
    pos_ = i;
    const Kus& kus = prace_.kusy()[i];
    if (kus.je_reseni) {
      if (!predej(kus.cesta, kus.uzlu_pred + z_jednotek_)) return false;
    } else {
      const Jednotka& j = prace_.jednotky()[i];
      for (std::size_t t = 0; t < j.reseni.size(); ++t)
        if (!predej(j.reseni[t], kus.uzlu_pred + z_jednotek_ + j.uzlu_u_reseni[t])) return false;
      predej_nepredana(j);
      z_jednotek_ += j.citace.uzlu;
      ++jednotka_;
    }
    pos_ = i + 1;
    return true;
  }

  void predej_nepredana(const Jednotka& j) {
    const int64_t nepredano = j.citace.reseni - static_cast<int64_t>(j.reseni.size());
    if (prace_.volby().nejvic_reseni == 0 && nepredano > 0) {
      vystup_.dalsi_reseni(nepredano);
      v_.citace.reseni += nepredano;
    }
  }

  bool predej(const std::vector<int32_t>& reseni, int64_t uzlu) {
    ++v_.citace.reseni;
    if (vystup_.reseni(reseni)) return true;
    v_.konec = KonecKryti::DostReseni;
    v_.citace.uzlu += uzlu;
    return false;
  }

  PraceKryti& prace_;
  Rozvrh& rozvrh_;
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
  int64_t uzlu_delice = 0;
  PraceKryti prace(k, volby,
                   rozdel_kryti(k, volby.pravidlo, start,
                                hloubka_pro_jednotek(k, volby.pravidlo, start, volby.hloubka,
                                                     24 * static_cast<std::size_t>(volby.vlaken), volby.celo),
                                uzlu_delice, volby.celo));
  std::vector<NovaUloha> ulohy;
  int reseni_nad_rezem = 0;
  for (std::size_t i = 0; i < prace.kusy().size(); ++i) {
    const bool je_reseni = prace.kusy()[i].je_reseni;
    ulohy.push_back({static_cast<int>(i), je_reseni});
    reseni_nad_rezem += je_reseni;
  }
  v.jednotek = static_cast<int>(ulohy.size()) - reseni_nad_rezem;

  Rozvrh rozvrh(prace, false);
  rozvrh.pridej(ulohy);
  Slucovani s(prace, rozvrh, vystup, v);
  s.pocitej_delice(uzlu_delice);
  bool rozhodnuto = false, konec = false;
  rozvrh.bez(
      volby.vlaken,
      [&] {
        if (konec) return;
        if (!(rozhodnuto = s.posun())) {
          const int hotovych = rozvrh.hotovych() - reseni_nad_rezem;
          if (vystup.pokracovat(v.citace.uzlu + s.spojeno(), hotovych, v.jednotek,
                                v.citace.uzlu + uzlu_delice + prace.probehlo()))
            return;
        }
        konec = true;
        rozvrh.zastav();
      },
      true);
  if (!rozhodnuto && !(rozhodnuto = s.posun())) s.zastav();
  for (std::size_t i = 0, u = 0; i < prace.kusy().size(); ++i) {
    if (prace.kusy()[i].je_reseni) continue;
    const CitaceKryti& c = prace.jednotky()[i].citace;
    v.citace.aktualizaci += c.aktualizaci;
    if (u++ >= s.prvni_nepouzita()) v.navic += c.uzlu;
  }
  return v;
}

}  // namespace tilesmith
