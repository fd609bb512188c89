/*
 * Builds the Writing & Style pane from five cards and keeps each control in step with
 * SettingsModel. User input goes to the model's setters, and the model's change signals call show*
 * methods or lambdas that reset the controls. The per-app list is rebuilt whole from the model on
 * each change, in code-point order of app id. The style notes editor renders line breaks
 * differently from the stored draft. editorRawText, typedText and applyEdit therefore map each
 * edit back onto only the changed span of the draft, and showingNotes_ keeps the editor's own
 * rendering from flowing back.
 */
#include "Settings/Views/StyleSettingsView.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QVBoxLayout>
#include <algorithm>

#include "Settings/SettingsModel.h"
#include "Settings/Views/PaneBody.h"
#include "Support/HalvoroControls/ButtonStyle.h"
#include "Support/HalvoroControls/FieldFrame.h"
#include "Support/HalvoroControls/Footnote.h"
#include "Support/HalvoroControls/HalvoroMenuPicker.h"
#include "Support/HalvoroControls/HalvoroSegmented.h"
#include "Support/HalvoroControls/HalvoroToggle.h"
#include "Support/HalvoroControls/KitText.h"
#include "Support/HalvoroControls/PaneHeader.h"
#include "Support/HalvoroControls/PlainToolTip.h"
#include "Support/HalvoroControls/SectionCard.h"
#include "Support/HalvoroControls/SettingRow.h"
#include "Support/HalvoroControls/StyledButton.h"
#include "Support/HalvoroControls/SymbolButton.h"
#include "Support/HalvoroControls/TagChip.h"
#include "Support/HalvoroTheme/CardDivider.h"
#include "Support/HalvoroTheme/HalvoroTheme.h"
#include "Support/HalvoroTheme/KitFonts.h"
#include "Support/PreferenceEnums.h"
#include "Support/SupportedLanguages.h"

namespace halvoro {

namespace {

// Sets the spacing above as a top contents margin and returns the same widget, so it can be
// wrapped inline inside addContent.
QWidget* spaced(QWidget* widget, int above) {
    widget->setContentsMargins(0, above, 0, 0);
    return widget;
}

// The tone choices as picker options, in toneChoices order. The global control puts Auto in front
// of them; the draft picker uses them as they are.
KitOptions toneOptions() {
    KitOptions options;
    for (const auto& [value, title] : StyleSettingsView::toneChoices()) {
        options.append({value, title});
    }
    return options;
}

// The editor's document keeps every character as given except line breaks: CR LF, a lone
// CR, LF (and the separators it treats alike) each become one paragraph separator of its
// raw text. `offsets` gets, for each raw position, the matching position in `text`.
QString editorRawText(const QString& text, std::vector<qsizetype>* offsets = nullptr) {
    QString raw;
    raw.reserve(text.size());
    // offsets gets one entry per raw character plus one for the end, raw.size() + 1 in all. Entry
    // k is where raw character k starts in text.
    if (offsets) {
        offsets->clear();
        offsets->reserve(text.size() + 1);
    }
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (offsets) {
            offsets->push_back(i);
        }
        const QChar c = text.at(i);
        // CR LF is consumed as a pair and yields one separator, and its offset entry points at the
        // CR, so a span covering it covers both characters. For example, "a\r\nb" gives raw a,
        // separator, b and offsets 0, 1, 3, 4.
        if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n') {
            ++i;
            raw.append(QChar::ParagraphSeparator);
        } else if (c == u'\r' || c == u'\n' || c == QChar::ParagraphSeparator ||
                   c == QChar(0xFDD0) || c == QChar(0xFDD1)) {
            raw.append(QChar::ParagraphSeparator);
        } else {
            raw.append(c);
        }
    }
    if (offsets) {
        // The end entry lets a span that reaches past the last raw character map to text.size().
        offsets->push_back(text.size());
    }
    return raw;
}

// Raw editor text as the user typed it: paragraph breaks become line feeds; no-break
// spaces and line separators stay (the editor's plain text would turn them into others).
QString typedText(QStringView raw) {
    QString text = raw.toString();
    // Every separator becomes LF whatever break it came from, so breaks the user types are stored
    // as LF.
    text.replace(QChar::ParagraphSeparator, u'\n');
    return text;
}

// `notes` after the edit that turned the editor's `before` into `after`: only the edited
// span is replaced, so the rest keeps its line breaks and characters exactly. When the
// editor did not show `notes` as expected, the editor's text is taken whole.
QString applyEdit(const QString& notes, const QString& before, const QString& after) {
    std::vector<qsizetype> offsets;
    // This check confirms that before really is the editor's rendering of notes; only then do raw
    // indexes map through offsets. Otherwise the draft and editor disagree, and the whole editor
    // text, with breaks as LF, replaces the draft.
    if (editorRawText(notes, &offsets) != before) {
        return typedText(after);
    }
    // prefix counts leading characters that match, and suffix counts matching trailing ones.
    // suffix stops at shorter - prefix so the two never overlap, and before's middle span was
    // replaced by after's.
    const qsizetype shorter = std::min(before.size(), after.size());
    qsizetype prefix = 0;
    while (prefix < shorter && before.at(prefix) == after.at(prefix)) {
        ++prefix;
    }
    qsizetype suffix = 0;
    while (suffix < shorter - prefix &&
           before.at(before.size() - 1 - suffix) == after.at(after.size() - 1 - suffix)) {
        ++suffix;
    }
    // Worked example with notes "a\r\nb" and before a, separator, b: deleting the break gives
    // after "ab", prefix 1, suffix 1, from = offsets[1] = 1 and to = offsets[2] = 3. The result is
    // "a" + "" + "b", so the CR LF pair goes as one.
    const qsizetype from = offsets[static_cast<std::size_t>(prefix)];
    const qsizetype to = offsets[static_cast<std::size_t>(before.size() - suffix)];
    // Typing X at the end instead gives prefix 3, suffix 0 and from = to = offsets[3] = 4, so
    // "a\r\nbX" keeps its CR LF untouched.
    return notes.left(from) +
           typedText(QStringView(after).sliced(prefix, after.size() - suffix - prefix)) +
           notes.mid(to);
}

}  // namespace

const std::vector<std::pair<QString, QString>>& StyleSettingsView::toneChoices() {
    // Built once on first call and shared after that; this order is the order of the tone segments
    // and menu entries.
    static const std::vector<std::pair<QString, QString>> choices{
        {QStringLiteral("formal"), QStringLiteral("Formal")},
        {QStringLiteral("neutral"), QStringLiteral("Neutral")},
        {QStringLiteral("casual"), QStringLiteral("Casual")},
    };
    return choices;
}

QString StyleSettingsView::toneTitle(const QString& tone) {
    for (const auto& [value, title] : toneChoices()) {
        if (value == tone) {
            return title;
        }
    }
    return tone;
}

QStringList StyleSettingsView::sortedBundleIDs(const QMap<QString, QString>& overrides) {
    // QMap hands keys back in QString order, which can differ from code-point order when surrogate
    // pairs are involved, hence the re-sort.
    QStringList ids = overrides.keys();
    // QString's operator< compares UTF-16 units; this orders by code points.
    std::sort(ids.begin(), ids.end(), [](const QString& a, const QString& b) {
        // Example: U+FF01 is the single unit 0xFF01, while U+1F600 is the pair 0xD83D 0xDE00. By
        // units the latter sorts first; by code points U+FF01 does.
        const QList<uint> left = a.toUcs4();
        const QList<uint> right = b.toUcs4();
        return std::lexicographical_compare(left.begin(), left.end(), right.begin(), right.end());
    });
    return ids;
}

std::vector<std::pair<QString, QString>> StyleSettingsView::sortedOverrides(
    const QMap<QString, QString>& overrides) {
    std::vector<std::pair<QString, QString>> sorted;
    for (const QString& bundleID : sortedBundleIDs(overrides)) {
        // Each id comes from the map itself, so value() always finds it.
        sorted.emplace_back(bundleID, overrides.value(bundleID));
    }
    return sorted;
}

KitOptions StyleSettingsView::translationOptions() {
    // The first entry, whose value is a null QString, is Off. It is followed by one entry per
    // supported language, labelled English name · native name.
    KitOptions options{{QString(), tr("Off")}};
    for (const SupportedLanguage& language : SupportedLanguages::all()) {
        options.append(
            {language.code, language.englishName + QStringLiteral(" · ") + language.nativeName});
    }
    return options;
}

StyleSettingsView::StyleSettingsView(SettingsModel* model, QWidget* parent)
    : QWidget(parent), model_(model) {
    setObjectName(QStringLiteral("writingStylePane"));
    auto* header = new PaneHeader(std::nullopt, tr("Writing & Style"),
                                  tr("Optional generative touches — off by default; they never "
                                     "alter the faithful path."));
    // The cards are built before any model connection or initial sync, because the handlers and
    // setters below use the widgets the build methods create.
    PaneBody::install(this, header,
                      {buildPolishedCard(), buildToneCard(), buildNotesCard(),
                       buildTranslationCard(), buildScriptCard()});

    connect(model_, &SettingsModel::polishedPhrasingChanged, this,
            [this] { polished_->setOn(model_->polishedPhrasing()); });
    connect(model_, &SettingsModel::toneOverrideChanged, this,
            [this] { globalTone_->setSelection(model_->toneOverride()); });
    connect(model_, &SettingsModel::appToneOverridesChanged, this,
            &StyleSettingsView::showOverrides);
    connect(model_, &SettingsModel::styleNotesTextChanged, this, &StyleSettingsView::showNotes);
    connect(model_, &SettingsModel::appToneStatusMessageChanged, this,
            &StyleSettingsView::showStatuses);
    connect(model_, &SettingsModel::styleStatusMessageChanged, this,
            &StyleSettingsView::showStatuses);
    connect(model_, &SettingsModel::translationTargetLanguageChanged, this,
            [this] { translation_->setSelection(model_->translationTargetLanguage()); });
    connect(model_, &SettingsModel::scriptPreferenceChanged, this,
            [this] { script_->setSelection(AppPreferences::toRaw(model_->scriptPreference())); });
    // Initial sync from the model, setting the same values the change handlers set later.
    polished_->setOn(model_->polishedPhrasing());
    globalTone_->setSelection(model_->toneOverride());
    translation_->setSelection(model_->translationTargetLanguage());
    script_->setSelection(AppPreferences::toRaw(model_->scriptPreference()));
    showOverrides();
    showNotes();
    showStatuses();
}

QWidget* StyleSettingsView::buildPolishedCard() {
    auto* card =
        new SectionCard(QStringLiteral("wand.and.stars"), tr("Polished phrasing"), std::nullopt);
    polished_ = new HalvoroToggle;
    card->addContent(new SettingRow(tr("Polished phrasing"),
                                    tr("non-faithful — rewrites for clarity"), polished_));
    connect(polished_, &QAbstractButton::clicked, this, [this](bool on) {
        if (model_) {
            model_->setPolishedPhrasing(on);
        }
    });
    card->addContent(spaced(
        new Footnote(QStringLiteral("exclamationmark.bubble"),
                     tr("Rewrites your words for clarity — output is no longer word-for-word what "
                        "you said. While translation is on, translation applies instead.")),
        8));
    return card;
}

QWidget* StyleSettingsView::buildToneCard() {
    auto* card = new SectionCard(QStringLiteral("slider.horizontal.3"), tr("Tone"),
                                 tr("Contractions and punctuation only — never word choice."));
    // Auto goes ahead of the three tones, so the global control has four segments.
    KitOptions global{{QStringLiteral("auto"), tr("Auto")}};
    global.append(toneOptions());
    globalTone_ = new HalvoroSegmented(global, HalvoroSegmented::SizeClass::small);
    // The segment's value string goes to the model as it is, "auto" included.
    connect(globalTone_, &HalvoroSegmented::activated, this, [this](const QVariant& value) {
        if (model_) {
            model_->setToneOverride(value.toString());
        }
    });
    card->addContent(new SettingRow(tr("Global tone"), std::nullopt, globalTone_));
    card->addContent(new CardDivider);

    auto* heading = new KitText(tr("Per-app tone"), KitFonts::system(14, QFont::DemiBold),
                                &HalvoroTheme::rowLabel, KitText::Mode::wrapping);
    card->addContent(spaced(heading, 4));
    // Shown instead of the list while the model holds no overrides; showOverrides switches between
    // the two.
    noOverrides_ =
        new KitText(tr("No per-app overrides. Add one below — it wins over the global "
                       "tone."),
                    KitFonts::system(13), &HalvoroTheme::inkFaint, KitText::Mode::wrapping);
    card->addContent(spaced(noOverrides_, 6));
    overrides_ = new QWidget;
    // This layout holds only the rows made by showOverrides, which empties and refills it on every
    // change.
    overridesLayout_ = new QVBoxLayout(overrides_);
    overridesLayout_->setContentsMargins(0, 4, 0, 0);
    overridesLayout_->setSpacing(4);
    card->addContent(overrides_);

    auto* addRow = new QWidget;
    auto* addLayout = new QHBoxLayout(addRow);
    addLayout->setContentsMargins(0, 8, 0, 0);
    addLayout->setSpacing(8);
    bundleField_ = new QLineEdit;
    bundleField_->setObjectName(QStringLiteral("appIdField"));
    bundleField_->setPlaceholderText(tr("App ID (e.g. org.mozilla.Thunderbird)"));
    bundleField_->setAccessibleName(tr("App ID"));
    bundleField_->setFont(KitFonts::system(13.5));
    bundleField_->setFrame(false);
    FieldFrame::clearBackground(bundleField_);
    addLayout->addWidget(new FieldFrame(bundleField_, QMargins(11, 8, 11, 8)), 1);
    draftTone_ = new HalvoroMenuPicker(toneOptions());
    draftTone_->setAccessibleName(tr("Tone for a new app"));
    // The draft tone starts at "neutral" from the member initialiser and lives only in this view
    // until Add sends it.
    draftTone_->setSelection(draftToneValue_);
    connect(draftTone_, &HalvoroMenuPicker::activated, this, [this](const QVariant& value) {
        // Kept in the view, not the model; addOverride reads it when Add is pressed.
        draftToneValue_ = value.toString();
        draftTone_->setSelection(value);
    });
    addLayout->addWidget(draftTone_);
    add_ = new StyledButton(tr("Add"), ButtonStyles::ghost(false));
    add_->setAccessibleName(tr("Add"));
    add_->setEnabled(false);
    addLayout->addWidget(add_);
    // Add is enabled only while the field holds something other than whitespace: "  " keeps it
    // off, " x " turns it on.
    connect(bundleField_, &QLineEdit::textChanged, this,
            [this](const QString& text) { add_->setEnabled(!text.trimmed().isEmpty()); });
    // Only the button adds: Return in the field does nothing.
    connect(add_, &QAbstractButton::clicked, this, &StyleSettingsView::addOverride);
    card->addContent(addRow);

    // Per-app tone messages in danger colour; showStatuses fills this label, or hides it when the
    // model has none.
    appToneStatus_ =
        new KitText({}, KitFonts::system(13), &HalvoroTheme::dangerText, KitText::Mode::wrapping);
    appToneStatus_->setObjectName(QStringLiteral("appToneStatus"));
    card->addContent(spaced(appToneStatus_, 4));
    return card;
}

QWidget* StyleSettingsView::buildNotesCard() {
    auto* card = new SectionCard(QStringLiteral("text.alignleft"), tr("Style notes"),
                                 tr("Sent only with polished phrasing and assistant edits — never "
                                    "with plain dictation."));
    notes_ = new QPlainTextEdit;
    notes_->setObjectName(QStringLiteral("styleNotes"));
    notes_->setAccessibleName(tr("Style notes"));
    notes_->setFont(KitFonts::system(13.5));
    notes_->setFrameShape(QFrame::NoFrame);
    // Tab moves focus on instead of inserting a tab character.
    notes_->setTabChangesFocus(true);
    notes_->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    FieldFrame::clearBackground(notes_);
    notes_->viewport()->setAutoFillBackground(false);
    // The viewport passes its focus on to the editor, and so would tell screen readers it has
    // the focus too: an unnamed pane inside "Style notes" would be what they read. Clicks
    // still focus the editor, the nearest of the viewport's ancestors that takes them.
    notes_->viewport()->setFocusProxy(nullptr);
    QPalette colours = notes_->palette();
    colours.setColor(QPalette::Text, HalvoroTheme::fieldText());
    notes_->setPalette(colours);
    auto* frame = new FieldFrame(notes_, QMargins(8, 8, 8, 8));
    frame->setFixedHeight(72 + 16);
    card->addContent(frame);
    // Only the user's edits reach the draft, and only what they changed.
    connect(notes_, &QPlainTextEdit::textChanged, this, [this] {
        // showingNotes_ is set while showNotes loads the model's text. Without this guard, that
        // load would be taken for a user edit and rewritten into the draft.
        if (showingNotes_ || !model_) {
            return;
        }
        // Each edit reads the document's raw text and passes applyEdit the last shown draft and
        // raw text. Both are then stored for the next edit, so consecutive keystrokes chain span
        // by span.
        const QString raw = notes_->document()->toRawText();
        shownNotes_ = applyEdit(shownNotes_, shownRaw_, raw);
        shownRaw_ = raw;
        // Writes to the model only when the draft actually changed.
        if (shownNotes_ != model_->styleNotesText()) {
            model_->setStyleNotesText(shownNotes_);
        }
    });

    auto* row = new QWidget;
    auto* rowLayout = new QHBoxLayout(row);
    rowLayout->setContentsMargins(0, 8, 0, 0);
    counter_ = new KitText({}, KitFonts::system(12.5), &HalvoroTheme::inkFaint);
    counter_->setObjectName(QStringLiteral("styleNotesCounter"));
    rowLayout->addWidget(counter_);
    rowLayout->addStretch(1);
    apply_ = new StyledButton(tr("Apply"), ButtonStyles::ghost(false));
    apply_->setAccessibleName(tr("Apply"));
    rowLayout->addWidget(apply_);
    connect(apply_, &QAbstractButton::clicked, this, [this] {
        if (model_) {
            // applyStyleNotes takes no text, because the draft has already reached the model edit
            // by edit.
            model_->applyStyleNotes();
        }
    });
    card->addContent(row);

    styleStatus_ =
        new KitText({}, KitFonts::system(13), &HalvoroTheme::dangerText, KitText::Mode::wrapping);
    styleStatus_->setObjectName(QStringLiteral("styleStatus"));
    card->addContent(spaced(styleStatus_, 4));
    return card;
}

QWidget* StyleSettingsView::buildTranslationCard() {
    auto* card = new SectionCard(QStringLiteral("arrow.left.arrow.right"), tr("Translation target"),
                                 std::nullopt);
    translation_ = new HalvoroMenuPicker(translationOptions());
    connect(translation_, &HalvoroMenuPicker::activated, this, [this](const QVariant& value) {
        if (model_) {
            // The option value, a language code or the null string for Off, goes to the model
            // unchanged.
            model_->setTranslationTargetLanguage(value.toString());
        }
    });
    card->addContent(new SettingRow(tr("Translate dictation into"),
                                    tr("for the Translate shortcut"), translation_));
    card->addContent(spaced(
        new Footnote(QStringLiteral("info.circle"),
                     tr("Off by default. When set, the Translate shortcut cleans and translates "
                        "into this language via the assistant service — instead of the faithful "
                        "word-for-word path.")),
        8));
    return card;
}

QWidget* StyleSettingsView::buildScriptCard() {
    auto* card = new SectionCard(QStringLiteral("textformat"), tr("Chinese output script"),
                                 tr("Output glyphs, not vocabulary (ADR-010)."));
    using AppPreferences::ScriptPreference;
    // Segment values are the raw strings of ScriptPreference, so toRaw is used both to build the
    // segments and to select one.
    script_ = new HalvoroSegmented(
        {{AppPreferences::toRaw(ScriptPreference::simplified), tr("Simplified 简体")},
         {AppPreferences::toRaw(ScriptPreference::traditional), tr("Traditional 繁體")}},
        HalvoroSegmented::SizeClass::small);
    connect(script_, &HalvoroSegmented::activated, this, [this](const QVariant& value) {
        if (model_) {
            // A value that does not parse back to a ScriptPreference is dropped, and the model
            // stays as it was.
            if (const auto choice = AppPreferences::parseScriptPreference(value.toString())) {
                model_->setScriptPreference(*choice);
            }
        }
    });
    card->addContent(new SettingRow(tr("Script"), std::nullopt, script_));
    card->addContent(spaced(new Footnote(QStringLiteral("info.circle"),
                                         tr("A glyph-only conversion after cleanup — your words "
                                            "and any non-Chinese text are unchanged.")),
                            8));
    return card;
}

QList<QWidget*> StyleSettingsView::overrideRows() const {
    QList<QWidget*> rows;
    for (int i = 0; i < overridesLayout_->count(); ++i) {
        // Layout items without a widget are skipped.
        if (QWidget* row = overridesLayout_->itemAt(i)->widget()) {
            rows.append(row);
        }
    }
    return rows;
}

void StyleSettingsView::showOverrides() {
    if (!model_) {
        return;
    }
    // Empties the layout from the front, deleting each row widget and its item, then rebuilds from
    // the model's current overrides.
    while (QLayoutItem* item = overridesLayout_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const SettingsModel::ToneOverrides& overrides = model_->appToneOverrides();
    for (const auto& [bundleID, tone] : sortedOverrides(overrides)) {
        auto* row = new QWidget(overrides_);
        // Each row is named after its app id; the ids are map keys, so no two rows share a name.
        row->setObjectName(bundleID);
        auto* layout = new QHBoxLayout(row);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(10);
        layout->addWidget(new KitText(bundleID, KitFonts::system(13.5), &HalvoroTheme::ink,
                                      KitText::Mode::elided, row),
                          1);
        layout->addSpacing(8);
        // An unknown tone value shows as its raw value through toneTitle.
        layout->addWidget(new TagChip(toneTitle(tone), false, row));
        // Named for the override it removes.
        auto* trash = new SymbolButton(QStringLiteral("trash"), 13.5, row);
        trash->setAccessibleName(tr("Remove tone override for %1").arg(bundleID));
        trash->setToolTip(plainToolTip(tr("Remove this override")));
        // bundleID is captured by value, so each button removes its own app's override.
        connect(trash, &QAbstractButton::clicked, this, [this, bundleID] {
            if (model_) {
                model_->removeAppToneOverride(bundleID);
            }
        });
        layout->addWidget(trash);
        overridesLayout_->addWidget(row);
    }
    // Exactly one of the empty message and the list is visible.
    noOverrides_->setVisible(overrides.isEmpty());
    overrides_->setVisible(!overrides.isEmpty());
}

void StyleSettingsView::showNotes() {
    if (!model_) {
        return;
    }
    const QString& text = model_->styleNotesText();
    // Reloads only on the first call, or when the model's text differs from what is shown. When
    // the model echoes the user's own edit, the text matches shownNotes_ and the editor is not
    // reloaded under the user.
    if (!notesShown_ || shownNotes_ != text) {
        // Showing the notes is no edit: the editor's own rendering of line breaks and
        // spaces must not flow back into the draft.
        showingNotes_ = true;
        notes_->setPlainText(text);
        showingNotes_ = false;
        notesShown_ = true;
        shownNotes_ = text;
        // shownRaw_ is read back from the document rather than computed, so it is exactly what the
        // next edit is compared against.
        shownRaw_ = notes_->document()->toRawText();
    }
    // Counts QString units of the model's text, not the editor's, so a stored CR LF counts as 2.
    counter_->setText(
        tr("%1/%2 characters")
            .arg(QString::number(text.size()), QString::number(SettingsModel::styleNotesLimit)));
}

void StyleSettingsView::showStatuses() {
    if (!model_) {
        return;
    }
    // Both labels follow one rule: a message shows the label with that text, and no message
    // empties and hides it.
    for (auto [label, message] : {std::pair{appToneStatus_, model_->appToneStatusMessage()},
                                  std::pair{styleStatus_, model_->styleStatusMessage()}}) {
        label->setText(message.value_or(QString()));
        label->setVisible(message.has_value());
    }
}

void StyleSettingsView::addOverride() {
    if (!model_) {
        return;
    }
    // Back to the field either way: for the next app, or to mend the refused ID. Taken
    // before the emptied field disables the button, which would pass the focus on.
    bundleField_->setFocus(Qt::OtherFocusReason);
    // Sends the untrimmed field text with the draft tone. Only a true result clears the field,
    // which also disables Add through textChanged; a refused ID stays in the field for editing.
    if (model_->addAppToneOverride(bundleField_->text(), draftToneValue_)) {
        bundleField_->clear();
    }
}

}  // namespace halvoro
