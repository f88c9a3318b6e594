/*
 * Turns bytes into a SHA-256 digest with nettle and spells it as hex. A file is read whole and
 * goes through the same function as bytes in memory, so equal contents give equal strings.
 */
#include "chart/ChartHash.h"

#include <nettle/sha2.h>

#include "chart/ChartFile.h"
#include "engine/FileUtils.h"

namespace {

std::string hexOf(const uint8_t (&digest)[SHA256_DIGEST_SIZE]) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(2 * SHA256_DIGEST_SIZE);
    for (uint8_t byte : digest) {
        // High half first: 0x0A gives "0a", so leading zeros stay and 32 bytes always make 64
        // characters.
        hex += kDigits[byte >> 4];
        hex += kDigits[byte & 15];
    }
    return hex;
}

}  // namespace

std::string sha256Hex(std::string_view bytes) {
    sha256_ctx context;
    sha256_init(&context);
    sha256_update(&context, bytes.size(), reinterpret_cast<const uint8_t*>(bytes.data()));
    uint8_t digest[SHA256_DIGEST_SIZE];
    sha256_digest(&context, SHA256_DIGEST_SIZE, digest);
    return hexOf(digest);
}

std::optional<std::string> chartHash(const std::string& path) {
    // The path comes from a replay file: only a regular file of a chart's size is read.
    const std::optional<std::string> bytes = engine::readFile(path, ChartFile::kMaxBytes);
    if (!bytes) return std::nullopt;
    return sha256Hex(*bytes);
}
