#include "document/text_form.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>

#include "document/document.h"
#include "gfx/numbers.h"
#include "text/text.h"

namespace {

constexpr int MAX_PLACES = 7;  // significant digits, and places after the point

bool ends_item(char c) {
    return c == ' ' || c == ',' || c == '\r' || c == '\n';
}
bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

// Consumes one line end (CR LF, LF or a lone CR) at the position, if any.
bool consume_line_end(TextReader& reader) {
    const std::string_view text = reader.text;
    std::size_t& p = reader.position;
    if (p >= text.size()) return false;
    if (text[p] == '\n') {
        ++p;
    } else if (text[p] == '\r') {
        ++p;
        if (p < text.size() && text[p] == '\n') ++p;
    } else {
        return false;
    }
    ++reader.line;
    return true;
}

void skip_blanks_and_line_ends(TextReader& reader) {
    const std::string_view text = reader.text;
    while (reader.position < text.size()) {
        if (text[reader.position] == ' ') {
            ++reader.position;
        } else if (!consume_line_end(reader)) {
            return;
        }
    }
}

// Decimal digits with an optional point and exponent, every character used.
bool has_number_form(std::string_view item) {
    std::size_t i = 0;
    if (i < item.size() && (item[i] == '+' || item[i] == '-')) ++i;
    int digits = 0;
    bool after_point = false;
    for (; i < item.size(); ++i) {
        const char c = item[i];
        if (c == '.' && !after_point) {
            after_point = true;
            continue;
        }
        if (!is_digit(c)) break;
        ++digits;
    }
    if (digits == 0) return false;
    if (i == item.size()) return true;
    const char e = item[i];
    if (e != 'E' && e != 'e' && e != 'D' && e != 'd') return false;
    ++i;
    if (i < item.size() && (item[i] == '+' || item[i] == '-')) ++i;
    if (i >= item.size()) return false;
    for (; i < item.size(); ++i) {
        if (!is_digit(item[i])) return false;
    }
    return true;
}

// Up to 7 digits with an optional point: the digits make an integer below 2^24 and
// the power of ten is exact, so one float division rounds to the nearest value.
bool convert_short_decimal(std::string_view item, float& value) {
    constexpr float POWERS[] = {1e0f, 1e1f, 1e2f, 1e3f, 1e4f, 1e5f, 1e6f, 1e7f};
    std::size_t i = 0;
    const bool negative = !item.empty() && item[0] == '-';
    if (negative) i = 1;
    if (item.size() <= i || item.size() - i > 8) return false;
    std::uint32_t digits = 0;
    int count = 0;
    int places = -1;  // -1: no point seen
    for (; i < item.size(); ++i) {
        const char c = item[i];
        if (is_digit(c)) {
            digits = digits * 10 + static_cast<std::uint32_t>(c - '0');
            ++count;
            if (places >= 0) ++places;
        } else if (c == '.' && places < 0) {
            places = 0;
        } else {
            return false;
        }
    }
    if (count == 0 || count > MAX_PLACES) return false;
    float magnitude = static_cast<float>(digits);
    if (places > 0) magnitude /= POWERS[places];
    value = negative ? -magnitude : magnitude;
    return true;
}

// The nearest float to a decimal form that has_number_form accepted. strtof
// rounds correctly in every C library the editor is built with, and one of
// their C++ libraries has no floating-point from_chars; the program never
// leaves the "C" locale, so the point is the decimal point.
bool convert_number(std::string_view item, float& value) {
    if (convert_short_decimal(item, value)) return true;
    if (!has_number_form(item)) return false;
    // The exponent letter D is read as E.
    std::string form(item);
    for (char& c : form) {
        if (c == 'D' || c == 'd') c = 'E';
    }
    errno = 0;
    char* end = nullptr;
    const float parsed = std::strtof(form.c_str(), &end);
    if (end != form.c_str() + form.size()) return false;
    // Too large for a float is no number; too small is zero or the nearest
    // subnormal, of the item's sign.
    if (errno == ERANGE && std::isinf(parsed)) return false;
    value = parsed;
    return true;
}

// A positive value that is not a whole number below 10^7: 7 significant
// digits, rounded to nearest, in plain notation where it fits, else exponent form.
char* write_general(char* p, float magnitude) {
    // The float is exact as a double, and printf rounds that exact value to 7
    // digits as to_chars would (one of the C++ libraries the editor is built
    // with has no floating-point to_chars): "d.dddddde+XX", the digits without
    // the point, then the exponent.
    char scientific[32];
    const int length = std::snprintf(scientific, sizeof scientific, "%.*e", MAX_PLACES - 1,
                                     static_cast<double>(magnitude));
    const char* result_end = scientific + std::max(0, length);
    char digits[MAX_PLACES];
    int n = 0;
    const char* s = scientific;
    for (; *s != 'e' && s < result_end; ++s) {
        if (is_digit(*s) && n < MAX_PLACES) digits[n++] = *s;
    }
    int exponent = 0;
    std::from_chars(s + (s[1] == '+' ? 2 : 1), result_end, exponent);
    while (n > 1 && digits[n - 1] == '0') --n;

    const int places = n - 1 - exponent;
    if (exponent >= MAX_PLACES || places > MAX_PLACES) {
        *p++ = digits[0];
        if (n > 1) {
            *p++ = '.';
            for (int k = 1; k < n; ++k) *p++ = digits[k];
        }
        *p++ = 'E';
        *p++ = exponent < 0 ? '-' : '+';
        const int size = exponent < 0 ? -exponent : exponent;
        if (size < 10) *p++ = '0';
        return std::to_chars(p, p + 4, size).ptr;
    }
    if (exponent < 0) {
        *p++ = '.';
        for (int k = 1; k < -exponent; ++k) *p++ = '0';
        for (int k = 0; k < n; ++k) *p++ = digits[k];
        return p;
    }
    for (int k = 0; k <= exponent; ++k) *p++ = k < n ? digits[k] : '0';
    if (n > exponent + 1) {
        *p++ = '.';
        for (int k = exponent + 1; k < n; ++k) *p++ = digits[k];
    }
    return p;
}

}  // namespace

void append_number(std::string& out, float value) {
    if (value == TILE_HEADER || value == BOX_MARKER || value == END_MARKER) {
        out.append(value == TILE_HEADER ? " .2 " : value == BOX_MARKER ? " .1 " : " .7 ");
        return;
    }
    if (std::isnan(value)) value = 0.0f;  // no reader could take it back
    if (std::isinf(value)) value = std::copysign(std::numeric_limits<float>::max(), value);
    char buffer[32];
    char* p = buffer;
    *p++ = value < 0.0f ? '-' : ' ';
    const float magnitude = std::fabs(value);
    if (magnitude < 1e7f && magnitude == std::floor(magnitude)) {
        p = std::to_chars(p, buffer + sizeof buffer, static_cast<std::uint32_t>(magnitude)).ptr;
    } else {
        p = write_general(p, magnitude);
    }
    *p++ = ' ';
    out.append(buffer, static_cast<std::size_t>(p - buffer));
}

std::string number_text(float value) {
    std::string text;
    append_number(text, value);
    return text;
}

float round_to_integer(float value) {
    if (std::fabs(value) < 32768.0f) return static_cast<float>(round_half_even(value));
    return std::nearbyint(value);  // to even as well; clamped where it is converted
}

TextReader make_text_reader(std::string_view text) {
    const std::size_t end = text.find(END_OF_FILE);
    return TextReader{end == std::string_view::npos ? text : text.substr(0, end)};
}

bool at_end(const TextReader& reader) {
    for (std::size_t p = reader.position; p < reader.text.size(); ++p) {
        const char c = reader.text[p];
        if (c != ' ' && c != '\r' && c != '\n') return false;
    }
    return true;
}

bool read_number(TextReader& reader, float& value) {
    skip_blanks_and_line_ends(reader);
    const std::string_view text = reader.text;
    const std::size_t start = reader.position;
    if (start >= text.size()) return false;
    std::size_t end = start;
    while (end < text.size() && !ends_item(text[end])) ++end;
    if (!convert_number(text.substr(start, end - start), value)) return false;
    reader.position = end;
    while (reader.position < text.size() && text[reader.position] == ' ') ++reader.position;
    if (reader.position < text.size() && text[reader.position] == ',') {
        ++reader.position;
    } else {
        consume_line_end(reader);
    }
    return true;
}

bool read_name(TextReader& reader, std::string& name) {
    const std::string_view text = reader.text;
    std::size_t p = reader.position;
    if (p >= text.size()) return false;
    while (p < text.size() && text[p] == ' ') ++p;
    std::size_t end = p;
    while (end < text.size() && text[end] != '\r' && text[end] != '\n') ++end;
    name.assign(text.substr(p, end - p));
    reader.position = end;
    consume_line_end(reader);
    return true;
}

std::string item_text(const TextReader& reader) {
    constexpr std::size_t SHOWN = 24;
    std::string item;
    bool cut = false;
    for (std::size_t p = reader.position; p < reader.text.size(); ++p) {
        const char c = reader.text[p];
        if (ends_item(c)) break;
        if (item.size() == SHOWN) {
            cut = true;
            break;
        }
        item.push_back(c);
    }
    // Quoted from a file that may be anything: shown in the one safe form.
    return safe_text(item) + (cut ? "..." : "");
}

int item_line(const TextReader& reader) {
    const std::size_t p = reader.position;
    const bool line_end_consumed =
        p > 0 && (reader.text[p - 1] == '\n' || reader.text[p - 1] == '\r');
    return reader.line - (line_end_consumed ? 1 : 0);
}

int end_line(const TextReader& reader) {
    const std::string_view text = reader.text;
    int lines = 1;
    for (std::size_t p = 0; p < text.size(); ++p) {
        if (text[p] == '\n' || (text[p] == '\r' && (p + 1 >= text.size() || text[p + 1] != '\n'))) {
            ++lines;
        }
    }
    const bool ends_with_line_end = !text.empty() && (text.back() == '\n' || text.back() == '\r');
    return ends_with_line_end ? lines - 1 : lines;
}

NumberRead expect_number(TextReader& reader, int ends_line, std::string_view ends_inside) {
    NumberRead number;
    number.ok = read_number(reader, number.value);
    if (number.ok) return number;
    std::string& error = number.error;
    if (at_end(reader)) {
        error = "line " + std::to_string(ends_line > 0 ? ends_line : end_line(reader)) + ": " +
                std::string(ends_inside);
    } else {
        error = "line " + std::to_string(reader.line) + ": a number was expected, found \"" +
                item_text(reader) + "\"";
    }
    return number;
}
