#include "Support/WordCounter.h"

#include <unicode/uniset.h>

#include "Support/Text.h"

namespace halvoro::WordCounter {

namespace {

// The two character classes, from ICU patterns, built and frozen once.
struct Classes {
    icu::UnicodeSet han;
    icu::UnicodeSet word;

    Classes() {
        UErrorCode status = U_ZERO_ERROR;
        han.applyPattern(u"[\\p{Han}]", status);
        word.applyPattern(u"[\\p{L}\\p{N}]", status);
        Q_ASSERT(U_SUCCESS(status));
        han.freeze();
        word.freeze();
    }
};

const Classes& classes() {
    static const Classes instance;
    return instance;
}

}  // namespace

std::int64_t count(QStringView text) {
    const QString trimmed = Text::trim(text);
    if (trimmed.size() < 2 || trimmed == u"<EMPTY>") {
        return 0;
    }
    const Classes& sets = classes();

    // One pass: a Han character counts on its own and, like white space, ends the
    // current token; a token counts once it has seen a letter or digit.
    std::int64_t words = 0;
    bool tokenHasWord = false;
    const qsizetype size = trimmed.size();
    const QChar* chars = trimmed.constData();
    for (qsizetype i = 0; i < size;) {
        char32_t c = chars[i].unicode();
        if (chars[i].isHighSurrogate() && i + 1 < size && chars[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(chars[i], chars[i + 1]);
            i += 2;
        } else {
            i += 1;
        }
        const auto cp = static_cast<UChar32>(c);
        if (sets.han.contains(cp)) {
            ++words;
        } else if (!Text::isTrimmable(c)) {
            if (!tokenHasWord && sets.word.contains(cp)) {
                tokenHasWord = true;
                ++words;
            }
            continue;
        }
        tokenHasWord = false;
    }
    return words;
}

}  // namespace halvoro::WordCounter
