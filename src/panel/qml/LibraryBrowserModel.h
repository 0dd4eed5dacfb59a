#pragma once

#include "model/AITile.h"
#include "model/CustomPrompt.h"
#include "model/LibraryCatalogue.h"
#include "panel/PanelViewModel.h"

#include <QAbstractListModel>
#include <QColor>
#include <QPointer>
#include <QSet>
#include <QtQml/qqml.h>

#include <variant>

namespace quillmere::panel::qml {

// The library browser's rows: for each section (My Selection, the catalogue's categories, the
// custom prompts) a header, followed by its entries while the section is expanded. Sections start
// collapsed. Follows the store; entries added or removed elsewhere show at once.
class LibraryBrowserModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(quillmere::panel::PanelViewModel *viewModel READ viewModel WRITE setViewModel NOTIFY viewModelChanged)

public:
    enum Role {
        IsHeaderRole = Qt::UserRole + 1,
        SectionIdRole,
        TitleRole,
        IconRole,
        ColorRole,
        IsExpandedRole, // headers
        IsAddedRole,    // entries: in My Selection (custom prompts: on the keyboard)
    };
    Q_ENUM(Role)

    using QAbstractListModel::QAbstractListModel;

    [[nodiscard]] PanelViewModel *viewModel() const { return m_viewModel; }
    void setViewModel(PanelViewModel *viewModel);

    Q_INVOKABLE void toggleCategory(const QString &sectionId);
    // Adds the row's entry to My Selection or removes it.
    Q_INVOKABLE void toggleAdded(int row);
    // Runs the row's entry on the next turn of the event loop.
    Q_INVOKABLE void runLater(int row) const;

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

Q_SIGNALS:
    void viewModelChanged();

private:
    using Entry = std::variant<std::monostate, model::AITile, model::LibraryPrompt, model::CustomPrompt>;
    struct Row {
        QString sectionId;
        QString title;
        QString icon;
        QColor color;
        bool isExpanded = false;
        bool isAdded = false;
        Entry entry; // monostate: the section's header

        [[nodiscard]] bool isHeader() const { return std::holds_alternative<std::monostate>(entry); }
        [[nodiscard]] QString key() const;
    };

    [[nodiscard]] QList<Row> buildRows() const;
    void appendSection(QList<Row> &rows, Row header, const QList<Row> &entries) const;
    // Keeps the delegates when only flags changed; resets when rows came or went.
    void refresh();

    QPointer<PanelViewModel> m_viewModel;
    QList<QMetaObject::Connection> m_connections;
    QSet<QString> m_expanded;
    QList<Row> m_rows;
};

} // namespace quillmere::panel::qml
