#pragma once

#include <QList>
#include <QString>

namespace quillmere::model {

struct CustomPromptAction {
    QString id;
    QString label;      // English; the editor localises it when shown
    QString actionCode; // sent to the backend with the prompt

    friend bool operator==(const CustomPromptAction &, const CustomPromptAction &) = default;
};

struct CustomPromptActionGroup {
    QString id;
    QString title;
    QString icon;
    QString color;
    QList<CustomPromptAction> actions;

    friend bool operator==(const CustomPromptActionGroup &, const CustomPromptActionGroup &) = default;
};

// The ready-made instructions of the prompt editor: six fixed groups and two per language.
[[nodiscard]] const QList<CustomPromptActionGroup> &customPromptActionGroups();

// Label of the action with this code, else the code itself.
[[nodiscard]] QString labelForActionCode(const QString &code);
// Icon of the group holding the code, else "circle".
[[nodiscard]] QString iconForActionCode(const QString &code);
// Colour of the group holding the code, else "#8E8E93".
[[nodiscard]] QString colorForActionCode(const QString &code);

} // namespace quillmere::model
