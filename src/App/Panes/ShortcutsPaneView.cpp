/*
 * Builds the Shortcuts settings pane from a ShortcutsModel: an activation card, a card listing one
 * row per binding, and a card of chips that add a binding. Every control only calls a model
 * setter. The model's activationModeChanged and collisionErrorsChanged signals bring the state
 * back through showMode and showRows, and showRows throws away every row and builds them again
 * from bindings(). Row controls are named by binding id plus a suffix, so the focus can move to
 * the matching control after a rebuild. Each handler checks model_, so with a null model the pane
 * shows only its empty text and its chips do nothing.
 */
#include "App/Panes/ShortcutsPaneView.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "App/Panes/FlowChips.h"
#include "Settings/ShortcutsModel.h"
#include "Support/HalvoroControls/AddChip.h"
#include "Support/HalvoroControls/HalvoroMenuPicker.h"
#include "Support/HalvoroControls/HalvoroSegmented.h"
#include "Support/HalvoroControls/HalvoroToggle.h"
#include "Support/HalvoroControls/KitText.h"
#include "Support/HalvoroControls/PaneHeader.h"
#include "Support/HalvoroControls/PaneScaffold.h"
#include "Support/HalvoroControls/SectionCard.h"
#include "Support/HalvoroControls/SymbolButton.h"
#include "Support/HalvoroTheme/CardDivider.h"
#include "Support/HalvoroTheme/HalvoroTheme.h"
#include "Support/HalvoroTheme/IconTile.h"
#include "Support/HalvoroTheme/KitFonts.h"

namespace halvoro {

namespace {

// glyph names the icon. subtitle is the untranslated source text, which makeRow passes through tr.
struct ActionLook {
    const char* glyph;
    const char* subtitle;
};

// The subtitles are marked with QT_TRANSLATE_NOOP under this class's context, so that tr() in
// makeRow can find their translations. A value outside the enumerators gets an empty glyph and an
// empty subtitle.
ActionLook look(ActionKind action) {
    switch (action) {
        case ActionKind::dictate:
            return {"mic.fill", QT_TRANSLATE_NOOP("halvoro::ShortcutsPaneView",
                                                  "Clean dictation at your cursor")};
        case ActionKind::translate:
            return {"globe", QT_TRANSLATE_NOOP("halvoro::ShortcutsPaneView",
                                               "Dictate and translate in one step")};
        case ActionKind::ask:
            return {"sparkles",
                    QT_TRANSLATE_NOOP("halvoro::ShortcutsPaneView", "Ask, or edit your selection")};
        case ActionKind::polish:
            return {"wand.and.stars",
                    QT_TRANSLATE_NOOP("halvoro::ShortcutsPaneView", "Polished phrasing")};
    }
    return {"", ""};
}

// One option per entry of kAllModifierHotkeys, in that order. Each value is the enum as an int,
// which matches setSelection(static_cast<int>(binding.hotkey)) in makeRow and the cast back in the
// picker's handler.
KitOptions keyOptions() {
    KitOptions options;
    for (const ModifierHotkey key : kAllModifierHotkeys) {
        options.append({QVariant::fromValue(static_cast<int>(key)), title(key)});
    }
    return options;
}

// A toggle under its small upper-case caption.
QWidget* toggleColumn(const QString& caption, HalvoroToggle* toggle) {
    auto* column = new QWidget;
    auto* stack = new QVBoxLayout(column);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(4);
    stack->addWidget(new KitText(caption.toUpper(),
                                 KitFonts::tracked(KitFonts::system(11, QFont::DemiBold), 0.5),
                                 &HalvoroTheme::inkFaint),
                     0, Qt::AlignHCenter);
    stack->addWidget(toggle, 0, Qt::AlignHCenter);
    return column;
}

}  // namespace

ShortcutsPaneView::ShortcutsPaneView(ShortcutsModel* model, QWidget* parent)
    : QWidget(parent), model_(model) {
    setObjectName(QStringLiteral("shortcutsPane"));
    auto* cards = new QWidget;
    auto* cardStack = new QVBoxLayout(cards);
    cardStack->setContentsMargins(0, 0, 0, 0);
    cardStack->setSpacing(16);

    auto* activation = new SectionCard(
        std::nullopt, tr("Activation"),
        tr("How a shortcut press behaves. Right Alt is recommended for tap-to-toggle."));
    // Each segment's value is the mode as an int; showMode selects by the same int.
    mode_ = new HalvoroSegmented(
        {{QVariant::fromValue(static_cast<int>(HotkeyActivationMode::tapToToggle)),
          tr("Tap to start, tap to stop")},
         {QVariant::fromValue(static_cast<int>(HotkeyActivationMode::holdToTalk)),
          tr("Hold to talk")}},
        HalvoroSegmented::SizeClass::large);
    mode_->setAccessibleName(tr("Activation"));
    // The click goes only to the model. The shown selection is set from the model in showMode.
    connect(mode_, &HalvoroSegmented::activated, this, [this](const QVariant& value) {
        if (model_) {
            model_->setActivationMode(static_cast<HotkeyActivationMode>(value.toInt()));
        }
    });
    activation->addContent(mode_);
    cardStack->addWidget(activation);

    auto* shortcuts =
        new SectionCard(std::nullopt, tr("Keyboard shortcuts"),
                        tr("Each action gets its own key. Duplicate keys are blocked."));
    // Only one of empty_ and rows_ is visible at a time: showRows shows empty_ when the model has
    // no bindings and rows_ otherwise.
    empty_ = new KitText(tr("No shortcuts yet — add one below."), KitFonts::system(13.5),
                         &HalvoroTheme::inkFaint);
    empty_->setContentsMargins(0, 9, 0, 9);
    shortcuts->addContent(empty_);
    rows_ = new QWidget;
    rowsLayout_ = new QVBoxLayout(rows_);
    rowsLayout_->setContentsMargins(0, 0, 0, 0);
    rowsLayout_->setSpacing(0);
    shortcuts->addContent(rows_);
    cardStack->addWidget(shortcuts);

    auto* add =
        new SectionCard(std::nullopt, tr("Add a shortcut"),
                        tr("Add a second binding for an action to give it more than one key."));
    auto* chips = new FlowChips;
    chips->setContentsMargins(0, 2, 0, 0);
    // One chip per action in kAllActionKinds. A chip asks the model for a new binding; the new row
    // appears only when the model's signal reaches showRows.
    for (const ActionKind action : kAllActionKinds) {
        auto* chip = new AddChip(title(action));
        // Named for what it does: "Dictate" alone would read as the action itself.
        chip->setAccessibleName(tr("Add a shortcut for %1").arg(title(action)));
        connect(chip, &QAbstractButton::clicked, this, [this, action] {
            if (model_) {
                model_->addBinding(action);
            }
        });
        chips->addChip(chip);
        chips_.append(chip);
    }
    add->addContent(chips);
    cardStack->addWidget(add);

    auto* header =
        new PaneHeader(std::nullopt, tr("Shortcuts"),
                       tr("Independent, rebindable hotkeys — tap to start, tap to stop."));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new PaneScaffold(header, cards));

    // Without a model nothing is connected. The two calls below fill the pane once from the
    // model's current state.
    if (model_) {
        connect(model_, &ShortcutsModel::activationModeChanged, this, &ShortcutsPaneView::showMode);
        // Both change once per edit; rows are rebuilt after the later one.
        connect(model_, &ShortcutsModel::collisionErrorsChanged, this,
                &ShortcutsPaneView::showRows);
    }
    showMode();
    showRows();
}

void ShortcutsPaneView::showMode() {
    if (model_) {
        mode_->setSelection(static_cast<int>(model_->activationMode()));
    }
}

void ShortcutsPaneView::showRows() {
    // The control that has focus may be the one whose click got here: it goes later, and
    // its counterpart in the new row takes the focus.
    const QWidget* focused = rows_->focusWidget();
    const QString focusName =
        focused && rows_->isAncestorOf(focused) ? focused->objectName() : QString();
    // Each old row is hidden at once, so it no longer paints at its old place while still a child
    // of rows_. It is deleted only later, because the control being clicked may still be running
    // its handler.
    while (QLayoutItem* item = rowsLayout_->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
    // A null model counts as no bindings, so the empty text shows.
    const int count = model_ ? static_cast<int>(model_->bindings().size()) : 0;
    empty_->setVisible(count == 0);
    rows_->setVisible(count > 0);
    QWidget* focusTarget = nullptr;
    QList<QWidget*> rowControls;
    // A divider goes only between rows: three bindings give row, divider, row, divider, row.
    for (int i = 0; i < count; ++i) {
        if (i > 0) {
            rowsLayout_->addWidget(new CardDivider);
        }
        QWidget* row = makeRow(i);
        rowsLayout_->addWidget(row);
        for (QWidget* control : row->findChildren<QWidget*>()) {  // left to right
            // Only controls that take the focus by Tab join the chain built below.
            if ((control->focusPolicy() & Qt::TabFocus) != 0) {
                rowControls.append(control);
            }
        }
        // focusName is, for example, "<id>/on". The first descendant with that name gets the
        // focus. If that binding was removed, nothing matches and the focus is left where it is.
        if (!focusName.isEmpty() && !focusTarget) {
            focusTarget = row->findChild<QWidget*>(focusName);
        }
    }
    // New rows join the end of the focus chain, after the chips below them: Tab follows the
    // screen instead, from the activation control's last segment through the rows to the
    // chips.
    QWidget* previous = mode_;
    // Walks the focus chain from mode_ for as long as the widgets are inside it, keeping the last
    // one Tab can reach. The rows' controls are then chained after that widget.
    for (QWidget* widget = mode_->nextInFocusChain(); mode_->isAncestorOf(widget);
         widget = widget->nextInFocusChain()) {
        if ((widget->focusPolicy() & Qt::TabFocus) != 0) {
            previous = widget;
        }
    }
    // Each control is chained after the one before it, starting from the activation control's last
    // Tab-reachable widget.
    for (QWidget* control : rowControls) {
        QWidget::setTabOrder(previous, control);
        previous = control;
    }
    if (focusTarget) {
        focusTarget->setFocus();
    }
}

// makeRow needs a non-null model_ and an index below bindings().size(); showRows calls it only
// under both conditions. The binding is held by value for the rest of this function.
QWidget* ShortcutsPaneView::makeRow(int index) {
    const ActionBinding binding = model_->bindings()[static_cast<std::size_t>(index)];
    const QString action = title(binding.action);
    const ActionLook actionLook = look(binding.action);
    auto* row = new QWidget;
    auto* stack = new QVBoxLayout(row);
    stack->setContentsMargins(0, 8, 0, 8);
    stack->setSpacing(6);

    auto* line = new QHBoxLayout;
    line->setSpacing(12);
    line->addWidget(new IconTile(QString::fromLatin1(actionLook.glyph), 36, 10, 16));
    // At least the width the English texts were laid out for, and whatever the row leaves: a
    // description elides only when the row is truly full.
    auto* texts = new QWidget;
    // 178 is the minimum width of the text column.
    texts->setMinimumWidth(178);
    texts->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* textStack = new QVBoxLayout(texts);
    textStack->setContentsMargins(0, 0, 0, 0);
    textStack->setSpacing(2);
    textStack->addWidget(new KitText(action, KitFonts::system(14.5, QFont::DemiBold),
                                     &HalvoroTheme::ink, KitText::Mode::elided));
    textStack->addWidget(new KitText(tr(actionLook.subtitle), KitFonts::system(13),
                                     &HalvoroTheme::inkFaint, KitText::Mode::elided));
    line->addWidget(texts, 1);
    line->addSpacing(8);

    const QString id = binding.id;
    auto* picker = new HalvoroMenuPicker(keyOptions());
    // The id-based names are the ones showRows matches when it carries the focus over to a rebuilt
    // row.
    picker->setObjectName(id + QStringLiteral("/key"));
    picker->setAccessibleName(tr("%1 key").arg(action));
    // Selects by the hotkey's int, the same value keyOptions gives each option.
    picker->setSelection(static_cast<int>(binding.hotkey));
    connect(picker, &HalvoroMenuPicker::activated, this, [this, id](const QVariant& value) {
        if (model_) {
            model_->setHotkey(id, static_cast<ModifierHotkey>(value.toInt()));
        }
    });
    line->addWidget(picker);

    auto* on = new HalvoroToggle;
    on->setObjectName(id + QStringLiteral("/on"));
    on->setAccessibleName(tr("%1 on").arg(action));
    on->setOn(binding.enabled);
    // Both toggles report only to the model. Their shown state comes from the binding when the row
    // is rebuilt.
    connect(on, &QAbstractButton::clicked, this, [this, id](bool value) {
        if (model_) {
            model_->setEnabled(id, value);
        }
    });
    line->addWidget(toggleColumn(tr("On"), on));

    auto* home = new HalvoroToggle;
    home->setObjectName(id + QStringLiteral("/home"));
    home->setAccessibleName(tr("%1 on Home").arg(action));
    home->setOn(binding.showOnHome);
    connect(home, &QAbstractButton::clicked, this, [this, id](bool value) {
        if (model_) {
            model_->setShowOnHome(id, value);
        }
    });
    line->addWidget(toggleColumn(tr("Home"), home));

    auto* trash = new SymbolButton(QStringLiteral("trash"), 14);
    trash->setObjectName(id + QStringLiteral("/remove"));
    trash->setToolTip(tr("Remove this shortcut"));
    // An action may have several rows: the key tells a screen reader's user which one goes.
    trash->setAccessibleName(tr("Remove the %1 shortcut on %2").arg(action, title(binding.hotkey)));
    connect(trash, &QAbstractButton::clicked, this, [this, id] {
        if (model_) {
            model_->removeBinding(id);
        }
    });
    line->addWidget(trash);
    stack->addLayout(line);

    // A message exists only for a binding whose id has an entry in collisionErrors().
    const auto message = model_->collisionErrors().constFind(id);
    if (message != model_->collisionErrors().constEnd()) {
        auto* text = new KitText(*message, KitFonts::system(13), &HalvoroTheme::dangerText,
                                 KitText::Mode::wrapping);
        text->setObjectName(QStringLiteral("collisionMessage"));
        // A left margin of 48 is the 36-wide icon tile plus the line's 12 spacing, so the message
        // starts under the action's texts.
        text->setContentsMargins(48, 0, 0, 0);
        stack->addWidget(text);
    }
    return row;
}

}  // namespace halvoro
