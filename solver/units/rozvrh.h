// The scheduler both engines' threads run on. It keeps the entries of a split
// in the one search's order (units to run and results known already), hands
// each idle thread the first waiting one, cancels the entries a finished one
// makes needless, hands finished entries on in order to the calling thread
// and stops; for an engine that can, it asks the longest-running unit to hand
// out its rest and pauses every run for a checkpoint. What an entry is and
// how it runs belongs to the engine (PraceRozvrhu): the scheduler knows an
// entry by its id only.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <vector>

#include "solver/units/beh_jednotky.h"
#include "solver/units/motor.h"

namespace tilesmith {

// Asked of a running entry beyond kBez and kZastav (stop the whole run).
enum : int { kRozdel = 2, kZrus = 3, kPauza = 4 };

// A thread's run driven by its command: on while it is kBez.
class RizeniPrikazem : public RizeniBehu {
 public:
  explicit RizeniPrikazem(const std::atomic<int>& prikaz) : prikaz_(prikaz) {}
  bool pokracovat(const Motor&) override { return prikaz_.load() == kBez; }

 private:
  const std::atomic<int>& prikaz_;
};

enum class StavUlohy { Ceka, Bezi, Hotova, Zrusena };

struct Uloha {
  int id = 0;  // the engine's name for the entry
  StavUlohy stav = StavUlohy::Ceka;
  bool zrusit = false;  // an entry finished before it makes this one needless
  int pracovnik = -1;   // the thread running it
  std::chrono::steady_clock::time_point od;
};

// An entry to add: waiting to be run, or finished already.
struct NovaUloha {
  int id = 0;
  bool hotova = false;
};

// How one run of an entry ended.
enum class KonecUlohy {
  Hotova,     // finished
  Ceka,       // stopped: it goes on from there when run again
  Zrusena,    // stopped and needless
  Rozdelena,  // its rest is the entries handed back in its place
  Chyba,      // it cannot run: the whole run stops
};

// The engine's side. priprav and bez run on the entry's thread without the
// lock; zacni, skonci, zbytecna and zrusena under it.
class PraceRozvrhu {
 public:
  virtual ~PraceRozvrhu() = default;
  // Thread w's own tools, made on it before its first entry; `prikaz` is what
  // it is asked while it runs (kBez: go on).
  virtual void priprav(int w, const std::atomic<int>& prikaz) = 0;
  // Thread w takes the entry: what the run needs of it is taken now.
  virtual void zacni(int w, int id) = 0;
  // Runs thread w's entry to its end or until its command is not kBez.
  virtual void bez(int w) = 0;
  // Thread w's run has ended; for Rozdelena the new entries go into `nove`, in order.
  virtual KonecUlohy skonci(int w, const Uloha& u, std::vector<NovaUloha>& nove) = 0;
  // Whether the finished entry `hotova` makes `dalsi`, after it, needless;
  // false ends the cancelling at `dalsi`.
  virtual bool zbytecna(int hotova, int dalsi) = 0;
  // A waiting entry has been cancelled.
  virtual void zrusena(int /*id*/) {}
};

class Rozvrh {
 public:
  // `deli`: the engine can split the rest of a stopped run (kRozdel), so an
  // idle thread asks for one and waits instead of ending.
  Rozvrh(PraceRozvrhu& prace, bool deli) : prace_(prace), deli_(deli) {}

  // Before bez: the entries in order; a finished one cancels those it makes needless.
  void pridej(const std::vector<NovaUloha>& nove);

  // Runs the entries on `vlaken` threads; the calling thread runs `krok`
  // about twenty times a second and whenever an entry ends, until every
  // thread has ended (`krok_napred`: once more as the threads start).
  void bez(int vlaken, const std::function<void()>& krok, bool krok_napred = false);

  // Stops the run: every running entry is asked to stop and no other starts.
  void zastav();
  bool zastaveno() const { return zastavit_; }  // once bez has returned

  // Every running entry pauses; `pri_pauze` runs once none runs, with the
  // lock held (it may let go of it meanwhile). Nothing when the run is over.
  void pauza(const std::function<void(std::unique_lock<std::mutex>&)>& pri_pauze);

  // Hands on the finished entries in order from where the last call ended,
  // up to the first one not finished (a cancelled one too): `f` gets each
  // id, without the lock; false from it ends the walk there (that entry is
  // not handed on). True once every entry has been handed on.
  bool predej(const std::function<bool(int)>& f);

  // The lock the engine's side reads the entries under.
  std::unique_lock<std::mutex> zamkni() { return std::unique_lock(m_); }
  // Under the lock.
  const std::list<Uloha>& ulohy() const { return ulohy_; }
  // The entries finished so far (those finished from the start included).
  int hotovych();

 private:
  using Misto = std::list<Uloha>::iterator;
  void pracuj(int w);
  void spust(std::unique_lock<std::mutex>& l, Misto it, int w);
  void dohotov(Misto it);
  void zrus_zbytecne(Misto it);
  void znovu_ceka(Misto it);
  Misto dalsi_cekajici();
  void pozadej_o_rozdeleni();
  void zastav_vse();

  PraceRozvrhu& prace_;
  const bool deli_;
  std::list<Uloha> ulohy_;
  std::mutex m_;
  std::condition_variable cv_;
  std::vector<std::unique_ptr<std::atomic<int>>> prikazy_;
  std::vector<Misto> prace_vlaken_;  // each thread's entry, or end
  Misto kurzor_;                     // entries before it wait no more
  Misto predano_;                    // the first entry not handed on
  int bezicich_ = 0;                 // threads alive
  int bezicich_uloh_ = 0;            // entries under way
  int hotovych_ = 0;
  bool konec_ = false, zastavit_ = false, pauza_ = false;
};

}  // namespace tilesmith
