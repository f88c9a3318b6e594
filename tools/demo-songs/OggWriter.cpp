/*
 * Encodes float samples to Vorbis chunk by chunk and writes the result as Ogg pages. Data goes
 * from the sample vectors into the analysis buffer, then as blocks through the bitrate manager, as
 * packets into the Ogg stream and as pages into the file. One ok flag runs through the nested
 * loops, so the first failed write stops them all, yet the encoder state is still released at the
 * end.
 */
#include "OggWriter.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace demo {

namespace {

// unique_ptr calls its deleter only for a non-null pointer, so a failed fopen never reaches
// fclose.
struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

bool writePage(std::FILE* file, const ogg_page& page) {
    return std::fwrite(page.header, 1, page.header_len, file) == static_cast<size_t>(page.header_len) &&
           std::fwrite(page.body, 1, page.body_len, file) == static_cast<size_t>(page.body_len);
}

}  // namespace

bool writeOgg(const std::string& path, const std::vector<const std::vector<float>*>& channels, int rate,
              float quality, uint32_t serial, const std::string& title) {
    if (channels.empty()) return false;
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
    if (!file) return false;

    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, static_cast<long>(channels.size()), rate, quality) != 0) {
        vorbis_info_clear(&info);
        return false;
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_comment_add_tag(&comment, "TITLE", title.c_str());
    vorbis_dsp_state dsp;
    vorbis_block block;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, static_cast<int>(serial));

    bool ok = true;
    ogg_packet header, headerComment, headerCode;
    vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &headerComment);
    ogg_stream_packetin(&stream, &headerCode);
    // Flushing forces the three header packets out even when they don't fill a page, so audio
    // starts on a fresh page, as Vorbis in Ogg requires.
    ogg_page page;
    while (ok && ogg_stream_flush(&stream, &page) != 0) ok = writePage(file.get(), page);

    const size_t total = channels.front()->size();
    const size_t chunk = 4096;
    size_t done = 0;
    bool ended = false;
    while (ok && !ended) {
        // With 10000 samples the passes take 4096, 4096, 1808 and then 0; the 0 tells the encoder
        // that the input has ended, so it releases its last blocks.
        const size_t count = std::min(chunk, total - done);
        if (count == 0) {
            vorbis_analysis_wrote(&dsp, 0);
        } else {
            float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(count));
            for (size_t c = 0; c < channels.size(); ++c)
                for (size_t i = 0; i < count; ++i) buffer[c][i] = (*channels[c])[done + i];
            vorbis_analysis_wrote(&dsp, static_cast<int>(count));
            done += count;
        }
        while (ok && vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (ok && vorbis_bitrate_flushpacket(&dsp, &packet) != 0) {
                ogg_stream_packetin(&stream, &packet);
                while (ok && ogg_stream_pageout(&stream, &page) != 0) {
                    ok = writePage(file.get(), page);
                    if (ogg_page_eos(&page)) ended = true;
                }
            }
        }
        if (count == 0) ended = true;
    }

    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    // Flushing here brings out errors of writes still buffered, since the closer drops the result
    // of fclose.
    return ok && std::fflush(file.get()) == 0;
}

}  // namespace demo
