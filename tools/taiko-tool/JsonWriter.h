#pragma once
// A small JSON writer for the tool's reports. Commas and nesting are tracked; strings are copied
// as UTF-8 with every byte that is not part of a valid UTF-8 sequence escaped as \u00XX; floats
// are written in their shortest round-trip form, non-finite numbers as null.

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

class JsonWriter {
  public:
    /// With `pretty`, every member and element stands on its own line, indented by two spaces.
    explicit JsonWriter(bool pretty = false) : pretty_(pretty) {}

    JsonWriter& beginObject();
    JsonWriter& endObject();
    JsonWriter& beginArray();
    JsonWriter& endArray();
    /// The name of the next member of the current object.
    JsonWriter& key(std::string_view name);

    JsonWriter& string(std::string_view text);
    JsonWriter& boolean(bool value);
    JsonWriter& integer(int64_t value);
    JsonWriter& number(float value);
    JsonWriter& number(double value);

    /// The document written so far (since the last `flush`).
    const std::string& str() const { return out_; }
    /// Writes what is held to `file` and forgets it; the nesting is kept, so a long document is
    /// written as it goes without being held whole.
    void flush(std::FILE* file);

  private:
    void beforeValue();
    void newline();
    JsonWriter& open(char bracket);
    JsonWriter& close(char bracket);

    std::string out_;
    std::vector<bool> hasMembers_;  // one entry per open object or array
    bool afterKey_ = false;
    bool pretty_;
};
