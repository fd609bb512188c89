#pragma once

#include <QByteArray>
#include <QList>
#include <QtGlobal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

// Helpers shared by the libFuzzer harnesses: each harness defines LLVMFuzzerTestOneInput
// and usually LLVMFuzzerInitialize calling silenceLogs().
namespace halvoro::fuzz {

inline QByteArray bytes(const std::uint8_t* data, std::size_t size) {
    return QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

// The input cut at NUL bytes into exactly `count` fields: missing fields are empty, and the
// last field keeps any further NULs. Lets one input carry several texts.
inline QList<QByteArray> fields(const QByteArray& input, qsizetype count) {
    QList<QByteArray> out;
    qsizetype from = 0;
    while (out.size() + 1 < count) {
        const qsizetype nul = input.indexOf('\0', from);
        if (nul < 0) {
            break;
        }
        out.append(input.sliced(from, nul - from));
        from = nul + 1;
    }
    out.append(from <= input.size() ? input.sliced(from) : QByteArray());
    while (out.size() < count) {
        out.append(QByteArray());
    }
    return out;
}

// A promise of the code under test does not hold: abort, so the fuzzer keeps the input.
inline void require(bool condition, const char* promise) {
    if (!condition) {
        std::fprintf(stderr, "fuzz: broken promise: %s\n", promise);
        std::abort();
    }
}

// The services log every input they reject; at fuzzing rates that drowns the fuzzer's own
// report. Fatal messages still abort.
inline void silenceLogs() {
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
}

}  // namespace halvoro::fuzz
