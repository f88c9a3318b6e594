/* Writes the OGG fixtures of the audio tests: a mono sine tone.
   Build: cc make_tone.c -o make_tone -lvorbisenc -lvorbis -logg -lm
   Run:   ./make_tone tone.ogg 22050 11025   (file, sample rate, frames) */
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <vorbis/vorbisenc.h>

static void writePages(ogg_stream_state* os, FILE* out, int flush) {
    ogg_page page;
    while (flush ? ogg_stream_flush(os, &page) : ogg_stream_pageout(os, &page)) {
        fwrite(page.header, 1, page.header_len, out);
        fwrite(page.body, 1, page.body_len, out);
    }
}

int main(int argc, char** argv) {
    if (argc != 4) return 2;
    long rate = atol(argv[2]), frames = atol(argv[3]);
    FILE* out = fopen(argv[1], "wb");
    if (!out) return 1;
    vorbis_info vi;
    vorbis_info_init(&vi);
    if (vorbis_encode_init_vbr(&vi, 1, rate, 0.1f)) return 1;
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_dsp_state vd;
    vorbis_block vb;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    ogg_stream_init(&os, 1);
    ogg_packet header, comments, codes;
    vorbis_analysis_headerout(&vd, &vc, &header, &comments, &codes);
    ogg_stream_packetin(&os, &header);
    ogg_stream_packetin(&os, &comments);
    ogg_stream_packetin(&os, &codes);
    writePages(&os, out, 1);
    for (long done = 0; done <= frames;) {
        long n = frames - done < 1024 ? frames - done : 1024;
        if (n > 0) {
            float** buffer = vorbis_analysis_buffer(&vd, (int)n);
            for (long i = 0; i < n; ++i) buffer[0][i] = 0.4f * (float)sin(2.0 * M_PI * 440.0 * (done + i) / rate);
        }
        vorbis_analysis_wrote(&vd, (int)n);
        done += n > 0 ? n : 1;
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, NULL);
            vorbis_bitrate_addblock(&vb);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&vd, &packet)) {
                ogg_stream_packetin(&os, &packet);
                writePages(&os, out, 0);
            }
        }
    }
    writePages(&os, out, 1);
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    fclose(out);
    return 0;
}
