/*
 * Tests single UTF-16 offsets for grapheme-cluster boundaries with an ICU character break iterator
 * cloned from one shared prototype that is built on first use. The constructor ties an iterator to
 * the viewed text; if ICU data or any setup step fails, the object keeps no iterator, and the call
 * operator falls back to checking surrogate pairs.
 */
#include "Support/GraphemeBoundaryTest.h"

#include <unicode/brkiter.h>
#include <unicode/utext.h>

namespace halvoro {

namespace {

// Creating a character iterator loads its rules; cloning one is cheap.
const icu::BreakIterator* prototype() {
    // A function-local static is initialised once, even when the first calls run at the same time;
    // a failed creation stays null, so every later test uses the fallback.
    static const std::unique_ptr<icu::BreakIterator> instance = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::BreakIterator> it(
            icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
        return U_SUCCESS(status) ? std::move(it) : nullptr;
    }();
    return instance.get();
}

}  // namespace

struct GraphemeBoundaryTest::Iterator {
    UText* text = nullptr;
    std::unique_ptr<icu::BreakIterator> breaks;
    ~Iterator() { utext_close(text); }
};

GraphemeBoundaryTest::GraphemeBoundaryTest(QStringView text) : text_(text) {
    const icu::BreakIterator* base = prototype();
    if (base == nullptr || text.isEmpty()) {
        return;
    }
    auto iterator = std::make_unique<Iterator>();
    UErrorCode status = U_ZERO_ERROR;
    iterator->text = utext_openUChars(nullptr, reinterpret_cast<const UChar*>(text.utf16()),
                                      text.size(), &status);
    iterator->breaks.reset(base->clone());
    // On any failure here iterator_ stays empty and the partly built Iterator is destroyed, which
    // closes its UText.
    if (U_FAILURE(status) || !iterator->breaks) {
        return;
    }
    iterator->breaks->setText(iterator->text, status);
    if (U_SUCCESS(status)) {
        iterator_ = std::move(iterator);
    }
}

GraphemeBoundaryTest::~GraphemeBoundaryTest() = default;

bool GraphemeBoundaryTest::operator()(qsizetype offset) const {
    if (offset <= 0 || offset >= text_.size()) {
        return offset == 0 || offset == text_.size();
    }
    if (!iterator_) {
        // Without ICU data, code points stand in for clusters.
        return !(text_[offset].isLowSurrogate() && text_[offset - 1].isHighSurrogate());
    }
    return iterator_->breaks->isBoundary(static_cast<int32_t>(offset));
}

}  // namespace halvoro
