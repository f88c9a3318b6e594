#include "text/ShiftJis.h"

#include <iconv.h>

#include <cerrno>

std::string shiftJisToUtf8(const std::string& bytes) {
    iconv_t cd = iconv_open("UTF-8", "CP932");
    if (cd == reinterpret_cast<iconv_t>(-1)) return {};
    std::string out;
    char buffer[1024];
    char* in = const_cast<char*>(bytes.data());
    size_t inLeft = bytes.size();
    while (inLeft > 0) {
        char* dst = buffer;
        size_t dstLeft = sizeof(buffer);
        size_t result = iconv(cd, &in, &inLeft, &dst, &dstLeft);
        // Taken before the append, which may allocate and so change errno.
        const int error = result == static_cast<size_t>(-1) ? errno : 0;
        out.append(buffer, dst);
        if (error == 0 || error == E2BIG) continue;
        // An invalid or cut-off sequence: one byte becomes U+FFFD and the conversion goes on.
        out += "\xEF\xBF\xBD";
        ++in;
        --inLeft;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
    iconv_close(cd);
    return out;
}
