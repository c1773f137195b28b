#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace pf {

// Outside text (a server's answer, a request path, a file name) made safe for a log line: control
// characters (C0, DEL and C1) and bytes that are not UTF-8 are written as \xHH (\n, \r and \t as
// such), so such text can neither forge a line, drive a terminal with escape sequences, nor make
// the line invalid UTF-8. Printable text, UTF-8 included, stays as it is. Header-only so that the
// tools that log without the engine use the same rule.
inline std::string EscapeLogText(std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(text.size());
    const auto escapeByte = [&](unsigned char c) {
        switch (c) {
            case '\n':
                out += "\\n";
                return;
            case '\r':
                out += "\\r";
                return;
            case '\t':
                out += "\\t";
                return;
            default:
                out += "\\x";
                out += kHex[c >> 4];
                out += kHex[c & 0x0f];
        }
    };
    const auto byteAt = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const auto continuation = [&](std::size_t i) {
        return i < text.size() && (byteAt(i) & 0xc0) == 0x80;
    };
    std::size_t i = 0;
    while (i < text.size()) {
        const unsigned char c = byteAt(i);
        if (c < 0x80) {
            if (c < 0x20 || c == 0x7f) {
                escapeByte(c);
            } else {
                out += static_cast<char>(c);
            }
            ++i;
            continue;
        }
        // The length of a well-formed sequence starting here, or 0: no overlong forms, no
        // surrogates, nothing beyond U+10FFFF.
        std::size_t length = 0;
        if (c >= 0xc2 && c <= 0xdf && continuation(i + 1)) {
            length = 2;
        } else if (c >= 0xe0 && c <= 0xef && continuation(i + 1) && continuation(i + 2)) {
            const unsigned char next = byteAt(i + 1);
            if (!(c == 0xe0 && next < 0xa0) && !(c == 0xed && next >= 0xa0)) length = 3;
        } else if (c >= 0xf0 && c <= 0xf4 && continuation(i + 1) && continuation(i + 2) &&
                   continuation(i + 3)) {
            const unsigned char next = byteAt(i + 1);
            if (!(c == 0xf0 && next < 0x90) && !(c == 0xf4 && next >= 0x90)) length = 4;
        }
        const bool c1Control = length == 2 && c == 0xc2 && byteAt(i + 1) < 0xa0;
        if (length == 0 || c1Control) {
            for (std::size_t k = 0; k < (c1Control ? 2 : 1); ++k) escapeByte(byteAt(i + k));
            i += c1Control ? 2 : 1;
            continue;
        }
        out.append(text.substr(i, length));
        i += length;
    }
    return out;
}

}  // namespace pf
