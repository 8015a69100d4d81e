// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/numbers/decimal_value.h"

namespace wendulix {

// How numbers are read from the window's text fields and written back into lists and labels.

// Reads the number at the start of a text, after every blank, tab and line feed is removed (also
// inside the number: "1 000" reads 1000): an optional sign, digits with at most one '.', an
// optional exponent (E or D); "&H" and "&O" start a hexadecimal or octal whole number. Reading
// stops at the first character that cannot continue the number; no number reads 0 ("7pi /12"
// reads 7, "1,5" reads 1). Throws Overflow when the number is too large for a double; one too
// small for a double reads 0.
double ParseLeadingNumber(std::string_view text);

// A blank before a value of zero or more, '-' before a negative one, always '.' as the point, no 0
// before the point of a magnitude below 1 (" .25"), no trailing zeros. A double keeps at most 15
// significant digits and switches to exponent form (" 1E+15", " 1E-05") for decimal exponents of
// 15 and more or below -4; a DecimalValue is written with all its digits, never in exponent form.
std::string FormatPlain(double value);
std::string FormatPlain(const DecimalValue& value);
std::string FormatPlain(std::int32_t value);

// Whether a value of zero or more keeps FormatPlain's blank in front; dropping it gives what
// TrimBlanks(FormatPlain(value)) reads.
enum class LeadingBlank { Kept, Dropped };

// FormatPlain written onto the end of a text, so that a writer of many lines can reuse one
// buffer and make no string per number.
void AppendPlain(std::string& text, double value, LeadingBlank blank = LeadingBlank::Kept);
void AppendPlain(std::string& text, const DecimalValue& value,
                 LeadingBlank blank = LeadingBlank::Kept);
void AppendPlain(std::string& text, std::int32_t value, LeadingBlank blank = LeadingBlank::Kept);

// FormatPlain without the leading blank, with a 0 before the point of a magnitude below 1 ("0.25"),
// and with the caller's decimal separator.
std::string FormatGeneral(double value, std::string_view decimalSeparator);
std::string FormatGeneral(const DecimalValue& value, std::string_view decimalSeparator);

// The number in a text (as FormatPlain writes it, read with '.' as the point) in the pattern
// "#0.00": at least one digit before the separator, exactly two after, rounded half away from zero
// on the text's own decimal digits ("2.345" gives "2.35", "31.6227766016838" gives "31.62"); a
// negative that rounds to zero loses its sign, a text without a number gives "0.00". Throws
// Overflow when the number is too large for a double, like ParseLeadingNumber.
std::string FormatFixed2(std::string_view numberText, std::string_view decimalSeparator);
// FormatFixed2(FormatPlain(value), decimalSeparator) written onto the end of a text.
void AppendFixed2(std::string& text, double value, std::string_view decimalSeparator);

// The text without the spaces at both ends (tabs are kept).
std::string_view TrimBlanks(std::string_view text) noexcept;

}  // namespace wendulix
