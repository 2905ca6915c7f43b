// Writes the alert chime the pages play: two soft bell notes, a falling
// third (E6, C6), as a 16-bit mono WAV. Generated at build time so that the
// project ships no sound it did not make.

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

constexpr int kRate = 22050;
constexpr double kPi = 3.14159265358979323846;

struct Note
{
    double frequency;
    double start;  // seconds
    double length; // seconds
};

constexpr Note kNotes[] = {{1318.51, 0.0, 0.55}, {1046.50, 0.32, 0.75}};
constexpr double kTotal = 1.1;

void put16(std::FILE *f, std::uint16_t v)
{
    std::fputc(v & 0xff, f);
    std::fputc(v >> 8, f);
}

void put32(std::FILE *f, std::uint32_t v)
{
    put16(f, std::uint16_t(v & 0xffff));
    put16(f, std::uint16_t(v >> 16));
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s out.wav\n", argv[0]);
        return 1;
    }
    const int count = int(kTotal * kRate);
    std::vector<double> mix(count, 0.0);
    for (const Note &n : kNotes) {
        const int first = int(n.start * kRate);
        const int length = int(n.length * kRate);
        for (int i = 0; i < length && first + i < count; ++i) {
            const double t = double(i) / kRate;
            // A short attack against clicks, then a bell's decay; the upper
            // partials fade faster, as a struck bar's do.
            const double attack = t < 0.004 ? t / 0.004 : 1.0;
            const double tail = i > length - 220 ? double(length - i) / 220 : 1.0;
            const double w = 2 * kPi * n.frequency * t;
            const double v = std::sin(w) * std::exp(-t * 5.0) + 0.30 * std::sin(2 * w) * std::exp(-t * 9.0)
                             + 0.12 * std::sin(3 * w) * std::exp(-t * 14.0);
            mix[first + i] += 0.38 * attack * tail * v;
        }
    }

    std::FILE *f = std::fopen(argv[1], "wb");
    if (!f) {
        std::perror(argv[1]);
        return 1;
    }
    const std::uint32_t dataBytes = std::uint32_t(count) * 2;
    std::fwrite("RIFF", 1, 4, f);
    put32(f, 36 + dataBytes);
    std::fwrite("WAVEfmt ", 1, 8, f);
    put32(f, 16);
    put16(f, 1); // PCM
    put16(f, 1); // mono
    put32(f, kRate);
    put32(f, kRate * 2);
    put16(f, 2);
    put16(f, 16);
    std::fwrite("data", 1, 4, f);
    put32(f, dataBytes);
    for (double v : mix) {
        const double clipped = v > 1.0 ? 1.0 : v < -1.0 ? -1.0 : v;
        put16(f, std::uint16_t(std::int16_t(std::lround(clipped * 32767))));
    }
    const bool ok = std::fclose(f) == 0;
    return ok ? 0 : 1;
}
