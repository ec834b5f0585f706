/*
 * Feeds cti_cislo a table of texts and checks the 32-bit value it returns for each. Every Pripad
 * row becomes a separate case of CtiCislo, so a wrong row fails alone and new behaviour is covered
 * by adding a row.
 */
#include "solver/window/cislo.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace tilesmith {
namespace {

struct Pripad {
  std::string text;
  int32_t hodnota;
};

// googletest finds this by argument-dependent lookup, so it must stay in Pripad's namespace;
// without it a failing case would be shown as the raw bytes of the struct.
void PrintTo(const Pripad& p, std::ostream* os) { *os << '"' << p.text << "\" -> " << p.hodnota; }

class CtiCislo : public ::testing::TestWithParam<Pripad> {};

TEST_P(CtiCislo, ReadsTheLeadingNumber) { EXPECT_EQ(cti_cislo(GetParam().text), GetParam().hodnota); }

// Leading zeros do not count towards the range: the long zero-padded row still gives 31, while a
// text just as long with real digits stops at 2147483647. Texts without a usable number give 0,
// the same as "0" itself.
INSTANTIATE_TEST_SUITE_P(Texts, CtiCislo,
                         ::testing::Values(Pripad{"18", 18}, Pripad{"0", 0}, Pripad{"007", 7},
                                           // blanks before the number, anything after it
                                           Pripad{"  \t12", 12}, Pripad{"12 34", 12}, Pripad{"20abc", 20},
                                           Pripad{"3.9", 3},
                                           // a sign belongs to the number only right before its digits
                                           Pripad{"-5", -5}, Pripad{"+5", 5}, Pripad{" -5x", -5}, Pripad{"- 5", 0},
                                           Pripad{"--5", 0}, Pripad{"5-", 5},
                                           // no digits at all
                                           Pripad{"", 0}, Pripad{"   ", 0}, Pripad{"abc", 0}, Pripad{"x12", 0},
                                           Pripad{"-", 0}, Pripad{"\xc4\x8d\xc3\xadslo 4", 0},
                                           // the 32-bit range, and beyond it the nearest end
                                           Pripad{"2147483647", 2147483647}, Pripad{"-2147483648", INT32_MIN},
                                           Pripad{"2147483648", 2147483647}, Pripad{"-2147483649", INT32_MIN},
                                           Pripad{"99999999999999999999999", 2147483647},
                                           Pripad{"-99999999999999999999999", INT32_MIN},
                                           Pripad{"000000000000000000031", 31}));

}  // namespace
}  // namespace tilesmith
