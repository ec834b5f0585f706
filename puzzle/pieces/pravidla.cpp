/*
 * Holds the two rule tables that projdi_pravidla walks, one for each kind of triangle. A rule
 * applies when the cell has its code and both conditions hold; rules do not exclude one another,
 * so an upward 5 with 0 below and 70 to its left gives types 7 and 24. Each type from 1 to 36
 * stands in exactly one rule, and it indexes Stav's hroty, so a type beyond kPocetTypu would reach
 * outside the index.
 */
#include "puzzle/pieces/pravidla.h"

#include <iterator>

namespace tilesmith {
namespace {

// Neighbour offsets.
constexpr int L[2] = {0, -1}, R[2] = {0, 1}, LL[2] = {0, -2}, RR[2] = {0, 2};
// Rows count downward, so D is the row below; upward cells use D and downward cells U.
constexpr int U[2] = {-1, 0}, D[2] = {1, 0};
constexpr int UL[2] = {-1, -1}, UR[2] = {-1, 1}, DL[2] = {1, -1}, DR[2] = {1, 1};

constexpr Podminka je(const int (&o)[2], int a, int b) { return {o[0], o[1], a, b}; }
// One value is stored twice, so the check against a or b needs no special case.
constexpr Podminka je(const int (&o)[2], int a) { return {o[0], o[1], a, a}; }
constexpr Podminka nic{0, 0, 0, 0};

// Upward cells (x + y even in a piece's grid).
constexpr Pravidlo kNahoru[] = {
    {5, 7, je(D, 0), nic},
    {5, 24, je(L, 70), nic},
    {5, 4, je(L, 100), je(UL, 0, 5)},
    {15, 9, je(R, 0), nic},
    {15, 20, je(D, 90), nic},
    {15, 6, je(D, 100), je(DL, 0, 15)},
    {25, 11, je(L, 0), nic},
    {25, 22, je(R, 80), nic},
    {25, 2, je(R, 100), je(RR, 0, 25)},
    {75, 35, je(L, 0), nic},
    {75, 14, je(D, 100), je(DR, 0, 75)},
    {85, 33, je(R, 0), nic},
    {85, 18, je(L, 100), je(LL, 0, 85)},
    {95, 31, je(D, 0), nic},
    {95, 16, je(R, 100), je(UR, 0, 95)},
    {100, 29, je(L, 0, 10), je(R, 0, 70)},
    {100, 25, je(D, 0, 20), je(L, 0, 90)},
    {100, 27, je(R, 0, 30), je(D, 0, 80)},
};

// Downward cells (x + y odd).
constexpr Pravidlo kDolu[] = {
    {10, 8, je(R, 0), nic},
    {10, 19, je(L, 95), nic},
    {10, 5, je(L, 100), je(LL, 0, 10)},
    {20, 10, je(U, 0), nic},
    {20, 21, je(R, 85), nic},
    {20, 1, je(R, 100), je(DR, 0, 20)},
    {30, 12, je(L, 0), nic},
    {30, 23, je(U, 75), nic},
    {30, 3, je(U, 100), je(UR, 0, 30)},
    {70, 36, je(L, 0), nic},
    {70, 15, je(R, 100), je(RR, 0, 70)},
    {80, 34, je(U, 0), nic},
    {80, 13, je(L, 100), je(DL, 0, 80)},
    {90, 32, je(R, 0), nic},
    {90, 17, je(U, 100), je(UL, 0, 90)},
    {100, 26, je(L, 0, 85), je(R, 0, 25)},
    {100, 30, je(U, 0, 95), je(L, 0, 15)},
    {100, 28, je(R, 0, 75), je(U, 0, 5)},
};

}  // namespace

SadaPravidel pravidla_pro(bool nahoru) {
  if (nahoru) return {kNahoru, static_cast<int>(std::size(kNahoru))};
  return {kDolu, static_cast<int>(std::size(kDolu))};
}

}  // namespace tilesmith
