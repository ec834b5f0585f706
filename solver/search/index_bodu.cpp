/*
 * Chains the open points of each matrix cell, newest first, with 0 ending a chain because entries
 * count from 1. postav builds the chains, pridane extends them after a placement, and odeber_konec
 * takes the last piece's entries out. An entry that does not fit clears platny_, and the index
 * stays out of use until postav runs again.
 */
#include "solver/search/index_bodu.h"

#include <algorithm>
#include <iterator>

namespace tilesmith {

bool IndexBodu::pridej(const Stav& s, int k) {
  const Bod& b = s.volny[k];
  if (!na_matici(b.x, b.y) || b.prvek < 1 || b.prvek > kPocetPrvku) return platny_ = false;
  dalsi_[k] = hlava_[b.x][b.y];
  hlava_[b.x][b.y] = int16_t(k);
  ++der_[b.prvek];
  return true;
}

bool IndexBodu::postav(const Stav& s) {
  std::fill(&hlava_[0][0], &hlava_[0][0] + kRadkuMatice * kSloupcuMatice, int16_t{0});
  std::fill(std::begin(der_), std::end(der_), int16_t{0});
  platny_ = true;
  for (int k = 1; k <= s.pocet_volnych && k <= kMaxVolnych && platny_; ++k) pridej(s, k);
  return platny_;
}

void IndexBodu::pridane(const Stav& s, int od) {
  for (int k = od; k <= s.pocet_volnych && k <= kMaxVolnych && platny_; ++k) pridej(s, k);
}

int IndexBodu::odeber_konec(const Stav& s, int prvek) {
  if (!platny_ || prvek < 1 || prvek > kPocetPrvku) return -1;
  const int n = der_[prvek];
  if (n > s.pocet_volnych) return platny_ = false, -1;
  // Newest first, since an entry must head its chain to be unlinked: with 10 points and n = 3 it
  // takes out 10, 9 and 8.
  for (int k = s.pocet_volnych; k > s.pocet_volnych - n; --k) {
    const Bod& b = s.volny[k];
    if (b.prvek != prvek || hlava_[b.x][b.y] != k) return platny_ = false, -1;
    hlava_[b.x][b.y] = dalsi_[k];
  }
  der_[prvek] = 0;
  return n;
}

}  // namespace tilesmith
