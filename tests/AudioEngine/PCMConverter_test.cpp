/*
 * Checks the converter that turns captured buffers of many rates, channel counts and sample
 * formats into 16 kHz mono Int16, along with its loudness measure, its byte packing and its
 * rejection of unusable formats. The main test feeds a generated sine in uneven buffers to each
 * format. It bounds what each buffer yields and fits a tone to the joined output, and the
 * remaining tests cover level, packing, construction and partial frames directly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numeric>

#include "AudioEngine/PCMConverter.h"
#include "Support/PCMLevel.h"
#include "support/AudioEngine/Signals.h"

using namespace halvoro;
using test::audioFormat;

namespace {

struct FormatCase {
    int rate;
    int channels;
    QAudioFormat::SampleFormat sampleFormat;
};

// The converter's own description of the format labels each traced case.
std::string name(const FormatCase& c) {
    return PCMConverter::describe(audioFormat(c.rate, c.channels, c.sampleFormat)).toStdString();
}

// Covers the common rates in mono and stereo for Float and Int16, plus one Int32 case and one
// UInt8 case.
const FormatCase kFormats[] = {
    {44100, 1, QAudioFormat::Float}, {44100, 2, QAudioFormat::Float},
    {44100, 1, QAudioFormat::Int16}, {44100, 2, QAudioFormat::Int16},
    {48000, 1, QAudioFormat::Float}, {48000, 2, QAudioFormat::Float},
    {48000, 1, QAudioFormat::Int16}, {48000, 2, QAudioFormat::Int16},
    {96000, 1, QAudioFormat::Float}, {96000, 2, QAudioFormat::Float},
    {96000, 1, QAudioFormat::Int16}, {96000, 2, QAudioFormat::Int16},
    {48000, 2, QAudioFormat::Int32}, {44100, 1, QAudioFormat::UInt8},
};

// Uneven buffer sizes, so seams fall at every phase of the resampler.
constexpr int kBufferSizes[] = {4096, 480, 1023, 4096, 17, 2900};

}  // namespace

// Two seconds of a 1 kHz tone at half scale, fed in uneven buffers: every buffer after the
// first yields its share of 16 kHz samples, and the joined output is that same tone with
// no step, gap or repeat at any seam.
TEST(PCMConverter, ResamplesAToneAcrossBufferSeamsForEveryInputFormat) {
    for (const FormatCase& c : kFormats) {
        SCOPED_TRACE(name(c));
        const QAudioFormat format = audioFormat(c.rate, c.channels, c.sampleFormat);
        auto converter = PCMConverter::make(format);
        ASSERT_NE(converter, nullptr);

        std::vector<std::int16_t> joined;
        std::int64_t fed = 0;
        int buffers = 0;
        // Feeds two seconds of input: 88200 frames at 44100 Hz, with buffer sizes cycling through
        // kBufferSizes.
        for (int i = 0; fed < 2 * c.rate; ++i, ++buffers) {
            const int frames = kBufferSizes[i % std::size(kBufferSizes)];
            const auto out = converter->convert(
                test::asBytes(test::sineFrames(format, 1000.0, 0.5, fed, frames)));
            fed += frames;
            // The buffer's share of output: 480 frames at 48000 Hz should yield 160 samples,
            // within one.
            const double expected = static_cast<double>(frames) * 16000.0 / c.rate;
            const auto produced = out ? static_cast<double>(out->size()) : 0.0;
            if (i > 0) {
                // The first buffer also fills the converter's reserve; from then on every
                // buffer yields its share.
                EXPECT_LE(std::abs(produced - expected), 1.0) << "buffer " << i;
            }
            if (out) {
                joined.insert(joined.end(), out->begin(), out->end());
            }
        }
        // All but the converter's latency has come out, and that stays under 40 ms.
        const double total = static_cast<double>(fed) * 16000.0 / c.rate;
        // The output never exceeds the input's length at 16 kHz and falls short of it by at most
        // 640 samples (40 ms).
        EXPECT_LE(static_cast<double>(joined.size()), total);
        EXPECT_GE(static_cast<double>(joined.size()), total - 0.040 * 16000);

        // Past the filter's start-up, the output is the input tone at 1 kHz.
        const std::span settled = std::span(joined).subspan(400);
        const test::ToneFit fit = test::fitTone(settled, 16000.0, 1000.0);
        // UInt8 is expected to reach only 127/128 of half scale and gets a tenfold looser residual
        // bound.
        const double scale = c.sampleFormat == QAudioFormat::UInt8 ? 0.5 * 127 / 128 : 0.5;
        EXPECT_NEAR(fit.amplitude, scale * 32768.0, 0.01 * 32768.0);
        const double quantization = c.sampleFormat == QAudioFormat::UInt8 ? 400.0 : 40.0;
        EXPECT_LT(fit.maxResidual, quantization);
    }
}

TEST(PCMConverter, LevelIsFourTimesTheRmsCappedAtOne) {
    const struct {
        const char* what;
        std::vector<std::int16_t> samples;
        float level;
    } cases[] = {
        {"no samples", {}, 0.0f},
        {"silence", std::vector<std::int16_t>(1366, 0), 0.0f},
        {"full-scale square", {32767, -32767, 32767, -32767}, 1.0f},
        {"constant 1000", std::vector<std::int16_t>(100, 1000), 4.0f * 1000.0f / 32767.0f},
        {"quiet square", {2048, -2048, 2048, -2048}, 4.0f * 2048.0f / 32767.0f},
        {"most negative sample", {-32768}, 1.0f},
    };
    for (const auto& c : cases) {
        // Worked values: a constant of 1000 has an rms of 1000, giving 4 × 1000 / 32767 ≈ 0.122. A
        // full-scale square would give 4 and is capped at 1, as is a lone −32768.
        EXPECT_NEAR(PCMConverter::level(c.samples), c.level, 1e-6) << c.what;
        // The voice-activity gate measures loudness the same way.
        const QByteArray bytes = PCMConverter::int16Data(c.samples).value_or(QByteArray());
        EXPECT_FLOAT_EQ(PCMConverter::level(c.samples), PCMLevel::rms(bytes)) << c.what;
    }
}

TEST(PCMConverter, ChunkBytesAreLittleEndianSamples) {
    const std::vector<std::int16_t> samples = {1, -2, 0x1234};
    const auto bytes = PCMConverter::int16Data(samples);
    ASSERT_TRUE(bytes.has_value());
    // Each sample is packed low byte first: 1 becomes 01 00, −2 becomes fe ff, and 0x1234 becomes
    // 34 12.
    EXPECT_EQ(*bytes, QByteArray::fromHex("0100feff3412"));
    EXPECT_FALSE(PCMConverter::int16Data({}).has_value());
}

TEST(PCMConverter, IsOnlyMadeForAUsableInputFormat) {
    // Default formats, zero channels, zero rate and an unknown sample format are all refused,
    // while an unusual 8000 Hz six-channel Int32 format is accepted.
    EXPECT_EQ(PCMConverter::make(QAudioFormat()), nullptr);
    EXPECT_EQ(PCMConverter::make(audioFormat(48000, 0, QAudioFormat::Float)), nullptr);
    EXPECT_EQ(PCMConverter::make(audioFormat(0, 2, QAudioFormat::Float)), nullptr);
    EXPECT_EQ(PCMConverter::make(audioFormat(48000, 2, QAudioFormat::Unknown)), nullptr);
    EXPECT_NE(PCMConverter::make(audioFormat(8000, 6, QAudioFormat::Int32)), nullptr);
}

TEST(PCMConverter, IgnoresATrailingPartialFrame) {
    const QAudioFormat format = audioFormat(48000, 2, QAudioFormat::Int16);
    auto whole = PCMConverter::make(format);
    auto ragged = PCMConverter::make(format);
    std::vector<std::int16_t> a;
    std::vector<std::int16_t> b;
    for (int i = 0; i < 8; ++i) {
        const QByteArray frames = test::sineFrames(format, 1000.0, 0.5, i * 4096, 4096);
        if (auto out = whole->convert(test::asBytes(frames))) {
            a.insert(a.end(), out->begin(), out->end());
        }
        // Three stray bytes are less than one 4-byte stereo Int16 frame. Identical output shows
        // they are dropped and not carried into the next buffer.
        if (auto out = ragged->convert(test::asBytes(frames + QByteArray("\x01\x02\x03", 3)))) {
            b.insert(b.end(), out->begin(), out->end());
        }
    }
    EXPECT_FALSE(a.empty());
    EXPECT_EQ(a, b);
}
