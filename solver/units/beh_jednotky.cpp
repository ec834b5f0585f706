/*
 * Runs one work unit from its root on a Stav and turns the state the search leaves behind into a
 * Vysledek. Both public overloads go through spust, which builds the root, seeds the counters,
 * runs the search and then reads the outcome off the stack depth. Meanwhile the search calls back
 * in two ways: finds go to ZaznamJednotky, which writes into that same Vysledek, and polling goes
 * to the host, which stops the run by clearing s.bezi.
 */
#include "solver/units/beh_jednotky.h"

#include "solver/search/prozkoumano.h"

namespace tilesmith {
namespace {

// Keeps what a unit finds instead of writing files; a full region ends it.
class ZaznamJednotky : public Nalezy {
 public:
  explicit ZaznamJednotky(Vysledek& v) : v_(v) {}
  bool oblast_plna(const Stav& s) override {
    v_.konec = KonecUseku::Vyplneno;
    v_.nalez = zasobnik(s);
    return false;
  }
  void nejlepsi(const Stav& s, int zbytek) override {
    v_.zbytek = zbytek;
    v_.nejlepsi = zasobnik(s);
  }

 private:
  Vysledek& v_;
};

class HostJednotky : public SearchHost {
 public:
  // dal: the driver's host, asked after the thread's checks.
  HostJednotky(Stav& s, const BehJednotky& jak, SearchHost* dal = nullptr) : s_(s), jak_(jak), dal_(dal) {}
  Vstupy read_inputs() override { return {}; }
  ZnameSloty* sloty() { return &sloty_; }
  void process_messages() override {
    if ((s_.pocet_kroku & 1023) == 0 && jak_.kroku_ted)
      jak_.kroku_ted->store(s_.pocet_kroku, std::memory_order_relaxed);
    // A resumed count rarely sits on a multiple: from 5000 (5000 & 4095 is 904) the next store
    // would wait until 8192, so prvni_ forces one at the first poll.
    if (jak_.prozkoumano_ted && (prvni_ || (s_.pocet_kroku & 4095) == 0)) {
      prvni_ = false;
      jak_.prozkoumano_ted->store(prozkoumano(s_, &sloty_).celkem, std::memory_order_relaxed);
    }
    if (jak_.prikaz && jak_.prikaz->load(std::memory_order_relaxed) != kBez) s_.bezi = 0;
    if (jak_.zastavit_na > 0 && s_.pocet_kroku >= jak_.zastavit_na) s_.bezi = 0;
    if (dal_) dal_->process_messages();
  }

 private:
  Stav& s_;
  const BehJednotky& jak_;
  SearchHost* dal_;
  ZnameSloty sloty_;
  bool prvni_ = true;
};

std::optional<Vysledek> spust(Stav& s, const Zacatek& z, const Vysledek* dosud, const BehJednotky& jak,
                              SearchHost& host, ZnameSloty* sloty, std::string* proc) {
  if (std::string chyba; !postav_koren(s, z, chyba)) {
    if (proc) *proc = chyba;
    return std::nullopt;
  }
  Vysledek v;
  if (dosud) {
    v.kroku = dosud->kroku;
    v.zbytek = dosud->zbytek;
    v.nejlepsi = dosud->nejlepsi;
  }
  // The count includes earlier runs, so zastavit_na limits the unit's total: resumed at 5000 with
  // a limit of 6000, it runs 1000 more.
  s.pocet_kroku = v.kroku;
  s.nejmensi_zbytek = v.zbytek;

  ZaznamJednotky zaznam(v);
  SearchOptions volby;
  volby.snapshot_period = 0;
  volby.nalezy = &zaznam;
  volby.dno = z.dno;
  volby.pripraveno = true;
  volby.tabulky = jak.tabulky;
  volby.tabulky_hotove = jak.tabulky_hotove;
  volby.sloty = sloty;
  if (jak.podle_pravidel)
    hledej_podle_pravidel(s, host, volby);
  else
    hledej(s, host, volby);

  v.kroku = s.pocet_kroku;
  // The periodic store sees multiples of 1024 only; a unit ending at 2500 would otherwise stay
  // shown as 2048.
  if (jak.kroku_ted) jak.kroku_ted->store(v.kroku, std::memory_order_relaxed);
  v.stupen = s.stupen;
  v.dalsi_kandidat = s.dalsi_kandidat;
  v.pozice_x = s.pozice_x;
  v.pozice_y = s.pozice_y;
  v.typ_bodu = s.typ_bodu;
  // This must precede the depth tests: a filled region can leave the stack at or above z.dno,
  // which would read as stopped.
  if (v.konec == KonecUseku::Vyplneno) return v;
  if (s.stupen == kPocetPrvku) {
    v.konec = KonecUseku::Hotovo;
    v.nalez = zasobnik(s);
  } else if (s.stupen >= z.dno) {  // the loop ends below the root unless stopped
    v.konec = KonecUseku::Zastaveno;
    Zacatek dal = z;
    // Placements count from 1, and the replayed ones stay in dal.prehrane. With 2 replayed and
    // stupen 7, polozene takes reseni[3] to reseni[7]; dno is kept, so the continuation ends at
    // the same floor.
    dal.polozene.assign(s.reseni + 1 + z.prehrane.size(), s.reseni + 1 + s.stupen);
    dal.dalsi_kandidat = s.dalsi_kandidat;
    dal.pozice_x = s.pozice_x;
    dal.pozice_y = s.pozice_y;
    dal.typ_bodu = s.typ_bodu;
    v.pokracovani = std::move(dal);
  }
  return v;
}

}  // namespace

std::optional<Vysledek> spust_jednotku(Stav& s, const Zacatek& z, const Vysledek* dosud, const BehJednotky& jak,
                                       std::string* proc) {
  HostJednotky host(s, jak);
  return spust(s, z, dosud, jak, host, jak.prozkoumano_ted ? host.sloty() : nullptr, proc);
}

std::optional<Vysledek> spust_jednotku(Stav& s, const Zacatek& z, const Vysledek* dosud, const BehJednotky& jak,
                                       SearchHost& host, std::string* proc) {
  // Without a thread's atomics or limit the driver's host alone: nothing more per iteration.
  if (!jak.prikaz && !jak.kroku_ted && !jak.prozkoumano_ted && jak.zastavit_na == 0)
    return spust(s, z, dosud, jak, host, nullptr, proc);
  HostJednotky oba(s, jak, &host);
  return spust(s, z, dosud, jak, oba, jak.prozkoumano_ted ? oba.sloty() : nullptr, proc);
}

}  // namespace tilesmith
