// Both engines as the programs that drive a run see them: where the run
// starts, its progress as numbers, the stop and how it ended. No text: the
// words belong to whoever shows them. The interface lives at the driver's
// loop, never in an engine's inner loop: the search is polled every 4096
// iterations, the cover engine every few thousand nodes, threads about
// twenty times a second.
#pragma once

#include <cstdint>
#include <string>

namespace tilesmith {

// Where a run starts: an empty stack, a stack read from a solution file, or
// the engine's own checkpoint; or a work unit's root (its stack or path of
// options, and its floor: the run ends where it would leave the unit), or
// that unit on from its checkpoint.
enum class ZacatekBehu { OdZacatku, ZeZasobniku, ZeZalohy, Jednotka, JednotkaZeZalohy };

// How a run ended, both engines alike.
enum class KonecMotoru {
  Hotovo,      // the area filled: every piece placed (the search) or a solution found (the cover)
  Vycerpano,   // every choice tried
  Zastaveno,   // stopped by its driver or its limit, at a point it can go on from
  DostReseni,  // as many solutions as were asked for
  Chyba,       // could not start or go on: the reason in the run's proc
};

// A run's numbers so far.
struct PostupMotoru {
  // Iterations (the search) or nodes (the cover) of this run; the search on
  // threads from its checkpoint counts from the run's first poll, where no
  // one stack tells the count the checkpoint holds.
  int64_t kroku_behu = 0;
  int64_t kroku_celkem = 0;  // the same with the runs this one goes on from
  // The explored share of the whole tree (0..1; on threads at least this
  // much), in all and where this run started; below 0 when not known.
  double prozkoumano = -1;
  double prozkoumano_na_zacatku = -1;
  int hloubka = 0;     // pieces placed (the search) or options on the path (the cover); 0 on threads
  int64_t reseni = 0;  // complete solutions (the cover) or region fillings (the search) in all
  int vlaken = 1;
  int hotovych_jednotek = 0, jednotek = 0;  // the work units of a run on threads
};

class Motor;

// Whoever drives a run: a terminal, a window, a test.
class RizeniBehu {
 public:
  virtual ~RizeniBehu() = default;
  // Asked from the run's loop; false stops the run (Zastaveno). The
  // numbers are in motor.postup(), worked out when asked.
  virtual bool pokracovat(const Motor& motor) = 0;
};

class Motor {
 public:
  virtual ~Motor() = default;
  virtual ZacatekBehu zacatek() const = 0;
  // This run stops (Zastaveno) once it has run `kroku` iterations or nodes
  // (0: no limit): one thread exactly there, threads at the next poll.
  virtual void strop(int64_t kroku) = 0;
  // Runs until the end or a stop. Chyba puts the reason into proc.
  virtual KonecMotoru bez(RizeniBehu& rizeni, std::string& proc) = 0;
  virtual PostupMotoru postup() const = 0;
};

}  // namespace tilesmith
