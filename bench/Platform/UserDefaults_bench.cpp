#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include "Platform/UserDefaults.h"

namespace {

// One save of a store of 100 keys of mixed types, as the writer thread does it after a
// change: encoding, writing a new file, syncing it and renaming it over the old one.
void BM_SaveHundredKeys(benchmark::State& state) {
    QTemporaryDir dir;
    halvoro::UserDefaults defaults(dir.filePath("preferences.json"));
    for (int i = 0; i < 100; ++i) {
        const QString key = QStringLiteral("key%1").arg(i);
        switch (i % 5) {
            case 0:
                defaults.setString(key, QStringLiteral("some preference text %1").arg(i));
                break;
            case 1:
                defaults.setBool(key, i % 2 == 0);
                break;
            case 2:
                defaults.setInteger(key, i * 1000);
                break;
            case 3:
                defaults.setDouble(key, i * 0.5);
                break;
            default:
                defaults.setStringList(key, {QStringLiteral("zh"), QStringLiteral("en")});
        }
    }
    int round = 0;
    for (auto _ : state) {
        defaults.setInteger(QStringLiteral("key2"), ++round);
        defaults.flush();
    }
}
BENCHMARK(BM_SaveHundredKeys)->Unit(benchmark::kMillisecond)->UseRealTime();

// What a setter costs its caller (the main thread): memory and a wake-up, no file work.
void BM_SetterCostToTheCaller(benchmark::State& state) {
    QTemporaryDir dir;
    halvoro::UserDefaults defaults(dir.filePath("preferences.json"));
    int round = 0;
    for (auto _ : state) {
        defaults.setInteger(QStringLiteral("count"), ++round);
    }
}
BENCHMARK(BM_SetterCostToTheCaller);

}  // namespace

BENCHMARK_MAIN();
