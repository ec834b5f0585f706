// Running one work unit, or going on with a stopped one.
#pragma once

#include <atomic>
#include <cstdint>

#include "solver/search/rychla_kontrola.h"
#include "solver/units/jednotka.h"

namespace tilesmith {

// Asked of a running unit from outside, checked once per iteration.
enum Prikaz : int { kBez = 0, kZastav = 1 };

struct BehJednotky {
  const std::atomic<int>* prikaz = nullptr;   // kZastav stops after the iteration under way
  std::atomic<int64_t>* kroku_ted = nullptr;  // the unit's count, published every 1024 iterations
  // The one search's explored share at the unit's position (the share of the
  // whole tree behind it), published at its first iteration and every 4096.
  std::atomic<double>* prozkoumano_ted = nullptr;
  RychlaKontrola* tabulky = nullptr;  // this thread's; none: the shared set
  bool tabulky_hotove = false;
  bool podle_pravidel = false;  // the plain reading instead of the fast search
  int64_t zastavit_na = 0;      // stop once the unit's count reaches this (0: never)
};

// Runs the unit that starts at z on s (pieces loaded, inputs set). `dosud`,
// when given, is what its earlier, stopped run found: the count and the best
// filling go on from there. Konec::Zastaveno when stopped from outside; a
// root that cannot be built returns nullopt with the reason in *proc.
std::optional<Vysledek> spust_jednotku(Stav& s, const Zacatek& z, const Vysledek* dosud, const BehJednotky& jak,
                                       std::string* proc = nullptr);
// The same polled by host too, after jak's atomics and limit: a driver's own stop and numbers.
std::optional<Vysledek> spust_jednotku(Stav& s, const Zacatek& z, const Vysledek* dosud, const BehJednotky& jak,
                                       SearchHost& host, std::string* proc);

}  // namespace tilesmith
