/*
 * Declares the element a lane hands each task: a connection borrowed for the task's run, plus an
 * optional reference to the field the focus search found, with that search's status. Built without
 * a reference, it answers every read with none and every edit with -1.
 */
#pragma once

#include <QString>
#include <cstdint>
#include <optional>

#include "Platform/AtspiClient.h"
#include "Platform/AtspiConnection.h"

namespace halvoro {

// The focused field a task sees, read and edited over the connection of its use.
class AtspiFocusedElement final : public AtspiClient::Element {
  public:
    using Ref = AtspiConnection::Ref;

    AtspiFocusedElement(AtspiConnection& connection, std::optional<Ref> ref, int status)
        : connection_(connection), ref_(std::move(ref)), status_(status) {}

    bool present() const override { return ref_.has_value(); }
    int lookupStatus() const override { return status_; }
    std::optional<QString> text() const override;
    std::optional<AccessibleTextLength> length() const override;
    std::optional<AccessibleTextSpan> span(std::int64_t start, std::int64_t end) const override;
    std::optional<QString> selectedText() const override;
    int replaceSelection(const QString& inserted) override;
    int setText(const QString& contents) override;

  private:
    // When ok is false, the call failed and status holds its code. When ok is true and end is not
    // past start, there is no selection.
    struct Range {
        bool ok = false;
        int status = 0;
        std::int32_t start = 0;
        std::int32_t end = 0;
    };

    bool hasText() const;
    // The object read, as the bus names it: "busName:path".
    QString objectName() const;
    std::optional<QString> textBetween(std::int32_t start, std::int32_t end) const;
    std::optional<Range> firstSelection() const;
    std::int32_t insertLength(const QString& text) const;

    AtspiConnection& connection_;
    std::optional<Ref> ref_;
    int status_;
};

}  // namespace halvoro
