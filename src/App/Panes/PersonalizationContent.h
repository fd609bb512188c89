#pragma once

#include <QWidget>

#include "Support/PersonalizationScore.h"

namespace halvoro {

class PersonalizationRing;

// The personalization half of the home card: the label, the ring with its line of text,
// then one bare bar per signal with "earned/max".
class PersonalizationContent final : public QWidget {
    Q_OBJECT

  public:
    explicit PersonalizationContent(const PersonalizationScore& score, QWidget* parent = nullptr);

    PersonalizationRing* ring() const { return ring_; }

  private:
    PersonalizationRing* ring_;
};

}  // namespace halvoro
