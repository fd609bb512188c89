/*
 * Times PCMConverter on one second of a 48 kHz stereo float 440 Hz tone, handed over either in
 * 4096-frame chunks or as one buffer, and times making a converter for that format. The conversion
 * benchmarks build the converter and the samples before their loops, so only conversion is timed
 * (plus level and int16Data on each chunk's output). Items count 48000 input frames per iteration,
 * so the two conversion rates compare directly.
 */
#include <benchmark/benchmark.h>

#include <QByteArray>
#include <cmath>
#include <cstring>
#include <numbers>

#include "AudioEngine/PCMConverter.h"

using namespace halvoro;

namespace {

QAudioFormat stereoFloat48k() {
    QAudioFormat format;
    format.setSampleRate(48000);
    format.setChannelCount(2);
    format.setSampleFormat(QAudioFormat::Float);
    return format;
}

// One second of a 440 Hz tone on both channels.
QByteArray oneSecond() {
    // 48000 frames × 2 channels × 4 bytes = 384,000 bytes, left uninitialized because the loop
    // below writes all 96,000 floats.
    QByteArray bytes(48000 * 2 * static_cast<qsizetype>(sizeof(float)), Qt::Uninitialized);
    auto* samples = reinterpret_cast<float*>(bytes.data());
    for (int i = 0; i < 48000; ++i) {
        const auto value =
            static_cast<float>(0.3 * std::sin(2 * std::numbers::pi * 440 * i / 48000));
        // Interleaved stereo: frame i takes floats 2i (left) and 2i+1 (right), the layout
        // frameBytes assumes below.
        samples[2 * i] = value;
        samples[2 * i + 1] = value;
    }
    return bytes;
}

// One second of 48 kHz stereo float, in the tap's 4096-frame buffers (the last one shorter).
void BM_ConvertOneSecond48kStereoFloatInTapBuffers(benchmark::State& state) {
    auto converter = PCMConverter::make(stereoFloat48k());
    const QByteArray second = oneSecond();
    const auto* bytes = reinterpret_cast<const std::byte*>(second.constData());
    const std::size_t frameBytes = 2 * sizeof(float);
    for (auto _ : state) {
        std::size_t samples = 0;
        for (std::size_t frame = 0; frame < 48000; frame += 4096) {
            // 48000 = 11 × 4096 + 3264, so the twelfth chunk gets the 3264 frames left over.
            const std::size_t frames = std::min<std::size_t>(4096, 48000 - frame);
            const auto out =
                converter->convert(std::span(bytes + frame * frameBytes, frames * frameBytes));
            // When convert yields nothing the chunk adds zero; the running sum keeps the results
            // in use.
            samples += out ? out->size() : 0;
            if (out) {
                benchmark::DoNotOptimize(PCMConverter::level(*out));
                benchmark::DoNotOptimize(PCMConverter::int16Data(*out));
            }
        }
        benchmark::DoNotOptimize(samples);
    }
    state.SetItemsProcessed(state.iterations() * 48000);
}
BENCHMARK(BM_ConvertOneSecond48kStereoFloatInTapBuffers)->Unit(benchmark::kMicrosecond);

// The same second handed over as one buffer.
void BM_ConvertOneSecond48kStereoFloatAtOnce(benchmark::State& state) {
    auto converter = PCMConverter::make(stereoFloat48k());
    const QByteArray second = oneSecond();
    const auto input =
        std::as_bytes(std::span(second.constData(), static_cast<std::size_t>(second.size())));
    for (auto _ : state) {
        benchmark::DoNotOptimize(converter->convert(input));
    }
    state.SetItemsProcessed(state.iterations() * 48000);
}
BENCHMARK(BM_ConvertOneSecond48kStereoFloatAtOnce)->Unit(benchmark::kMicrosecond);

// Making a converter, which each capture start and device change does.
void BM_MakeConverter48kStereoFloat(benchmark::State& state) {
    for (auto _ : state) {
        // Keeping the result in use stops construction from being optimized away.
        benchmark::DoNotOptimize(PCMConverter::make(stereoFloat48k()));
    }
}
BENCHMARK(BM_MakeConverter48kStereoFloat)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
