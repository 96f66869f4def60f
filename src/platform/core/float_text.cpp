/*
 * Converts floats to text and back through the standard charconv functions, which ignore the
 * locale. Writing takes the shortest scientific form and, for middling exponents, moves the
 * decimal point by hand; reading trims the text and then demands a complete parse.
 */
#include "platform/core/float_text.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace skirmish::engine {
namespace {

// The decimal exponents written as plain decimals: [kPlainMinExponent, kPlainEndExponent).
constexpr int kPlainMinExponent = -5;
constexpr int kPlainEndExponent = 15;

}  // namespace

std::string FloatToText(float value) {
    if (std::isnan(value)) {
        return "NaN";
    }
    if (std::isinf(value)) {
        return value > 0 ? "Infinity" : "-Infinity";
    }
    // Negative zero also compares equal to 0, so it loses its sign here.
    if (value == 0.0f) {
        return "0";
    }

    // Scientific form gives the shortest round-trip digits and their exponent, "-d.ddde+XX".
    char scientific[32];
    // A float needs at most 15 characters here: sign, nine digits, point and a four-character
    // exponent.
    const auto written = std::to_chars(scientific, scientific + sizeof scientific, value,
                                       std::chars_format::scientific);
    const std::string_view text(scientific, static_cast<std::size_t>(written.ptr - scientific));

    const std::size_t e = text.find('e');
    int exponent = 0;
    const char* exponentAt = text.data() + e + 1;
    // from_chars rejects a leading plus, so it is skipped; a minus is parsed as part of the
    // exponent.
    std::from_chars(exponentAt + (*exponentAt == '+' ? 1 : 0), text.data() + text.size(), exponent);
    if (exponent < kPlainMinExponent || exponent >= kPlainEndExponent) {
        return std::string(text);
    }

    const bool negative = text.front() == '-';
    std::string digits;
    for (char c : text.substr(negative ? 1 : 0, e - (negative ? 1 : 0))) {
        if (c != '.') {
            digits += c;
        }
    }

    // Place the decimal point: value = 0.digits * 10^(exponent + 1).
    std::string out = negative ? "-" : "";
    // 12.5 has digits "125" and exponent 1, so the point goes after two digits. 0.05 has "5" and
    // -2, giving -1: one zero is added after "0.". 300 has "3" and 2, so two zeros are appended.
    const int pointAt = exponent + 1;  // digits before the point
    if (pointAt <= 0) {
        out += "0.";
        out.append(static_cast<std::size_t>(-pointAt), '0');
        out += digits;
    } else if (static_cast<std::size_t>(pointAt) >= digits.size()) {
        out += digits;
        out.append(static_cast<std::size_t>(pointAt) - digits.size(), '0');
    } else {
        out += digits.substr(0, static_cast<std::size_t>(pointAt));
        out += '.';
        out += digits.substr(static_cast<std::size_t>(pointAt));
    }
    return out;
}

std::optional<float> TextToFloat(std::string_view text) {
    const auto blank = [](char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
    };
    while (!text.empty() && blank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && blank(text.back())) {
        text.remove_suffix(1);
    }
    // from_chars takes a minus sign but not a plus sign.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-') {
        // The plus stays in "+-1", which makes the parse fail instead of yielding -1.
        text.remove_prefix(1);
    }
    if (text.empty()) {
        return std::nullopt;
    }

    const char* last = text.data() + text.size();
    float value = 0.0f;
    const auto [end, error] = std::from_chars(text.data(), last, value, std::chars_format::general);
    // Parsing stops without an error at the first unusable character, so "1.5x" is caught only by
    // comparing end with last.
    if (error != std::errc() || end != last) {
        return std::nullopt;
    }
    return value;
}

}  // namespace skirmish::engine
