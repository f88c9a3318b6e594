#pragma once
// Decoding the generated Ogg Vorbis files for the tests that listen to them.

#include <string>
#include <vector>

struct Decoded {
    int channels = 0;
    long rate = 0;
    std::vector<float> mono;  // channel average
};

/// Decodes the whole file at `path`; false when it cannot be opened or read.
bool decode(const std::string& path, Decoded& out);
