#pragma once

#include <QString>
#include <functional>

namespace halvoro {

// The dictionary-suggestion panel as the dictation session drives it. Main thread.
class SessionSuggestions {
  public:
    virtual ~SessionSuggestions() = default;
    virtual void show(const QString& phrase, const QString& canonical,
                      std::function<void()> onAdd) = 0;
    virtual void dismiss() = 0;
};

}  // namespace halvoro
