/*
 * Works in three stages. prepare, on the main thread, splits the catalogue's native names into
 * those the kit face draws whole and the rest; a std::jthread runs familyDrawing for each of the
 * rest through fontconfig and posts the whole map back in one call to adopt. adopt queues each
 * distinct family, and loadNextFamily loads one per timer tick, records it in loaded_ and emits
 * fontsLoaded. nativeNameFont answers from these tables, so a caller gets nullopt until its name's
 * family reaches loaded_.
 */
#include "Settings/Views/LanguageNameFonts.h"

#include <fontconfig/fontconfig.h>

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QRawFont>
#include <QTimer>
#include <algorithm>
#include <memory>
#include <thread>

#include "Support/HalvoroTheme/KitFonts.h"
#include "Support/MainThread.h"
#include "Support/SupportedLanguages.h"

namespace halvoro {

namespace {

// One deleter overloaded by type, so FcPointer<T> calls the matching fontconfig destroy; the set
// FcFontSort returns is freed with FcFontSetSortDestroy, its own release call.
struct FcDeleter {
    void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
    void operator()(FcCharSet* set) const { FcCharSetDestroy(set); }
    void operator()(FcFontSet* set) const { FcFontSetSortDestroy(set); }
};
template <typename T>
using FcPointer = std::unique_ptr<T, FcDeleter>;

// The pattern's first family value as UTF-8 text, or empty when it has none.
QString familyOf(const FcPattern* font) {
    FcChar8* family = nullptr;
    if (FcPatternGetString(font, FC_FAMILY, 0, &family) != FcResultMatch || family == nullptr) {
        return {};
    }
    return QString::fromUtf8(reinterpret_cast<const char*>(family));
}

}  // namespace

LanguageNameFonts::LanguageNameFonts(QObject* parent) : QObject(parent) {}

LanguageNameFonts::~LanguageNameFonts() {
    stopLookup();
}

// Registered once per created object: the post routine stops the lookup before the application's
// children are deleted.
LanguageNameFonts& LanguageNameFonts::instance() {
    static QPointer<LanguageNameFonts> fonts;
    if (!fonts) {
        fonts = new LanguageNameFonts(QCoreApplication::instance());
        // The application object takes its fonts out of fontconfig before its children go;
        // the routines it runs at quit come first.
        qAddPostRoutine([] {
            if (fonts) {
                fonts->stopLookup();
            }
        });
    }
    return *fonts;
}

// joinable is false when no lookup was started or it is already joined, so the second call, from
// the post routine and then the destructor, does nothing.
void LanguageNameFonts::stopLookup() {
    if (lookup_.joinable()) {
        lookup_.request_stop();
        lookup_.join();
    }
}

QFont LanguageNameFonts::nativeNameBase() {
    return KitFonts::system(13.5);
}

QString LanguageNameFonts::familyDrawing(const QString& text, const QString& language,
                                         const QString& preferred) {
    // The characters the name needs, white space left out; empty text leaves the set empty, a
    // subset of any font's, so the first font with a charset wins.
    const FcPointer<FcCharSet> needed(FcCharSetCreate());
    const FcPointer<FcPattern> pattern(FcPatternCreate());
    if (!needed || !pattern) {
        return {};
    }
    for (const char32_t character : text.toUcs4()) {
        if (!QChar::isSpace(character)) {
            FcCharSetAddChar(needed.get(), character);
        }
    }
    const QByteArray family = preferred.toUtf8();
    FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family.data()));
    if (!language.isEmpty()) {
        const QByteArray code = language.toUtf8();
        FcPatternAddString(pattern.get(), FC_LANG, reinterpret_cast<const FcChar8*>(code.data()));
    }
    FcPatternAddCharSet(pattern.get(), FC_CHARSET, needed.get());
    // Configuration and default substitution must be applied to the pattern before sorting, or the
    // sort ignores the user's and system's font rules.
    FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    const FcPointer<FcFontSet> sorted(
        FcFontSort(nullptr, pattern.get(), FcFalse, nullptr, &result));
    if (!sorted) {
        return {};
    }
    QString best;
    // The first font with a charset is kept as the fallback, and the first whose charset covers
    // every needed character is returned. Example: for a five-character name, if the first font
    // draws four and the second all five, the second's family is returned; if none draws all five,
    // the first's.
    for (int i = 0; i < sorted->nfont; ++i) {
        const FcPattern* font = sorted->fonts[i];
        FcCharSet* has = nullptr;
        if (FcPatternGetCharSet(font, FC_CHARSET, 0, &has) != FcResultMatch) {
            continue;
        }
        if (best.isEmpty()) {
            // Fontconfig sorts by coverage first: the first font covers the most.
            best = familyOf(font);
        }
        if (FcCharSetIsSubset(needed.get(), has)) {
            return familyOf(font);
        }
    }
    return best;
}

// An invalid raw font draws nothing, so every name then goes to the lookup.
bool LanguageNameFonts::kitFontDrawsWhole(const QRawFont& kit, const QString& text) {
    if (!kit.isValid()) {
        return false;
    }
    for (const char32_t character : text.toUcs4()) {
        if (!QChar::isSpace(character) && !kit.supportsCharacter(character)) {
            return false;
        }
    }
    return true;
}

// Only the first call does work. Names the kit face draws whole go into inKitFont_ at once, so
// nativeNameFont answers for them before any lookup ends.
void LanguageNameFonts::prepare() {
    if (prepared_) {
        return;
    }
    prepared_ = true;
    // The kit font's own face, without the fallbacks a whole font would ask for.
    const QRawFont kit = QRawFont::fromFont(nativeNameBase());
    std::vector<SupportedLanguage> elsewhere;
    for (const SupportedLanguage& language : SupportedLanguages::all()) {
        if (kitFontDrawsWhole(kit, language.nativeName)) {
            inKitFont_.insert(language.code);
        } else {
            elsewhere.push_back(language);
        }
    }
    // When every name is drawn whole, no thread starts and familyByCode_ stays empty.
    if (elsewhere.empty()) {
        return;
    }
    const QString preferred = nativeNameBase().family();
    // The thread gets copies of the list, the preferred family and the hook as they are now, so a
    // hook set after prepare is never run; the thread uses `this` only to post the result back.
    lookup_ = std::jthread([this, elsewhere = std::move(elsewhere), preferred,
                            beforeEach = beforeEachLookup_](const std::stop_token& stop) {
        QHash<QString, QString> familyByCode;
        for (const SupportedLanguage& language : elsewhere) {
            // A stop is checked before each family; a stopped lookup posts nothing and its partial
            // results are dropped.
            if (stop.stop_requested()) {
                return;
            }
            if (beforeEach) {
                beforeEach();
            }
            // An empty family, when fontconfig knows no font, is stored like any other.
            familyByCode.insert(language.code,
                                familyDrawing(language.nativeName, language.code, preferred));
        }
        // Delivered only while this object lives; it waits for this thread before it goes.
        postTo(this, [this, familyByCode = std::move(familyByCode)] { adopt(familyByCode); });
    });
}

// Replaces the map, then queues each distinct family once, in catalogue order. Example: three
// codes mapping to A, B and A queue A then B. An empty family is queued once as well.
void LanguageNameFonts::adopt(QHash<QString, QString> familyByCode) {
    familyByCode_ = std::move(familyByCode);
    for (const SupportedLanguage& language : SupportedLanguages::all()) {
        const auto found = familyByCode_.constFind(language.code);
        if (found != familyByCode_.constEnd() &&
            std::find(toLoad_.begin(), toLoad_.end(), *found) == toLoad_.end()) {
            toLoad_.push_back(*found);
        }
    }
    // The first family loads in a later turn of the loop, not inside this posted call.
    QTimer::singleShot(1, this, &LanguageNameFonts::loadNextFamily);
}

// An empty family keeps the base font, so names fontconfig found no font for still show, in the
// kit font, under the empty key.
void LanguageNameFonts::loadNextFamily() {
    if (toLoad_.empty()) {
        return;
    }
    const QString family = toLoad_.front();
    toLoad_.erase(toLoad_.begin());
    QFont font = nativeNameBase();
    if (!family.isEmpty()) {
        font.setFamily(family);
        // The family draws the whole name: asking for fallbacks would only cost a scan.
        font.setStyleStrategy(QFont::StyleStrategy(font.styleStrategy() | QFont::NoFontMerging));
    }
    // Laying the names out now loads the family's face and shapes them, in this turn alone.
    const QFontMetricsF metrics(font);
    for (const SupportedLanguage& language : SupportedLanguages::all()) {
        const auto found = familyByCode_.constFind(language.code);
        if (found != familyByCode_.constEnd() && *found == family) {
            // The width is thrown away; the call is made only to load and shape the face now.
            metrics.horizontalAdvance(language.nativeName);
        }
    }
    // Each load emits fontsLoaded, so rows still waiting try again; the chain of timers ends once
    // the queue is empty.
    loaded_.insert(family, font);
    emit fontsLoaded();
    // A timer, not a posted call: the loop turns (and paints) before the next family.
    QTimer::singleShot(1, this, &LanguageNameFonts::loadNextFamily);
}

// Checked in order: the kit set, the code's family, then whether that family is loaded. nullopt
// means either that the lookup has not finished or that the family is still queued.
std::optional<QFont> LanguageNameFonts::nativeNameFont(const SupportedLanguage& language) const {
    if (inKitFont_.contains(language.code)) {
        return nativeNameBase();
    }
    const auto family = familyByCode_.constFind(language.code);
    if (family == familyByCode_.constEnd()) {
        return std::nullopt;
    }
    const auto font = loaded_.constFind(*family);
    if (font == loaded_.constEnd()) {
        return std::nullopt;
    }
    return *font;
}

}  // namespace halvoro
