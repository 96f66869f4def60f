#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace skirmish::engine {

// The platform's one way of turning a float into text, used wherever the game shows or stores a
// number as text (stored vectors, on-screen damage numbers).
//
// The digits are the shortest ones that read back as exactly the same float, so 0.1f gives "0.1"
// rather than "0.100000001", and whole amounts carry no decimal point (3.0f gives "3").
// Magnitudes from 1e-5 up to (not including) 1e15 are written as plain decimals ("0.00001",
// "123456790"); smaller and larger ones in scientific form ("1e-07", "1.5e+20"). Zero of either
// sign is "0"; the special values are "NaN", "Infinity" and "-Infinity". No locale is involved:
// the decimal point is always '.'.
std::string FloatToText(float value);

// Reads a float written by FloatToText, or typed by a person: optional surrounding blanks, an
// optional sign, a plain or scientific decimal, or "inf"/"infinity"/"nan" in any case. The whole
// text must be the number; anything else gives no value, and so does a number outside the float
// range ("1e39", "1e-50").
std::optional<float> TextToFloat(std::string_view text);

}  // namespace skirmish::engine
