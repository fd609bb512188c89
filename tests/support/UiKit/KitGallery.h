#pragma once

#include <QWidget>

namespace halvoro::test {

// Every piece of the UI kit on one pane, in both of its forms where it has two, for the
// screenshots, the accessibility walk and the benchmarks. Not shipped. Values the owner
// would hold (toggle, segments, picker, search text) are bound to plain members here, so
// clicking shows the binding loop at work.
class KitGallery : public QWidget {
    Q_OBJECT

  public:
    explicit KitGallery(QWidget* parent = nullptr);
};

}  // namespace halvoro::test
