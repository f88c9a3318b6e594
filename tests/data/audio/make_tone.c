/* Writes the sound fixtures of the audio tests: a mono 440 Hz sine tone, OGG Vorbis or MP3 by the
   file's extension.
   Build: cc make_tone.c -o make_tone -lsndfile -lm
   Run:   ./make_tone tone-0.5s.ogg 22050 11025   (file, sample rate, frames; tone-4s.ogg has 88200) */
#include <math.h>
#include <stdlib.h>
#include <string.h>
#include <sndfile.h>

int main(int argc, char** argv) {
    if (argc != 4) return 2;
    const char* dot = strrchr(argv[1], '.');
    SF_INFO info = {0};
    info.samplerate = atoi(argv[2]);
    info.channels = 1;
    if (dot && strcmp(dot, ".ogg") == 0)
        info.format = SF_FORMAT_OGG | SF_FORMAT_VORBIS;
    else if (dot && strcmp(dot, ".mp3") == 0)
        info.format = SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III;
    else
        return 2;
    SNDFILE* out = sf_open(argv[1], SFM_WRITE, &info);
    if (!out) return 1;
    long frames = atol(argv[3]);
    for (long i = 0; i < frames; ++i) {
        float sample = 0.4f * (float)sin(2.0 * M_PI * 440.0 * i / info.samplerate);
        sf_writef_float(out, &sample, 1);
    }
    return sf_close(out) == 0 ? 0 : 1;
}
