#pragma once

#include <QFont>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <functional>
#include <optional>
#include <span>
#include <thread>
#include <vector>

#include "Support/SupportedLanguage.h"

class QRawFont;

namespace halvoro {

// The fonts the language names are drawn in, in their many scripts. A name the kit's own
// family cannot draw would otherwise make the thread that lays it out ask for the fallback
// list and load font after font under Qt's font lock, stalling the window that shows it.
// Instead, which installed family draws each such name is asked of fontconfig alone, on a
// thread of its own that never touches Qt's fonts; the main thread then loads one family per
// turn of its loop, and a name shows once its family is loaded. The lookup stops between
// two families and is waited for as the application object goes, before Qt lets go of
// fontconfig's configuration. Main thread.
class LanguageNameFonts final : public QObject {
    Q_OBJECT

  public:
    // The one set of the process; made on first use, with the application as its parent.
    static LanguageNameFonts& instance();

    ~LanguageNameFonts() override;

    // Starts finding the families for the catalogue's names; once per process.
    void prepare();
    // Runs `hook` on the lookup thread before each family is looked up; set before
    // prepare(). For tests that slow the lookups down.
    void setBeforeEachLookup(std::function<void()> hook) { beforeEachLookup_ = std::move(hook); }
    // The font `language`'s own name is drawn in, once it is loaded (it is the kit's own
    // font at once for a name that font draws whole); nullopt before.
    std::optional<QFont> nativeNameFont(const SupportedLanguage& language) const;

    // The family of the installed font that draws every character of `text` (white space
    // aside), the first such in fontconfig's order for `preferred` and `language` (an ISO
    // code, which picks e.g. the Japanese or the Korean forms of shared characters); the
    // best-covering font's family when none draws all of it; empty when fontconfig knows no
    // font. Any thread: fontconfig only.
    static QString familyDrawing(const QString& text, const QString& language,
                                 const QString& preferred);

  signals:
    // More names' fonts are loaded.
    void fontsLoaded();

  private:
    explicit LanguageNameFonts(QObject* parent);
    static QFont nativeNameBase();
    static bool kitFontDrawsWhole(const QRawFont& kit, const QString& text);
    void adopt(QHash<QString, QString> familyByCode);
    void loadNextFamily();
    // Asks the lookup to stop and waits for it.
    void stopLookup();

    bool prepared_ = false;
    // Codes of the names the kit's font draws whole.
    QSet<QString> inKitFont_;
    // Every other name's family, as found; loaded families are in `loaded_`.
    QHash<QString, QString> familyByCode_;
    std::vector<QString> toLoad_;
    // Kept for the process: each holds its family's engine, loaded once.
    QHash<QString, QFont> loaded_;
    std::function<void()> beforeEachLookup_;
    std::jthread lookup_;  // last: stopped and joined before the state above goes
};

}  // namespace halvoro
