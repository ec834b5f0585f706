/*
 * Runs an ordered list of tasks on threads and hands the finished ones on in list order. Workers
 * take the first waiting task, run it through prace_ with the mutex released, and file its outcome
 * with the mutex held. A running task is reached through its thread's atomic command, used to
 * cancel, split, pause or stop it. Splitting puts the parts in the task's own place, which keeps
 * the order. pridej takes no lock and belongs before bez.
 */
#include "solver/units/rozvrh.h"

#include <algorithm>
#include <iterator>
#include <thread>

namespace tilesmith {

using Hodiny = std::chrono::steady_clock;

void Rozvrh::pridej(const std::vector<NovaUloha>& nove) {
  for (const NovaUloha& n : nove) {
    Uloha u;
    u.id = n.id;
    u.stav = n.hotova ? StavUlohy::Hotova : StavUlohy::Ceka;
    hotovych_ += n.hotova;
    ulohy_.push_back(u);
  }
  // Done once the whole list stands, since a finished task can only cancel entries that are
  // already behind it.
  for (auto it = ulohy_.begin(); it != ulohy_.end(); ++it)
    if (it->stav == StavUlohy::Hotova) zrus_zbytecne(it);
  predano_ = ulohy_.begin();
}

void Rozvrh::bez(int vlaken, const std::function<void()>& krok, bool krok_napred) {
  const int n = std::max(0, vlaken);
  for (int w = 0; w < n; ++w) prikazy_.push_back(std::make_unique<std::atomic<int>>(kBez));
  bezicich_ = n;
  // end() marks an idle thread. This and the commands must be set up before the threads start, as
  // the workers index both.
  prace_vlaken_.assign(n, ulohy_.end());
  kurzor_ = ulohy_.begin();
  std::vector<std::thread> vlakna;
  for (int w = 0; w < n; ++w) vlakna.emplace_back([this, w] { pracuj(w); });
  if (krok_napred) krok();
  for (;;) {
    {
      std::unique_lock l(m_);
      cv_.wait_for(l, std::chrono::milliseconds(50));
      if (bezicich_ == 0) break;
    }
    // Called with the mutex free, so krok may itself use zastav, pauza, hotovych or predej, which
    // lock it.
    krok();
  }
  for (std::thread& t : vlakna) t.join();
}

void Rozvrh::pracuj(int w) {
  prace_.priprav(w, *prikazy_[w]);
  std::unique_lock l(m_);
  for (;;) {
    auto it = zastavit_ || pauza_ ? ulohy_.end() : dalsi_cekajici();
    if (it != ulohy_.end()) {
      spust(l, it, w);
      continue;
    }
    if (zastavit_ || konec_) break;
    // While a task still runs, it may be split or go back to waiting; only with none running is
    // the work really over.
    if (!pauza_ && bezicich_uloh_ == 0) {
      konec_ = true;
      cv_.notify_all();
      break;
    }
    if (!pauza_) {
      // Nothing waits, and without splitting nothing will.
      if (!deli_) break;
      pozadej_o_rozdeleni();
    }
    // The timeout brings an idle worker back to ask for a split again, as a task younger than 10
    // ms is passed over.
    cv_.wait_for(l, std::chrono::milliseconds(20));
  }
  --bezicich_;
  cv_.notify_all();
}

// Entered and left with the mutex held; only prace_.bez runs without it.
void Rozvrh::spust(std::unique_lock<std::mutex>& l, Misto it, int w) {
  it->stav = StavUlohy::Bezi;
  ++bezicich_uloh_;
  prace_vlaken_[w] = it;
  it->pracovnik = w;
  it->od = Hodiny::now();
  // Clears a command left from the thread's previous task, which would otherwise hit this one.
  prikazy_[w]->store(kBez);
  prace_.zacni(w, it->id);
  l.unlock();
  prace_.bez(w);
  l.lock();
  --bezicich_uloh_;
  prace_vlaken_[w] = ulohy_.end();
  std::vector<NovaUloha> nove;
  switch (prace_.skonci(w, *it, nove)) {
    case KonecUlohy::Hotova:
      dohotov(it);
      break;
    case KonecUlohy::Ceka:
      znovu_ceka(it);
      break;
    case KonecUlohy::Zrusena:
      it->stav = StavUlohy::Zrusena;
      break;
    case KonecUlohy::Rozdelena:
      for (const NovaUloha& n : nove) {
        Uloha u;
        u.id = n.id;
        u.stav = n.hotova ? StavUlohy::Hotova : StavUlohy::Ceka;
        hotovych_ += n.hotova;
        // Each part goes in before the split task: A B C with B split in two becomes A B1 B2 C. If
        // B was next to be handed on, predano_ moves to B1 and stays there.
        const Misto nova = ulohy_.insert(it, u);
        if (predano_ == it) predano_ = nova;
      }
      if (predano_ == it) predano_ = std::next(it);
      ulohy_.erase(it);
      // The cursor may stand on the erased entry or past the new parts, so it starts over.
      kurzor_ = ulohy_.begin();
      break;
    case KonecUlohy::Chyba:
      // The task waits again but no worker takes it, because everything is stopped next.
      znovu_ceka(it);
      zastav_vse();
      return;
  }
  cv_.notify_all();
}

void Rozvrh::dohotov(Misto it) {
  it->stav = StavUlohy::Hotova;
  ++hotovych_;
  zrus_zbytecne(it);
}

// An entry goes back to waiting: the scan for work starts again at the front.
void Rozvrh::znovu_ceka(Misto it) {
  it->stav = StavUlohy::Ceka;
  kurzor_ = ulohy_.begin();
}

void Rozvrh::zrus_zbytecne(Misto it) {
  for (auto j = std::next(it); j != ulohy_.end(); ++j) {
    // Stopping at the first entry still needed relies on the needless ones following it without a
    // gap.
    if (!prace_.zbytecna(it->id, j->id)) break;
    if (j->stav == StavUlohy::Ceka) {
      prace_.zrusena(j->id);
      j->stav = StavUlohy::Zrusena;
    } else if (j->stav == StavUlohy::Bezi) {
      // A running task is only told to cancel; its state changes when its own thread files the
      // outcome.
      j->zrusit = true;
      prikazy_[j->pracovnik]->store(kZrus);
    }
  }
}

// Entries before the cursor wait no more; whatever makes one wait again
// moves the cursor back to the front.
Rozvrh::Misto Rozvrh::dalsi_cekajici() {
  while (kurzor_ != ulohy_.end() && kurzor_->stav != StavUlohy::Ceka) ++kurzor_;
  return kurzor_;
}

// An idle thread asks the unit that has run longest to hand out its rest.
void Rozvrh::pozadej_o_rozdeleni() {
  const auto ted = Hodiny::now();
  int nejdele = -1;
  for (int w = 0; w < static_cast<int>(prace_vlaken_.size()); ++w) {
    const Misto m = prace_vlaken_[w];
    // A thread with a command pending is skipped, so a split request never overwrites a pause or a
    // stop.
    if (m == ulohy_.end() || m->zrusit || prikazy_[w]->load() != kBez) continue;
    if (ted - m->od < std::chrono::milliseconds(10)) continue;
    // The earliest start has run longest: at 35 ms, a task begun at 5 is asked, while one begun at
    // 28 is too young.
    if (nejdele < 0 || m->od < prace_vlaken_[nejdele]->od) nejdele = w;
  }
  if (nejdele >= 0) prikazy_[nejdele]->store(kRozdel);
}

void Rozvrh::zastav_vse() {
  zastavit_ = true;
  for (auto& p : prikazy_) p->store(kZastav);
  cv_.notify_all();
}

void Rozvrh::zastav() {
  std::lock_guard l(m_);
  if (!zastavit_) zastav_vse();
}

void Rozvrh::pauza(const std::function<void(std::unique_lock<std::mutex>&)>& pri_pauze) {
  std::unique_lock l(m_);
  if (zastavit_ || konec_) return;
  pauza_ = true;
  for (int w = 0; w < static_cast<int>(prace_vlaken_.size()); ++w)
    if (prace_vlaken_[w] != ulohy_.end()) prikazy_[w]->store(kPauza);
  // The wait releases the mutex so that workers can file their tasks. After a stop it may end with
  // tasks still running, so pri_pauze cannot take for granted that none are. A worker must not
  // call this: it would wait for its own task.
  cv_.wait(l, [&] { return bezicich_uloh_ == 0 || zastavit_; });
  pri_pauze(l);
  pauza_ = false;
  cv_.notify_all();
}

int Rozvrh::hotovych() {
  std::lock_guard l(m_);
  return hotovych_;
}

// True once the whole list is handed on; false at the first entry that is not finished, a
// cancelled one included, or when f refuses.
bool Rozvrh::predej(const std::function<bool(int)>& f) {
  for (;;) {
    int id;
    {
      std::lock_guard l(m_);
      if (predano_ == ulohy_.end()) return true;
      if (predano_->stav != StavUlohy::Hotova) return false;
      id = predano_->id;
    }
    // f runs unlocked, and a refused id is offered again next time. Two callers at once could get
    // the same id, so one thread at a time should hand on.
    if (!f(id)) return false;
    std::lock_guard l(m_);
    ++predano_;
  }
}

}  // namespace tilesmith
