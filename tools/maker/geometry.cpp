#include "tools/maker/geometry.h"

namespace tilesmith::maker {

unsigned side_mask(int code, bool up) {
  if (code == 100) return kAllSides;
  if (up) {
    switch (code) {
      case 5:
        return kLeftUpper | kLeftLower | kFlatLeft;  // apex, lower left, middle of base
      case 95:
        return kRightUpper | kRightLower | kFlatRight;  // apex, lower right, middle of base
      case 15:
        return kFlatLeft | kFlatRight | kRightLower;  // the base, lower right side
      case 85:
        return kLeftUpper | kLeftLower | kRightUpper;  // the left side, upper right side
      case 25:
        return kRightUpper | kRightLower | kLeftUpper;  // the right side, upper left side
      case 75:
        return kFlatLeft | kFlatRight | kLeftLower;  // the base, lower left side
      default:
        return 0;
    }
  }
  switch (code) {
    case 20:
      return kRightUpper | kRightLower | kFlatRight;  // lower apex, upper right, middle of top
    case 80:
      return kLeftUpper | kLeftLower | kFlatLeft;  // lower apex, upper left, middle of top
    case 10:
      return kLeftUpper | kLeftLower | kRightLower;  // the left side, lower right side
    case 90:
      return kFlatLeft | kFlatRight | kRightUpper;  // the top, upper right side
    case 30:
      return kFlatLeft | kFlatRight | kLeftUpper;  // the top, upper left side
    case 70:
      return kRightUpper | kRightLower | kLeftLower;  // the right side, lower left side
    default:
      return 0;
  }
}

int units(int code) {
  if (code == 100) return 2;
  return code == 0 ? 0 : 1;
}

const std::array<int, 6>& half_codes(bool up) {
  static const std::array<int, 6> kUp{5, 15, 25, 75, 85, 95};
  static const std::array<int, 6> kDown{10, 20, 30, 70, 80, 90};
  return up ? kUp : kDown;
}

std::array<Neighbour, 3> neighbours(int r, int c) {
  return {Neighbour{r, c - 1}, Neighbour{r, c + 1}, Neighbour{board_up(r, c) ? r + 1 : r - 1, c}};
}

bool masks_joined(unsigned mine, unsigned theirs, int direction) {
  unsigned a, b;
  switch (direction) {
    case 0:
      a = mine & 3u, b = theirs >> 2 & 3u;
      break;  // my left side is their right side
    case 1:
      a = mine >> 2 & 3u, b = theirs & 3u;
      break;
    default:
      a = mine >> 4 & 3u, b = theirs >> 4 & 3u;
      break;
  }
  return (a & b) != 0;
}

bool joined(int r1, int c1, int code1, int r2, int c2, int code2) {
  const auto n = neighbours(r1, c1);
  for (int d = 0; d < 3; ++d)
    if (n[d].r == r2 && n[d].c == c2)
      return masks_joined(side_mask(code1, board_up(r1, c1)), side_mask(code2, board_up(r2, c2)), d);
  return false;
}

}  // namespace tilesmith::maker
