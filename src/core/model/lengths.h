#pragma once

// Lengths in the units they come in: a page's length and margin are whole millimetres, geometry
// is computed in tenths of a millimetre, a surface counts dots. Millimetres and tenths are
// types of their own, so that a length in millimetres cannot reach a conversion to dots without
// being scaled first.

#include <compare>

namespace lumtrax {

struct Tenths
{
    int value = 0;
    constexpr explicit Tenths(int tenths = 0)
        : value(tenths)
    { }
    auto operator<=>(const Tenths&) const = default;
};

struct Millimetres
{
    int value = 0;
    constexpr explicit Millimetres(int millimetres = 0)
        : value(millimetres)
    { }
    constexpr Tenths InTenths() const { return Tenths(value * 10); }
    auto operator<=>(const Millimetres&) const = default;
};

// trunc(tenths x dpi / 254): a length as dots of a surface with `dpi` dots per inch, held to the
// range of int.
int TenthsToDots(Tenths length, int dpi);

} // namespace lumtrax
