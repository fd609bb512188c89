#pragma once

#include <QStringView>
#include <memory>

namespace halvoro {

// Answers, for many offsets of one text, whether each lies between two extended grapheme
// clusters, without segmenting the whole text: each answer looks only at the text around
// its offset. The text must outlive the test; one thread at a time may ask.
class GraphemeBoundaryTest {
  public:
    explicit GraphemeBoundaryTest(QStringView text);
    ~GraphemeBoundaryTest();
    GraphemeBoundaryTest(const GraphemeBoundaryTest&) = delete;
    GraphemeBoundaryTest& operator=(const GraphemeBoundaryTest&) = delete;

    // `offset` is a UTF-16 index; 0 and text.size() are boundaries, offsets outside are not.
    bool operator()(qsizetype offset) const;

  private:
    struct Iterator;  // ICU's, over the text

    QStringView text_;
    std::unique_ptr<Iterator> iterator_;  // none without ICU data: code points stand in
};

}  // namespace halvoro
