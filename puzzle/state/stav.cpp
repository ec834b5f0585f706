/*
 * Resets the search part of a Stav. The restart and resume resets copy the empty templates that
 * vynuluj_pri_vytvoreni sets, so that one has to run first.
 */
#include "puzzle/state/stav.h"

#include "puzzle/board/matice.h"

namespace tilesmith {
namespace {

void vycisti_reseni(Stav& s, int od) {
  for (int i = od; i <= kPocetPrvku; ++i) s.reseni[i] = s.prazdne_reseni;
}

void vycisti_volne_body(Stav& s) {
  for (int i = 0; i <= kMaxVolnych; ++i) s.volny[i] = s.prazdny_bod;
  s.pocet_volnych = 0;
}

void vycisti_pouzite(Stav& s) {
  for (int i = 0; i <= kPocetPrvku; ++i) s.pouzity[i] = 0;
}

// Region restart and resume are the same reset: a fresh board and an empty stack.
void vynuluj_hledani(Stav& s) {
  napln_matici(s);
  vycisti_reseni(s, 0);
  s.stupen = 0;
  vycisti_volne_body(s);
  vycisti_pouzite(s);
}

}  // namespace

// Leaves the board alone, as nacti_hadanku has already filled it.
void vynuluj_pri_vytvoreni(Stav& s) {
  s.bezi = 0;
  vycisti_pouzite(s);
  s.stupen = 0;
  s.pocet_volnych = 0;
  // Both templates must be emptied before the two calls below copy them into the arrays.
  s.prazdne_reseni = Umisteni{};
  s.prazdny_bod = Bod{};
  vycisti_reseni(s, 1);
  vycisti_volne_body(s);
}

void vynuluj_pro_novou_oblast(Stav& s) { vynuluj_hledani(s); }

void vynuluj_pro_obnoveni(Stav& s) { vynuluj_hledani(s); }

}  // namespace tilesmith
