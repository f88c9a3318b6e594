/*
 * Reads an Ogg Vorbis file in blocks through libvorbisfile and averages the channels of each frame
 * into one mono sample, appended to the caller's result.
 */
#include "OggDecode.h"

#include <vorbis/vorbisfile.h>

bool decode(const std::string& path, Decoded& out) {
    OggVorbis_File file;
    if (ov_fopen(path.c_str(), &file) != 0) return false;
    const vorbis_info* info = ov_info(&file, -1);
    out.channels = info->channels;
    out.rate = info->rate;
    bool ok = true;
    for (;;) {
        float** pcm = nullptr;
        int section = 0;
        const long count = ov_read_float(&file, &pcm, 4096, &section);
        if (count == 0) break;
        // A negative count is an error in the stream. The samples decoded so far stay in the
        // result, but the function returns false.
        if (count < 0) {
            ok = false;
            break;
        }
        for (long i = 0; i < count; ++i) {
            float sum = 0.0f;
            for (int c = 0; c < out.channels; ++c) sum += pcm[c][i];
            out.mono.push_back(sum / static_cast<float>(out.channels));
        }
    }
    ov_clear(&file);
    return ok;
}
