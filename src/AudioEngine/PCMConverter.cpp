#include "AudioEngine/PCMConverter.h"

#include <soxr.h>

#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <type_traits>

#include "Support/Log.h"

namespace halvoro {

namespace {

// Averages the channels of each frame into one sample scaled to -1...1. One loop per
// sample type, so the compiler can vectorize it.
template <typename Sample>
void averageChannels(const std::byte* frames, std::size_t frameCount, std::size_t channels,
                     float* mono) {
    constexpr float toUnit = std::is_same_v<Sample, float>          ? 1.0f
                             : std::is_same_v<Sample, std::uint8_t> ? 1.0f / 128.0f
                             : std::is_same_v<Sample, std::int16_t> ? 1.0f / 32768.0f
                                                                    : 1.0f / 2147483648.0f;
    constexpr float offset = std::is_same_v<Sample, std::uint8_t> ? 128.0f : 0.0f;
    const float scale = toUnit / static_cast<float>(channels);
    for (std::size_t frame = 0; frame < frameCount; ++frame) {
        float sum = 0.0f;
        for (std::size_t channel = 0; channel < channels; ++channel) {
            Sample value;
            std::memcpy(&value, frames + (frame * channels + channel) * sizeof(Sample),
                        sizeof value);
            sum += static_cast<float>(value) - offset;
        }
        mono[frame] = sum * scale;
    }
}

QString sampleFormatName(QAudioFormat::SampleFormat format) {
    switch (format) {
        case QAudioFormat::UInt8:
            return "UInt8";
        case QAudioFormat::Int16:
            return "Int16";
        case QAudioFormat::Int32:
            return "Int32";
        case QAudioFormat::Float:
            return "Float32";
        default:
            return "unknown sample format";
    }
}

// How far, in output samples, the resampler's output can trail the ideal count. The lag
// depends only on how much input went in, so a quarter second of silence fed in small
// steps passes through every state of its block cycle. The step is a third of a
// millisecond or less; the margin covers what a step can skip.
std::uint64_t largestLag(soxr_t resampler, int sampleRate) {
    const std::size_t step = static_cast<std::size_t>(std::max(1, sampleRate / 48'000));
    const std::vector<float> silence(step, 0.0f);
    std::int16_t sink[64];
    double largest = 0.0;
    for (int fed = 0; fed < sampleRate / 4; fed += static_cast<int>(step)) {
        std::size_t inDone = 0;
        std::size_t outDone = 0;
        soxr_process(resampler, silence.data(), step, &inDone, sink, std::size(sink), &outDone);
        largest = std::max(largest, soxr_delay(resampler));
    }
    const double margin = static_cast<double>(step) * PCMConverter::targetSampleRate / sampleRate;
    return static_cast<std::uint64_t>(std::ceil(largest + margin)) + 1;
}

}  // namespace

std::unique_ptr<PCMConverter> PCMConverter::make(const QAudioFormat& inputFormat) {
    if (inputFormat.sampleRate() <= 0 || inputFormat.channelCount() <= 0 ||
        inputFormat.sampleFormat() == QAudioFormat::Unknown ||
        inputFormat.sampleFormat() >= QAudioFormat::NSampleFormats) {
        return nullptr;
    }
    // Down-mixing happens before resampling, so the resampler sees one float channel and
    // writes 16-bit samples itself (rounded and clipped, no dither: silence stays silent).
    const soxr_io_spec_t io = soxr_io_spec(SOXR_FLOAT32_I, SOXR_INT16_I);
    soxr_io_spec_t ioNoDither = io;
    ioNoDither.flags |= SOXR_NO_DITHER;
    const soxr_quality_spec_t quality = soxr_quality_spec(SOXR_HQ, 0);
    // Smaller transform blocks keep the resampler's lag, and so the reserve, near 15 ms.
    soxr_runtime_spec_t runtime = soxr_runtime_spec(1);
    runtime.log2_large_dft_size = 10;
    soxr_error_t error = nullptr;
    soxr_t resampler = soxr_create(inputFormat.sampleRate(), targetSampleRate, 1, &error,
                                   &ioNoDither, &quality, &runtime);
    if (error != nullptr || resampler == nullptr) {
        soxr_delete(resampler);
        return nullptr;
    }
    const std::uint64_t reserve = largestLag(resampler, inputFormat.sampleRate());
    if (soxr_clear(resampler) != nullptr) {
        soxr_delete(resampler);
        return nullptr;
    }
    return std::unique_ptr<PCMConverter>(new PCMConverter(inputFormat, resampler, reserve));
}

PCMConverter::PCMConverter(const QAudioFormat& inputFormat, soxr* resampler, std::uint64_t reserve)
    : inputFormat_(inputFormat), resampler_(resampler), reserve_(reserve) {}

PCMConverter::~PCMConverter() {
    soxr_delete(resampler_);
}

QAudioFormat PCMConverter::targetFormat() {
    QAudioFormat format;
    format.setSampleRate(targetSampleRate);
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Int16);
    return format;
}

void PCMConverter::downmix(std::span<const std::byte> frames, std::size_t frameCount) {
    const auto channels = static_cast<std::size_t>(inputFormat_.channelCount());
    mono_.resize(frameCount);
    switch (inputFormat_.sampleFormat()) {
        case QAudioFormat::UInt8:
            averageChannels<std::uint8_t>(frames.data(), frameCount, channels, mono_.data());
            break;
        case QAudioFormat::Int16:
            averageChannels<std::int16_t>(frames.data(), frameCount, channels, mono_.data());
            break;
        case QAudioFormat::Int32:
            averageChannels<std::int32_t>(frames.data(), frameCount, channels, mono_.data());
            break;
        case QAudioFormat::Float:
            averageChannels<float>(frames.data(), frameCount, channels, mono_.data());
            break;
        default:
            std::fill(mono_.begin(), mono_.end(), 0.0f);
            break;
    }
}

std::optional<std::vector<std::int16_t>> PCMConverter::convert(std::span<const std::byte> input) {
    const auto frameBytes = static_cast<std::size_t>(inputFormat_.bytesPerFrame());
    const std::size_t frameCount = input.size() / frameBytes;
    downmix(input, frameCount);
    if (!resample(frameCount)) {
        return std::nullopt;
    }
    framesIn_ += frameCount;

    // Hand out what the input so far is worth at 16 kHz, less the constant reserve.
    const std::uint64_t due =
        framesIn_ * targetSampleRate / static_cast<std::uint64_t>(inputFormat_.sampleRate());
    const std::uint64_t target = due > reserve_ ? due - reserve_ : 0;
    const std::size_t count =
        std::min<std::size_t>(target > samplesOut_ ? target - samplesOut_ : 0, queued_.size());
    if (count == 0) {
        return std::nullopt;
    }
    std::vector<std::int16_t> output(queued_.begin(),
                                     queued_.begin() + static_cast<std::ptrdiff_t>(count));
    queued_.erase(queued_.begin(), queued_.begin() + static_cast<std::ptrdiff_t>(count));
    samplesOut_ += count;
    return output;
}

bool PCMConverter::resample(std::size_t frameCount) {
    // A non-null input, even an empty one, only ever means "no more data for now": the
    // filter keeps its tail for the next buffer. The whole input is always consumed; when
    // the resampler has more ready than the room given, the room grows.
    const auto capacity =
        static_cast<std::size_t>(std::ceil(static_cast<double>(frameCount) * targetSampleRate /
                                           static_cast<double>(inputFormat_.sampleRate())) +
                                 16);
    std::size_t consumed = 0;
    std::size_t filled = queued_.size();
    queued_.resize(filled + capacity);
    while (true) {
        std::size_t inDone = 0;
        std::size_t outDone = 0;
        const soxr_error_t error =
            soxr_process(resampler_, mono_.data() + consumed, frameCount - consumed, &inDone,
                         queued_.data() + filled, queued_.size() - filled, &outDone);
        if (error != nullptr) {
            queued_.resize(filled);
            qCCritical(Log::audio()).noquote()
                << QString("PCM convert error: %1").arg(QString::fromUtf8(error));
            return false;
        }
        consumed += inDone;
        filled += outDone;
        if (filled == queued_.size()) {
            queued_.resize(queued_.size() + 256);
        } else if (consumed >= frameCount || (inDone == 0 && outDone == 0)) {
            break;
        }
    }
    queued_.resize(filled);
    return true;
}

std::optional<QByteArray> PCMConverter::int16Data(std::span<const std::int16_t> samples) {
    if (samples.empty()) {
        return std::nullopt;
    }
    QByteArray bytes(static_cast<qsizetype>(samples.size() * 2), Qt::Uninitialized);
    qToLittleEndian<std::int16_t>(samples.data(), static_cast<qsizetype>(samples.size()),
                                  bytes.data());
    return bytes;
}

float PCMConverter::level(std::span<const std::int16_t> samples) {
    if (samples.empty()) {
        return 0.0f;
    }
    double sum = 0.0;
    for (const std::int16_t sample : samples) {
        const double scaled = static_cast<double>(sample) / 32767.0;
        sum += scaled * scaled;
    }
    const double rms = std::sqrt(sum / static_cast<double>(samples.size()));
    return static_cast<float>(std::min(rms * 4.0, 1.0));
}

QString PCMConverter::describe(const QAudioFormat& format) {
    return QString("%1 ch, %2 Hz, %3")
        .arg(format.channelCount())
        .arg(format.sampleRate())
        .arg(sampleFormatName(format.sampleFormat()));
}

}  // namespace halvoro
