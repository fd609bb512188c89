#pragma once

#include <QWidget>

namespace halvoro {

// A step's view in the walkthrough's step area. A live step borrows the practice host
// between `attach` and `detach`; the shell detaches the old step before it attaches the
// new one.
class StepContent : public QWidget {
  public:
    using QWidget::QWidget;

    virtual void attach() {}
    virtual void detach() {}
};

}  // namespace halvoro
