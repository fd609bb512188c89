// Quits while the language names' fonts are being looked up, each lookup slowed down by the
// milliseconds given: the program must end normally. It then says how many names needed a
// lookup, and how many lookups began, at once and a while later: a lookup left running after
// the quit would add to the last.
#include <QApplication>
#include <QRawFont>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "Settings/Views/LanguageNameFonts.h"
#include "Support/HalvoroTheme/KitFonts.h"
#include "Support/HalvoroTheme/UiKit.h"
#include "Support/SupportedLanguages.h"

int main(int argc, char** argv) {
    const int pauseMs = argc > 1 ? std::atoi(argv[1]) : 3;
    std::atomic<int> begun = 0;
    int needed = 0;
    {
        QApplication application(argc, argv);
        halvoro::UiKit::install(application);
        // The names the kit's face cannot draw whole are looked up.
        const QRawFont kit = QRawFont::fromFont(halvoro::KitFonts::system(13.5));
        for (const halvoro::SupportedLanguage& language : halvoro::SupportedLanguages::all()) {
            for (const char32_t character : language.nativeName.toUcs4()) {
                if (!QChar::isSpace(character) && !kit.supportsCharacter(character)) {
                    ++needed;
                    break;
                }
            }
        }
        halvoro::LanguageNameFonts& fonts = halvoro::LanguageNameFonts::instance();
        fonts.setBeforeEachLookup([&begun, pauseMs] {
            ++begun;
            std::this_thread::sleep_for(std::chrono::milliseconds(pauseMs));
        });
        fonts.prepare();
        // Quit as the second lookup begins.
        QTimer poll;
        poll.callOnTimeout([&begun] {
            if (begun >= 2) {
                QCoreApplication::quit();
            }
        });
        poll.start(0);
        QApplication::exec();
    }
    const int atQuit = begun;
    std::this_thread::sleep_for(std::chrono::milliseconds(20 * pauseMs + 100));
    std::printf("lookups needed: %d, begun: %d, later: %d\n", needed, atQuit, begun.load());
    return 0;
}
