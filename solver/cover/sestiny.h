// A triangle cell cut into six sixths by its three heights. A half code
// covers three neighbouring sixths and its partner (100 - v) the other three,
// so two halves share a cell without overlap exactly when they match, which
// is the checker's rule for a cell; a whole triangle covers all six.
#pragma once

namespace tilesmith {

constexpr int kVsechnySestiny = 0b111111;

// The sixths code v covers: all six for 100, none for 0, three for a half.
int sestiny_kodu(int kod);

// The sixths a board cell leaves free: none outside the outline, and on a
// cell the outline cuts, the half the outside does not hold.
int volne_sestiny(int hodnota_desky);

}  // namespace tilesmith
