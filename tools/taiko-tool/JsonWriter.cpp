/*
 * Builds JSON text in one buffer from a sequence of calls. Values, keys and opening brackets go
 * through beforeValue, which decides on the comma and line break from two pieces of state: a stack
 * with one flag per open container, and a mark that a key is waiting for its value. Callers must
 * pair every begin with its matching end and name each object member with key before writing its
 * value.
 */
#include "JsonWriter.h"

#include <charconv>
#include <cmath>

namespace {

// Length of the valid UTF-8 sequence at `i`, or 0.
size_t utf8SequenceLength(std::string_view text, size_t i) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    size_t length;
    uint32_t min;
    uint32_t codePoint;
    if (lead < 0x80) return 1;
    // 0xC0 and 0xC1 are left out because they could only start overlong forms, and leads above
    // 0xF4 would pass U+10FFFF.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, min = 0x80, codePoint = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, min = 0x800, codePoint = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, min = 0x10000, codePoint = lead & 0x07;
    } else {
        return 0;
    }
    if (i + length > text.size()) return 0;
    for (size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
        // Each continuation byte adds six bits: C3 A9 starts with 3 and becomes (3 << 6) | 0x29 =
        // 0xE9.
        codePoint = (codePoint << 6) | (byte(i + k) & 0x3F);
    }
    // Rejects overlong forms, such as E0 80 80, which decodes to 0 where at least 0x800 is needed,
    // and surrogates, such as ED A0 80, which decodes to 0xD800.
    if (codePoint < min || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) return 0;
    return length;
}

void appendEscapedByte(std::string& out, unsigned char byte) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += "\\u00";
    out += kHex[byte >> 4];
    out += kHex[byte & 0x0F];
}

template <typename Float>
void appendNumber(std::string& out, Float value) {
    if (!std::isfinite(value)) {
        out += "null";
        return;
    }
    // The shortest form of a double takes at most 24 characters, so to_chars cannot run out of
    // room.
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
    out.append(buffer, result.ptr);
}

}  // namespace

void JsonWriter::newline() {
    if (!pretty_) return;
    out_ += '\n';
    out_.append(hasMembers_.size() * 2, ' ');
}

// A value right after its key needs no comma, as key already placed one through string. At the top
// level there is no container and nothing to separate.
void JsonWriter::beforeValue() {
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    if (hasMembers_.empty()) return;
    if (hasMembers_.back()) out_ += ',';
    hasMembers_.back() = true;
    newline();
}

JsonWriter& JsonWriter::open(char bracket) {
    beforeValue();
    out_ += bracket;
    // Pushed after beforeValue, which must still see the parent's flag.
    hasMembers_.push_back(false);
    return *this;
}

JsonWriter& JsonWriter::close(char bracket) {
    const bool hadMembers = hasMembers_.back();
    // Popped before newline so that the bracket lines up with the parent's indentation. An empty
    // container stays on one line, as "{}" or "[]".
    hasMembers_.pop_back();
    if (hadMembers) newline();
    out_ += bracket;
    return *this;
}

void JsonWriter::flush(std::FILE* file) {
    std::fwrite(out_.data(), 1, out_.size(), file);
    out_.clear();
}

JsonWriter& JsonWriter::beginObject() {
    return open('{');
}
JsonWriter& JsonWriter::endObject() {
    return close('}');
}
JsonWriter& JsonWriter::beginArray() {
    return open('[');
}
JsonWriter& JsonWriter::endArray() {
    return close(']');
}

JsonWriter& JsonWriter::key(std::string_view name) {
    string(name);
    out_ += pretty_ ? ": " : ":";
    afterKey_ = true;
    return *this;
}

JsonWriter& JsonWriter::string(std::string_view text) {
    beforeValue();
    out_ += '"';
    for (size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        const size_t length = utf8SequenceLength(text, i);
        if (length == 0) {
            appendEscapedByte(out_, c);
            // Steps over one byte only, so a valid sequence starting at the next byte is still
            // recognised.
            ++i;
            continue;
        }
        if (c == '"' || c == '\\') {
            out_ += '\\';
            out_ += static_cast<char>(c);
        } else if (c == '\n') {
            out_ += "\\n";
        } else if (c == '\t') {
            out_ += "\\t";
        } else if (c == '\r') {
            out_ += "\\r";
        } else if (c < 0x20 || c == 0x7F) {
            appendEscapedByte(out_, c);
        } else {
            out_.append(text, i, length);
        }
        i += length;
    }
    out_ += '"';
    return *this;
}

JsonWriter& JsonWriter::boolean(bool value) {
    beforeValue();
    out_ += value ? "true" : "false";
    return *this;
}

JsonWriter& JsonWriter::integer(int64_t value) {
    beforeValue();
    out_ += std::to_string(value);
    return *this;
}

JsonWriter& JsonWriter::number(float value) {
    beforeValue();
    // Formatted as a float: 0.1f gives 0.1, where widening to double first would give
    // 0.10000000149011612.
    appendNumber(out_, value);
    return *this;
}

JsonWriter& JsonWriter::number(double value) {
    beforeValue();
    appendNumber(out_, value);
    return *this;
}
