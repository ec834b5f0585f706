#include "solver/window/cislo.h"

#include <limits>

namespace tilesmith {

int32_t cti_cislo(std::string_view text) {
  std::size_t i = 0;
  auto prazdny = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; };
  while (i < text.size() && prazdny(text[i])) ++i;
  bool zaporne = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) zaporne = text[i++] == '-';
  // Accumulated as a magnitude one past INT32_MAX at most, so that the
  // smallest value reads exactly and nothing overflows.
  constexpr int64_t strop = int64_t{std::numeric_limits<int32_t>::max()} + 1;
  int64_t hodnota = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
    if (hodnota < strop) hodnota = hodnota * 10 + (text[i] - '0');
  if (hodnota > strop) hodnota = strop;
  if (zaporne) return static_cast<int32_t>(-hodnota);
  return static_cast<int32_t>(hodnota < strop ? hodnota : strop - 1);
}

}  // namespace tilesmith
