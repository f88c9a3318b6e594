#include "text/WholeFile.h"

#include <fstream>
#include <sstream>

std::optional<std::string> readWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    // Copied a buffer at a time: stream iterators, byte by byte, cost the library scan more than
    // the rest of reading a chart header.
    std::ostringstream whole;
    whole << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return std::move(whole).str();
}
