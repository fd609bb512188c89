#pragma once

#include <QMap>
#include <QObject>
#include <QString>
#include <functional>
#include <vector>

#include "Support/ActionBinding.h"
#include "Support/HotkeyActivationMode.h"
#include "Support/Uuid.h"

namespace halvoro {

class UserDefaults;

// The Shortcuts pane's bindings and activation mode while they are edited. Main thread only.
//
// Every binding edit republishes `bindings` and `collisionErrors` (once each, an equal value
// included) and, only when the edited list has no issues, stores it under "actionBindings"
// and then tells the coordinator. A mode change is always stored, then told. The callbacks
// run synchronously after the write, so they may read the stored preferences back.
class ShortcutsModel : public QObject {
    Q_OBJECT
    Q_PROPERTY(std::vector<ActionBinding> bindings READ bindings NOTIFY bindingsChanged)
    Q_PROPERTY(HotkeyActivationMode activationMode READ activationMode WRITE setActivationMode
                   NOTIFY activationModeChanged)
    Q_PROPERTY(Issues collisionErrors READ collisionErrors NOTIFY collisionErrorsChanged)

  public:
    using Issues = QMap<QString, QString>;  // binding id → message

    // Reads the stored bindings and mode; writes nothing and calls neither callback.
    ShortcutsModel(UserDefaults& defaults,
                   std::function<void(const std::vector<ActionBinding>&)> onBindingsChange,
                   std::function<void(HotkeyActivationMode)> onActivationModeChange,
                   IdentifierFactory makeID = makeUuidString, QObject* parent = nullptr);

    const std::vector<ActionBinding>& bindings() const { return bindings_; }
    HotkeyActivationMode activationMode() const { return activationMode_; }
    const Issues& collisionErrors() const { return collisionErrors_; }

    // A binding is addressed by its id; an unknown id changes nothing but still commits.
    void setHotkey(const QString& id, ModifierHotkey hotkey);
    void setEnabled(const QString& id, bool enabled);
    void setShowOnHome(const QString& id, bool showOnHome);
    // Appends an enabled binding on the first free key of Right Option, Left Option, Right
    // Control, Left Command, Right Command (Right Option when all are taken).
    void addBinding(ActionKind action);
    void removeBinding(const QString& id);
    void setActivationMode(HotkeyActivationMode mode);

  signals:
    void bindingsChanged();
    void activationModeChanged();
    void collisionErrorsChanged();

  private:
    template <typename Edit>
    void editBinding(const QString& id, Edit edit);
    void commit(std::vector<ActionBinding> bindings);

    std::vector<ActionBinding> bindings_;
    HotkeyActivationMode activationMode_;
    Issues collisionErrors_;
    UserDefaults& defaults_;
    std::function<void(const std::vector<ActionBinding>&)> onBindingsChange_;
    std::function<void(HotkeyActivationMode)> onActivationModeChange_;
    IdentifierFactory makeID_;
};

}  // namespace halvoro
