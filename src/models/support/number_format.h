#pragma once

#include <cstdint>
#include <string>

// The number forms the program shows and stores, in one place.
namespace tavirel::numfmt {

// Shortest text that reads back to the same double, ".0" on whole values,
// exponent form outside 1e-4 <= |x| < 1e16 ("1e-05", "1e+16"); "nan",
// "inf" and "-inf" for the special values.
std::string real(double x);
// Fixed form with one decimal, the exact binary value rounded half to even.
std::string fixed1(double x);
// Fixed form with the given decimals, as printf's %.Nf.
std::string fixed(double x, int decimals);
// Rounds to the nearest whole number, halves to the even neighbour.
std::int64_t round_half_even(double x);
// Rounds to ndigits decimals the way a correctly rounded decimal would
// (the value nearest to the decimal result).
double round_to(double x, int ndigits);
// The integer part (towards zero).
std::int64_t trunc_int(double x);
// Whole-number text of an integer.
std::string integer(std::int64_t x);
// Whole-number text with "," between groups of three digits: 1,200,000.
std::string grouped(std::int64_t x);

}  // namespace tavirel::numfmt
