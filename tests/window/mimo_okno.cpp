/*
 * Runs the search without a window: a terminal host and an engine capped at kroku iterations both
 * work directly on the caller's s.
 */
#include "puzzle/board/matice.h"
#include "solver/headless/postup.h"
#include "solver/units/motor_hledani.h"
#include "tests/window/okno_fixture.h"

namespace tilesmith::test {

void hledej_mimo_okno(Stav& s, int64_t kroku) {
  Vstupy v;
  v.prvni_bod_x = kPrvniBodX;
  v.prvni_bod_y = kPrvniBodY;
  TerminalHost host(s, v, true);
  MotorHledani motor(s, host, {}, ZacatekBehu::OdZacatku);
  motor.strop(kroku);
  s.bezi = 1;
  std::string proc;
  motor.bez(host, proc);
}

}  // namespace tilesmith::test
