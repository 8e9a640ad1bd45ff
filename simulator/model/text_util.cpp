/** @file text_util.cpp Numbers as texts and texts as numbers. */
#include "model/text_util.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>

namespace sim {

std::optional<double> number_item(std::string_view text)
{
    // After the loops below, i stands on the first character that is not part of the mantissa,
    // which is where an exponent may begin.
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    std::string literal;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) literal += text[i++];
    bool digits = false, point = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        // The cast matters: isdigit is undefined for negative char values, which bytes above 127
        // can be.
        if (std::isdigit(static_cast<unsigned char>(c))) {
            literal += c;
            digits = true;
        } else if (c == '.' && !point) {
            literal += c;
            point = true;
        } else {
            // A second decimal point also ends the number, so "1.2.3" reads as 1.2.
            break;
        }
    }
    // A lone sign or point is no number, whereas "5." and ".5" are.
    if (!digits) return std::nullopt;
    if (i + 1 < text.size() && (text[i] == 'E' || text[i] == 'e')) {
        std::size_t j = i + 1;
        std::string exponent = "e";
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) exponent += text[j++];
        bool exp_digits = false;
        while (j < text.size() && std::isdigit(static_cast<unsigned char>(text[j]))) {
            exponent += text[j++];
            exp_digits = true;
        }
        // An exponent without digits is ignored, not rejected: "5E+" gives 5.
        if (exp_digits) literal += exponent;
    }
    // A whole number of up to 15 digits is exact as a double: no need for the general conversion.
    const std::size_t sign = literal[0] == '+' || literal[0] == '-' ? 1 : 0;
    if (!point && literal.size() - sign <= 15 && literal.find('e') == std::string::npos) {
        double whole = 0;
        for (std::size_t k = sign; k < literal.size(); ++k) whole = whole * 10 + (literal[k] - '0');
        return literal[0] == '-' ? -whole : whole;
    }
    const double value = std::strtod(literal.c_str(), nullptr);
    if (!std::isfinite(value)) return std::nullopt;
    return value;
}

double val(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    return number_item(text).value_or(0);
}

std::string number_text(double value)
{
    // Also catches negative zero, which number_item returns for "-0", so no "-0" is written.
    if (value == 0 || !std::isfinite(value)) return "0";
    // A whole number below 10^15 is written digit for digit by %.15g too.
    if (std::fabs(value) < 1e15 && value == std::trunc(value)) return std::to_string(static_cast<long long>(value));
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.15g", value);
    std::string s = buffer;
    // Magnitudes beyond 15 digits (or tiny fractions) keep the exponent form, as "1E+300".
    for (char& c : s)
        if (c == 'e') c = 'E';
    // Drops the zero before the point: "0.5" becomes ".5", and the next line turns "-0.25" into
    // "-.25".
    if (s.rfind("0.", 0) == 0) s.erase(0, 1);
    if (s.rfind("-0.", 0) == 0) s.erase(1, 1);
    return s;
}

std::string zero_padded(double value, int width)
{
    // The value must fit a long long. The fraction goes first, so -0.5 gives zeros without a sign.
    long long v = static_cast<long long>(value);
    const bool negative = v < 0;
    std::string digits = std::to_string(negative ? -v : v);
    while (static_cast<int>(digits.size()) < width) digits.insert(digits.begin(), '0');
    // The sign comes on top of the width: -5 as 4 gives "-0005". Longer numbers are not cut.
    return negative ? "-" + digits : digits;
}

std::string upper(std::string_view text)
{
    std::string s(text);
    // Only bytes from a to z change, whatever the locale; accented letters stay as they are.
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

}  // namespace sim
